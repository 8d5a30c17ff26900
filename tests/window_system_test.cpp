// The portable window system: checked window handles, modal dialogs and
// their loops, posted and sent messages, the desktop's part.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "maihq7_desktop.h"
#include "platform/winapi.h"
#include "platform/portable/dialog_template.h"
#include "platform/portable/portable.h"
#include "support/dialog_template_writer.h"
#include "support/queued_desktop.h"

namespace {

// The order of the controls is their tab order, and the tests lean on it: the static has no
// WS_TABSTOP, so edit field 10 is the first tab stop and takes the first focus. Its five-letter
// text and the position of OK also appear as numbers in later tests.
TemplateDialog smallDialog() {
    TemplateDialog t;
    t.cx = 120;
    t.cy = 60;
    t.controls = {
        {CONTROL_STATIC, SS_LEFT, 6, 6, 60, 8, 65535, "Title"},
        {CONTROL_EDIT, WS_BORDER | WS_TABSTOP | WS_GROUP, 6, 20, 60, 12, 10, "start"},
        {CONTROL_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 70, 6, 40, 14, IDOK, "OK"},
        {CONTROL_BUTTON, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 70, 24, 40, 14, IDCANCEL, "Cancel"},
    };
    return t;
}

// What a procedure saw, in order.
std::vector<std::string> &seen() {
    // One log serves every dialog of a test, nested ones included, so it shows how their messages
    // interleave. The fixture clears it before each test.
    static std::vector<std::string> log;
    return log;
}

// A test puts its own dialog behaviour here. Handlers often capture locals of the test by
// reference, so the fixture drops the handler again in TearDown, before a later test could call
// it.
std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> &handler() {
    static std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> h;
    return h;
}

// The edit field's focus notifications are left out: the tests look at
// the focus itself.
bool focusNotice(UINT message, WPARAM wParam) {
    return message == WM_COMMAND && (HIWORD(wParam) == EN_SETFOCUS || HIWORD(wParam) == EN_KILLFOCUS);
}

// The log entry is written before the handler runs, so a message that a handler sends from inside
// is logged after the one that caused it. A handler replaces the default behaviour wholly: OK and
// Cancel then end the dialog only if the handler does so.
INT_PTR CALLBACK RecordingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (focusNotice(message, wParam)) return FALSE;
    if (message == WM_COMMAND) seen().push_back("command " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)));
    if (message == WM_INITDIALOG) seen().push_back("init " + std::to_string(lParam));
    if (message == WM_DESTROY) seen().push_back("destroy");
    if (handler()) return handler()(dialog, message, wParam, lParam);
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) EndDialog(dialog, LOWORD(wParam));
    // TRUE for WM_INITDIALOG leaves the first focus to the dialog manager; FALSE for the rest asks
    // for the default handling.
    return message == WM_INITDIALOG;
}

// This returns only when the dialog has ended, so whatever the desktop is to do must be queued
// beforehand or from a handler. The result is the value given to EndDialog, or -1 when the dialog
// could not be shown.
INT_PTR run(const TemplateDialog &t, HWND owner = nullptr, LPARAM init = 0) {
    std::vector<BYTE> bytes = BuildDialogTemplate(t);
    return PortableDialogBoxIndirectParam(nullptr, bytes.data(), bytes.size(), owner, RecordingProc, init);
}

class WindowSystem : public ::testing::Test {
protected:
    void SetUp() override {
        seen().clear();
        handler() = nullptr;
    }
    void TearDown() override {
        handler() = nullptr;
        // Dialogs and their controls must all be gone after each test, including those that ended
        // by running out of actions.
        EXPECT_EQ(PortableLiveWindows(), 0);
    }
};

// No QueuedDesktop is made here, so nobody could answer. Each call returns its own failure value
// at once, -1, 0 or FALSE, and the empty log shows that not even WM_INITDIALOG was sent.
TEST_F(WindowSystem, WithoutADesktopNoDialogNorMessageBoxCanBeShown) {
    std::vector<BYTE> bytes = BuildDialogTemplate(smallDialog());
    EXPECT_EQ(PortableDialogBoxIndirectParam(nullptr, bytes.data(), bytes.size(), nullptr, RecordingProc, 0), -1);
    EXPECT_EQ(DialogBoxParamA(PortableSelfModule(), MAKEINTRESOURCEA(105), nullptr, RecordingProc, 0), -1);
    EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", MB_OK), 0);
    EXPECT_FALSE(WinHelpA(nullptr, "x.hlp", HELP_CONTEXT, 1));
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_TRUE(seen().empty());
}

