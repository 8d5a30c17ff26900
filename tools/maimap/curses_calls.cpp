// ncurses loaded on demand by its soname (MAIMAP_CURSES_LIBRARY, the one
// maimap is built against), every call resolved at once: a library that
// lacks one is refused whole rather than failing in the middle of a dialog.
#include "curses_calls.h"

#include <dlfcn.h>

#include <utility>

namespace {

// The slot is untyped so that one table can hold functions of every signature as well as pointers
// to ncurses' variables.
struct Call {
    const char *name;
    void **slot;
};

// LoadCurses hands out the address of this one instance, so its callers share it for the life of
// the process.
CursesCalls calls;
bool loaded = false;

template <typename T>
Call CallOf(const char *name, T *slot) {
    return {name, reinterpret_cast<void **>(slot)};
}

bool bResolve(void *library, std::string *why) {
    CursesCalls &c = calls;
    // This table alone fills CursesCalls: a member added there needs a row here, or it stays null
    // and crashes at its first call.
    const Call table[] = {
        CallOf("newterm", &c.newterm),       CallOf("set_term", &c.set_term),     CallOf("delscreen", &c.delscreen),
        CallOf("endwin", &c.endwin),         CallOf("cbreak", &c.cbreak),         CallOf("noecho", &c.noecho),
        CallOf("nonl", &c.nonl),             CallOf("keypad", &c.keypad),         CallOf("curs_set", &c.curs_set),
        CallOf("set_escdelay", &c.set_escdelay), CallOf("wtimeout", &c.wtimeout), CallOf("wgetch", &c.wgetch),
        CallOf("ungetch", &c.ungetch),       CallOf("wrefresh", &c.wrefresh),     CallOf("werase", &c.werase),
        CallOf("wmove", &c.wmove),           CallOf("mvwaddnstr", &c.mvwaddnstr), CallOf("mvwchgat", &c.mvwchgat),
        CallOf("wattron", &c.wattron),       CallOf("wattroff", &c.wattroff),     CallOf("beep", &c.beep),
        CallOf("getcurx", &c.getcurx),       CallOf("getcury", &c.getcury),       CallOf("setupterm", &c.setupterm),
        CallOf("tigetstr", &c.tigetstr),     CallOf("del_curterm", &c.del_curterm), CallOf("stdscr", &c.stdscr),
        CallOf("COLS", &c.COLS),             CallOf("LINES", &c.LINES),           CallOf("cur_term", &c.cur_term),
    };
    // For stdscr, COLS, LINES and cur_term dlsym gives the address of the variable, not its value,
    // so Screen(), Columns() and Lines() read what ncurses holds at that moment.
    for (const Call &call : table) {
        *call.slot = ::dlsym(library, call.name);
        if (*call.slot == nullptr) {
            *why = std::string(MAIMAP_CURSES_LIBRARY) + " has no " + call.name;
            return false;
        }
    }
    return true;
}

}  // namespace

const CursesCalls *LoadCurses(std::string *why) {
    if (loaded) return &calls;
    // RTLD_NOW makes a library with unresolvable functions fail here and not at a later call;
    // RTLD_LOCAL keeps its names out of the lookups of libraries loaded afterwards.
    void *library = ::dlopen(MAIMAP_CURSES_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        *why = std::string(MAIMAP_CURSES_LIBRARY) + " cannot be loaded";
        return nullptr;
    }
    if (!bResolve(library, why)) {
        ::dlclose(library);
        // The rows before the missing one already point into the library just closed, so they are
        // dropped. As loaded stays false, the next call tries again from the start.
        calls = CursesCalls{};
        return nullptr;
    }
    loaded = true;
    return &calls;
}
