// Scroll bar controls: a range and a thumb position inside it.
//
// The bar never moves its own thumb in answer to the user: it tells its
// dialog what the user did (WM_HSCROLL, or WM_VSCROLL for a vertical bar,
// with the scroll code, the thumb position for the thumb codes, and the
// bar's handle), and the dialog sets the position.  Every click and drag
// ends with SB_ENDSCROLL when the button is let go; a key sends its code
// alone.  Evidence for the keys: under Wine a scroll bar control sends no
// SB_ENDSCROLL for Home, End, the arrows or the page keys (the scenario
// ui_edit_and_scroll_bar, played by both players); the keyboard interface
// of a scroll bar as documented names no SB_ENDSCROLL either.
#include "platform/portable/window_system.h"

#include <algorithm>

namespace {

void tellParent(HWND bar, WORD code, int position) {
    Window *b = pFindWindow(bar);
    UINT message = (b->style & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    SendMessageA(b->parent, message, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(bar));
}

// The scroll code of a key, or -1 for a key the bar does not use.
int keyCode(WPARAM key) {
    switch (key) {
    case VK_HOME: return SB_TOP;
    case VK_END: return SB_BOTTOM;
    case VK_LEFT: case VK_UP: return SB_LINEUP;
    case VK_RIGHT: case VK_DOWN: return SB_LINEDOWN;
    case VK_PRIOR: return SB_PAGEUP;
    case VK_NEXT: return SB_PAGEDOWN;
    }
    return -1;
}

int setPosition(Window &b, int position) {
    int previous = b.scrollPos;
    b.scrollPos = std::clamp(position, std::min(b.scrollMin, b.scrollMax), std::max(b.scrollMin, b.scrollMax));
    return previous;
}

void setRange(Window &b, int minimum, int maximum) {
    b.scrollMin = minimum;
    b.scrollMax = maximum;
    setPosition(b, b.scrollPos);
}

Window *barOf(HWND window, int bar) {
    Window *w = pFindWindow(window);
    return w && w->kind == CONTROL_SCROLLBAR && bar == SB_CTL ? w : nullptr;
}

}  // namespace

void vScrollBarClick(HWND bar, DesktopScrollPart part, int thumbPosition) {
    Window *b = pFindWindow(bar);
    if (b == nullptr) return;
    if (b->style & WS_TABSTOP)
        if (Window *d = pDialogOf(bar)) hMoveFocus(*d, bar);
    switch (part) {
    case SCROLL_LEFT_ARROW: tellParent(bar, SB_LINELEFT, 0); break;
    case SCROLL_RIGHT_ARROW: tellParent(bar, SB_LINERIGHT, 0); break;
    case SCROLL_PAGE_LEFT: tellParent(bar, SB_PAGELEFT, 0); break;
    case SCROLL_PAGE_RIGHT: tellParent(bar, SB_PAGERIGHT, 0); break;
    case SCROLL_THUMB: {
        int position = std::clamp(thumbPosition, std::min(b->scrollMin, b->scrollMax), std::max(b->scrollMin, b->scrollMax));
        tellParent(bar, SB_THUMBTRACK, position);
        if (pFindWindow(bar)) tellParent(bar, SB_THUMBPOSITION, position);
        break;
    }
    }
    if (pFindWindow(bar)) tellParent(bar, SB_ENDSCROLL, 0);
}

LRESULT ScrollBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window *w = pFindWindow(window);
    switch (message) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case SBM_SETPOS: return setPosition(*w, static_cast<int>(wParam));
    case SBM_GETPOS: return w->scrollPos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        int previous = w->scrollPos;
        setRange(*w, static_cast<int>(wParam), static_cast<int>(lParam));
        return previous;
    }
    case SBM_GETRANGE:
        if (wParam) *reinterpret_cast<int *>(wParam) = w->scrollMin;
        if (lParam) *reinterpret_cast<int *>(lParam) = w->scrollMax;
        return 0;
    case WM_KEYDOWN:
        if (keyCode(wParam) >= 0) tellParent(window, static_cast<WORD>(keyCode(wParam)), 0);
        return 0;
    case WM_GETTEXT: return iCopyText(w->text, reinterpret_cast<char *>(lParam), wParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    }
    return 0;
}

extern "C" {

// Only scroll bar controls (SB_CTL) have bars here; no window has
// built-in ones.
int SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL) {
    Window *b = barOf(window, bar);
    if (b == nullptr) return FALSE;
    setRange(*b, minimum, maximum);
    return TRUE;
}

int SetScrollPos(HWND window, int bar, int position, BOOL) {
    Window *b = barOf(window, bar);
    return b ? setPosition(*b, position) : 0;
}

int GetScrollPos(HWND window, int bar) {
    Window *b = barOf(window, bar);
    return b ? b->scrollPos : 0;
}

BOOL GetScrollRange(HWND window, int bar, LPINT minimum, LPINT maximum) {
    Window *b = barOf(window, bar);
    if (b == nullptr || minimum == nullptr || maximum == nullptr) return FALSE;
    *minimum = b->scrollMin;
    *maximum = b->scrollMax;
    return TRUE;
}

}  // extern "C"
