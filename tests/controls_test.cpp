// The controls' messages as the dialogs' procedures send them: list and
// combo box items and searches, edit limits, checks, scroll bars.
#include <gtest/gtest.h>

#include "platform/portable/portable.h"
#include "support/dialog_template_writer.h"
#include "support/queued_desktop.h"

namespace {

// Runs a dialog with each kind of control under test, sends the messages a dialog procedure would
// send and checks both the answers and the notifications that come back. withControls builds the
// template, queues the look at the dialog and runs it; LoggingProc, the dialog's procedure, writes
// commands and scroll messages to one shared log, which each look clears first. The ids tie this
// together: tests send by id, and focusNotice needs the id to know which codes to drop. The field
// width test builds a dialog for each case instead, since there the style is what varies.
constexpr int LIST = 10, DROPLIST = 11, DROPDOWN = 12, EDIT = 13, CHECK = 14, RADIO1 = 15, RADIO2 = 16, BAR = 17, PUSH = 18;

// Entries read "id:code" for a command, so a click on RADIO1 is "15:0", and "scroll code position"
// for a scroll bar. The log outlives the dialogs.
std::vector<std::string> &notices() {
    static std::vector<std::string> log;
    return log;
}

// Focus notifications are left out; the tests look at the focus itself.
bool focusNotice(WPARAM wParam) {
    // The id has to be looked at before the code, because the control kinds number their codes
    // separately: 4 is LBN_SETFOCUS from a list box but CBN_KILLFOCUS from a combo box.
    WORD id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == LIST) return code == LBN_SETFOCUS || code == LBN_KILLFOCUS;
    if (id == DROPLIST || id == DROPDOWN) return code == CBN_SETFOCUS || code == CBN_KILLFOCUS;
    return code == EN_SETFOCUS || code == EN_KILLFOCUS;
}

// Answers TRUE for WM_INITDIALOG alone, so other messages go on to the default handling even when
// they are logged. For WM_HSCROLL lParam is the bar's window, and a message without one is marked
// "no bar".
INT_PTR CALLBACK LoggingProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && !focusNotice(wParam)) notices().push_back(std::to_string(LOWORD(wParam)) + ":" + std::to_string(HIWORD(wParam)));
    if (message == WM_HSCROLL) notices().push_back("scroll " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)) + (lParam ? "" : " no bar"));
    return message == WM_INITDIALOG;
}

// Runs a dialog of every control kind; `check` looks at it, then it ends.
void withControls(std::function<void(HWND)> check) {
    TemplateDialog t;
    // The order counts: WS_GROUP on the first radio button opens a group and WS_GROUP on the
    // scroll bar ends it, so the two radio buttons are a group of their own.
    t.controls = {
        {CONTROL_LISTBOX, LBS_NOTIFY | LBS_SORT | LBS_USETABSTOPS | WS_TABSTOP, 6, 6, 80, 40, LIST, ""},
        {CONTROL_COMBOBOX, CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP, 90, 6, 80, 60, DROPLIST, ""},
        {CONTROL_COMBOBOX, CBS_DROPDOWN | WS_TABSTOP, 90, 22, 80, 60, DROPDOWN, ""},
        {CONTROL_EDIT, WS_BORDER | WS_TABSTOP, 6, 50, 80, 12, EDIT, ""},
        {CONTROL_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 6, 66, 60, 10, CHECK, "Check"},
        {CONTROL_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 6, 78, 60, 10, RADIO1, "One"},
        {CONTROL_BUTTON, BS_AUTORADIOBUTTON, 70, 78, 60, 10, RADIO2, "Two"},
        {CONTROL_SCROLLBAR, SBS_HORZ | WS_GROUP | WS_TABSTOP, 90, 40, 80, 10, BAR, ""},
        {CONTROL_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 140, 80, 40, 14, PUSH, "Push"},
    };
    std::vector<BYTE> bytes = BuildDialogTemplate(t);
    QueuedDesktop desktop;
    // Queued before the dialog starts, because the call that runs the dialog does not return until
    // EndDialog has been called.
    desktop.look([&](HWND d) {
        // Drops what the dialog's start has logged, so that a test sees only the notices it
        // causes.
        notices().clear();
        check(d);
        EndDialog(d, 1);
    });
    PortableDialogBoxIndirectParam(nullptr, bytes.data(), bytes.size(), nullptr, LoggingProc, 0);
    EXPECT_EQ(PortableLiveWindows(), 0);
}