TEST_F(WindowSystem, MissingOrMalformedTemplatesCannotBeShown) {
    QueuedDesktop desktop;
    EXPECT_EQ(DialogBoxParamA(PortableSelfModule(), MAKEINTRESOURCEA(9999), nullptr, RecordingProc, 0), -1);
    std::vector<BYTE> bytes = BuildDialogTemplate(smallDialog());
    // Every cut of a good template is refused before anything is created.
    for (std::size_t n = 0; n < bytes.size() - 1; ++n)
        EXPECT_EQ(PortableDialogBoxIndirectParam(nullptr, bytes.data(), n, nullptr, RecordingProc, 0), -1) << n;
    std::vector<BYTE> extended = bytes;
    // A version word of 1 followed by 0xFFFF is the mark of an extended dialog template, a
    // different layout from the plain one, and it is refused.
    extended[0] = 1, extended[1] = 0, extended[2] = 0xFF, extended[3] = 0xFF;
    EXPECT_EQ(PortableDialogBoxIndirectParam(nullptr, extended.data(), extended.size(), nullptr, RecordingProc, 0), -1);
    std::vector<BYTE> odd = bytes;  // the edit field's class atom 0x81 becomes the unknown 0x89
    // In the template a class given by atom is the word 0xFFFF and then the atom, low byte first,
    // so the search is for FF FF 81 00.
    for (std::size_t i = 0; i + 3 < odd.size(); ++i)
        if (odd[i] == 0xFF && odd[i + 1] == 0xFF && odd[i + 2] == 0x81 && odd[i + 3] == 0) odd[i + 2] = 0x89;
    EXPECT_EQ(PortableDialogBoxIndirectParam(nullptr, odd.data(), odd.size(), nullptr, RecordingProc, 0), -1);
    EXPECT_TRUE(seen().empty());
    // The desktop was never asked for an action either, so no refused template got as far as a
    // message loop.
    EXPECT_EQ(desktop.idleCalls, 0);
}

