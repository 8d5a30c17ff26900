// Static controls: a text, a black frame or a black rectangle.  They take
// no input and send no notifications.
#include "platform/portable/window_system.h"

LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window *w = pFindWindow(window);
    switch (message) {
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_GETTEXT: return iCopyText(w->text, reinterpret_cast<char *>(lParam), wParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<const char *>(lParam) : "";
        return TRUE;
    }
    return 0;
}
