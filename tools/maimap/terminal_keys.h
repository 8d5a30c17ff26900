/*
 * The keys of the terminal desktop, translated into what a person does at
 * the screen: a key pressed, a character typed (Alt+character too), or the
 * close chain.  What the key then does (Tab order, the default button,
 * Escape, mnemonics, a list's letter search) is the window system's rule,
 * as it is for every desktop.
 *
 * Keys: Tab / Shift+Tab, the arrows, Home, End, PageUp, PageDown, Space,
 * Enter, Escape, Backspace, Delete, printable characters, Alt+character,
 * and the close-chain prefix (F10): F10 then Enter is OK, F10 then Escape
 * is Cancel, each with the menu key held, which closes every dialog up the
 * chain with that choice; Alt+Enter is OK so too.
 */
#ifndef MAIMAP_TERMINAL_KEYS_H
#define MAIMAP_TERMINAL_KEYS_H

#include "maihq7_desktop.h"

enum TerminalKeyCode {
    // 0x20 .. 0xFF: the character itself
    TK_TAB = 0x100,
    TK_BACKTAB,
    TK_ENTER,
    TK_ESCAPE,
    TK_UP,
    TK_DOWN,
    TK_LEFT,
    TK_RIGHT,
    TK_HOME,
    TK_END,
    TK_PAGE_UP,
    TK_PAGE_DOWN,
    TK_BACKSPACE,
    TK_DELETE,
    TK_CHAIN_PREFIX,  // F10
    TK_REDRAW,        // Ctrl+L, or the terminal resized
};

struct TerminalKey {
    int code = 0;
    bool alt = false;  // Alt (Meta) held: the terminal sent Escape first
};

enum KeyOutcomeKind {
    KEY_IGNORED,       // nothing to do; the terminal beeps
    KEY_ACTION,        // carry out `action`
    KEY_CHAIN_PREFIX,  // the next Enter or Escape closes the chain
    KEY_REDRAW,
};

struct KeyOutcome {
    KeyOutcomeKind kind = KEY_IGNORED;
    DesktopAction action;
};

/* What `key` does in the active dialog `view`; `chained` when the key
 * before it was the close-chain prefix. */
KeyOutcome KeyToAction(const DialogView &view, const TerminalKey &key, bool chained);

#endif