TEST_F(WindowSystem, TheTemplateReaderGivesBackWhatWasWritten) {
    TemplateDialog t = smallDialog();
    t.title = "Caption";
    std::vector<BYTE> bytes = BuildDialogTemplate(t);
    DialogTemplate read;
    ASSERT_TRUE(bReadDialogTemplate(bytes, read));
    EXPECT_EQ(read.title, "Caption");
    // Font and size are not set in this test, so these two values are the defaults of
    // TemplateDialog after passing through the writer and the reader.
    EXPECT_EQ(read.font, "Helv");
    EXPECT_EQ(read.pointSize, 8);
    ASSERT_EQ(read.items.size(), 4u);
    EXPECT_EQ(read.items[1].controlClass, CONTROL_EDIT);
    EXPECT_EQ(read.items[1].text, "start");
    EXPECT_EQ(read.items[2].id, IDOK);
    // The low style bits hold the button's kind; the mask removes WS_TABSTOP, WS_GROUP and the
    // other window styles before comparing.
    EXPECT_EQ(read.items[2].style & BS_TYPEMASK, static_cast<DWORD>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(read.items[3].x, 70);
    EXPECT_EQ(read.items[3].cy, 14);
}

TEST_F(WindowSystem, TheDialogEndsWithWhatEndDialogWasGiven) {
    QueuedDesktop desktop;
    desktop.look([](HWND d) {
        EXPECT_EQ(GetActiveWindow(), d);
        EXPECT_EQ(PortableDialogCount(), 1);
        EXPECT_TRUE(EndDialog(d, 42));
        // The second call fails and must not replace the first result: the dialog still returns
        // 42.
        EXPECT_FALSE(EndDialog(d, 43));  // already ending
    });
    EXPECT_EQ(run(smallDialog(), nullptr, 7), 42);
    EXPECT_EQ(seen(), (std::vector<std::string>{"init 7", "destroy"}));
}

TEST_F(WindowSystem, StaleAndForeignHandlesFailEveryCall) {
    // Both handles are collected inside the block and used after it, when the dialog, its control
    // and the desktop are gone.
    HWND stale = nullptr;
    HWND staleControl = nullptr;
    {
        QueuedDesktop desktop;
        desktop.look([&](HWND d) {
            stale = d;
            staleControl = GetDlgItem(d, 10);
        });
        // The queued look does not end the dialog, so it is cancelled when the desktop has nothing
        // more to do.
        run(smallDialog());
    }
    // This value never came from the window system, unlike the two stale handles, so it shows that
    // a handle is looked up and not followed as a pointer.
    HWND never = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x123456));
    for (HWND h : {static_cast<HWND>(nullptr), stale, staleControl, never}) {
        char text[8] = "x";
        RECT r{1, 2, 3, 4};
        EXPECT_FALSE(IsWindow(h));
        EXPECT_EQ(SendMessageA(h, WM_GETTEXTLENGTH, 0, 0), 0);
        EXPECT_FALSE(PostMessageA(h, WM_COMMAND, 1, 0));
        EXPECT_EQ(GetDlgItem(h, 10), nullptr);
        EXPECT_EQ(GetDlgItemTextA(h, 10, text, sizeof text), 0u);
        // The failed read still empties the buffer, so a caller that ignores the count does not go
        // on with the old "x".
        EXPECT_EQ(text[0], '\0');
        EXPECT_FALSE(SetDlgItemTextA(h, 10, "y"));
        EXPECT_FALSE(CheckDlgButton(h, 10, BST_CHECKED));
        EXPECT_FALSE(EnableWindow(h, FALSE));
        EXPECT_FALSE(IsWindowEnabled(h));
        EXPECT_EQ(SetFocus(h), nullptr);
        EXPECT_EQ(GetParent(h), nullptr);
        EXPECT_EQ(GetWindowLongA(h, DWL_USER), 0);
        EXPECT_EQ(SetWindowLongA(h, DWL_USER, 5), 0);
        EXPECT_FALSE(GetWindowRect(h, &r));
        EXPECT_FALSE(MoveWindow(h, 0, 0, 1, 1, FALSE));
        EXPECT_FALSE(SetScrollRange(h, SB_CTL, 0, 10, TRUE));
        EXPECT_EQ(GetScrollPos(h, SB_CTL), 0);
        EXPECT_FALSE(EndDialog(h, 1));
        EXPECT_EQ(GetWindowThreadProcessId(h, nullptr), 0u);
        EXPECT_EQ(GetDlgCtrlID(h), 0);
        EXPECT_FALSE(MapDialogRect(h, &r));
        // Null is left out because GetDC(nullptr) is a valid request for the screen's device
        // context.
        if (h) {
            EXPECT_EQ(GetDC(h), nullptr);
        }
    }
    EXPECT_NE(stale, staleControl);
}

// Three dialogs in turn give six handles, a dialog and an edit field each, and every pair must
// differ. Otherwise a stale handle could come to name a later window.
TEST_F(WindowSystem, HandlesAreNotReusedByLaterWindows) {
    std::vector<HWND> issued;
    QueuedDesktop desktop;
    for (int i = 0; i < 3; ++i) {
        desktop.look([&](HWND d) {
            issued.push_back(d);
            issued.push_back(GetDlgItem(d, 10));
        });
        run(smallDialog());
    }
    for (std::size_t i = 0; i < issued.size(); ++i)
        for (std::size_t j = i + 1; j < issued.size(); ++j) EXPECT_NE(issued[i], issued[j]);
}

TEST_F(WindowSystem, APostedMessageIsHandledAfterTheCurrentOne) {
    QueuedDesktop desktop;
    handler() = [](HWND d, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
        if (message != WM_COMMAND) return message == WM_INITDIALOG;
        WORD id = LOWORD(wParam);
        if (id == 100) {
            // 101 is posted before 102 is sent, yet is handled after it: the send calls the
            // procedure at once, within 100, while the post waits in the queue until the loop runs
            // again.
            PostMessageA(d, WM_COMMAND, 101, 0);
            SendMessageA(d, WM_COMMAND, 102, 0);
            seen().push_back("end of 100");
        }
        if (id == 101) EndDialog(d, 5);
        return TRUE;
    };
    desktop.look([](HWND d) { SendMessageA(d, WM_COMMAND, 100, 0); });
    EXPECT_EQ(run(smallDialog()), 5);
    EXPECT_EQ(seen(), (std::vector<std::string>{"init 0", "command 100 0", "command 102 0", "end of 100", "command 101 0", "destroy"}));
    // Only one idle call: the posted command came before the user was asked again.
    EXPECT_EQ(desktop.idleCalls, 1);
}

