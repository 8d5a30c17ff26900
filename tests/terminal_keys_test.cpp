// The keys of maimap's terminal desktop: what each key does in the active
// dialog, as one table over a dialog that has every kind of control.
#include <gtest/gtest.h>

#include "terminal_keys.h"

namespace {

HWND windowOf(int id) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x10000 + id)); }

ControlView control(ControlKind kind, int id, DWORD style, const std::string &text) {
    ControlView c{};
    c.window = windowOf(id);
    c.kind = kind;
    c.style = style;
    c.id = id;
    c.text = text;
    c.enabled = true;
    c.visible = true;
    c.selection = -1;
    return c;
}

// A dialog with labels, fields, lists and buttons, focused on `focus`.
DialogView dialogFocusedOn(int focus, bool withCancel = true) {
    DialogView view{};
    view.controls.push_back(control(CONTROL_STATIC, 65535, 0, "Add Alternate Spelling"));
    view.controls.push_back(control(CONTROL_STATIC, 100, 0, "&Macintosh name:"));
    ControlView edit = control(CONTROL_EDIT, 801, 0, "Helv");
    edit.editSelStart = edit.editSelEnd = 4;
    view.controls.push_back(edit);
    view.controls.push_back(control(CONTROL_STATIC, 101, 0, "&Windows name:"));
    ControlView field = control(CONTROL_COMBOBOX, 802, CBS_DROPDOWN, "Ar");
    field.editSelStart = 0;
    field.editSelEnd = 2;
    view.controls.push_back(field);
    ControlView list = control(CONTROL_LISTBOX, 703, 0, "");
    list.items = {"Arial", "Courier", "Times"};
    list.selection = 0;
    view.controls.push_back(list);
    ControlView choice = control(CONTROL_COMBOBOX, 606, CBS_DROPDOWNLIST, "Courier");
    choice.items = {"Arial", "Courier", "Times"};
    choice.selection = 1;
    view.controls.push_back(choice);
    view.controls.push_back(control(CONTROL_BUTTON, 602, BS_AUTOCHECKBOX, "Allow &font matching"));
    view.controls.push_back(control(CONTROL_BUTTON, 706, BS_AUTORADIOBUTTON, "&Temporary"));
    view.controls.push_back(control(CONTROL_SCROLLBAR, 601, 0, ""));
    ControlView ok = control(CONTROL_BUTTON, IDOK, BS_DEFPUSHBUTTON, "OK");
    ok.isDefault = true;
    view.controls.push_back(ok);
    if (withCancel) view.controls.push_back(control(CONTROL_BUTTON, IDCANCEL, BS_PUSHBUTTON, "Cancel"));
    view.controls.push_back(control(CONTROL_BUTTON, 502, BS_PUSHBUTTON, "&Add..."));
    ControlView edit2 = control(CONTROL_BUTTON, 504, BS_PUSHBUTTON, "&Edit...");
    edit2.enabled = false;
    view.controls.push_back(edit2);
    view.controls.push_back(control(CONTROL_BUTTON, 505, BS_PUSHBUTTON, "R&&D &Notes"));
    for (ControlView &c : view.controls) c.focused = c.id == focus;
    return view;
}

constexpr int NONE = -1;

struct Case {
    const char *what;
    int focus;
    TerminalKey key;
    bool chained;
    KeyOutcomeKind kind;
    DesktopActionKind action;  // when kind is KEY_ACTION
    int window;                // the control acted on; NONE for a key press
    UINT vk;
    bool shift, menu;
    const char *text;
    int index;
    int command;
};

TerminalKey k(int code, bool alt = false) { return TerminalKey{code, alt}; }