// Adds in the order given and drops the answers, so in a sorted control the index of an item has
// to be read back or worked out.
void add(HWND d, int id, UINT message, std::initializer_list<const char *> items) {
    for (const char *item : items) SendDlgItemMessageA(d, id, message, 0, reinterpret_cast<LPARAM>(item));
}

// start is the index before the first item searched; -1, cast to an unsigned WPARAM, asks for a
// search from the top.
LRESULT find(HWND d, int id, UINT message, int start, const char *text) {
    return SendDlgItemMessageA(d, id, message, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text));
}

TEST(Controls, SortedItemsAndSearchesIgnoreCaseAndWrapFromTheStart) {
    withControls([](HWND d) {
        add(d, DROPLIST, CB_ADDSTRING, {"Times", "arial", "Arial Black", "ARIAL", "courier"});
        std::vector<std::string> items;
        char text[64];
        for (int i = 0; i < 5; ++i) {
            SendDlgItemMessageA(d, DROPLIST, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            items.push_back(text);
        }
        // "ARIAL" equals "arial" ignoring case and goes before it.
        EXPECT_EQ(items, (std::vector<std::string>{"ARIAL", "arial", "Arial Black", "courier", "Times"}));
        // A search begins after start, wraps at the end and comes to start itself last. Exact
        // "Arial" from 0 finds 1, and from 1 it wraps to 0; "ari" from 1 finds 2, and from 2 it
        // wraps to 0. From 4, the last item, "TIM" goes all the way round to 4. A start of 99 is
        // outside the list and searches from the top, and an empty prefix matches the first item.
        struct {
            UINT message;
            int start;
            const char *text;
            LRESULT found;
        } cases[] = {
            {CB_FINDSTRINGEXACT, -1, "Arial", 0}, {CB_FINDSTRINGEXACT, 0, "Arial", 1},  {CB_FINDSTRINGEXACT, 1, "Arial", 0},
            {CB_FINDSTRINGEXACT, -1, "Ari", CB_ERR}, {CB_FINDSTRING, -1, "ari", 0}, {CB_FINDSTRING, 1, "ari", 2},
            {CB_FINDSTRING, 2, "ari", 0},         {CB_FINDSTRING, 4, "TIM", 4},      {CB_FINDSTRING, 99, "c", 3},
            {CB_FINDSTRING, -1, "x", CB_ERR},     {CB_FINDSTRING, -1, "", 0},
        };
        for (const auto &c : cases) EXPECT_EQ(find(d, DROPLIST, c.message, c.start, c.text), c.found) << c.text << " from " << c.start;
        EXPECT_EQ(find(d, DROPLIST, CB_SELECTSTRING, -1, "cou"), 3);
        EXPECT_EQ(SendDlgItemMessageA(d, DROPLIST, CB_GETCURSEL, 0, 0), 3);
        // The length of "courier" without its terminator: the selection has become the control's
        // text.
        EXPECT_EQ(GetDlgItemTextA(d, DROPLIST, text, sizeof text), 7u);
        EXPECT_EQ(find(d, DROPLIST, CB_SELECTSTRING, -1, "zzz"), CB_ERR);
        EXPECT_EQ(SendDlgItemMessageA(d, DROPLIST, CB_GETCURSEL, 0, 0), 3);  // kept
        EXPECT_TRUE(notices().empty());  // the program's selections notify nobody
    });
}

TEST(Controls, ItemDataAndDeletionKeepTheSelectionOnItsItem) {
    withControls([](HWND d) {
        add(d, LIST, LB_ADDSTRING, {"b", "d", "a", "c"});
        // The list has sorted itself to a, b, c, d, so the numbers 100 to 103 follow that order
        // and 102 marks "c".
        for (int i = 0; i < 4; ++i) SendDlgItemMessageA(d, LIST, LB_SETITEMDATA, i, 100 + i);
        EXPECT_EQ(SendDlgItemMessageA(d, LIST, LB_GETITEMDATA, 2, 0), 102);
        EXPECT_EQ(SendDlgItemMessageA(d, LIST, LB_GETITEMDATA, 4, 0), LB_ERR);
        EXPECT_EQ(SendDlgItemMessageA(d, LIST, LB_SETCURSEL, 2, 0), 2);
        // Deleting answers with the count that is left. "a" stood before the selected "c", so the
        // selection's index drops from 2 to 1 and its data is still 102.
        EXPECT_EQ(SendDlgItemMessageA(d, LIST, LB_DELETESTRING, 0, 0), 3);
        EXPECT_EQ(SendDlgItemMessageA(d, LIST, LB_GETCURSEL, 0, 0), 1);
        EXPECT_EQ(SendDlgItemMessageA(d, LIST, LB_GETITEMDATA, 1, 0), 102);
        // This deletes the selected item itself, which leaves no selection instead of moving it to
        // a neighbour.
        EXPECT_EQ(SendDlgItemMessageA(d, LIST, LB_DELETESTRING, 1, 0), 2);
        EXPECT_EQ(SendDlgItemMessageA(d, LIST, LB_GETCURSEL, 0, 0), LB_ERR);
        EXPECT_EQ(SendDlgItemMessageA(d, LIST, LB_DELETESTRING, 7, 0), LB_ERR);
        // -1 is the way to clear the selection, and LB_ERR is its regular answer, not a sign of
        // failure.
        EXPECT_EQ(SendDlgItemMessageA(d, LIST, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
        EXPECT_EQ(SendDlgItemMessageA(d, LIST, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("z")), 0);  // not sorted
        // Index 9 is past the end of a list of three, and the null string in the next call is no
        // item either; both are refused.
        EXPECT_EQ(SendDlgItemMessageA(d, LIST, LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("y")), LB_ERR);
        EXPECT_EQ(SendDlgItemMessageA(d, LIST, LB_ADDSTRING, 0, 0), LB_ERR);
        SendDlgItemMessageA(d, LIST, LB_RESETCONTENT, 0, 0);
        EXPECT_EQ(SendDlgItemMessageA(d, LIST, LB_GETCOUNT, 0, 0), 0);
        // After the reset even index 0 names no item.
        EXPECT_EQ(SendDlgItemMessageA(d, LIST, LB_GETTEXTLEN, 0, 0), LB_ERR);
    });
}

TEST(Controls, TheTopRowStaysWithinTheList) {
    withControls([](HWND d) {
        // 40 units high: five rows show.
        for (const char *item : {"a", "b", "c", "d", "e", "f", "g", "h"}) add(d, LIST, LB_ADDSTRING, {item});
        EXPECT_EQ(SendDlgItemMessageA(d, LIST, LB_SETTOPINDEX, 6, 0), LB_OKAY);
        // 6 is a valid index, but with eight items and five rows the top goes no further than 8 -
        // 5 = 3, where the last row is filled.
        EXPECT_EQ(SendDlgItemMessageA(d, LIST, LB_GETTOPINDEX, 0, 0), 3);
        // The indexes end at 7, so 8 is refused and not held to the last item.
        EXPECT_EQ(SendDlgItemMessageA(d, LIST, LB_SETTOPINDEX, 8, 0), LB_ERR);
        SendDlgItemMessageA(d, LIST, LB_SETCURSEL, 0, 0);
        EXPECT_EQ(SendDlgItemMessageA(d, LIST, LB_GETTOPINDEX, 0, 0), 0);  // the selection is brought into view
        int stops[] = {104, 196};
        // The list has the LBS_USETABSTOPS style, which tab stops need; the combo box in the next
        // call does not take a list box's message.
        EXPECT_TRUE(SendDlgItemMessageA(d, LIST, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops)));
        EXPECT_FALSE(SendDlgItemMessageA(d, DROPLIST, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops)));
    });
}

TEST(Controls, TheComboEditFieldAndItsSelection) {
    withControls([](HWND d) {
        add(d, DROPDOWN, CB_ADDSTRING, {"Geneva", "Chicago"});
        EXPECT_TRUE(SetDlgItemTextA(d, DROPDOWN, "Typed"));
        char text[16];
        GetDlgItemTextA(d, DROPDOWN, text, sizeof text);
        EXPECT_STREQ(text, "Typed");
        // The start goes in the low word and the end in the high word: 1 to 3 selects "yp" of
        // "Typed".
        EXPECT_EQ(SendDlgItemMessageA(d, DROPDOWN, CB_SETEDITSEL, 0, MAKELPARAM(1, 3)), TRUE);
        DWORD start = 0, end = 0;
        SendDlgItemMessageA(d, DROPDOWN, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 1u);
        EXPECT_EQ(end, 3u);
        // Afterwards the start reads 3, the place where the dropped selection ended, and not 0.
        SendDlgItemMessageA(d, DROPDOWN, CB_SETEDITSEL, 0, MAKELPARAM(-1, 0));  // no selection
        EXPECT_EQ(LOWORD(SendDlgItemMessageA(d, DROPDOWN, CB_GETEDITSEL, 0, 0)), 3);
        EXPECT_EQ(SendDlgItemMessageA(d, DROPLIST, CB_SETEDITSEL, 0, MAKELPARAM(0, 1)), CB_ERR);  // no edit field
        EXPECT_EQ(SendDlgItemMessageA(d, DROPLIST, CB_LIMITTEXT, 5, 0), CB_ERR);
        SendDlgItemMessageA(d, DROPDOWN, CB_SETCURSEL, 0, 0);
        GetDlgItemTextA(d, DROPDOWN, text, sizeof text);
        EXPECT_STREQ(text, "Geneva");  // not sorted: the first added is first
        // Emptying the list clears the edit field along with the selection, although the field
        // could hold text that was never an item.
        SendDlgItemMessageA(d, DROPDOWN, CB_RESETCONTENT, 0, 0);
        EXPECT_EQ(GetWindowTextLengthA(GetDlgItem(d, DROPDOWN)), 0);
        EXPECT_EQ(SendDlgItemMessageA(d, DROPDOWN, CB_GETCURSEL, 0, 0), CB_ERR);
        // Without an edit field the text can only come from the items, so setting it is refused.
        EXPECT_EQ(SendDlgItemMessageA(d, DROPLIST, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("none")), CB_ERR);
    });
}

TEST(Controls, TypingStopsAtTheLimit) {
    withControls([](HWND d) {
        HWND edit = GetDlgItem(d, EDIT);
        SendMessageA(edit, EM_LIMITTEXT, 3, 0);
        // Typed one character at a time, since the limit applies to each: "d" is the first that
        // finds the field full, and its refusal sends EN_MAXTEXT.
        for (char c : std::string("abcd")) SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(c), 0);
        char text[8];
        GetWindowTextA(edit, text, sizeof text);
        EXPECT_STREQ(text, "abc");
        EXPECT_EQ(notices().back(), std::to_string(EDIT) + ":" + std::to_string(EN_MAXTEXT));
        // Selects "b". Three characters are already there, so "X" has room only because it takes
        // the place of the selected one.
        SendMessageA(edit, EM_SETSEL, 1, 2);
        SendMessageA(edit, WM_CHAR, 'X', 0);  // replaces the selection: still within the limit
        GetWindowTextA(edit, text, sizeof text);
        EXPECT_STREQ(text, "aXc");
        // The caret stands after the "X" just typed, so the backspace removes that character.
        SendMessageA(edit, WM_CHAR, '\b', 0);
        GetWindowTextA(edit, text, sizeof text);
        EXPECT_STREQ(text, "ac");
    });
}

