// The keyboard interface of dialogs: what a key pressed on the focused
// control does before (or instead of) the control seeing it.
//
// Tab and Shift+Tab move the focus over the enabled tab stops in template
// order; Enter is the focused push button's command, else the default
// button's (DM_GETDEFID), else IDOK; Escape is IDCANCEL; the arrow keys on
// a control that does not want them move the focus within its group, and
// an automatic radio button reached that way is clicked.  Everything else,
// and every key a control asks for with WM_GETDLGCODE, goes to the control:
// WM_KEYDOWN, WM_CHAR for the space bar, then WM_KEYUP.
#include "platform/portable/window_system.h"

namespace {

void enter(HWND dialog, HWND focus, LRESULT code) {
    if (focus && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        if (IsWindowEnabled(focus))
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(focus), BN_CLICKED), reinterpret_cast<LPARAM>(focus));
        return;
    }
    LRESULT def = SendMessageA(dialog, DM_GETDEFID, 0, 0);
    if (HIWORD(def) == DC_HASDEFID) {
        HWND button = GetDlgItem(dialog, LOWORD(def));
        if (button && !IsWindowEnabled(button)) {
            MessageBeep(0);
            return;
        }
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(LOWORD(def), BN_CLICKED), reinterpret_cast<LPARAM>(button));
        return;
    }
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

void arrow(HWND dialog, HWND focus, UINT key) {
    if (focus == nullptr || focus == dialog) return;
    bool previous = key == VK_LEFT || key == VK_UP;
    HWND next = GetNextDlgGroupItem(dialog, focus, previous);
    if (next == nullptr || next == focus) return;
    LRESULT code = SendMessageA(next, WM_GETDLGCODE, key, 0);
    if (code == (DLGC_BUTTON | DLGC_RADIOBUTTON)) {
        SetFocus(next);
        if ((GetWindowLongA(next, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON &&
            SendMessageA(next, BM_GETCHECK, 0, 0) != BST_CHECKED)
            SendMessageA(next, BM_CLICK, 0, 0);
        return;
    }
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
}

bool isArrow(UINT key) { return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN; }

}  // namespace

void vPressKey(HWND dialog, UINT key, bool shift) {
    Window *d = pFindWindow(dialog);
    if (d == nullptr) return;
    HWND focus = d->focus;
    HWND target = focus ? focus : dialog;
    LRESULT code = target == dialog ? 0 : SendMessageA(target, WM_GETDLGCODE, key, 0);
    if (!(code & DLGC_WANTALLKEYS)) {
        if (key == VK_TAB && !(code & DLGC_WANTTAB)) {
            SendMessageA(dialog, WM_NEXTDLGCTL, shift ? 1 : 0, 0);
            return;
        }
        if (key == VK_RETURN) {
            enter(dialog, focus, code);
            return;
        }
        if (key == VK_ESCAPE) {
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
            return;
        }
        if (isArrow(key) && !(code & DLGC_WANTARROWS)) {
            arrow(dialog, focus, key);
            return;
        }
    }
    if (target == dialog) return;
    SendMessageA(target, WM_KEYDOWN, key, 1);
    if (key == VK_SPACE && pFindWindow(target)) SendMessageA(target, WM_CHAR, ' ', 1);
    if (pFindWindow(target)) SendMessageA(target, WM_KEYUP, key, 1);
}