const Case CASES[] = {
    {"Tab moves on", 801, k(TK_TAB), false, KEY_ACTION, ACTION_KEY, NONE, VK_TAB, false, false, "", -1, 0},
    {"Shift+Tab moves back", 801, k(TK_BACKTAB), false, KEY_ACTION, ACTION_KEY, NONE, VK_TAB, true, false, "", -1, 0},
    {"an arrow in a list", 703, k(TK_DOWN), false, KEY_ACTION, ACTION_KEY, NONE, VK_DOWN, false, false, "", -1, 0},
    {"an arrow in a combo box", 606, k(TK_UP), false, KEY_ACTION, ACTION_KEY, NONE, VK_UP, false, false, "", -1, 0},
    {"Home on the scroll bar", 601, k(TK_HOME), false, KEY_ACTION, ACTION_KEY, NONE, VK_HOME, false, false, "", -1, 0},
    {"End on the scroll bar", 601, k(TK_END), false, KEY_ACTION, ACTION_KEY, NONE, VK_END, false, false, "", -1, 0},
    {"PageUp on the scroll bar", 601, k(TK_PAGE_UP), false, KEY_ACTION, ACTION_KEY, NONE, VK_PRIOR, false, false, "", -1, 0},
    {"PageDown on the scroll bar", 601, k(TK_PAGE_DOWN), false, KEY_ACTION, ACTION_KEY, NONE, VK_NEXT, false, false, "", -1, 0},
    {"Enter in a field is the default button", 801, k(TK_ENTER), false, KEY_ACTION, ACTION_KEY, NONE, VK_RETURN, false, false, "", -1, IDOK},
    {"Enter on a push button is that button", 502, k(TK_ENTER), false, KEY_ACTION, ACTION_KEY, NONE, VK_RETURN, false, false, "", -1, 502},
    {"Escape is Cancel", 703, k(TK_ESCAPE), false, KEY_ACTION, ACTION_KEY, NONE, VK_ESCAPE, false, false, "", -1, IDCANCEL},
    {"Space toggles a check box", 602, k(' '), false, KEY_ACTION, ACTION_KEY, NONE, VK_SPACE, false, false, "", -1, 0},
    {"Space presses a push button", 502, k(' '), false, KEY_ACTION, ACTION_KEY, NONE, VK_SPACE, false, false, "", -1, 502},
    {"Space in a field is typed", 801, k(' '), false, KEY_ACTION, ACTION_TYPE, 801, 0, false, false, "Helv ", -1, 0},
    {"a letter is typed at the caret", 801, k('x'), false, KEY_ACTION, ACTION_TYPE, 801, 0, false, false, "Helvx", -1, 0},
    {"a letter replaces the selected text", 802, k('T'), false, KEY_ACTION, ACTION_TYPE, 802, 0, false, false, "T", -1, 0},
    {"Backspace deletes before the caret", 801, k(TK_BACKSPACE), false, KEY_ACTION, ACTION_TYPE, 801, 0, false, false, "Hel", -1, 0},
    {"Backspace deletes the selection", 802, k(TK_BACKSPACE), false, KEY_ACTION, ACTION_TYPE, 802, 0, false, false, "", -1, 0},
    {"Backspace outside a field does nothing", 502, k(TK_BACKSPACE), false, KEY_IGNORED, ACTION_KEY, NONE, 0, false, false, "", -1, 0},
    {"Delete goes to the field", 801, k(TK_DELETE), false, KEY_ACTION, ACTION_KEY, NONE, VK_DELETE, false, false, "", -1, 0},
    {"a letter in a list picks the next item with it", 703, k('c'), false, KEY_ACTION, ACTION_CHOOSE, 703, 0, false, false, "", 1, 0},
    {"a letter in a list box combo", 606, k('T'), false, KEY_ACTION, ACTION_CHOOSE, 606, 0, false, false, "", 2, 0},
    {"a letter in a list comes round to the start", 606, k('a'), false, KEY_ACTION, ACTION_CHOOSE, 606, 0, false, false, "", 0, 0},
    {"a letter no item begins with", 703, k('z'), false, KEY_IGNORED, ACTION_KEY, NONE, 0, false, false, "", -1, 0},
    {"Alt+letter of a label goes to its field", 703, k('m', true), false, KEY_ACTION, ACTION_FOCUS, 801, 0, false, false, "", -1, 0},
    {"Alt+letter in either case", 703, k('W', true), false, KEY_ACTION, ACTION_FOCUS, 802, 0, false, false, "", -1, 0},
    {"Alt+letter presses a push button", 801, k('a', true), false, KEY_ACTION, ACTION_CLICK, 502, 0, false, false, "", -1, 502},
    {"Alt+letter toggles a check box", 801, k('f', true), false, KEY_ACTION, ACTION_CLICK, 602, 0, false, false, "", -1, 0},
    {"Alt+letter clicks a radio button", 801, k('t', true), false, KEY_ACTION, ACTION_CLICK, 706, 0, false, false, "", -1, 0},
    {"Alt+letter of a disabled button", 801, k('e', true), false, KEY_IGNORED, ACTION_KEY, NONE, 0, false, false, "", -1, 0},
    {"a doubled ampersand underlines nothing", 801, k('d', true), false, KEY_IGNORED, ACTION_KEY, NONE, 0, false, false, "", -1, 0},
    {"the letter after a doubled ampersand", 801, k('n', true), false, KEY_ACTION, ACTION_CLICK, 505, 0, false, false, "", -1, 505},
    {"a plain letter on a button is a mnemonic", IDOK, k('a'), false, KEY_ACTION, ACTION_CLICK, 502, 0, false, false, "", -1, 502},
    {"F10 starts the close chain", 801, k(TK_CHAIN_PREFIX), false, KEY_CHAIN_PREFIX, ACTION_KEY, NONE, 0, false, false, "", -1, 0},
    {"F10 then Enter: OK with the menu key held", 801, k(TK_ENTER), true, KEY_ACTION, ACTION_CLICK, IDOK, 0, false, true, "", -1, IDOK},
    {"F10 then Escape: Cancel with the menu key held", 801, k(TK_ESCAPE), true, KEY_ACTION, ACTION_CLICK, IDCANCEL, 0, false, true, "", -1, IDCANCEL},
    {"Alt+Enter: OK with the menu key held", 502, k(TK_ENTER, true), false, KEY_ACTION, ACTION_CLICK, IDOK, 0, false, true, "", -1, IDOK},
    {"F10 then another key: that key alone", 801, k('x'), true, KEY_ACTION, ACTION_TYPE, 801, 0, false, false, "Helvx", -1, 0},
    {"Ctrl+L or a resize redraws", 801, k(TK_REDRAW), false, KEY_REDRAW, ACTION_KEY, NONE, 0, false, false, "", -1, 0},
    {"a key the dialogs do not use", 801, k(0x7F), false, KEY_IGNORED, ACTION_KEY, NONE, 0, false, false, "", -1, 0},
};

