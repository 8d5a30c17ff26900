// The keys of maimap's terminal desktop: what each key becomes at the
// desktop, as one table over a dialog that has every kind of control.  What
// the keys then do is the window system's (ui_dialog_keys and the
// *_mnemonics scenarios).
#include <gtest/gtest.h>

#include "terminal_keys.h"

namespace {

// Makes a stand-alone handle value from a control id, so the dialog and the expected results agree
// on it without a real window: 801 (0x321) gives 0x10321. The added 0x10000 keeps the handle of
// each id used here distinct from null, which stands for no window. It must not be dereferenced.
HWND windowOf(int id) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x10000 + id)); }

// Builds an enabled, visible control. The braces zero whatever is not set here, and selection then
// starts at -1 because 0 would mean the first item. Callers change the returned copy for fields,
// lists and disabled buttons before adding it to the view.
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
    // The controls stay the same for each case, so only the focus and the presence of Cancel can
    // change a result.
    DialogView view{};
    view.controls.push_back(control(CONTROL_STATIC, 65535, 0, "Add Alternate Spelling"));
    view.controls.push_back(control(CONTROL_STATIC, 100, 0, "&Macintosh name:"));
    ControlView edit = control(CONTROL_EDIT, 801, 0, "Helv");
    // Equal ends mean a caret with nothing selected, here after the four letters of "Helv".
    edit.editSelStart = edit.editSelEnd = 4;
    view.controls.push_back(edit);
    view.controls.push_back(control(CONTROL_STATIC, 101, 0, "&Windows name:"));
    ControlView field = control(CONTROL_COMBOBOX, 802, CBS_DROPDOWN, "Ar");
    // Unlike the edit field above, this one has its whole text selected, from 0 to 2.
    field.editSelStart = 0;
    field.editSelEnd = 2;
    view.controls.push_back(field);
    ControlView list = control(CONTROL_LISTBOX, 703, 0, "");
    list.items = {"Arial", "Courier", "Times"};
    list.selection = 0;
    view.controls.push_back(list);
    ControlView choice = control(CONTROL_COMBOBOX, 606, CBS_DROPDOWNLIST, "Courier");
    choice.items = {"Arial", "Courier", "Times"};
    // Index 1 is "Courier", which must agree with the text given to the control.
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
    // Runs after the last control is added, so that each one gets its flag. The ids are unique
    // within the view, so at most one control has the focus; an id that is not in the view would
    // leave none focused.
    for (ControlView &c : view.controls) c.focused = c.id == focus;
    return view;
}

// No control has this id. The test turns it into a null window before comparing, and it must not
// go through windowOf.
constexpr int NONE = -1;

// What a key becomes: a key press, a character (with Alt or not), a click
// (the close chain), or nothing for the window system to do.
struct Case {
    // Shown by SCOPED_TRACE when a check fails, so it should identify the row by itself.
    const char *what;
    int focus;
    TerminalKey key;
    // Passed to KeyToAction as its last argument: true means that the chain prefix came just
    // before this key. The test carries no state from one row to the next, so a chained row has to
    // say so itself.
    bool chained;
    KeyOutcomeKind kind;
    DesktopActionKind action;  // when kind is KEY_ACTION
    int window;                // the control clicked; NONE for a key or character
    // Compared for keys and characters only; click rows hold 0 here.
    UINT key_;                 // the VK_ code, or the character
    bool shift, menu;
};

// Keeps the table rows short; alt is the Alt key held with the code.
TerminalKey k(int code, bool alt = false) { return TerminalKey{code, alt}; }

