// Whether the terminal desktop can run: asked of the terminal database
// before anything is drawn or changed, so a command that cannot show its
// dialog says so and leaves everything as it was.
#include "terminal_desktop.h"

#include "cli.h"

#include <cstdlib>
#include <curses.h>
#include <term.h>
#include <unistd.h>

bool bTerminalUsable(std::string *why) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        *why = "standard input and output must be a terminal";
        return false;
    }
    const char *type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') {
        *why = "TERM is not set";
        return false;
    }
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
        *why = "unknown terminal type in TERM";
        return false;
    }
    // A terminal that cannot place the cursor cannot show a dialog.
    char *move = tigetstr("cup");
    bool usable = move != nullptr && move != reinterpret_cast<char *>(-1);
    del_curterm(cur_term);
    if (!usable) *why = "the terminal in TERM cannot place the cursor";
    return usable;
}

int RequireTerminal(const std::string &command) {
    std::string why;
    if (bTerminalUsable(&why)) return 0;
    return Fail(command + " shows a dialog and needs a terminal: " + why);
}
