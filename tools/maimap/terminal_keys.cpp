// The keys of the terminal desktop, turned into the user's actions at the
// desktop.  Keys the dialog manager knows (Tab, Enter, Escape, the arrows,
// Space ...) go to it as key presses on the focused control, so they act as
// they do in the dialog manager; typing, Backspace, Alt+letter and the
// close chain become the actions a person would take with a mouse.
#include "terminal_keys.h"

#include <algorithm>
#include <cctype>

namespace {

const ControlView *focusedControl(const DialogView &view) {
    for (const ControlView &c : view.controls)
        if (c.focused) return &c;
    return nullptr;
}

bool isPushButton(const ControlView &c) {
    DWORD type = c.style & BS_TYPEMASK;
    return c.kind == CONTROL_BUTTON && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

bool hasEditField(const ControlView &c) {
    DWORD type = c.style & 0x3;
    return c.kind == CONTROL_EDIT || (c.kind == CONTROL_COMBOBOX && (type == CBS_DROPDOWN || type == CBS_SIMPLE));
}

bool usable(const ControlView &c) { return c.enabled && c.visible; }

const ControlView *controlWithId(const DialogView &view, int id) {
    for (const ControlView &c : view.controls)
        if (c.id == id && usable(c)) return &c;
    return nullptr;
}

char folded(int c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The letter after the single '&' of a control's text; 0 when none.
char mnemonicOf(const std::string &text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return folded(text[i + 1]);
        ++i;
    }
    return 0;
}

KeyOutcome act(DesktopAction action, int command = 0) {
    KeyOutcome out;
    out.kind = KEY_ACTION;
    out.action = std::move(action);
    out.command = command;
    return out;
}

KeyOutcome press(UINT key, bool shift = false) {
    DesktopAction a;
    a.kind = ACTION_KEY;
    a.key = key;
    a.shift = shift;
    return act(a);
}

KeyOutcome onControl(DesktopActionKind kind, const ControlView &c, int command = 0) {
    DesktopAction a;
    a.kind = kind;
    a.window = c.window;
    return act(a, command);
}

// Enter: the focused push button's command, else the default button's.
int enterCommand(const DialogView &view, const ControlView *focus) {
    if (focus && isPushButton(*focus)) return focus->id;
    for (const ControlView &c : view.controls)
        if (c.isDefault) return c.id;
    return IDOK;
}

// OK or Cancel with the menu key held: a click on the button when the
// dialog has it, else the key.
KeyOutcome chainClose(const DialogView &view, int id) {
    KeyOutcome out;
    if (const ControlView *button = controlWithId(view, id)) out = onControl(ACTION_CLICK, *button, id);
    else out = press(id == IDOK ? VK_RETURN : VK_ESCAPE);
    out.action.menu = true;
    out.command = id;
    return out;
}

// The edit field's text with `c` typed over its selection; Backspace
// (c == 0) deletes the selection, else the character before the caret.
KeyOutcome typeInto(const ControlView &field, char c) {
    const std::string &text = field.text;
    int size = static_cast<int>(text.size());
    int start = std::clamp(std::min(field.editSelStart, field.editSelEnd), 0, size);
    int end = std::clamp(std::max(field.editSelStart, field.editSelEnd), 0, size);
    if (c == 0 && start == end) {
        if (start == 0) return KeyOutcome{};
        --start;
    }
    std::string typed = text.substr(0, static_cast<std::size_t>(start)) + (c ? std::string(1, c) : std::string()) +
                        text.substr(static_cast<std::size_t>(end));
    DesktopAction a;
    a.kind = ACTION_TYPE;
    a.window = field.window;
    a.text = typed;
    return act(a);
}

// A letter in a list: the next item after the selection that begins with
// it, round to the start.
KeyOutcome chooseByLetter(const ControlView &list, char letter) {
    int n = static_cast<int>(list.items.size());
    for (int step = 1; step <= n; ++step) {
        int row = ((list.selection < 0 ? -1 : list.selection) + step) % n;
        const std::string &item = list.items[static_cast<std::size_t>(row)];
        if (!item.empty() && folded(item[0]) == folded(letter)) {
            DesktopAction a;
            a.kind = ACTION_CHOOSE;
            a.window = list.window;
            a.index = row;
            return act(a);
        }
    }
    return KeyOutcome{};
}

// Alt+letter: the next control after the focus whose text underlines the
// letter.  A label hands the focus to the control after it; a button is
// pressed, as a click would.
KeyOutcome mnemonic(const DialogView &view, const ControlView *focus, char letter) {
    int n = static_cast<int>(view.controls.size());
    int from = focus ? static_cast<int>(focus - view.controls.data()) : -1;
    for (int step = 1; step <= n; ++step) {
        int i = (from + step + n) % n;
        const ControlView &c = view.controls[static_cast<std::size_t>(i)];
        if (!usable(c) || mnemonicOf(c.text) != folded(letter)) continue;
        if (c.kind == CONTROL_BUTTON) return onControl(ACTION_CLICK, c, isPushButton(c) ? c.id : 0);
        if (c.kind != CONTROL_STATIC) return onControl(ACTION_FOCUS, c);
        for (int j = i + 1; j < n; ++j) {
            const ControlView &next = view.controls[static_cast<std::size_t>(j)];
            if (next.kind != CONTROL_STATIC && usable(next)) return onControl(ACTION_FOCUS, next);
        }
    }
    return KeyOutcome{};
}

KeyOutcome character(const DialogView &view, const ControlView *focus, const TerminalKey &key) {
    char c = static_cast<char>(key.code);
    if (key.alt) return mnemonic(view, focus, c);
    if (focus && hasEditField(*focus)) return typeInto(*focus, c);
    if (c == ' ') return press(VK_SPACE);
    if (focus && (focus->kind == CONTROL_LISTBOX || focus->kind == CONTROL_COMBOBOX)) return chooseByLetter(*focus, c);
    // Elsewhere a letter is the mnemonic, as in a dialog without fields.
    return mnemonic(view, focus, c);
}

}  // namespace

KeyOutcome KeyToAction(const DialogView &view, const TerminalKey &key, bool chained) {
    const ControlView *focus = focusedControl(view);
    if (chained || key.alt) {
        if (key.code == TK_ENTER) return chainClose(view, IDOK);
        if (key.code == TK_ESCAPE && chained) return chainClose(view, IDCANCEL);
    }
    switch (key.code) {
    case TK_TAB: return press(VK_TAB);
    case TK_BACKTAB: return press(VK_TAB, true);
    case TK_ENTER: {
        KeyOutcome out = press(VK_RETURN);
        out.command = enterCommand(view, focus);
        return out;
    }
    case TK_ESCAPE: {
        KeyOutcome out = press(VK_ESCAPE);
        out.command = IDCANCEL;
        return out;
    }
    case TK_UP: return press(VK_UP);
    case TK_DOWN: return press(VK_DOWN);
    case TK_LEFT: return press(VK_LEFT);
    case TK_RIGHT: return press(VK_RIGHT);
    case TK_HOME: return press(VK_HOME);
    case TK_END: return press(VK_END);
    case TK_PAGE_UP: return press(VK_PRIOR);
    case TK_PAGE_DOWN: return press(VK_NEXT);
    case TK_DELETE: return press(VK_DELETE);
    case TK_BACKSPACE: return focus && hasEditField(*focus) ? typeInto(*focus, 0) : KeyOutcome{};
    case TK_CHAIN_PREFIX: return KeyOutcome{KEY_CHAIN_PREFIX, {}, 0};
    case TK_REDRAW: return KeyOutcome{KEY_REDRAW, {}, 0};
    default: break;
    }
    if (key.code >= 0x20 && key.code <= 0xFF && key.code != 0x7F) {
        KeyOutcome out = character(view, focus, key);
        if (out.kind == KEY_ACTION && out.command == 0 && key.code == ' ' && focus && isPushButton(*focus))
            out.command = focus->id;
        return out;
    }
    return KeyOutcome{};
}
