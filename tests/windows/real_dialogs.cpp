// The real dialog windows of a Windows player: followed with a CBT hook,
// read through their controls' own messages, and driven by input messages
// posted where a user's mouse and keyboard would put them.  Input is posted,
// not sent, so that each action returns at once and its effects (a nested
// dialog, a message box) run in the dialogs' own modal loops.
#include "real_dialogs.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// One top-level dialog or message box of the thread. The type is copied from the last expectation
// even for an ordinary dialog, so it means something only when messageBox is set.
struct Followed {
    HWND window;
    bool messageBox;
    UINT type;
};

// Kept in order of creation: the hook appends at the end and erases on destruction, so the back is
// the newest window that is still open.
std::vector<Followed> followed;
HHOOK cbtHook = nullptr;
// A one-shot mark: the next top-level dialog created takes it and clears it.
bool messageBoxNext = false;
UINT messageBoxType = 0;
// Set while holdKeys has changed the thread's keyboard state, so that vReleaseHeldKeys touches
// that state only when there is something to undo.
bool keysHeld = false;

LRESULT CALLBACK cbtProc(int code, WPARAM wParam, LPARAM lParam) {
    HWND window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_CREATEWND) {
        // The class in the creation structure may be an atom instead of a string, 32770 being the
        // dialog class. IS_INTRESOURCE has to be tested before the std::string is built, because
        // an atom is not an address that can be read.
        const CREATESTRUCTA *cs = reinterpret_cast<CBT_CREATEWNDA *>(lParam)->lpcs;
        bool dialog = cs->lpszClass == reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(32770)) ||
                      (!IS_INTRESOURCE(cs->lpszClass) && std::string(cs->lpszClass) == "#32770");
        // A dialog created as a child, such as a page inside another dialog, is neither listed nor
        // allowed to use up the message box mark.
        if (dialog && !(cs->style & WS_CHILD)) {
            followed.push_back({window, messageBoxNext, messageBoxType});
            messageBoxNext = false;
        }
    } else if (code == HCBT_DESTROYWND) {
        // This runs for every window destroyed on the thread, and erases nothing when the window
        // is not in the list.
        std::erase_if(followed, [&](const Followed &f) { return f.window == window; });
    }
    // The result is passed on because a nonzero value from a CBT hook would prevent the creation
    // or destruction.
    return CallNextHookEx(cbtHook, code, wParam, lParam);
}

