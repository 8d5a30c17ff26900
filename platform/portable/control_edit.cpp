// Single-line edit fields: a text, a selection (start to end, the caret at
// the end) and a limit on what the user may type.
//
// Typed characters replace the selection; each change the user makes sends
// EN_UPDATE and then EN_CHANGE, as does a text set by the program.  Without
// automatic horizontal scrolling the user may type no more than fits the
// field's width; a text set by the program is not held to it.
#include "platform/portable/window_system.h"

#include <algorithm>
#include <cctype>

namespace {

int length(const Window &w) { return static_cast<int>(w.text.size()); }

void changed(HWND window) {
    vNotifyParent(window, EN_UPDATE);
    vNotifyParent(window, EN_CHANGE);
}

// Replaces the selection with text, within the limit and, when fitWidth is
// not negative, within that many pixels; false when it would not fit.
bool replaceSelection(Window &w, const std::string &text, int fitWidth = -1) {
    int kept = length(w) - (w.selEnd - w.selStart);
    int after = kept + static_cast<int>(text.size());
    if (after > w.limit) return false;
    if (fitWidth >= 0 && after * SYSTEM_CHAR_WIDTH > fitWidth) return false;
    w.text.replace(static_cast<std::size_t>(w.selStart), static_cast<std::size_t>(w.selEnd - w.selStart), text);
    w.selStart = w.selEnd = w.selStart + static_cast<int>(text.size());
    return true;
}

}  // namespace

int iEditFitWidth(const Window &w, int fieldWidth) {
    // The text keeps a margin of half a character from either side; a
    // bordered field also draws its one-pixel border, and a pixel of space,
    // inside its rectangle.
    int inset = SYSTEM_CHAR_WIDTH + ((w.style & WS_BORDER) ? 2 * (1 + 1) : 0);
    return std::max(0, fieldWidth - inset);
}

void vEditSetSelection(Window &w, int start, int end) {
    int n = length(w);
    if (start < 0) {  // -1 removes the selection, leaving the caret where it is
        w.selStart = w.selEnd;
        return;
    }
    if (end < 0 || end > n) end = n;
    start = std::min(start, n);
    w.selStart = std::min(start, end);
    w.selEnd = std::max(start, end);
}

EditTyped eEditTypeChar(Window &w, char c, DWORD editStyle, int fitWidth) {
    if (editStyle & ES_READONLY) return EDIT_UNCHANGED;
    if (c == '\b') {
        if (w.selStart == w.selEnd && w.selStart > 0) --w.selStart;
        if (w.selStart == w.selEnd) return EDIT_UNCHANGED;
        replaceSelection(w, "");
        return EDIT_CHANGED;
    }
    if (static_cast<unsigned char>(c) < 0x20) return EDIT_UNCHANGED;
    if (editStyle & ES_UPPERCASE) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (editStyle & ES_LOWERCASE) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return replaceSelection(w, std::string(1, c), fitWidth) ? EDIT_CHANGED : EDIT_FULL;
}

bool bEditKey(Window &w, UINT key, DWORD editStyle) {
    int n = length(w);
    bool collapsed = w.selStart == w.selEnd;
    switch (key) {
    case VK_HOME: w.selStart = w.selEnd = 0; return false;
    case VK_END: w.selStart = w.selEnd = n; return false;
    case VK_LEFT: w.selStart = w.selEnd = std::max(0, collapsed ? w.selEnd - 1 : w.selStart); return false;
    case VK_RIGHT: w.selStart = w.selEnd = std::min(n, collapsed ? w.selEnd + 1 : w.selEnd); return false;
    case VK_DELETE:
        if (editStyle & ES_READONLY) return false;
        if (collapsed && w.selEnd < n) ++w.selEnd;
        if (w.selStart == w.selEnd) return false;
        replaceSelection(w, "");
        return true;
    }
    return false;
}

LRESULT EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window *w = pFindWindow(window);
    switch (message) {
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_GETTEXT: return iCopyText(w->text, reinterpret_cast<char *>(lParam), wParam);
    case WM_GETTEXTLENGTH: return length(*w);
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<const char *>(lParam) : "";
        w->selStart = w->selEnd = 0;
        changed(window);
        return TRUE;
    case EM_SETSEL:
        vEditSetSelection(*w, static_cast<int>(static_cast<LONG_PTR>(wParam)), static_cast<int>(lParam));
        return 0;
    case EM_GETSEL:
        if (wParam) *reinterpret_cast<DWORD *>(wParam) = static_cast<DWORD>(w->selStart);
        if (lParam) *reinterpret_cast<DWORD *>(lParam) = static_cast<DWORD>(w->selEnd);
        return MAKELONG(w->selStart, w->selEnd);
    case EM_LIMITTEXT:
        w->limit = wParam == 0 ? 0x7FFFFFFE : static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFE));
        return 0;
    case EM_GETLIMITTEXT: return w->limit;
    case WM_CHAR: {
        int fit = (w->style & ES_AUTOHSCROLL) ? -1 : iEditFitWidth(*w, w->rect.right - w->rect.left);
        EditTyped typed = eEditTypeChar(*w, static_cast<char>(wParam), w->style, fit);
        if (typed == EDIT_CHANGED) changed(window);
        if (typed == EDIT_FULL) {
            MessageBeep(0);
            vNotifyParent(window, EN_MAXTEXT);
        }
        return 0;
    }
    case WM_KEYDOWN:
        if (bEditKey(*w, static_cast<UINT>(wParam), w->style)) changed(window);
        return 0;
    case WM_LBUTTONDOWN:
        if (Window *d = pDialogOf(window)) hMoveFocus(*d, window);
        return 0;
    case WM_SETFOCUS:
        vNotifyParent(window, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        vNotifyParent(window, EN_KILLFOCUS);
        return 0;
    }
    return 0;
}