// Without automatic horizontal scrolling the user types no more than fits
// the field (80 dialog units = 160 pixels, 8 a character): 18 characters in
// a bordered edit field, 17 beside a combo box's drop button.  A text set by
// the program is not held to the width.
TEST(Controls, TypingStopsAtTheFieldsWidthWithoutAutomaticScrolling) {
    constexpr int FIELD = 20;
    const std::string longText(30, 'w');
    // kept is how many of the 30 characters the field holds in the end, and full whether the last
    // notice is EN_MAXTEXT. Only the edit field reports the cut: the combo box stops at 17 without
    // that notice.
    struct {
        ControlKind kind;
        DWORD style;
        bool typed;
        std::size_t kept;
        bool full;
    } cases[] = {
        {CONTROL_EDIT, WS_BORDER, true, 18, true},
        {CONTROL_EDIT, WS_BORDER | ES_AUTOHSCROLL, true, 30, false},
        {CONTROL_EDIT, WS_BORDER, false, 30, false},
        {CONTROL_COMBOBOX, CBS_DROPDOWN, true, 17, false},
        {CONTROL_COMBOBOX, CBS_DROPDOWN | CBS_AUTOHSCROLL, true, 30, false},
        {CONTROL_COMBOBOX, CBS_DROPDOWN, false, 30, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.kind == CONTROL_EDIT ? "edit" : "combo") << " style " << c.style << (c.typed ? " typed" : " set"));
        TemplateDialog t;
        // The height of a combo box includes the list it drops down, so it needs more than the one
        // line of an edit field.
        short height = c.kind == CONTROL_EDIT ? 12 : 60;
        t.controls = {{c.kind, static_cast<DWORD>(c.style | WS_TABSTOP), 6, 6, 80, height, FIELD, ""}};
        std::vector<BYTE> bytes = BuildDialogTemplate(t);
        QueuedDesktop desktop;
        desktop.look([&](HWND d) {
            notices().clear();
            HWND field = GetDlgItem(d, FIELD);
            if (c.typed)
                for (char ch : longText) SendMessageA(field, WM_CHAR, static_cast<WPARAM>(ch), 0);
            else
                SetWindowTextA(field, longText.c_str());
            char text[64];
            GetWindowTextA(field, text, sizeof text);
            EXPECT_EQ(std::string(text), longText.substr(0, c.kept));
            // A case may log nothing at all, so the log is tested for being empty before its last
            // entry is read.
            bool full = !notices().empty() && notices().back() == std::to_string(FIELD) + ":" + std::to_string(EN_MAXTEXT);
            EXPECT_EQ(full, c.full);
            EndDialog(d, 1);
        });
        PortableDialogBoxIndirectParam(nullptr, bytes.data(), bytes.size(), nullptr, LoggingProc, 0);
    }
}