// Text longer than 511 characters is cut, since the buffer also holds the terminator.
std::string textOf(HWND window) {
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// The kind whose class name this is, in any case; other classes show as static.
ControlKind kindOf(const std::string &className) {
    // The cast to unsigned char matters: std::tolower is undefined for the negative values that a
    // plain char above 127 can have.
    auto lower = [](std::string c) {
        std::transform(c.begin(), c.end(), c.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        return c;
    };
    // This walks the enumeration by number, so the kinds with a window class of their own must
    // stay contiguous from CONTROL_BUTTON up to just before CONTROL_DIALOG.
    for (int k = CONTROL_BUTTON; k < CONTROL_DIALOG; ++k)
        if (lower(className) == lower(pControlClassName(static_cast<ControlKind>(k)))) return static_cast<ControlKind>(k);
    return CONTROL_STATIC;
}

// The dialog units of a rectangle in the dialog's client pixels.
RECT unitsOf(HWND dialog, RECT pixels) {
    // A rectangle of 4 by 8 dialog units maps to exactly the base units of the dialog's font. With
    // a base width of 6, a control 90 pixels from the left is at 90 * 4 / 6 = 60 units. The
    // division truncates, so 91 pixels also gives 60.
    RECT base = {0, 0, 4, 8};
    MapDialogRect(dialog, &base);
    int bx = base.right > 0 ? base.right : 1, by = base.bottom > 0 ? base.bottom : 1;
    return RECT{pixels.left * 4 / bx, pixels.top * 8 / by, pixels.right * 4 / bx, pixels.bottom * 8 / by};
}

// List boxes and combo boxes answer parallel sets of messages, so one loop serves both once the
// message numbers are picked.
void readItems(HWND control, bool combo, ControlView &c) {
    UINT count = combo ? CB_GETCOUNT : LB_GETCOUNT, lenOf = combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN,
         textOf = combo ? CB_GETLBTEXT : LB_GETTEXT;
    // An error is -1, which leaves the loop without a pass and the items empty.
    LRESULT n = SendMessageA(control, count, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        LRESULT len = SendMessageA(control, lenOf, static_cast<WPARAM>(i), 0);
        std::string item(len > 0 ? static_cast<std::size_t>(len) : 0, '\0');
        // One byte more than the reported length, for the terminator. The reported length can
        // exceed the real one, so the item is taken from the buffer up to its terminator.
        std::vector<char> buffer(item.size() + 1);
        SendMessageA(control, textOf, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer.data()));
        c.items.emplace_back(buffer.data());
    }
    // With nothing selected both messages return -1, the same value controlOf gives to controls
    // that have no list.
    c.selection = static_cast<int>(SendMessageA(control, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
    c.topIndex = static_cast<int>(SendMessageA(control, combo ? CB_GETTOPINDEX : LB_GETTOPINDEX, 0, 0));
}

ControlView controlOf(HWND dialog, HWND control) {
    ControlView c{};
    char className[32] = {};
    GetClassNameA(control, className, sizeof className);
    c.window = control;
    c.kind = kindOf(className);
    c.className = pControlClassName(c.kind);
    c.style = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
    c.id = GetDlgCtrlID(control) & 0xFFFF;
    RECT r;
    GetWindowRect(control, &r);
    // The rectangle is treated as two points and moved from screen coordinates, which the null
    // source stands for, to the dialog's client area.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&r), 2);
    c.pixels = r;
    c.units = unitsOf(dialog, r);
    c.text = textOf(control);
    c.enabled = IsWindowEnabled(control) != 0;
    c.visible = IsWindowVisible(control) != 0;
    HWND focus = GetFocus();
    // In a combo box with an edit field the focus is on the inner edit window, so a focused direct
    // child counts as the control having the focus.
    c.focused = focus == control || (focus != nullptr && GetParent(focus) == control);
    c.selection = -1;
    c.editSelStart = c.editSelEnd = 0;
    if (c.kind == CONTROL_BUTTON) {
        // The button types are numbers, not separate flags, so they are masked out and compared
        // whole.
        DWORD type = c.style & BS_TYPEMASK;
        c.isDefault = type == BS_DEFPUSHBUTTON;
        c.check = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON ? 0 : static_cast<int>(SendMessageA(control, BM_GETCHECK, 0, 0));
    } else if (c.kind == CONTROL_LISTBOX || c.kind == CONTROL_COMBOBOX) {
        readItems(control, c.kind == CONTROL_COMBOBOX, c);
        if (c.kind == CONTROL_COMBOBOX && bComboHasEdit(c.style)) {
            DWORD start = 0, end = 0;
            SendMessageA(control, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            c.editSelStart = static_cast<int>(start);
            c.editSelEnd = static_cast<int>(end);
        }
    } else if (c.kind == CONTROL_EDIT) {
        DWORD start = 0, end = 0;
        // The positions are fetched through pointers because the message's return value has only
        // 16 bits for each.
        SendMessageA(control, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        c.editSelStart = static_cast<int>(start);
        c.editSelEnd = static_cast<int>(end);
    } else if (c.kind == CONTROL_SCROLLBAR) {
        SCROLLINFO info{sizeof info, SIF_RANGE | SIF_POS, 0, 0, 0, 0, 0};
        GetScrollInfo(control, SB_CTL, &info);
        c.scrollMin = info.nMin;
        c.scrollMax = info.nMax;
        c.scrollPos = info.nPos;
    }
    return c;
}

LPARAM pointAt(int x, int y) { return MAKELPARAM(x, y); }

RECT clientOf(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    return r;
}

// A press and release of the left button at a point of the window.
void postClick(HWND window, int x, int y, bool twice = false) {
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, pointAt(x, y));
    PostMessageA(window, WM_LBUTTONUP, 0, pointAt(x, y));
    if (twice) {
        PostMessageA(window, WM_LBUTTONDBLCLK, MK_LBUTTON, pointAt(x, y));
        PostMessageA(window, WM_LBUTTONUP, 0, pointAt(x, y));
    }
}

void postCenterClick(HWND window, bool twice = false) {
    RECT r = clientOf(window);
    postClick(window, (r.left + r.right) / 2, (r.top + r.bottom) / 2, twice);
}

// Posting puts the key through the dialog's message loop, where keys such as Tab, Enter and Escape
// are turned into dialog navigation. Bits 0 to 15 hold the repeat count and the scan code starts
// at bit 16. The release also sets bits 30 and 31, for a key that was down and is now going up.
void postKey(HWND window, UINT key) {
    UINT scan = MapVirtualKeyA(key, 0);
    PostMessageA(window, WM_KEYDOWN, key, 1 | (scan << 16));
    PostMessageA(window, WM_KEYUP, key, 1 | (scan << 16) | 0xC0000000u);
}

// A character as the keyboard delivers it after translation: WM_CHAR, or
// with Alt held WM_SYSCHAR with the context bit (29) set.
void postCharacter(HWND window, char c, bool alt) {
    // VkKeyScanA returns the virtual key in its low byte and the shift state above it, so only the
    // low byte is used to find the scan code. With scan code 0x1E the flags are 0x001E0001, or
    // 0x201E0001 with Alt.
    UINT scan = MapVirtualKeyA(static_cast<UINT>(VkKeyScanA(c) & 0xFF), 0);
    LPARAM flags = static_cast<LPARAM>(1 | (scan << 16) | (alt ? 0x20000000u : 0));
    PostMessageA(window, alt ? WM_SYSCHAR : WM_CHAR, static_cast<unsigned char>(c), flags);
}

// Keys held for the action: the thread's keyboard state, as the system
// keeps it for input it has delivered.
void holdKeys(bool menu, bool shift) {
    if (!menu && !shift) return;
    BYTE state[256];
    GetKeyboardState(state);
    // The high bit marks a key as down. Both the general and the left-hand entry are set, so code
    // asking for either sees the key held. The state stays until vReleaseHeldKeys, as the posted
    // messages are handled only later.
    if (menu) state[VK_MENU] = state[VK_LMENU] = 0x80;
    if (shift) state[VK_SHIFT] = state[VK_LSHIFT] = 0x80;
    SetKeyboardState(state);
    keysHeld = true;
}

// The comparison is exact, including case, and the first of several equal items wins.
int indexOf(const std::vector<std::string> &items, const std::string &text) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == text) return static_cast<int>(i);
    return -1;
}

// A list row brought into view as a user scrolls to it.
bool rowPoint(HWND list, int row, POINT &at) {
    RECT client = clientOf(list), item;
    if (SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)) == LB_ERR) return false;
    // A row that is only partly visible is scrolled too. Near the end of the list the row may not
    // reach the top, so its rectangle is read again instead of assumed.
    if (item.top < client.top || item.bottom > client.bottom) {
        SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
        SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
    at = POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    return true;
}

// The dropped list of a combo box: the user opens it and clicks the item.
bool chooseInCombo(HWND combo, int row, std::string &why) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    // The comma expression sets the reason and then returns false; the other failures here use the
    // same form.
    if (!GetComboBoxInfo(combo, &info) || info.hwndList == nullptr) return why = "the combo box has no list", false;
    HWND dialog = GetParent(combo);
    // The focus move and the opening are sent, not posted, so that the list is already open when
    // its row is measured and the click arrives.
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(combo), TRUE);
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    POINT at;
    if (!rowPoint(info.hwndList, row, at)) return why = "no such item", false;
    // These go to the list's own window, in its client coordinates, and not to the combo box.
    PostMessageA(info.hwndList, WM_MOUSEMOVE, 0, pointAt(at.x, at.y));
    PostMessageA(info.hwndList, WM_LBUTTONDOWN, MK_LBUTTON, pointAt(at.x, at.y));
    PostMessageA(info.hwndList, WM_LBUTTONUP, 0, pointAt(at.x, at.y));
    return true;
}