TEST(TerminalKeys, EachKeyInTheActiveDialog) {
    for (const Case &c : CASES) {
        SCOPED_TRACE(c.what);
        KeyOutcome out = KeyToAction(dialogFocusedOn(c.focus), c.key, c.chained);
        ASSERT_EQ(out.kind, c.kind);
        if (c.kind != KEY_ACTION) continue;
        EXPECT_EQ(out.action.kind, c.action);
        EXPECT_EQ(out.action.window, c.window == NONE ? nullptr : windowOf(c.window));
        if (c.action == ACTION_KEY) {
            EXPECT_EQ(out.action.key, c.vk);
        }
        EXPECT_EQ(out.action.shift, c.shift);
        EXPECT_EQ(out.action.menu, c.menu);
        if (c.action == ACTION_TYPE) {
            EXPECT_EQ(out.action.text, c.text);
        }
        if (c.action == ACTION_CHOOSE) {
            EXPECT_EQ(out.action.index, c.index);
        }
        EXPECT_EQ(out.command, c.command);
    }
}

// A dialog without a Cancel button (the results dialog) still cancels the
// chain: the Escape key, with the menu key held.
TEST(TerminalKeys, ChainCancelWithoutACancelButton) {
    KeyOutcome out = KeyToAction(dialogFocusedOn(703, false), k(TK_ESCAPE), true);
    ASSERT_EQ(out.kind, KEY_ACTION);
    EXPECT_EQ(out.action.kind, ACTION_KEY);
    EXPECT_EQ(out.action.key, static_cast<UINT>(VK_ESCAPE));
    EXPECT_TRUE(out.action.menu);
    EXPECT_EQ(out.command, IDCANCEL);
}

// With nothing focused, Enter is still the default button.
TEST(TerminalKeys, EnterWithoutFocus) {
    KeyOutcome out = KeyToAction(dialogFocusedOn(0), k(TK_ENTER), false);
    ASSERT_EQ(out.kind, KEY_ACTION);
    EXPECT_EQ(out.command, IDOK);
}

}  // namespace