TEST(Controls, ChecksOnlyOnButtonsThatHaveThem) {
    withControls([](HWND d) {
        EXPECT_TRUE(CheckDlgButton(d, CHECK, BST_CHECKED));
        EXPECT_EQ(IsDlgButtonChecked(d, CHECK), static_cast<UINT>(BST_CHECKED));
        // A push button has no check to set: the call changes nothing and the state still reads as
        // unchecked.
        CheckDlgButton(d, PUSH, BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(d, PUSH), static_cast<UINT>(BST_UNCHECKED));
        EXPECT_EQ(IsDlgButtonChecked(d, 999), 0u);
        // The program's check leaves the group alone; a click does not.
        CheckDlgButton(d, RADIO1, BST_CHECKED);
        CheckDlgButton(d, RADIO2, BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(d, RADIO1), static_cast<UINT>(BST_CHECKED));
        // RADIO1 is checked already, yet the click still clears RADIO2 and moves the focus.
        SendDlgItemMessageA(d, RADIO1, BM_CLICK, 0, 0);
        EXPECT_EQ(IsDlgButtonChecked(d, RADIO2), static_cast<UINT>(BST_UNCHECKED));
        EXPECT_EQ(GetFocus(), GetDlgItem(d, RADIO1));
        CheckRadioButton(d, RADIO1, RADIO2, RADIO2);
        EXPECT_EQ(IsDlgButtonChecked(d, RADIO1), static_cast<UINT>(BST_UNCHECKED));
        EXPECT_EQ(IsDlgButtonChecked(d, RADIO2), static_cast<UINT>(BST_CHECKED));
        // The click gives the only notice, with code 0, BN_CLICKED; the checks set by the program,
        // CheckRadioButton's included, are not reported.
        EXPECT_EQ(notices(), (std::vector<std::string>{std::to_string(RADIO1) + ":0"}));
    });
}