bool choose(const DesktopAction &a, std::string &why) {
    ControlView c = controlOf(GetParent(a.window), a.window);
    // An index of zero or more wins over the text; the text is looked up only when the index is
    // negative.
    int row = a.index >= 0 ? a.index : indexOf(c.items, a.text);
    if (row < 0 || row >= static_cast<int>(c.items.size())) return why = "no such item", false;
    if (c.kind == CONTROL_COMBOBOX) return chooseInCombo(a.window, row, why);
    if (c.kind != CONTROL_LISTBOX) return why = "only a list can be chosen from", false;
    POINT at;
    if (!rowPoint(a.window, row, at)) return why = "no such item", false;
    postClick(a.window, at.x, at.y);
    return true;
}

// The edit field that takes the typing: the control, or a combo box's own.
HWND typingTarget(HWND control) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    // The call fails for a control that is not a combo box, which then takes the typing itself. A
    // combo box that names itself as its item window has no edit field, and gives null.
    if (GetComboBoxInfo(control, &info)) return info.hwndItem != control ? info.hwndItem : nullptr;
    return control;
}

bool type(const DesktopAction &a, std::string &why) {
    HWND edit = typingTarget(a.window);
    if (edit == nullptr) return why = "the control has no edit field", false;
    // Moving to the field with the keyboard selects all of its text; in a
    // field that has the focus already, the user selects it.
    if (GetFocus() != edit) SendMessageA(GetParent(a.window), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(a.window), TRUE);
    // The selection is sent so that it is in place before the posted characters arrive; the first
    // of them replaces the old text.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    // Empty text has no character to replace the selection, so a backspace deletes it.
    if (a.text.empty()) {
        PostMessageA(edit, WM_CHAR, VK_BACK, 1);
        return true;
    }
    for (unsigned char ch : a.text) PostMessageA(edit, WM_CHAR, ch, 1);
    return true;
}

