/*
 * The terminal desktop: the library's dialogs drawn in a terminal with
 * ncurses, and the keys read there given to them as the user's actions
 * (terminal_keys.h says what each key does).  The screen the dialogs are
 * centred on is the terminal's, one character cell for 8 x 16 pixels.
 *
 * Only maimap links it, so the library itself never depends on ncurses.
 * The terminal is restored on every way out: the end of the scope, exit,
 * and SIGINT, SIGTERM or SIGHUP (the handler only notes the signal; the
 * key loop restores the terminal and dies of the signal).
 */
#ifndef MAIMAP_TERMINAL_DESKTOP_H
#define MAIMAP_TERMINAL_DESKTOP_H

#include <string>

/* Whether dialogs can be shown here: the process has a controlling
 * terminal (/dev/tty, where the dialogs are drawn and keys read, so that
 * standard output stays free) whose type (TERM) is known and can place the
 * cursor.  When not, *why says so in a few words. */
bool bTerminalUsable(std::string *why);
/* For a command that shows a dialog: 0 when the terminal can show it, else
 * the exit code of the one-line error reported ("maimap: COMMAND shows a
 * dialog and needs a terminal: why"). */
int RequireTerminal(const std::string &command);

/* The help file maimap names to a session whose dialogs it shows: the
 * help requests then reach the terminal desktop, which shows the dialog's
 * help in a box. */
constexpr char TERMINAL_HELP_FILE[] = "maimap";

/* The terminal desktop, installed for the life of the scope. */
class TerminalDesktopScope {
public:
    TerminalDesktopScope();
    ~TerminalDesktopScope();
    TerminalDesktopScope(const TerminalDesktopScope &) = delete;
    TerminalDesktopScope &operator=(const TerminalDesktopScope &) = delete;
    /* False when the terminal could not be started (nothing installed). */
    bool started() const { return started_; }

private:
    bool started_ = false;
};

/* How the outermost dialog that ended last ended (IDOK, IDCANCEL ...). */
int iLastOutermostCommand(void);

#endif