// Command 100 opens a second dialog from within the first one's procedure. The child ends by OK, 1
// + 10 = 11, and the owner then by Cancel, 2 + 10 = 12, so the two results cannot be confused with
// each other or with plain button numbers.
TEST_F(WindowSystem, NestedDialogsRunInsideTheirOwnersLoopWithTheOwnerDisabled) {
    QueuedDesktop desktop;
    handler() = [&](HWND d, UINT message, WPARAM wParam, LPARAM lParam) -> INT_PTR {
        if (message == WM_INITDIALOG) return TRUE;
        if (message != WM_COMMAND) return FALSE;
        if (LOWORD(wParam) == 100) {
            // The child's actions are queued before it is run, because the call below does not
            // return until the child has ended.
            desktop.look([d](HWND child) {
                EXPECT_NE(child, d);
                EXPECT_EQ(GetParent(child), d);
                EXPECT_FALSE(IsWindowEnabled(d));
                EXPECT_EQ(GetActiveWindow(), child);
                EXPECT_EQ(PortableDialogCount(), 2);
            });
            desktop.act(ACTION_CLICK, IDOK);
            INT_PTR child = run(smallDialog(), d);
            seen().push_back("child " + std::to_string(child));
            EXPECT_TRUE(IsWindowEnabled(d));
            // This click is queued only after the child has closed, so it reaches the owner, which
            // is enabled and active again.
            desktop.act(ACTION_CLICK, IDCANCEL);
            return TRUE;
        }
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(d, LOWORD(wParam) + 10);
        (void)lParam;
        return TRUE;
    };
    desktop.look([](HWND d) { PostMessageA(d, WM_COMMAND, 100, 0); });
    EXPECT_EQ(run(smallDialog()), 12);
    EXPECT_EQ(seen(), (std::vector<std::string>{"init 0", "command 100 0", "init 0", "command 1 0", "destroy", "child 11",
                                                "command 2 0", "destroy"}));
}

// The handler never calls EndDialog, so both results come from the desktop running dry: first the
// child returns 2, then its owner. The log has no "command 2", so the cancelling does not pass
// through the procedure as a press of Cancel.
TEST_F(WindowSystem, ADesktopWithNoMoreActionsCancelsTheOpenDialogs) {
    QueuedDesktop desktop;
    handler() = [](HWND d, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
        if (message == WM_COMMAND && LOWORD(wParam) == 100) seen().push_back("child " + std::to_string(run(smallDialog(), d)));
        return message == WM_INITDIALOG;
    };
    desktop.look([](HWND d) { PostMessageA(d, WM_COMMAND, 100, 0); });
    EXPECT_EQ(run(smallDialog()), IDCANCEL);
    EXPECT_EQ(seen(), (std::vector<std::string>{"init 0", "command 100 0", "init 0", "destroy", "child 2", "destroy"}));
}

TEST_F(WindowSystem, EndDialogDuringInitialisationEndsBeforeTheUserIsAsked) {
    QueuedDesktop desktop;
    handler() = [](HWND d, UINT message, WPARAM, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG) EndDialog(d, 3);
        return FALSE;
    };
    EXPECT_EQ(run(smallDialog()), 3);
    // The loop sees that the dialog has ended before it asks for an action, so the desktop is
    // never called.
    EXPECT_EQ(desktop.idleCalls, 0);
}