// Where on a horizontal scroll bar a part is clicked.
bool scrollPoint(HWND bar, DesktopScrollPart part, POINT &at) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    if (!GetScrollBarInfo(bar, OBJID_CLIENT, &info)) return false;
    RECT r = clientOf(bar);
    // For a bar 200 wide with arrows of 17 and the thumb from 60 to 80, the points are x = 8 and
    // 191 for the arrows, 38 for page left and 131 for page right. A page part has no room when
    // the thumb touches its arrow, and the result is then false.
    int y = (r.top + r.bottom) / 2, arrow = info.dxyLineButton;
    switch (part) {
    case SCROLL_LEFT_ARROW: at = {arrow / 2, y}; return true;
    case SCROLL_RIGHT_ARROW: at = {r.right - arrow / 2 - 1, y}; return true;
    case SCROLL_PAGE_LEFT: at = {(arrow + info.xyThumbTop) / 2, y}; return info.xyThumbTop > arrow;
    case SCROLL_PAGE_RIGHT: at = {(info.xyThumbBottom + r.right - arrow) / 2, y}; return r.right - arrow > info.xyThumbBottom;
    default: return false;
    }
}

// A drag of the thumb: what the scroll bar tells its owner while the user
// drags it to the position and lets go.
void dragThumb(HWND bar, int position) {
    HWND owner = GetParent(bar);
    SendMessageA(owner, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, position), reinterpret_cast<LPARAM>(bar));
    SendMessageA(owner, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position), reinterpret_cast<LPARAM>(bar));
    SendMessageA(owner, WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(bar));
}

