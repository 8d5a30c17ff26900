// The test dialogs "controls" and "nested": every kind of control the
// library's templates use, and a log list box (900) of what the dialog is
// told, one line per notification.
#include <cstdio>
#include <string>

#include "support/dialog_template_writer.h"
#include "test_dialogs.h"

namespace {

// Builds two dialogs in memory and writes what their procedures receive into a list box inside
// each dialog. The open functions fill a TemplateDialog, add the controls from logControls, turn
// it into bytes and pass these with a dialog procedure to ShowTestTemplate. ControlsProc hands
// commands and scrolling to helpers that act on the controls and log a line; NestedProc logs by
// itself and can open a further copy of its own dialog. The layouts and the handlers are tied
// together only by control ids, so both must change together. Both dialogs are registered by name
// during static initialisation.
constexpr WORD LOG = 900;

// The list box copies the text, so a temporary string will do. The box has no LBS_SORT, which
// keeps the lines in order of arrival.
void log(HWND dialog, const std::string &line) {
    SendDlgItemMessageA(dialog, LOG, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
}

// As in the functions below, null means that the notification is not logged.
const char *buttonCode(WORD code) { return code == BN_CLICKED ? "clicked" : nullptr; }

const char *editCode(WORD code) {
    switch (code) {
    case EN_CHANGE: return "change";
    case EN_UPDATE: return "update";
    case EN_MAXTEXT: return "maxtext";
    }
    return nullptr;
}

const char *listCode(WORD code) {
    switch (code) {
    case LBN_SELCHANGE: return "selchange";
    case LBN_DBLCLK: return "dblclk";
    }
    return nullptr;
}

const char *comboCode(WORD code) {
    // Indexed by the CBN_ value: 1 is CBN_SELCHANGE, 5 is CBN_EDITCHANGE, 10 is CBN_SELENDCANCEL.
    // Places 3 and 4 are the focus codes. CBN_ERRSPACE is -1, which arrives as 65535 and is
    // stopped by the bound below.
    static constexpr const char *names[] = {nullptr,      "selchange", "dblclk",   nullptr,     nullptr,       "editchange",
                                            "editupdate", "dropdown",  "closeup",  "selendok",  "selendcancel"};
    return code < 11 ? names[code] : nullptr;
}

// Focus notifications are left out of the log: where the focus is, is
// what scenarios look at.
const char *codeName(WORD id, WORD code) {
    // The id has to choose the table because the classes reuse the same numbers: 1 is a selection
    // change for a list box and for a combo box, while a button's click is 0.
    switch (id) {
    case 104: return editCode(code);
    case 105: return listCode(code);
    case 106:
    case 107: return comboCode(code);
    }
    return buttonCode(code);
}

const char *scrollName(WORD code) {
    // Indexed by the SB_ value, from SB_LINELEFT (0) to SB_ENDSCROLL (8).
    static constexpr const char *names[] = {"lineleft",      "lineright",  "pageleft", "pageright", "thumbposition",
                                            "thumbtrack",    "left",       "right",    "endscroll"};
    return code < 9 ? names[code] : "other";
}

void addItems(HWND dialog, WORD id, UINT message, std::initializer_list<const char *> items) {
    for (const char *item : items) SendDlgItemMessageA(dialog, id, message, 0, reinterpret_cast<LPARAM>(item));
}

void initControls(HWND dialog) {
    // List 105 has LBS_SORT, so the items, given out of order and in mixed case, are shown in
    // another order than they are added. The tab starts a second column through LBS_USETABSTOPS.
    addItems(dialog, 105, LB_ADDSTRING, {"Gamma\t3", "alpha\t1", "Beta\t2", "Delta\t4", "Epsilon\t5", "Zeta\t6", "Eta\t7"});
    int stop = 40;
    SendDlgItemMessageA(dialog, 105, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
    addItems(dialog, 106, CB_ADDSTRING, {"Times", "arial", "Courier"});
    // Searches from the top (-1) for a prefix without regard to case, so "cou" selects "Courier".
    // Selecting by message sends no CBN_SELCHANGE, so this adds nothing to the log.
    SendDlgItemMessageA(dialog, 106, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("cou"));
    addItems(dialog, 107, CB_ADDSTRING, {"Helvetica", "Geneva", "Chicago"});
    // The range must be set before the position, which is clamped to it; a new scroll bar control
    // has the range 0 to 0.
    SetScrollRange(GetDlgItem(dialog, 108), SB_CTL, 0, 100, TRUE);
    SetScrollPos(GetDlgItem(dialog, 108), SB_CTL, 15, TRUE);
    SetDlgItemInt(dialog, 109, 15, FALSE);
}

// The scroll bar follows the user as the preferences' tolerance bar does.
void scrolled(HWND dialog, WORD code, WORD thumb) {
    HWND bar = GetDlgItem(dialog, 108);
    // The bar does not move by itself, so the new position is worked out from the stored one.
    // Codes without a case, such as SB_ENDSCROLL, leave it as it is.
    int t = GetScrollPos(bar, SB_CTL);
    switch (code) {
    case SB_LINELEFT: --t; break;
    case SB_LINERIGHT: ++t; break;
    case SB_PAGELEFT: t -= 5; break;
    case SB_PAGERIGHT: t += 5; break;
    case SB_THUMBTRACK: t = thumb; break;
    case SB_LEFT: t = 0; break;
    case SB_RIGHT: t = 100; break;
    }
    SetScrollPos(bar, SB_CTL, t, TRUE);
    // Reads the position back instead of using t, because SetScrollPos clamps it. A page right
    // from 98 makes t 103, while the bar and this field both show 100.
    SetDlgItemInt(dialog, 109, static_cast<UINT>(GetScrollPos(bar, SB_CTL)), FALSE);
    std::string line = std::string("scroll ") + scrollName(code);
    // The thumb value has a meaning only with these two codes.
    if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) line += " " + std::to_string(thumb);
    log(dialog, line);
}

void command(HWND dialog, WORD id, WORD code) {
    // Returns before logging, so the box is really empty after "Clear log".
    if (id == 111) {
        SendDlgItemMessageA(dialog, LOG, LB_RESETCONTENT, 0, 0);
        return;
    }
    const char *name = codeName(id, code);
    if (name == nullptr) return;
    std::string line = "command " + std::to_string(id) + " " + name;
    // GetKeyState sets the high bit while the key is down, which makes the result negative.
    if (GetKeyState(VK_MENU) < 0) line += " with alt";
    log(dialog, line);
    // EndDialog only marks the dialog for closing, and the code after it still runs. The id
    // becomes the dialog's result.
    if (id == IDOK || id == IDCANCEL) EndDialog(dialog, id);
    if (id == 110) {
        // The state of edit field 104 decides for both controls, so Cancel always ends up the same
        // as the field.
        BOOL enable = !IsWindowEnabled(GetDlgItem(dialog, 104));
        EnableWindow(GetDlgItem(dialog, 104), enable);
        EnableWindow(GetDlgItem(dialog, IDCANCEL), enable);
    }
}

INT_PTR CALLBACK ControlsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        initControls(dialog);
        // TRUE lets the dialog manager give the focus to the first control that takes it.
        return TRUE;
    case WM_COMMAND:
        command(dialog, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_HSCROLL:
        scrolled(dialog, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_CLOSE:
        log(dialog, "close");
        // FALSE passes the message on to the default dialog handling, which turns it into an
        // IDCANCEL command.
        return FALSE;
    }
    return FALSE;
}

constexpr DWORD TAB_GROUP = WS_TABSTOP | WS_GROUP;

// Added last by both dialogs, so these two come at the end of the tab order. Both procedures rely
// on ids 111 and LOG.
std::vector<TemplateControl> logControls() {
    return {{CONTROL_BUTTON, BS_PUSHBUTTON | TAB_GROUP, 206, 64, 48, 14, 111, "Clear &log"},
            {CONTROL_LISTBOX, LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER, 6, 106, 248, 40, LOG, ""}};
}

INT_PTR openControls(HWND owner, HGLOBAL) {
    TemplateDialog t;
    t.cx = 260;
    t.cy = 150;
    // The order here is the tab order. The "&Name:" label stands directly before edit field 104,
    // so Alt+N leads there, and 103 lacks WS_GROUP so that it shares a group with radio button
    // 102.
    t.controls = {
        {CONTROL_STATIC, SS_LEFT | WS_GROUP, 6, 6, 120, 8, 65535, "Controls"},
        {CONTROL_STATIC, SS_BLACKFRAME, 6, 16, 194, 1, 65535, ""},
        {CONTROL_BUTTON, BS_AUTOCHECKBOX | TAB_GROUP, 6, 22, 60, 10, 101, "&Check"},
        {CONTROL_BUTTON, BS_AUTORADIOBUTTON | TAB_GROUP, 6, 34, 50, 10, 102, "Radio &A"},
        {CONTROL_BUTTON, BS_AUTORADIOBUTTON | WS_TABSTOP, 60, 34, 50, 10, 103, "Radio &B"},
        {CONTROL_STATIC, SS_LEFT | WS_GROUP, 6, 48, 30, 8, 65535, "&Name:"},
        {CONTROL_EDIT, ES_AUTOHSCROLL | WS_BORDER | TAB_GROUP, 40, 46, 80, 12, 104, ""},
        {CONTROL_LISTBOX, LBS_NOTIFY | LBS_USETABSTOPS | LBS_SORT | WS_VSCROLL | WS_BORDER | TAB_GROUP, 6, 62, 114, 40, 105, ""},
        {CONTROL_COMBOBOX, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | TAB_GROUP, 130, 22, 70, 60, 106, ""},
        {CONTROL_COMBOBOX, CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_SORT | WS_VSCROLL | TAB_GROUP, 130, 38, 70, 60, 107, ""},
        {CONTROL_SCROLLBAR, SBS_HORZ | TAB_GROUP, 130, 56, 64, 10, 108, ""},
        {CONTROL_STATIC, SS_LEFT | WS_GROUP, 196, 57, 10, 8, 109, ""},
        {CONTROL_BUTTON, BS_DEFPUSHBUTTON | TAB_GROUP, 206, 6, 48, 14, IDOK, "OK"},
        {CONTROL_BUTTON, BS_PUSHBUTTON | TAB_GROUP, 206, 24, 48, 14, IDCANCEL, "Cancel"},
        {CONTROL_BUTTON, BS_PUSHBUTTON | TAB_GROUP, 206, 42, 48, 14, 110, "&Disable"},
        {CONTROL_STATIC, SS_BLACKRECT, 206, 60, 48, 1, 117, ""},
    };
    for (const TemplateControl &c : logControls()) t.controls.push_back(c);
    std::vector<BYTE> bytes = BuildDialogTemplate(t);
    return ShowTestTemplate(bytes, owner, ControlsProc, 0);
}

// Needed because NestedProc and openNestedAt refer to each other.
INT_PTR openNestedAt(HWND owner, int depth);

INT_PTR CALLBACK NestedProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        SetDlgItemTextA(dialog, 65535, ("Nested " + std::to_string(lParam)).c_str());
        // Keeps the depth in the window itself, since several of these dialogs can be open at once
        // and later messages do not bring it.
        SetWindowLongA(dialog, DWL_USER, static_cast<LONG>(lParam));
        return TRUE;
    case WM_COMMAND: {
        WORD id = LOWORD(wParam);
        if (id == 111) {
            SendDlgItemMessageA(dialog, LOG, LB_RESETCONTENT, 0, 0);
            return TRUE;
        }
        // The notification code is not looked at, so commands that belong to no control, such as
        // 123 and 124, are logged too.
        std::string line = "command " + std::to_string(id);
        if (GetKeyState(VK_MENU) < 0) line += " with alt";
        log(dialog, line);
        if (id == IDOK || id == IDCANCEL) EndDialog(dialog, id);
        if (id == 120) {
            INT_PTR ended = openNestedAt(dialog, GetWindowLongA(dialog, DWL_USER) + 1);
            log(dialog, "child ended " + std::to_string(ended));
        }
        if (id == 122) {
            // The posted 123 waits in the queue while the sent 124 is handled inside the call, so
            // the log reads 122, 124, 123.
            PostMessageA(dialog, WM_COMMAND, 123, 0);
            SendMessageA(dialog, WM_COMMAND, 124, 0);
        }
        if (id == 125) {
            int answer = MessageBoxA(dialog, "Really?", "Question", MB_YESNOCANCEL | MB_ICONQUESTION);
            log(dialog, "answer " + std::to_string(answer));
        }
        if (id == 126) log(dialog, "help " + std::to_string(WinHelpA(dialog, "test.hlp", HELP_CONTEXT, 42)));
        return TRUE;
    }
    }
    return FALSE;
}

