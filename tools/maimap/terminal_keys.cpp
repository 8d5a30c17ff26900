// The keys of the terminal desktop, turned into the user's actions at the
// desktop: keys and characters pass through to the window system; only the
// close chain, which a terminal has no mouse and Alt key for, becomes a
// click with the menu key held.
#include "terminal_keys.h"

namespace {

KeyOutcome act(const DesktopAction &action) { return KeyOutcome{KEY_ACTION, action}; }

KeyOutcome press(UINT key, bool shift = false) {
    DesktopAction a;
    a.kind = ACTION_KEY;
    a.key = key;
    a.shift = shift;
    return act(a);
}

KeyOutcome character(int c, bool alt) {
    DesktopAction a;
    a.kind = ACTION_CHARACTER;
    a.key = static_cast<UINT>(c);
    a.menu = alt;
    return act(a);
}

// OK or Cancel with the menu key held: a click on the button when the
// dialog has it, else the key.
KeyOutcome chainClose(const DialogView &view, int id) {
    KeyOutcome out = press(id == IDOK ? VK_RETURN : VK_ESCAPE);
    for (const ControlView &c : view.controls)
        if (c.id == id && c.enabled && c.visible) {
            out.action = DesktopAction{};
            out.action.kind = ACTION_CLICK;
            out.action.window = c.window;
        }
    out.action.menu = true;
    return out;
}

}  // namespace

KeyOutcome KeyToAction(const DialogView &view, const TerminalKey &key, bool chained) {
    if (chained || key.alt) {
        if (key.code == TK_ENTER) return chainClose(view, IDOK);
        if (key.code == TK_ESCAPE && chained) return chainClose(view, IDCANCEL);
    }
    switch (key.code) {
    case TK_TAB: return press(VK_TAB);
    case TK_BACKTAB: return press(VK_TAB, true);
    case TK_ENTER: return press(VK_RETURN);
    case TK_ESCAPE: return press(VK_ESCAPE);
    case TK_UP: return press(VK_UP);
    case TK_DOWN: return press(VK_DOWN);
    case TK_LEFT: return press(VK_LEFT);
    case TK_RIGHT: return press(VK_RIGHT);
    case TK_HOME: return press(VK_HOME);
    case TK_END: return press(VK_END);
    case TK_PAGE_UP: return press(VK_PRIOR);
    case TK_PAGE_DOWN: return press(VK_NEXT);
    case TK_DELETE: return press(VK_DELETE);
    case TK_BACKSPACE: return press(VK_BACK);
    case TK_CHAIN_PREFIX: return KeyOutcome{KEY_CHAIN_PREFIX, {}};
    case TK_REDRAW: return KeyOutcome{KEY_REDRAW, {}};
    default: break;
    }
    // The space bar is a key (it presses buttons), typed as a space.
    if (key.code == ' ' && !key.alt) return press(VK_SPACE);
    if (key.code > 0x20 && key.code <= 0xFF && key.code != 0x7F) return character(key.code, key.alt);
    return KeyOutcome{};
}
