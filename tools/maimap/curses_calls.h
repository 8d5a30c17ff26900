/*
 * The ncurses calls of the terminal desktop, reached through the library
 * loaded the first time a dialog is shown or the terminal is checked, so
 * that no other command maps ncurses.  The calls keep ncurses' own names
 * (the window forms, as the header's macros would expand them); Curses()
 * is null until Load succeeded.
 */
#ifndef MAIMAP_CURSES_CALLS_H
#define MAIMAP_CURSES_CALLS_H

#ifndef NCURSES_NOMACROS
#define NCURSES_NOMACROS  // the calls below are members of the same names
#endif
#include <curses.h>

#include <string>

struct term;

struct CursesCalls {
    SCREEN *(*newterm)(const char *, FILE *, FILE *);
    SCREEN *(*set_term)(SCREEN *);
    void (*delscreen)(SCREEN *);
    int (*endwin)(void);
    int (*cbreak)(void);
    int (*noecho)(void);
    int (*nonl)(void);
    int (*keypad)(WINDOW *, bool);
    int (*curs_set)(int);
    int (*set_escdelay)(int);
    void (*wtimeout)(WINDOW *, int);
    int (*wgetch)(WINDOW *);
    int (*ungetch)(int);
    int (*wrefresh)(WINDOW *);
    int (*werase)(WINDOW *);
    int (*wmove)(WINDOW *, int, int);
    int (*mvwaddnstr)(WINDOW *, int, int, const char *, int);
    int (*mvwchgat)(WINDOW *, int, int, int, attr_t, NCURSES_PAIRS_T, const void *);
    int (*wattron)(WINDOW *, int);
    int (*wattroff)(WINDOW *, int);
    int (*beep)(void);
    int (*getcurx)(const WINDOW *);
    int (*getcury)(const WINDOW *);
    // the terminal database, for the check before a dialog
    int (*setupterm)(const char *, int, int *);
    char *(*tigetstr)(const char *);
    int (*del_curterm)(struct term *);
    // ncurses' variables
    WINDOW **stdscr;
    int *COLS;
    int *LINES;
    struct term **cur_term;

    WINDOW *Screen() const { return *stdscr; }
    int Columns() const { return *COLS; }
    int Lines() const { return *LINES; }
};

/* Loads ncurses once per process; null with *why set when it cannot be
 * loaded. */
const CursesCalls *LoadCurses(std::string *why);

#endif