INT_PTR openNestedAt(HWND owner, int depth) {
    TemplateDialog t;
    t.x = 20;
    t.y = 20;
    t.cx = 260;
    t.cy = 150;
    t.controls = {
        {CONTROL_STATIC, SS_LEFT | WS_GROUP, 6, 6, 120, 8, 65535, "Nested"},
        {CONTROL_BUTTON, BS_DEFPUSHBUTTON | TAB_GROUP, 206, 6, 48, 14, IDOK, "OK"},
        {CONTROL_BUTTON, BS_PUSHBUTTON | TAB_GROUP, 206, 24, 48, 14, IDCANCEL, "Cancel"},
        {CONTROL_BUTTON, BS_PUSHBUTTON | TAB_GROUP, 6, 22, 60, 14, 120, "&Open..."},
        {CONTROL_BUTTON, BS_PUSHBUTTON | TAB_GROUP, 6, 40, 60, 14, 122, "&Post"},
        {CONTROL_BUTTON, BS_PUSHBUTTON | TAB_GROUP, 6, 58, 60, 14, 125, "&Ask..."},
        {CONTROL_BUTTON, BS_PUSHBUTTON | TAB_GROUP, 6, 76, 60, 14, 126, "&Help..."},
    };
    for (const TemplateControl &c : logControls()) t.controls.push_back(c);
    std::vector<BYTE> bytes = BuildDialogTemplate(t);
    return ShowTestTemplate(bytes, owner, NestedProc, depth);
}

INT_PTR openNested(HWND owner, HGLOBAL) { return openNestedAt(owner, 1); }

// The variable exists for its initialiser, which runs at program start. Because of &&, "nested" is
// registered only if "controls" was.
const bool registered = bRegisterTestDialog("controls", openControls) && bRegisterTestDialog("nested", openNested);

}  // namespace