TEST(Controls, TheScrollBarKeepsItsThumbInItsRange) {
    withControls([](HWND d) {
        HWND bar = GetDlgItem(d, BAR);
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
        EXPECT_TRUE(SetScrollRange(bar, SB_CTL, 0, 100, TRUE));
        EXPECT_EQ(SetScrollPos(bar, SB_CTL, 40, TRUE), 0);
        // The answer is the position before the call, here 40. The 140 is held to the range's end,
        // so the later call answers 100 and not 140.
        EXPECT_EQ(SetScrollPos(bar, SB_CTL, 140, TRUE), 40);
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), 100);
        EXPECT_EQ(SetScrollPos(bar, SB_CTL, -3, TRUE), 100);
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
        SetScrollPos(bar, SB_CTL, 60, TRUE);
        // Narrowing the range moves a thumb that would lie outside it, here from 60 to 50.
        SetScrollRange(bar, SB_CTL, 0, 50, TRUE);
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), 50);
        int lo = -1, hi = -1;
        EXPECT_TRUE(GetScrollRange(bar, SB_CTL, &lo, &hi));
        EXPECT_EQ(lo, 0);
        EXPECT_EQ(hi, 50);
        EXPECT_FALSE(SetScrollRange(d, SB_HORZ, 0, 10, TRUE));  // no window has bars of its own here
        EXPECT_FALSE(SetScrollRange(GetDlgItem(d, EDIT), SB_CTL, 0, 10, TRUE));
        // Home asks for SB_TOP, which is 6. LoggingProc only logs the request and sets no
        // position, so the thumb stays at 50.
        SendMessageA(bar, WM_KEYDOWN, VK_HOME, 0);
        SendMessageA(bar, WM_KEYUP, VK_HOME, 0);
        EXPECT_EQ(notices(), (std::vector<std::string>{"scroll 6 0"}));  // a key sends no SB_ENDSCROLL
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), 50);  // the bar waits for its dialog
    });
}

}  // namespace