bool scroll(const DesktopAction &a, std::string &why) {
    if (a.part == SCROLL_THUMB) {
        dragThumb(a.window, a.index);
        return true;
    }
    POINT at;
    if (!scrollPoint(a.window, a.part, at)) return why = "the scroll bar has no such part to click", false;
    postClick(a.window, at.x, at.y);
    return true;
}

}  // namespace

// The hook covers only the calling thread, so this has to be called on the thread that will create
// the dialogs, before they open. Dialogs that exist already are not listed.
void vFollowDialogs(void) {
    followed.clear();
    cbtHook = SetWindowsHookExA(WH_CBT, cbtProc, nullptr, GetCurrentThreadId());
}

void vStopFollowingDialogs(void) {
    if (cbtHook) UnhookWindowsHookEx(cbtHook);
    cbtHook = nullptr;
}

// Call this just before the message box is created, since whichever top-level dialog comes next on
// the thread is marked as the box.
void vExpectMessageBox(UINT type) {
    messageBoxNext = true;
    messageBoxType = type;
}

// The newest window by creation, not by position on the screen. Dead handles are dropped first.
// When null is returned, the two outputs are left untouched.
HWND hTopWindow(bool *isMessageBox, UINT *type) {
    std::erase_if(followed, [](const Followed &f) { return !IsWindow(f.window); });
    if (followed.empty()) return nullptr;
    *isMessageBox = followed.back().messageBox;
    *type = followed.back().type;
    return followed.back().window;
}

// The newest dialog that is not a message box, so with a box open this still finds the dialog
// beneath it.
HWND hActiveDialog(void) {
    for (auto it = followed.rbegin(); it != followed.rend(); ++it)
        if (!it->messageBox && IsWindow(it->window)) return it->window;
    return nullptr;
}

int PortableDialogCount(void) {
    return static_cast<int>(std::count_if(followed.begin(), followed.end(),
                                          [](const Followed &f) { return !f.messageBox && IsWindow(f.window); }));
}

bool bInspectRealDialog(HWND dialog, DialogView *view) {
    if (dialog == nullptr || !IsWindow(dialog)) return false;
    *view = DialogView{};
    view->window = dialog;
    view->owner = GetWindow(dialog, GW_OWNER);
    view->enabled = IsWindowEnabled(dialog) != 0;
    view->title = textOf(dialog);
    // Screen coordinates, while the rectangles of the controls are relative to the dialog's client
    // area.
    GetWindowRect(dialog, &view->pixels);
    // Only direct children are visited, in z-order from the top; the inner windows of a combo box
    // get no entry of their own.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        view->controls.push_back(controlOf(dialog, child));
    return true;
}