// Some rows differ only in the input under test. Enter on 801 with chained false is the key
// VK_RETURN; with chained true it is a click on IDOK with menu set. The letter x gives the same
// character either way, since the chain only changes Enter and Escape in these rows. Rows whose
// kind is not KEY_ACTION still fill the later columns, but those values are not compared.
const Case CASES[] = {
    {"Tab moves on", 801, k(TK_TAB), false, KEY_ACTION, ACTION_KEY, NONE, VK_TAB, false, false},
    {"Shift+Tab moves back", 801, k(TK_BACKTAB), false, KEY_ACTION, ACTION_KEY, NONE, VK_TAB, true, false},
    {"an arrow", 703, k(TK_DOWN), false, KEY_ACTION, ACTION_KEY, NONE, VK_DOWN, false, false},
    {"Up", 606, k(TK_UP), false, KEY_ACTION, ACTION_KEY, NONE, VK_UP, false, false},
    {"Left", 801, k(TK_LEFT), false, KEY_ACTION, ACTION_KEY, NONE, VK_LEFT, false, false},
    {"Right", 801, k(TK_RIGHT), false, KEY_ACTION, ACTION_KEY, NONE, VK_RIGHT, false, false},
    {"Home", 601, k(TK_HOME), false, KEY_ACTION, ACTION_KEY, NONE, VK_HOME, false, false},
    {"End", 601, k(TK_END), false, KEY_ACTION, ACTION_KEY, NONE, VK_END, false, false},
    {"PageUp", 601, k(TK_PAGE_UP), false, KEY_ACTION, ACTION_KEY, NONE, VK_PRIOR, false, false},
    {"PageDown", 601, k(TK_PAGE_DOWN), false, KEY_ACTION, ACTION_KEY, NONE, VK_NEXT, false, false},
    {"Enter is the Enter key", 801, k(TK_ENTER), false, KEY_ACTION, ACTION_KEY, NONE, VK_RETURN, false, false},
    {"Escape is the Escape key", 703, k(TK_ESCAPE), false, KEY_ACTION, ACTION_KEY, NONE, VK_ESCAPE, false, false},
    {"Space is the space bar", 602, k(' '), false, KEY_ACTION, ACTION_KEY, NONE, VK_SPACE, false, false},
    {"Space in a field is the space bar too", 801, k(' '), false, KEY_ACTION, ACTION_KEY, NONE, VK_SPACE, false, false},
    {"Backspace is the Backspace key", 801, k(TK_BACKSPACE), false, KEY_ACTION, ACTION_KEY, NONE, VK_BACK, false, false},
    {"Delete is the Delete key", 801, k(TK_DELETE), false, KEY_ACTION, ACTION_KEY, NONE, VK_DELETE, false, false},
    {"a letter is one character", 801, k('x'), false, KEY_ACTION, ACTION_CHARACTER, NONE, 'x', false, false},
    {"a letter on a list is one character", 703, k('c'), false, KEY_ACTION, ACTION_CHARACTER, NONE, 'c', false, false},
    {"Alt+letter is the character with the menu key", 703, k('m', true), false, KEY_ACTION, ACTION_CHARACTER, NONE, 'm', false, true},
    {"Alt+letter keeps its case", 703, k('W', true), false, KEY_ACTION, ACTION_CHARACTER, NONE, 'W', false, true},
    {"a character above ASCII", 801, k(0xE9), false, KEY_ACTION, ACTION_CHARACTER, NONE, 0xE9, false, false},
    {"F10 starts the close chain", 801, k(TK_CHAIN_PREFIX), false, KEY_CHAIN_PREFIX, ACTION_KEY, NONE, 0, false, false},
    {"F10 then Enter: OK with the menu key held", 801, k(TK_ENTER), true, KEY_ACTION, ACTION_CLICK, IDOK, 0, false, true},
    {"F10 then Escape: Cancel with the menu key held", 801, k(TK_ESCAPE), true, KEY_ACTION, ACTION_CLICK, IDCANCEL, 0, false, true},
    {"Alt+Enter: OK with the menu key held", 502, k(TK_ENTER, true), false, KEY_ACTION, ACTION_CLICK, IDOK, 0, false, true},
    {"F10 then another key: that key alone", 801, k('x'), true, KEY_ACTION, ACTION_CHARACTER, NONE, 'x', false, false},
    {"Ctrl+L or a resize redraws", 801, k(TK_REDRAW), false, KEY_REDRAW, ACTION_KEY, NONE, 0, false, false},
    {"a key the dialogs do not use", 801, k(0x7F), false, KEY_IGNORED, ACTION_KEY, NONE, 0, false, false},
};

TEST(TerminalKeys, EachKeyInTheActiveDialog) {
    for (const Case &c : CASES) {
        SCOPED_TRACE(c.what);
        KeyOutcome out = KeyToAction(dialogFocusedOn(c.focus), c.key, c.chained);
        // The remaining checks make sense only when the kind is right. A failed ASSERT leaves the
        // whole test, so later rows do not run, while a failed EXPECT lets them go on.
        ASSERT_EQ(out.kind, c.kind);
        if (c.kind != KEY_ACTION) continue;
        EXPECT_EQ(out.action.kind, c.action);
        // A click must name its control by handle; a key or character must leave the window null.
        EXPECT_EQ(out.action.window, c.window == NONE ? nullptr : windowOf(c.window));
        if (c.action != ACTION_CLICK) {
            EXPECT_EQ(out.action.key, c.key_);
        }
        EXPECT_EQ(out.action.shift, c.shift);
        EXPECT_EQ(out.action.menu, c.menu);
    }
}

// A dialog without a Cancel button (the results dialog) still cancels the
// chain: the Escape key, with the menu key held.
TEST(TerminalKeys, ChainCancelWithoutACancelButton) {
    // The second argument leaves out the Cancel button and the third marks the key as chained.
    // With the button present, the same key is expected to click IDCANCEL, as the table shows.
    KeyOutcome out = KeyToAction(dialogFocusedOn(703, false), k(TK_ESCAPE), true);
    ASSERT_EQ(out.kind, KEY_ACTION);
    EXPECT_EQ(out.action.kind, ACTION_KEY);
    // The cast gives both sides of the comparison an unsigned type, as VK_ESCAPE is a plain int
    // constant.
    EXPECT_EQ(out.action.key, static_cast<UINT>(VK_ESCAPE));
    EXPECT_TRUE(out.action.menu);
}

}  // namespace
