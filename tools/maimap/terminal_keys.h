/*
 * The keys of the terminal desktop and what each one does in the dialog
 * that is active: a plain function of the dialog as it stands and the key,
 * so that the mapping is one table a reader (and a test) can check,
 * without a terminal.
 *
 * Keys: Tab / Shift+Tab, the arrows, Home, End, PageUp, PageDown, Space,
 * Enter, Escape, Backspace, Delete, printable characters (typed into the
 * focused field, or the first letter of a list item), Alt+letter (the
 * control whose text underlines the letter), and the close-chain prefix
 * (F10): F10 then Enter is OK, F10 then Escape is Cancel, each with the
 * menu key held, which closes every dialog up the chain with that choice.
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
    int command = 0;  // the button command the action gives the dialog, 0 when none
};

/* What `key` does in the active dialog `view`; `chained` when the key
 * before it was the close-chain prefix. */
KeyOutcome KeyToAction(const DialogView &view, const TerminalKey &key, bool chained);

#endif