// For posted input, true means that it was queued, not that it has taken effect: the message loop
// has to run before results can be read. Keys held for the action stay down until
// vReleaseHeldKeys, which therefore belongs after that processing.
bool bPerformAction(const DesktopAction &a, std::string &why) {
    if (a.kind == ACTION_CLOSE) {
        PostMessageA(a.window, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    }
    if (a.kind == ACTION_KEY) {
        HWND focus = GetFocus();
        if (focus == nullptr) return why = "nothing has the focus", false;
        holdKeys(a.menu, a.shift);
        postKey(focus, a.key);
        return true;
    }
    if (a.kind == ACTION_CHARACTER) {
        HWND focus = GetFocus();
        if (focus == nullptr) return why = "nothing has the focus", false;
        holdKeys(a.menu, false);
        postCharacter(focus, static_cast<char>(a.key), a.menu);
        return true;
    }
    // The system gives no mouse input to a hidden or disabled window, but a posted message would
    // still reach it, so both are refused here.
    if (!IsWindowVisible(a.window)) return why = "the control is hidden", false;
    if (!IsWindowEnabled(a.window)) return why = "the control is disabled", false;
    holdKeys(a.menu, false);
    switch (a.kind) {
    case ACTION_CLICK: postCenterClick(a.window); return true;
    case ACTION_DOUBLE_CLICK: {
        // A negative index means the middle of the control; otherwise the row of that number in a
        // list box is scrolled into view and double-clicked.
        if (a.index < 0) {
            postCenterClick(a.window, true);
            return true;
        }
        POINT at;
        if (!rowPoint(a.window, a.index, at)) return why = "no such row", false;
        postClick(a.window, at.x, at.y, true);
        return true;
    }
    case ACTION_TYPE: return type(a, why);
    case ACTION_CHOOSE: return choose(a, why);
    // As the dialog manager moves it (WM_NEXTDLGCTL), which also makes a
    // focused push button the default one, where SetFocus alone does not.
    case ACTION_FOCUS: SendMessageA(GetParent(a.window), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(a.window), TRUE); return true;
    case ACTION_SCROLL: return scroll(a, why);
    default: return why = "unknown action", false;
    }
}

void vReleaseHeldKeys(void) {
    if (!keysHeld) return;
    BYTE state[256];
    GetKeyboardState(state);
    // The right-hand keys are cleared as well, though holdKeys sets only the left ones, so that no
    // entry still reports Alt or Shift as down.
    for (int key : {VK_MENU, VK_LMENU, VK_RMENU, VK_SHIFT, VK_LSHIFT, VK_RSHIFT}) state[key] = 0;
    SetKeyboardState(state);
    keysHeld = false;
}

MessageBoxView MessageBoxOf(HWND box) {
    MessageBoxView view;
    view.caption = textOf(box);
    view.text = textOf(GetDlgItem(box, 0xFFFF));
    auto has = [&](int id) {
        HWND b = GetDlgItem(box, id);
        return b != nullptr && IsWindowVisible(b);
    };
    // The order matters: Retry is also on the abort-retry-ignore box, so Abort is tested first,
    // and Cancel only tells variants of a set apart.
    if (has(IDYES) && has(IDNO)) view.buttons = has(IDCANCEL) ? "yes-no-cancel" : "yes-no";
    else if (has(IDABORT)) view.buttons = "abort-retry-ignore";
    else if (has(IDRETRY)) view.buttons = "retry-cancel";
    else if (has(IDOK)) view.buttons = has(IDCANCEL) ? "ok-cancel" : "ok";
    return view;
}

bool bPressButton(HWND box, int id) {
    HWND button = GetDlgItem(box, id);
    if (button == nullptr) return false;
    // Posted, so this returns before the box reacts and the box closes in its own modal loop.
    PostMessageA(button, BM_CLICK, 0, 0);
    return true;
}

// The pixels are copied from the screen, so anything covering the window shows in the picture.
bool bSaveWindowPicture(HWND window, const std::string &path) {
    RECT r;
    GetWindowRect(window, &r);
    int w = r.right - r.left, h = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    // The negative height makes the rows run from top to bottom, and the same header is later
    // written to the file.
    bi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w, -h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    // GDI may batch the copy, so it is flushed before the bits are read directly from memory.
    GdiFlush();
    bool ok = false;
    if (FILE *out = std::fopen(path.c_str(), "wb")) {
        // Each row of a bitmap is padded to a multiple of 4 bytes: a width of 101 needs 303 bytes
        // and takes 304.
        DWORD stride = static_cast<DWORD>((w * 3 + 3) & ~3), size = stride * static_cast<DWORD>(h);
        BITMAPFILEHEADER fh{0x4D42, static_cast<DWORD>(sizeof fh + sizeof bi.bmiHeader + size), 0, 0,
                            static_cast<DWORD>(sizeof fh + sizeof bi.bmiHeader)};
        ok = std::fwrite(&fh, sizeof fh, 1, out) == 1 && std::fwrite(&bi.bmiHeader, sizeof bi.bmiHeader, 1, out) == 1 &&
             std::fwrite(bits, size, 1, out) == 1;
        // The file is closed first in the expression, so that it is closed even after a failed
        // write, and a failure while closing also counts.
        ok = std::fclose(out) == 0 && ok;
    }
    // The bitmap has to be deselected before it can be deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ok;
}
