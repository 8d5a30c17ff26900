// The keyboard interface of dialogs: what a key pressed on the focused
// control does before (or instead of) the control seeing it.
//
// Tab and Shift+Tab move the focus over the enabled tab stops in template
// order; Enter is the focused push button's command, else the default
// button's (DM_GETDEFID), else IDOK; Escape is IDCANCEL; the arrow keys on
// a control that does not want them move the focus within its group, and
// an automatic radio button reached that way is clicked.  Everything else,
// and every key a control asks for with WM_GETDLGCODE, goes to the control:
// WM_KEYDOWN, WM_CHAR for the keys that make one (Space, Backspace), then
// WM_KEYUP.
//
// A character goes to the focused control when it asks for characters
// (DLGC_WANTCHARS); otherwise, and always with Alt held, it is a mnemonic:
// from the control after the focus round to the focus itself, the first
// visible, enabled static text or button whose text underlines the letter,
// in either case.  A label hands the focus to the next tab stop after it;
// a button is clicked (BM_CLICK: it takes the focus, and a check box or
// radio button changes).  Alt+letter that names nothing beeps.  Played on
// the real dialogs under Wine by the *_mnemonics and *_letters scenarios.
#include "platform/portable/window_system.h"

#include <cctype>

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

// The character a key makes, as the keyboard layout gives it; 0 for none.
char characterOf(UINT key) {
    if (key == VK_SPACE) return ' ';
    if (key == VK_BACK) return '\b';
    return 0;
}

int folded(char c) { return std::tolower(static_cast<unsigned char>(c)); }

// The letter a control offers as its mnemonic, folded; 0 when none.
int mnemonicOf(const Window &c) {
    bool label = c.kind == CONTROL_STATIC && !(c.style & SS_NOPREFIX);
    if (!(label || c.kind == CONTROL_BUTTON) || !c.enabled || !c.visible) return 0;
    MnemonicText m = PortableMnemonicText(c.text);
    return m.letter < 0 ? 0 : folded(m.shown[static_cast<std::size_t>(m.letter)]);
}

bool mnemonic(Window &d, char c) {
    const std::vector<HWND> kids = d.children;
    int n = static_cast<int>(kids.size());
    int from = -1;
    for (int i = 0; i < n; ++i)
        if (kids[static_cast<std::size_t>(i)] == d.focus) from = i;
    for (int step = 1; step <= n; ++step) {
        HWND control = kids[static_cast<std::size_t>((from + step) % n)];
        Window *w = pFindWindow(control);
        if (w == nullptr || mnemonicOf(*w) != folded(c)) continue;
        if (w->kind == CONTROL_BUTTON && (w->style & BS_TYPEMASK) != BS_GROUPBOX) {
            SendMessageA(control, BM_CLICK, 0, 0);
        } else if (HWND next = GetNextDlgTabItem(d.handle, control, FALSE); next && next != control) {
            vDialogSetFocus(d.handle, next);
        }
        return true;
    }
    return false;
}

}  // namespace

MnemonicText PortableMnemonicText(const std::string &text) {
    MnemonicText out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            if (text[i + 1] != '&' && out.letter < 0) out.letter = static_cast<int>(out.shown.size());
            ++i;
        }
        out.shown.push_back(text[i]);
    }
    return out;
}

void vPressCharacter(HWND dialog, char c, bool menu) {
    Window *d = pFindWindow(dialog);
    if (d == nullptr) return;
    HWND focus = d->focus && d->focus != dialog ? d->focus : nullptr;
    if (!menu && focus && (SendMessageA(focus, WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS)) {
        SendMessageA(focus, WM_CHAR, static_cast<unsigned char>(c), 1);
        return;
    }
    if (!mnemonic(*d, c) && menu) MessageBeep(0);
}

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
    if (char c = characterOf(key); c && pFindWindow(target)) SendMessageA(target, WM_CHAR, static_cast<unsigned char>(c), 1);
    if (pFindWindow(target)) SendMessageA(target, WM_KEYUP, key, 1);
}