// By the rule for WM_INITDIALOG, TRUE lets the dialog manager set the focus, and FALSE means that
// the procedure has done so. The last case covers a procedure that returns FALSE without having
// chosen: the focus still goes to the first tab stop.
TEST_F(WindowSystem, InitialFocusFollowsWhatInitialisationReturns) {
    struct Case {
        const char *what;
        bool returnsTrue;
        int setFocusTo;  // 0: none
        int focused;
    } cases[] = {
        {"TRUE: the first tab stop", true, 0, 10},
        {"TRUE overrides the procedure's own choice", true, IDCANCEL, 10},
        {"FALSE keeps the procedure's choice", false, IDCANCEL, IDCANCEL},
        {"FALSE with no choice: the first tab stop", false, 0, 10},
    };
    for (const Case &c : cases) {
        QueuedDesktop desktop;
        handler() = [&](HWND d, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
            if (message != WM_INITDIALOG) return FALSE;
            // wParam carries the control about to receive the focus, which is the first tab stop
            // in every case, whatever the procedure chooses afterwards.
            EXPECT_EQ(reinterpret_cast<HWND>(wParam), GetDlgItem(d, 10));
            if (c.setFocusTo) SetFocus(GetDlgItem(d, c.setFocusTo));
            return c.returnsTrue;
        };
        desktop.look([&](HWND d) {
            EXPECT_EQ(GetFocus(), GetDlgItem(d, c.focused)) << c.what;
            if (c.focused == 10) {
                // The text "start" has only five characters, so 9 cannot be a real answer: it
                // would remain if the message failed to write a position.
                DWORD start = 9, end = 9;
                SendDlgItemMessageA(d, 10, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
                EXPECT_EQ(start, 0u) << c.what;
                // An edit field that gets the first focus from the dialog manager has its whole
                // text selected, here 0 to 5.
                EXPECT_EQ(end, c.returnsTrue || !c.setFocusTo ? 5u : 0u) << c.what;
            }
        });
        run(smallDialog());
    }
}

TEST_F(WindowSystem, CloseBecomesCancelUnlessCancelIsDisabled) {
    QueuedDesktop desktop;
    // With Cancel disabled the first close does nothing, and the next look still finds the window.
    // Once Cancel is enabled, the second close arrives as its command, so the log holds "command 2
    // 0" just once.
    desktop.look([](HWND d) { EnableWindow(GetDlgItem(d, IDCANCEL), FALSE); });
    desktop.act(ACTION_CLOSE, 0);
    desktop.look([](HWND d) {
        EXPECT_TRUE(IsWindow(d));
        EnableWindow(GetDlgItem(d, IDCANCEL), TRUE);
    });
    desktop.act(ACTION_CLOSE, 0);
    EXPECT_EQ(run(smallDialog()), IDCANCEL);
    EXPECT_EQ(seen(), (std::vector<std::string>{"init 0", "command 2 0", "destroy"}));
}

TEST_F(WindowSystem, TheMenuKeyIsDownExactlyWhileItsActionIsHandled) {
    QueuedDesktop desktop;
    std::vector<bool> down;
    handler() = [&](HWND d, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
        if (message == WM_COMMAND) {
            // GetKeyState sets the high bit of a SHORT while the key is down, which makes the
            // value negative.
            down.push_back(GetKeyState(VK_MENU) < 0);
            if (LOWORD(wParam) == IDCANCEL) EndDialog(d, 2);
        }
        return message == WM_INITDIALOG;
    };
    desktop.act(ACTION_CLICK, IDOK, true);
    // This look runs between the two clicks and finds the key up again, so the state does not leak
    // from the first action into what follows.
    desktop.look([&](HWND) { down.push_back(GetKeyState(VK_MENU) < 0); });
    desktop.act(ACTION_CLICK, IDCANCEL);
    run(smallDialog());
    EXPECT_EQ(down, (std::vector<bool>{true, false, false}));
}

// Each refused action leaves its reason and the dialog stays open, so the loop goes on to the next
// one. The five reasons come in the order of the five actions, and only the last click, on an
// enabled Cancel, ends the dialog.
TEST_F(WindowSystem, ActionsOnWhatTheUserCannotReachAreRefused) {
    QueuedDesktop desktop;
    desktop.look([](HWND d) { EnableWindow(GetDlgItem(d, IDOK), FALSE); });
    desktop.act(ACTION_CLICK, IDOK);
    desktop.act(ACTION_CLICK, 65535);
    desktop.act(ACTION_TYPE, IDCANCEL);
    desktop.act(ACTION_CHOOSE, 10);
    desktop.act(ACTION_CLICK, 4242);  // no such control: a null window
    desktop.act(ACTION_CLICK, IDCANCEL);
    EXPECT_EQ(run(smallDialog()), IDCANCEL);
    EXPECT_EQ(desktop.refusals, (std::vector<std::string>{"the control is disabled", "a static control takes no clicks",
                                                          "no edit field", "no list to choose from",
                                                          "no such control in the active dialog"}));
}

TEST_F(WindowSystem, MessageBoxesGoToTheDesktopWithTheOwnerDisabled) {
    QueuedDesktop desktop;
    // The desktop gives this answer to every box, whatever buttons it has, which is why the MB_OK
    // box below returns IDYES too.
    desktop.answer = IDYES;
    desktop.look([&](HWND d) {
        EXPECT_EQ(MessageBoxA(d, "Save?", "Question", MB_YESNOCANCEL), IDYES);
        EXPECT_TRUE(IsWindowEnabled(d));
        // A null caption is shown as "Error" and a null text as an empty one, recorded as
        // "Error|".
        EXPECT_EQ(MessageBoxA(nullptr, nullptr, nullptr, MB_OK), IDYES);
        EndDialog(d, 1);
    });
    run(smallDialog());
    EXPECT_EQ(desktop.boxes, (std::vector<std::string>{"Question|Save?", "Error|"}));
}

TEST_F(WindowSystem, DialogUnitsScreenAndPlacement) {
    QueuedDesktop desktop;
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    EXPECT_EQ(LOWORD(GetDialogBaseUnits()), 8);
    EXPECT_EQ(HIWORD(GetDialogBaseUnits()), 16);
    desktop.look([](HWND d) {
        // Horizontal units are a quarter of the base width and vertical ones an eighth of the base
        // height. With a base of 8 by 16 both double: 120 * 8 / 4 = 240 and 60 * 16 / 8 = 120.
        RECT r{4, 8, 120, 60};
        ASSERT_TRUE(MapDialogRect(d, &r));
        EXPECT_EQ(r.left, 8);
        EXPECT_EQ(r.top, 16);
        EXPECT_EQ(r.right, 240);
        EXPECT_EQ(r.bottom, 120);
        RECT w;
        ASSERT_TRUE(GetWindowRect(d, &w));
        EXPECT_EQ(w.left, 20);  // the template's (10, 10)
        EXPECT_EQ(w.top, 20);
        EXPECT_EQ(w.right - w.left, 240);
        // The last two numbers are a width and a height, not a corner, so the bottom edge is 284 +
        // 201 = 485.
        ASSERT_TRUE(MoveWindow(d, 362, 284, 301, 201, FALSE));
        ASSERT_TRUE(GetWindowRect(d, &w));
        EXPECT_EQ(w.left, 362);
        EXPECT_EQ(w.bottom, 485);
        RECT c;
        ASSERT_TRUE(GetWindowRect(GetDlgItem(d, IDOK), &c));
        // Controls move with their dialog. OK lies at (70, 6) in dialog units, which is (140, 12)
        // in pixels from the dialog's corner.
        EXPECT_EQ(c.left, 362 + 140);
        EXPECT_EQ(c.top, 284 + 12);
        HDC dc = GetDC(d);
        SIZE extent{};
        // Each character counts as one base width, so eight of them make 8 * 8 = 64 pixels, one
        // base height tall.
        EXPECT_TRUE(GetTextExtentPointA(dc, "Garamond", 8, &extent));
        EXPECT_EQ(extent.cx, 64);
        EXPECT_EQ(extent.cy, 16);
        ReleaseDC(d, dc);
        EndDialog(d, 1);
    });
    run(smallDialog());
    // Only the screen size of this desktop is filled in; no dialog is run on it. It shows that the
    // metrics follow the current desktop and are not fixed at 1024 by 768.
    Desktop small{nullptr, nullptr, nullptr, nullptr, nullptr, 800, 600};
    PortableSetDesktop(&small);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
}

// TRUE asks for the next window; FALSE would stop the enumeration. The LPARAM carries the address
// of the vector, which must outlive the EnumWindows call.
BOOL CALLBACK Collect(HWND window, LPARAM data) {
    reinterpret_cast<std::vector<HWND> *>(data)->push_back(window);
    return TRUE;
}

TEST_F(WindowSystem, EnumerationSeesTheOpenDialogsTopmostFirst) {
    QueuedDesktop desktop;
    std::vector<HWND> found;
    handler() = [&](HWND d, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
        if (message == WM_COMMAND && LOWORD(wParam) == 100) {
            desktop.look([&, d](HWND child) {
                EXPECT_TRUE(EnumWindows(Collect, reinterpret_cast<LPARAM>(&found)));
                // Only the two dialogs are listed, not their controls, and the child comes before
                // its owner.
                EXPECT_EQ(found, (std::vector<HWND>{child, d}));
                DWORD process = 0;
                EXPECT_EQ(GetWindowThreadProcessId(child, &process), GetCurrentThreadId());
                EXPECT_NE(process, 0u);
            });
            run(smallDialog(), d);
        }
        return message == WM_INITDIALOG;
    };
    desktop.look([](HWND d) { PostMessageA(d, WM_COMMAND, 100, 0); });
    run(smallDialog());
    // The checks above sit in a queued look. This one fails if that look never ran, when the test
    // would otherwise pass without testing anything.
    EXPECT_EQ(found.size(), 2u);
}

TEST_F(WindowSystem, DialogItemTextsAndNumbers) {
    QueuedDesktop desktop;
    desktop.look([](HWND d) {
        char buffer[4];
        EXPECT_EQ(GetDlgItemTextA(d, 10, buffer, sizeof buffer), 3u);  // "sta": size - 1 characters
        EXPECT_STREQ(buffer, "sta");
        // A size of 1 leaves room for the terminator alone, so nothing is copied and the count is
        // 0.
        EXPECT_EQ(GetDlgItemTextA(d, 10, buffer, 1), 0u);
        EXPECT_STREQ(buffer, "");
        // Spaces around a number are accepted, other characters are not. A minus sign counts only
        // in a signed read, where -7 comes back as 4294967289 in the UINT. 4294967296 is one more
        // than a UINT can hold and fails instead of wrapping to 0.
        struct {
            const char *text;
            BOOL isSigned;
            UINT value;
            BOOL translated;
        } numbers[] = {{" 42 ", FALSE, 42, TRUE}, {"-7", TRUE, static_cast<UINT>(-7), TRUE}, {"-7", FALSE, 0, FALSE},
                       {"4x", FALSE, 0, FALSE},   {"", FALSE, 0, FALSE},                    {"4294967296", FALSE, 0, FALSE}};
        for (const auto &n : numbers) {
            SetDlgItemTextA(d, 10, n.text);
            // The start value 2 is neither TRUE nor FALSE, so the comparison also shows that the
            // flag was written, on failure as well as on success.
            BOOL translated = 2;
            EXPECT_EQ(GetDlgItemInt(d, 10, &translated, n.isSigned), n.value) << n.text;
            EXPECT_EQ(translated, n.translated) << n.text;
        }
        SetDlgItemInt(d, 10, 4000000000u, FALSE);
        // The number has ten digits, but the buffer of four takes three and the terminator.
        EXPECT_EQ(GetDlgItemTextA(d, 10, buffer, sizeof buffer), 3u);
        // SetWindowLongA returns the previous value, which is 0 for a new dialog.
        EXPECT_EQ(SetWindowLongA(d, DWL_USER, 606), 0);
        EXPECT_EQ(GetWindowLongA(d, DWL_USER), 606);
        EXPECT_EQ(GetWindowLongA(GetDlgItem(d, IDOK), GWL_ID), IDOK);
        EXPECT_EQ(GetDlgCtrlID(GetDlgItem(d, IDCANCEL)), IDCANCEL);
        EXPECT_EQ(SendMessageA(d, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
        // Changing the default button also changes the style of both: OK becomes a plain push
        // button and Cancel takes the default style, so that only one button is drawn as the
        // default.
        SendMessageA(d, DM_SETDEFID, IDCANCEL, 0);
        EXPECT_EQ(GetWindowLongA(GetDlgItem(d, IDOK), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
        EXPECT_EQ(GetWindowLongA(GetDlgItem(d, IDCANCEL), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    });
    desktop.key(VK_RETURN);  // now Cancel's (the focus is on the edit field)
    EXPECT_EQ(run(smallDialog()), IDCANCEL);
}

}  // namespace
