// Windows behind checked handles, and the messages between them.
//
// A handle is a number issued once from a counter and never again, so a
// destroyed window's handle stays unknown for the rest of the process.
// Sent messages go straight to the window's procedure; posted ones wait in
// one queue, which the modal loops empty before they ask for user input.
#include "platform/portable/window_system.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <unordered_map>

namespace {

// Any stable non-null value will do, distinct from the window counter's.
HWND const desktopWindow = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0xDE5C));

UINT_PTR nextHandle = 0x20000;

std::unordered_map<UINT_PTR, std::unique_ptr<Window>> &windows() {
    static std::unordered_map<UINT_PTR, std::unique_ptr<Window>> table;
    return table;
}

std::deque<PostedMessage> &queue() {
    static std::deque<PostedMessage> posted;
    return posted;
}

Window *dialogRecord(HWND window) {
    Window *w = pFindWindow(window);
    return w && w->kind == CONTROL_DIALOG ? w : nullptr;
}

}  // namespace

Window EmptyWindow(ControlKind kind) {
    Window w{};
    w.kind = kind;
    w.enabled = true;
    w.visible = true;
    w.selStart = w.selEnd = 0;
    w.limit = DEFAULT_EDIT_LIMIT;
    w.selection = -1;
    return w;
}

Window *pFindWindow(HWND window) {
    if (window == nullptr) return nullptr;
    auto it = windows().find(reinterpret_cast<UINT_PTR>(window));
    return it == windows().end() ? nullptr : it->second.get();
}

Window *pDialogOf(HWND window) {
    Window *w = pFindWindow(window);
    if (w == nullptr) return nullptr;
    return w->kind == CONTROL_DIALOG ? w : dialogRecord(w->parent);
}

HWND hAddWindow(const Window &record) {
    nextHandle += 4;
    auto w = std::make_unique<Window>(record);
    w->handle = reinterpret_cast<HWND>(nextHandle);
    w->threadId = GetCurrentThreadId();
    HWND handle = w->handle;
    windows().emplace(nextHandle, std::move(w));
    return handle;
}

void vRemoveDialog(HWND dialog) {
    Window *d = dialogRecord(dialog);
    if (d == nullptr) return;
    for (HWND child : d->children) windows().erase(reinterpret_cast<UINT_PTR>(child));
    windows().erase(reinterpret_cast<UINT_PTR>(dialog));
}

bool bTakePosted(PostedMessage &posted) {
    if (queue().empty()) return false;
    posted = queue().front();
    queue().pop_front();
    return true;
}

void vDropStalePosted(void) {
    std::erase_if(queue(), [](const PostedMessage &m) { return pFindWindow(m.window) == nullptr; });
}

void vNotifyParent(HWND control, WORD code) {
    Window *c = pFindWindow(control);
    if (c == nullptr || c->parent == nullptr) return;
    SendMessageA(c->parent, WM_COMMAND, MAKEWPARAM(c->id, code), reinterpret_cast<LPARAM>(control));
}

HWND hMoveFocus(Window &dialog, HWND to) {
    HWND from = dialog.focus;
    if (from == to) return from;
    dialog.focus = to;
    if (pFindWindow(from)) SendMessageA(from, WM_KILLFOCUS, reinterpret_cast<WPARAM>(to), 0);
    if (pFindWindow(to)) SendMessageA(to, WM_SETFOCUS, reinterpret_cast<WPARAM>(from), 0);
    return from;
}

