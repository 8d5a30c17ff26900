// Modal dialogs: built from a compiled template, run in a modal loop until
// EndDialog, then destroyed.
//
// A dialog needs someone at the screen: without a desktop it cannot be
// created (-1), as on a machine without a display.  The loop handles every
// posted message first and asks the desktop for the next user action only
// when nothing is queued; a desktop with no more actions ends the dialog
// with IDCANCEL, so a loop never waits for input that will not come.  A
// dialog opened from another runs its own loop inside the other's, with
// its owner disabled meanwhile.
#include "platform/portable/dialog_template.h"
#include "platform/portable/window_system.h"

namespace {

std::vector<HWND> &openDialogs() {
    static std::vector<HWND> stack;
    return stack;
}

INT_PTR lastOutermostResult = 0;

// One dialog unit in pixels is a quarter of the base width and an eighth
// of the base height.
RECT unitsToPixels(RECT units) {
    return RECT{units.left * SYSTEM_CHAR_WIDTH / 4, units.top * SYSTEM_CHAR_HEIGHT / 8,
                units.right * SYSTEM_CHAR_WIDTH / 4, units.bottom * SYSTEM_CHAR_HEIGHT / 8};
}

WindowProc procOf(ControlKind kind) {
    switch (kind) {
    case CONTROL_DIALOG: return DialogWindowProc;
    case CONTROL_STATIC: return StaticProc;
    case CONTROL_BUTTON: return ButtonProc;
    case CONTROL_EDIT: return EditProc;
    case CONTROL_LISTBOX: return ListBoxProc;
    case CONTROL_COMBOBOX: return ComboBoxProc;
    case CONTROL_SCROLLBAR: return ScrollBarProc;
    }
    return StaticProc;
}

// A dialog's place is given in its owner's dialog units from the owner's
// top left corner, or from the screen's without an owner of ours.
HWND createDialog(const DialogTemplate &t, HWND owner, DLGPROC proc) {
    Window d = EmptyWindow(CONTROL_DIALOG);
    d.proc = DialogWindowProc;
    d.dialogProc = proc;
    d.owner = owner;
    d.style = t.style & ~(WS_DISABLED | WS_VISIBLE);
    d.enabled = (t.style & WS_DISABLED) == 0;
    d.text = t.title;
    d.units = RECT{t.x, t.y, t.x + t.cx, t.y + t.cy};
    d.rect = unitsToPixels(d.units);
    if (Window *o = pDialogOf(owner)) {
        d.rect.left += o->rect.left;
        d.rect.right += o->rect.left;
        d.rect.top += o->rect.top;
        d.rect.bottom += o->rect.top;
    }
    HWND dialog = hAddWindow(d);
    for (const DialogItemTemplate &item : t.items) {
        Window c = EmptyWindow(item.controlClass);
        c.proc = procOf(c.kind);
        c.parent = dialog;
        c.id = item.id;
        c.style = item.style & ~(WS_DISABLED | WS_VISIBLE);
        c.enabled = (item.style & WS_DISABLED) == 0;
        c.visible = (item.style & WS_VISIBLE) != 0;
        c.units = RECT{item.x, item.y, item.x + item.cx, item.y + item.cy};
        c.rect = unitsToPixels(c.units);
        if (c.kind != CONTROL_LISTBOX && c.kind != CONTROL_COMBOBOX && c.kind != CONTROL_SCROLLBAR) c.text = item.text;
        bool isDefault = c.kind == CONTROL_BUTTON && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        HWND control = hAddWindow(c);
        Window *dr = pFindWindow(dialog);
        dr->children.push_back(control);
        if (isDefault && dr->defaultId == 0) dr->defaultId = item.id;
    }
    return dialog;
}

void dispatchPosted(const PostedMessage &m) {
    if (pFindWindow(m.window)) SendMessageA(m.window, m.message, m.wParam, m.lParam);
}

void runLoop(HWND dialog) {
    for (;;) {
        Window *d = pFindWindow(dialog);
        if (d == nullptr || d->ended) return;
        PostedMessage m;
        if (bTakePosted(m)) {
            dispatchPosted(m);
            continue;
        }
        const Desktop *desktop = PortableCurrentDesktop();
        DesktopAction action;
        if (desktop == nullptr || !desktop->nextAction(desktop->context, dialog, &action)) {
            EndDialog(dialog, IDCANCEL);
            continue;
        }
        vPerformAction(action);
    }
}

// Focus after WM_INITDIALOG: the first tab stop when the procedure asks for
// it, or when it left the focus nowhere.
void initialFocus(HWND dialog, bool wantDefault) {
    Window *d = pFindWindow(dialog);
    if (d == nullptr || d->ended) return;
    if (!wantDefault && d->focus != nullptr) return;
    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    vDialogSetFocus(dialog, first ? first : dialog);
}

INT_PTR runDialog(const DialogTemplate &t, HWND owner, DLGPROC proc, LPARAM init) {
    HWND dialog = createDialog(t, owner, proc);
    openDialogs().push_back(dialog);
    pFindWindow(dialog)->running = true;
    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    LRESULT wantFocus = SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), init);
    initialFocus(dialog, wantFocus != 0);

    Window *o = pDialogOf(owner);
    HWND ownerDialog = o ? o->handle : nullptr;
    bool disabledOwner = ownerDialog && IsWindowEnabled(ownerDialog);
    if (disabledOwner) EnableWindow(ownerDialog, FALSE);
    runLoop(dialog);
    if (disabledOwner) EnableWindow(ownerDialog, TRUE);

    INT_PTR result = pFindWindow(dialog)->result;
    if (openDialogs().size() == 1) lastOutermostResult = result;
    SendMessageA(dialog, WM_DESTROY, 0, 0);
    std::erase(openDialogs(), dialog);
    vRemoveDialog(dialog);
    if (openDialogs().empty()) vDropStalePosted();
    return result;
}

