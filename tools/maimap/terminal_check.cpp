// Whether the terminal desktop can run: asked of the terminal database
// before anything is drawn or changed, so a command that cannot show its
// dialog says so and leaves everything as it was.
#include "terminal_desktop.h"

#include "cli.h"
#include "curses_calls.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

bool bTerminalUsable(std::string *why) {
    const CursesCalls *nc = LoadCurses(why);
    if (nc == nullptr) return false;
    int tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0 || !isatty(tty)) {
        if (tty >= 0) close(tty);
        *why = "there is no controlling terminal";
        return false;
    }
    const char *type = std::getenv("TERM");
    int error = 0;
    bool usable = false;
    if (type == nullptr || *type == '\0') {
        *why = "TERM is not set";
    } else if (nc->setupterm(nullptr, tty, &error) != OK) {
        *why = "unknown terminal type in TERM";
    } else {
        // A terminal that cannot place the cursor cannot show a dialog.
        char *move = nc->tigetstr("cup");
        usable = move != nullptr && move != reinterpret_cast<char *>(-1);
        nc->del_curterm(*nc->cur_term);
        if (!usable) *why = "the terminal in TERM cannot place the cursor";
    }
    close(tty);
    return usable;
}

int RequireTerminal(const std::string &command) {
    std::string why;
    if (bTerminalUsable(&why)) return 0;
    return Fail(command + " shows a dialog and needs a terminal: " + why);
}
