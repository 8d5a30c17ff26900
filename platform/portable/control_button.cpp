// Buttons: push buttons, automatic check boxes and automatic radio
// buttons (plain check boxes and radio buttons too, which the owner checks).
//
// A click, by mouse or by the space bar, takes the focus, changes the
// check of an automatic button (a radio button's group loses its other
// checks) and then tells the dialog with BN_CLICKED.
#include "platform/portable/window_system.h"

namespace {

DWORD typeOf(const Window &w) { return w.style & BS_TYPEMASK; }

bool isRadio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

bool isCheckable(DWORD type) { return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || isRadio(type); }

// The other automatic radio buttons of the button's group (from the
// control with WS_GROUP up to the next one) lose their check.
void uncheckGroupOf(HWND button) {
    Window *d = pFindWindow(pFindWindow(button)->parent);
    const std::vector<HWND> &kids = d->children;
    std::size_t at = 0;
    while (kids[at] != button) ++at;
    std::size_t first = at;
    while (first > 0 && !(pFindWindow(kids[first])->style & WS_GROUP)) --first;
    for (std::size_t i = first; i < kids.size(); ++i) {
        Window *c = pFindWindow(kids[i]);
        if (i > at && (c->style & WS_GROUP)) break;
        if (kids[i] != button && c->kind == CONTROL_BUTTON && typeOf(*c) == BS_AUTORADIOBUTTON) c->check = BST_UNCHECKED;
    }
}

void click(HWND button) {
    Window *b = pFindWindow(button);
    DWORD type = typeOf(*b);
    if (type == BS_AUTOCHECKBOX) b->check = b->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
    if (type == BS_AUTORADIOBUTTON) {
        b->check = BST_CHECKED;
        uncheckGroupOf(button);
    }
    vNotifyParent(button, BN_CLICKED);
}

LRESULT dialogCode(const Window &b) {
    DWORD type = typeOf(b);
    if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    if (isRadio(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (type == BS_GROUPBOX) return DLGC_STATIC;
    return DLGC_BUTTON;
}

}  // namespace

LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window *w = pFindWindow(window);
    switch (message) {
    case WM_GETDLGCODE: return dialogCode(*w);
    case WM_GETTEXT: return iCopyText(w->text, reinterpret_cast<char *>(lParam), wParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<const char *>(lParam) : "";
        return TRUE;
    case BM_GETCHECK: return isCheckable(typeOf(*w)) ? w->check : BST_UNCHECKED;
    case BM_SETCHECK:
        if (isCheckable(typeOf(*w))) w->check = wParam == BST_CHECKED ? BST_CHECKED : (wParam == BST_INDETERMINATE ? BST_INDETERMINATE : BST_UNCHECKED);
        return 0;
    case BM_GETSTATE: return w->check | (w->pushed ? BST_PUSHED : 0);
    case BM_SETSTATE:
        w->pushed = wParam != 0;
        return 0;
    case BM_SETSTYLE:
        w->style = (w->style & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFFu);
        return 0;
    case BM_CLICK:
    case WM_LBUTTONUP:
        if (!w->enabled) return 0;
        if (Window *d = pDialogOf(window)) hMoveFocus(*d, window);
        click(window);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) w->pushed = true;
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && w->pushed) {
            w->pushed = false;
            click(window);
        }
        return 0;
    case WM_KILLFOCUS:
        w->pushed = false;
        return 0;
    }
    return 0;
}