// An owner must be a window of ours (or none); a stale one fails the call.
bool ownerUsable(HWND owner) { return owner == nullptr || owner == GetDesktopWindow() || pFindWindow(owner); }

INT_PTR showTemplate(std::span<const BYTE> bytes, HWND owner, DLGPROC proc, LPARAM init) {
    if (PortableCurrentDesktop() == nullptr || !ownerUsable(owner)) return -1;
    DialogTemplate t;
    if (!bReadDialogTemplate(bytes, t)) return -1;
    return runDialog(t, owner, proc, init);
}

bool tabbable(const Window &c) { return (c.style & WS_TABSTOP) && c.enabled && c.visible; }

bool groupable(const Window &c) { return c.enabled && c.visible; }

// The control after (or before) `from` in template order that passes the
// test, wrapping round; `from` itself when no other does, null when none.
HWND nextChild(const std::vector<HWND> &kids, HWND from, bool previous, bool (*pass)(const Window &)) {
    int n = static_cast<int>(kids.size());
    if (n == 0) return nullptr;
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (kids[i] == from) start = i;
    for (int step = 1; step <= n; ++step) {
        int i;
        if (start < 0) i = previous ? n - step : step - 1;
        else i = ((previous ? start - step : start + step) % n + n) % n;
        Window *c = pFindWindow(kids[i]);
        if (c && pass(*c)) return kids[i];
    }
    return start >= 0 ? from : nullptr;
}

void defaultClose(HWND dialog) {
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return;
    }
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
}

void setDefaultId(Window &d, int id) {
    for (HWND child : d.children) {
        Window *c = pFindWindow(child);
        if (c == nullptr || c->kind != CONTROL_BUTTON) continue;
        DWORD type = c->style & BS_TYPEMASK;
        if (c->id == id && type == BS_PUSHBUTTON) c->style = (c->style & ~BS_TYPEMASK) | BS_DEFPUSHBUTTON;
        else if (c->id != id && type == BS_DEFPUSHBUTTON) c->style = (c->style & ~BS_TYPEMASK) | BS_PUSHBUTTON;
    }
    d.defaultId = id;
}

// What a dialog does with a message its procedure leaves alone.
LRESULT defaultDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    Window *d = pFindWindow(dialog);
    switch (message) {
    case WM_CLOSE:
        defaultClose(dialog);
        return 0;
    case DM_GETDEFID:
        return d->defaultId ? MAKELONG(d->defaultId, DC_HASDEFID) : 0;
    case DM_SETDEFID:
        setDefaultId(*d, static_cast<int>(wParam));
        return TRUE;
    case WM_SETFOCUS: {
        HWND target = d->focus;
        if (target == nullptr || target == dialog || !IsWindowEnabled(target)) target = GetNextDlgTabItem(dialog, nullptr, FALSE);
        if (target) vDialogSetFocus(dialog, target);
        return 0;
    }
    case WM_NEXTDLGCTL: {
        HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                     : GetNextDlgTabItem(dialog, d->focus == dialog ? nullptr : d->focus, wParam != 0);
        if (target) vDialogSetFocus(dialog, target);
        return 0;
    }
    case WM_GETTEXT:
        return iCopyText(d->text, reinterpret_cast<char *>(lParam), wParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(d->text.size());
    case WM_SETTEXT:
        d->text = lParam ? reinterpret_cast<const char *>(lParam) : "";
        return TRUE;
    }
    return 0;
}

