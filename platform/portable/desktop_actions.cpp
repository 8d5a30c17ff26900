// A user's action at the desktop, carried out as the messages Windows
// sends for it, in Windows' order.  The action must be on an enabled
// control of the active dialog; anything else is refused and told to the
// desktop, and nothing happens.
#include "platform/portable/window_system.h"

namespace {

void refuse(const DesktopAction &a, const char *why) {
    const Desktop *desktop = PortableCurrentDesktop();
    if (desktop && desktop->refused) desktop->refused(desktop->context, a, why);
}

// The row of a list box or combo box item the action names; -1 when none.
int itemOf(const Window &w, const DesktopAction &a) {
    if (a.index >= 0) return a.index < static_cast<int>(w.items.size()) ? a.index : -1;
    for (std::size_t i = 0; i < w.items.size(); ++i)
        if (w.items[i].text == a.text) return static_cast<int>(i);
    return -1;
}

// Focus the field, select all its text, then type the text a character at
// a time; an empty text deletes what was there.
void type(HWND control, const std::string &text) {
    HWND dialog = pFindWindow(control)->parent;
    vDialogSetFocus(dialog, control);
    SendMessageA(control, EM_SETSEL, 0, -1);
    if (text.empty()) {
        SendMessageA(control, WM_KEYDOWN, VK_DELETE, 1);
        SendMessageA(control, WM_KEYUP, VK_DELETE, 1);
        return;
    }
    for (char c : text) {
        if (!pFindWindow(control)) return;
        SendMessageA(control, WM_CHAR, static_cast<unsigned char>(c), 1);
    }
}

void click(HWND control, const Window &c) {
    switch (c.kind) {
    case CONTROL_BUTTON:
        SendMessageA(control, WM_LBUTTONDOWN, 0, 0);
        if (pFindWindow(control)) SendMessageA(control, WM_LBUTTONUP, 0, 0);
        break;
    case CONTROL_COMBOBOX:
        if (!bComboHasEdit(c.style)) vComboBoxClick(control);
        else if (Window *d = pDialogOf(control)) hMoveFocus(*d, control);  // a click in the edit field
        break;
    case CONTROL_EDIT:
        SendMessageA(control, WM_LBUTTONDOWN, 0, 0);
        break;
    default:
        break;
    }
}

void perform(const DesktopAction &a, HWND active) {
    if (a.kind == ACTION_CLOSE) {
        SendMessageA(active, WM_CLOSE, 0, 0);
        return;
    }
    if (a.kind == ACTION_KEY) {
        vPressKey(active, a.key, a.shift);
        return;
    }
    if (a.kind == ACTION_CHARACTER) {
        vPressCharacter(active, static_cast<char>(a.key), a.menu);
        return;
    }
    Window *c = pFindWindow(a.window);
    if (c == nullptr || c->parent != active) return refuse(a, "no such control in the active dialog");
    if (!c->enabled) return refuse(a, "the control is disabled");
    if (!c->visible) return refuse(a, "the control is hidden");
    HWND control = a.window;
    switch (a.kind) {
    case ACTION_CLICK:
        if (c->kind == CONTROL_LISTBOX) return refuse(a, "a list box row is chosen, not clicked");
        if (c->kind == CONTROL_SCROLLBAR) return refuse(a, "a scroll bar is clicked on a part of it");
        if (c->kind == CONTROL_STATIC) return refuse(a, "a static control takes no clicks");
        click(control, *c);
        return;
    case ACTION_DOUBLE_CLICK:
        if (c->kind == CONTROL_LISTBOX) {
            int row = itemOf(*c, a);
            if (row < 0) return refuse(a, "no such row");
            vListBoxClickRow(control, row, true);
            return;
        }
        if (c->kind != CONTROL_BUTTON) return refuse(a, "double clicks go to list rows and buttons");
        click(control, *c);
        if (pFindWindow(control)) click(control, *c);
        return;
    case ACTION_TYPE:
        if (c->kind != CONTROL_EDIT && !(c->kind == CONTROL_COMBOBOX && bComboHasEdit(c->style))) return refuse(a, "no edit field");
        type(control, a.text);
        return;
    case ACTION_CHOOSE: {
        if (c->kind != CONTROL_LISTBOX && c->kind != CONTROL_COMBOBOX) return refuse(a, "no list to choose from");
        int row = itemOf(*c, a);
        if (row < 0) return refuse(a, "no such item");
        if (c->kind == CONTROL_LISTBOX) vListBoxClickRow(control, row, false);
        else vComboBoxChoose(control, row);
        return;
    }
    case ACTION_FOCUS:
        vDialogSetFocus(active, control);
        return;
    case ACTION_SCROLL:
        if (c->kind != CONTROL_SCROLLBAR) return refuse(a, "not a scroll bar");
        vScrollBarClick(control, a.part, a.index);
        return;
    default:
        return;
    }
}

}  // namespace

void vPerformAction(const DesktopAction &a) {
    const std::vector<HWND> &open = OpenDialogs();
    if (open.empty()) return;
    HWND active = open.back();
    Window *d = pFindWindow(active);
    if (d == nullptr || !d->enabled) return refuse(a, "the active dialog is disabled");
    vSetKeysHeld(a.menu, a.shift);
    perform(a, active);
    vSetKeysHeld(false, false);
}