int iCopyText(const std::string &text, char *buffer, WPARAM size) {
    if (buffer == nullptr || size == 0) return 0;
    std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

extern "C" {

long PortableLiveWindows(void) { return static_cast<long>(windows().size()); }

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window *w = pFindWindow(window);
    if (w == nullptr) return 0;
    return w->proc(window, message, wParam, lParam);
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (pFindWindow(window) == nullptr) return FALSE;
    queue().push_back(PostedMessage{window, message, wParam, lParam});
    return TRUE;
}

BOOL IsWindow(HWND window) { return window == desktopWindow || pFindWindow(window) != nullptr; }

HWND GetDesktopWindow(void) { return desktopWindow; }

HWND GetActiveWindow(void) {
    const std::vector<HWND> &open = OpenDialogs();
    return open.empty() ? nullptr : open.back();
}

// A control's parent is its dialog; a dialog's is its owner, as for every
// popup window.
HWND GetParent(HWND window) {
    Window *w = pFindWindow(window);
    if (w == nullptr) return nullptr;
    return w->kind == CONTROL_DIALOG ? w->owner : w->parent;
}

// The result says whether the window was disabled before.  A window that
// loses its enabled state loses the focus with it.
BOOL EnableWindow(HWND window, BOOL enable) {
    Window *w = pFindWindow(window);
    if (w == nullptr) return FALSE;
    bool wasDisabled = !w->enabled;
    if (wasDisabled == !enable) return wasDisabled;
    w->enabled = enable != FALSE;
    if (!enable) {
        Window *d = pDialogOf(window);
        if (d && d->focus == window) hMoveFocus(*d, nullptr);
    }
    SendMessageA(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND window) {
    Window *w = pFindWindow(window);
    return w && w->enabled;
}

// The previous focus of the thread: the active dialog's.
HWND SetFocus(HWND window) {
    Window *d = pDialogOf(window);
    if (d == nullptr) return nullptr;
    HWND previous = GetFocus();
    hMoveFocus(*d, window);
    return previous;
}

HWND GetFocus(void) {
    Window *d = pFindWindow(GetActiveWindow());
    return d ? d->focus : nullptr;
}

LONG GetWindowLongA(HWND window, int index) {
    Window *w = pFindWindow(window);
    if (w == nullptr) return 0;
    switch (index) {
    case GWL_STYLE: return static_cast<LONG>(w->style | (w->enabled ? 0 : WS_DISABLED) | (w->visible ? WS_VISIBLE : 0));
    case GWL_ID: return w->id;
    case GWL_EXSTYLE: return 0;
    }
    if (w->kind != CONTROL_DIALOG) return 0;
    if (index == DWL_USER) return static_cast<LONG>(w->userData);
    if (index == DWL_MSGRESULT) return static_cast<LONG>(w->messageResult);
    return 0;
}

LONG SetWindowLongA(HWND window, int index, LONG value) {
    Window *w = pFindWindow(window);
    if (w == nullptr) return 0;
    LONG previous = GetWindowLongA(window, index);
    if (index == GWL_ID && w->kind != CONTROL_DIALOG) {
        w->id = static_cast<int>(value);
    } else if (index == GWL_STYLE) {
        w->style = static_cast<DWORD>(value) & ~(WS_DISABLED | WS_VISIBLE);
        w->enabled = (value & WS_DISABLED) == 0;
        w->visible = (value & WS_VISIBLE) != 0;
    } else if (w->kind == CONTROL_DIALOG && index == DWL_USER) {
        w->userData = value;
    } else if (w->kind == CONTROL_DIALOG && index == DWL_MSGRESULT) {
        w->messageResult = value;
    } else {
        return 0;
    }
    return previous;
}

int GetWindowTextA(HWND window, LPSTR text, int size) {
    if (text == nullptr || size <= 0) return 0;
    text[0] = '\0';
    return static_cast<int>(SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextLengthA(HWND window) { return static_cast<int>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0)); }

BOOL SetWindowTextA(HWND window, LPCSTR text) {
    if (pFindWindow(window) == nullptr) return FALSE;
    return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}

// No frame is drawn around a dialog, so its window and client areas are
// the same size.
BOOL GetWindowRect(HWND window, LPRECT rect) {
    Window *w = pFindWindow(window);
    if (w == nullptr || rect == nullptr) return FALSE;
    *rect = w->rect;
    if (w->kind != CONTROL_DIALOG) {
        Window *d = pDialogOf(window);
        rect->left += d->rect.left;
        rect->right += d->rect.left;
        rect->top += d->rect.top;
        rect->bottom += d->rect.top;
    }
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL) {
    Window *w = pFindWindow(window);
    if (w == nullptr) return FALSE;
    w->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    return TRUE;
}

// Top-level windows are the open dialogs, the topmost first.  The list is
// taken before the first call, so a callback that opens or ends a dialog
// does not disturb the walk.
BOOL EnumWindows(WNDENUMPROC proc, LPARAM data) {
    if (proc == nullptr) return FALSE;
    std::vector<HWND> open = OpenDialogs();
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (pFindWindow(*it) && !proc(*it, data)) return FALSE;
    return TRUE;
}

DWORD GetCurrentThreadId(void) { return static_cast<DWORD>(syscall(SYS_gettid)); }

DWORD GetWindowThreadProcessId(HWND window, DWORD *processId) {
    Window *w = pFindWindow(window);
    if (w == nullptr) return 0;
    if (processId) *processId = static_cast<DWORD>(getpid());
    return w->threadId;
}

}  // extern "C"