// Messages whose handled result is the procedure's own value rather than
// the dialog's message result.
bool returnsProcValue(UINT message) { return message == WM_INITDIALOG; }

}  // namespace

const std::vector<HWND> &OpenDialogs(void) { return openDialogs(); }

INT_PTR PortableLastOutermostResult(void) { return lastOutermostResult; }

LRESULT DialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    DLGPROC proc = pFindWindow(dialog)->dialogProc;
    INT_PTR handled = proc ? proc(dialog, message, wParam, lParam) : FALSE;
    Window *d = pFindWindow(dialog);
    if (d == nullptr) return 0;
    if (handled) return returnsProcValue(message) ? handled : d->messageResult;
    return defaultDialogProc(dialog, message, wParam, lParam);
}

void vDialogSetFocus(HWND dialog, HWND control) {
    Window *d = pFindWindow(dialog);
    if (d == nullptr) return;
    hMoveFocus(*d, control);
    if (control != dialog && (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL))
        SendMessageA(control, EM_SETSEL, 0, -1);
}

extern "C" {

INT_PTR PortableDialogBoxIndirectParam(HINSTANCE, const void *dialogTemplate, SIZE_T size, HWND owner, DLGPROC proc,
                                       LPARAM init) {
    if (dialogTemplate == nullptr) return -1;
    return showTemplate(std::span<const BYTE>(static_cast<const BYTE *>(dialogTemplate), size), owner, proc, init);
}

INT_PTR DialogBoxParamA(HINSTANCE module, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM init) {
    if (PortableCurrentDesktop() == nullptr) return -1;
    HRSRC found = FindResourceA(module, templateName, RT_DIALOG);
    if (found == nullptr) return -1;
    const void *bytes = LockResource(LoadResource(module, found));
    if (bytes == nullptr) return -1;
    return PortableDialogBoxIndirectParam(module, bytes, SizeofResource(module, found), owner, proc, init);
}

// The dialog leaves its loop the next time the loop looks; a dialog that is
// not running (or no dialog) cannot be ended.
BOOL EndDialog(HWND dialog, INT_PTR result) {
    Window *d = pFindWindow(dialog);
    if (d == nullptr || d->kind != CONTROL_DIALOG || !d->running || d->ended) return FALSE;
    d->ended = true;
    d->result = result;
    return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    Window *d = pFindWindow(dialog);
    if (d == nullptr || d->kind != CONTROL_DIALOG) return nullptr;
    return nextChild(d->children, control, previous != FALSE, tabbable);
}

// A group runs from a control with WS_GROUP up to the next one.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    Window *d = pFindWindow(dialog);
    Window *c = pFindWindow(control);
    if (d == nullptr || d->kind != CONTROL_DIALOG || c == nullptr || c->parent != dialog) return nullptr;
    const std::vector<HWND> &kids = d->children;
    std::size_t at = 0;
    while (kids[at] != control) ++at;
    std::size_t first = at;
    while (first > 0 && !(pFindWindow(kids[first])->style & WS_GROUP)) --first;
    std::size_t end = at + 1;
    while (end < kids.size() && !(pFindWindow(kids[end])->style & WS_GROUP)) ++end;
    std::vector<HWND> group(kids.begin() + static_cast<long>(first), kids.begin() + static_cast<long>(end));
    return nextChild(group, control, previous != FALSE, groupable);
}

LONG GetDialogBaseUnits(void) { return MAKELONG(SYSTEM_CHAR_WIDTH, SYSTEM_CHAR_HEIGHT); }

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
    Window *d = pFindWindow(dialog);
    if (d == nullptr || d->kind != CONTROL_DIALOG || rect == nullptr) return FALSE;
    *rect = unitsToPixels(*rect);
    return TRUE;
}

}  // extern "C"
