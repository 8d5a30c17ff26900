// The terminal desktop over ncurses.  Each time the modal loop wants the
// next action it draws the open dialogs, oldest first, each as its text
// picture at the place its window has on the screen (nested ones over
// their parents), then reads keys until one of them is an action.
//
// The screen the dialogs are centred on is the terminal's size when the
// desktop starts; after a resize the whole screen is shifted so that its
// centre stays the terminal's centre, and a dialog that no longer fits is
// kept inside the terminal.
#include "terminal_desktop.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "display_text.h"
#include "maihq7_desktop.h"
#include "terminal_keys.h"

#include "curses_calls.h"

namespace {

constexpr int KEY_WAIT_MS = 100;  // how often the key loop looks for a signal
const int CAUGHT_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

struct TerminalState {
    SCREEN *screen = nullptr;
    FILE *tty = nullptr;  // the controlling terminal, so standard output stays the command's
    int screenColumns = 0, screenRows = 0;  // the screen the dialogs are centred on
    bool chainPending = false;
    struct sigaction previous[3] = {};
};

TerminalState state;
const CursesCalls *nc = nullptr;  // loaded by the first terminal started
volatile std::sig_atomic_t caughtSignal = 0;

void noteSignal(int sig) { caughtSignal = sig; }

void endTerminal() {
    if (state.screen == nullptr) return;
    nc->endwin();
    nc->delscreen(state.screen);
    state.screen = nullptr;
    std::fclose(state.tty);
    state.tty = nullptr;
    for (std::size_t i = 0; i < std::size(CAUGHT_SIGNALS); ++i) sigaction(CAUGHT_SIGNALS[i], &state.previous[i], nullptr);
}

// Outside the handler: the terminal is given back, then the process dies
// of the signal, as it would have without the dialog.
void dieOfCaughtSignal() {
    int sig = caughtSignal;
    PortableSetDesktop(nullptr);
    endTerminal();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    _exit(128 + sig);
}

struct Placed {
    int column, row, width, height;
};

// Where a box of the given size goes for a window at these pixels.
Placed place(const RECT &pixels, int width, int height) {
    int column = pixels.left / SYSTEM_CHAR_WIDTH + (nc->Columns() - state.screenColumns) / 2;
    int row = pixels.top / SYSTEM_CHAR_HEIGHT + (nc->Lines() - state.screenRows) / 2;
    column = std::max(0, std::min(column, nc->Columns() - width));
    row = std::max(0, std::min(row, nc->Lines() - height));
    return Placed{column, row, width, height};
}

void drawLines(const Placed &at, const std::vector<std::string> &lines) {
    for (int r = 0; r < at.height && at.row + r < nc->Lines(); ++r) {
        std::string line = TerminalCells(lines[static_cast<std::size_t>(r)]);
        line.resize(static_cast<std::size_t>(at.width), ' ');
        nc->mvwaddnstr(nc->Screen(), at.row + r, at.column, line.c_str(), std::max(0, std::min(at.width, nc->Columns() - at.column)));
    }
}

void highlight(int row, int column, int width, attr_t attribute) {
    if (row < 0 || row >= nc->Lines() || column >= nc->Columns() || width <= 0) return;
    nc->mvwchgat(nc->Screen(), row, column, std::min(width, nc->Columns() - column), attribute, 0, nullptr);
}

// The focused control in reverse video (a list: its selected row), and the
// cursor in a focused edit field.
void showFocus(const Placed &at, const ControlView &c, const RECT &cells) {
    int width = cells.right - cells.left;
    if (c.kind == CONTROL_LISTBOX) {
        int row = c.selection >= 0 ? c.selection - c.topIndex : 0;
        if (row >= 0 && row < cells.bottom - cells.top) highlight(at.row + cells.top + row, at.column + cells.left, width, A_REVERSE);
        return;
    }
    highlight(at.row + cells.top, at.column + cells.left, width, A_REVERSE);
    if (c.kind == CONTROL_EDIT || (c.kind == CONTROL_COMBOBOX && bComboHasEdit(c.style))) {
        int caret = std::clamp(c.editSelEnd, 0, std::max(0, width - 3));
        nc->wmove(nc->Screen(), at.row + cells.top, at.column + cells.left + 1 + caret);
        nc->curs_set(1);
    }
}

void drawDialog(const DialogView &view, bool active, int *bottom) {
    DialogCells cells = PortableDialogCellsOf(view);
    int width = 0;
    for (const std::string &l : cells.lines) width = std::max(width, static_cast<int>(l.size()));
    Placed at = place(view.pixels, width, static_cast<int>(cells.lines.size()));
    if (!active) nc->wattron(nc->Screen(), A_DIM);
    drawLines(at, cells.lines);
    if (!active) nc->wattroff(nc->Screen(), A_DIM);
    *bottom = at.row + at.height;
    if (!active) return;
    for (const PictureCell &letter : cells.mnemonics) highlight(at.row + letter.row, at.column + letter.column, 1, A_UNDERLINE);
    for (std::size_t i = 0; i < view.controls.size(); ++i)
        if (view.controls[i].focused && view.controls[i].kind != CONTROL_STATIC) showFocus(at, view.controls[i], cells.controls[i]);
}

const char *HINT = "Tab move  Space press  Enter OK  Esc cancel  Alt+letter go  F10 Enter/Esc: all";
const char *CHAIN_HINT = "F10: Enter is OK, Escape is Cancel, for every dialog up the chain";

void drawHint(int bottom, const char *hint) {
    if (bottom >= nc->Lines()) return;
    nc->wattron(nc->Screen(), A_BOLD);
    nc->mvwaddnstr(nc->Screen(), nc->Lines() - 1, 0, hint, nc->Columns());
    nc->wattroff(nc->Screen(), A_BOLD);
}

void drawDialogs() {
    nc->werase(nc->Screen());
    nc->curs_set(0);
    int bottom = 0;
    int n = PortableDialogCount();
    for (int i = 0; i < n; ++i) {
        DialogView view;
        if (PortableInspectDialog(PortableDialogAt(i), &view)) drawDialog(view, i == n - 1, &bottom);
    }
    // The cursor, when a field shows it, stays in the field.
    int y = nc->getcury(nc->Screen()), x = nc->getcurx(nc->Screen());
    drawHint(bottom, state.chainPending ? CHAIN_HINT : HINT);
    nc->wmove(nc->Screen(), y, x);
    nc->wrefresh(nc->Screen());
}

TerminalKey translate(int ch) {
    TerminalKey key;
    switch (ch) {
    case '\t': key.code = TK_TAB; break;
    case KEY_BTAB: key.code = TK_BACKTAB; break;
    case '\n': case '\r': case KEY_ENTER: key.code = TK_ENTER; break;
    case 27: key.code = TK_ESCAPE; break;
    case KEY_UP: key.code = TK_UP; break;
    case KEY_DOWN: key.code = TK_DOWN; break;
    case KEY_LEFT: key.code = TK_LEFT; break;
    case KEY_RIGHT: key.code = TK_RIGHT; break;
    case KEY_HOME: case KEY_FIND: key.code = TK_HOME; break;
    case KEY_END: case KEY_SELECT: key.code = TK_END; break;
    case KEY_PPAGE: key.code = TK_PAGE_UP; break;
    case KEY_NPAGE: key.code = TK_PAGE_DOWN; break;
    case KEY_BACKSPACE: case 127: case 8: key.code = TK_BACKSPACE; break;
    case KEY_DC: key.code = TK_DELETE; break;
    case KEY_F(10): key.code = TK_CHAIN_PREFIX; break;
    case KEY_RESIZE: case 12: key.code = TK_REDRAW; break;
    default: key.code = ch >= 0x20 && ch <= 0xFF ? ch : 0; break;
    }
    return key;
}

// The next key; Escape followed at once by a character is that character
// with Alt, as terminals send it.  Anything else that follows at once (a
// resize, a function key, a second Escape) is kept for the next read, so
// the Escape is never lost.
TerminalKey readKey() {
    for (;;) {
        if (caughtSignal) dieOfCaughtSignal();
        int ch = nc->wgetch(nc->Screen());
        if (ch == ERR) continue;
        if (ch != 27) return translate(ch);
        nc->wtimeout(nc->Screen(), 0);
        int next = nc->wgetch(nc->Screen());
        nc->wtimeout(nc->Screen(), KEY_WAIT_MS);
        if (next == ERR) return translate(ch);
        if (next < 0x20 || next > 0xFF) {
            nc->ungetch(next);
            return translate(ch);
        }
        TerminalKey key = translate(next);
        key.alt = true;
        return key;
    }
}

bool nextAction(void *, HWND dialog, DesktopAction *action) {
    for (;;) {
        drawDialogs();
        TerminalKey key = readKey();
        DialogView view;
        if (!PortableInspectDialog(dialog, &view)) return false;
        bool chained = state.chainPending;
        state.chainPending = false;
        KeyOutcome outcome = KeyToAction(view, key, chained);
        if (outcome.kind == KEY_CHAIN_PREFIX) state.chainPending = true;
        if (outcome.kind == KEY_IGNORED && key.code != 0) nc->beep();
        if (outcome.kind != KEY_ACTION) continue;
        *action = outcome.action;
        return true;
    }
}

void refused(void *, const DesktopAction &, const char *) { nc->beep(); }

struct BoxButton {
    const char *label;
    int result;
};

std::vector<BoxButton> boxButtons(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{"OK", IDOK}, {"Cancel", IDCANCEL}};
    case MB_YESNOCANCEL: return {{"Yes", IDYES}, {"No", IDNO}, {"Cancel", IDCANCEL}};
    case MB_YESNO: return {{"Yes", IDYES}, {"No", IDNO}};
    default: return {{"OK", IDOK}};
    }
}

// Lines of at most `width` characters, broken between words; a newline in
// the text starts a new paragraph after a blank line.
std::vector<std::string> wrapped(const std::string &text, int width) {
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        if (!lines.empty()) lines.push_back("");
        std::istringstream words(paragraph);
        std::string line;
        for (std::string word; words >> word;) {
            if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
                lines.push_back(line);
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
        }
        if (!line.empty()) lines.push_back(line);
    }
    if (lines.empty()) lines.push_back("");
    return lines;
}

// A message box: a small dialog over the others, with its buttons; the
// arrows and Tab move between them, Enter or Space chooses, the first
// letter of a button chooses it, Escape is Cancel (OK when alone).
void drawMessageBox(const std::string &caption, const std::vector<std::string> &text,
                    const std::vector<BoxButton> &buttons, std::size_t chosen) {
    drawDialogs();
    nc->curs_set(0);
    std::string row;
    std::vector<int> starts;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (i) row += "  ";
        starts.push_back(static_cast<int>(row.size()));
        row += i == chosen ? std::string("< ") + buttons[i].label + " >" : std::string("[ ") + buttons[i].label + " ]";
    }
    int width = std::max(static_cast<int>(caption.size()) + 6, static_cast<int>(row.size()) + 4);
    for (const std::string &l : text) width = std::max(width, static_cast<int>(l.size()) + 4);
    width = std::min(width, nc->Columns());
    std::vector<std::string> lines;
    std::string top = "+- " + caption + " ";
    top.resize(static_cast<std::size_t>(width - 1), '-');
    lines.push_back(top + "+");
    auto framed = [width](const std::string &inner) {
        std::string l = "| " + inner;
        l.resize(static_cast<std::size_t>(width - 1), ' ');
        return l + "|";
    };
    lines.push_back(framed(""));
    for (const std::string &l : text) lines.push_back(framed(l));
    lines.push_back(framed(""));
    int indent = std::max(0, (width - 4 - static_cast<int>(row.size())) / 2);
    lines.push_back(framed(std::string(static_cast<std::size_t>(indent), ' ') + row));
    lines.push_back(framed(""));
    lines.push_back("+" + std::string(static_cast<std::size_t>(width - 2), '-') + "+");
    int height = static_cast<int>(lines.size());
    RECT centre{(state.screenColumns - width) / 2 * SYSTEM_CHAR_WIDTH, (state.screenRows - height) / 2 * SYSTEM_CHAR_HEIGHT, 0, 0};
    Placed at = place(centre, width, height);
    drawLines(at, lines);
    int buttonRow = at.row + height - 3;
    int label = static_cast<int>(std::string(buttons[chosen].label).size()) + 4;
    highlight(buttonRow, at.column + 2 + indent + starts[chosen], label, A_REVERSE);
    nc->wrefresh(nc->Screen());
}

int messageBox(void *, HWND, const char *text, const char *caption, UINT type) {
    std::vector<BoxButton> buttons = boxButtons(type);
    std::size_t chosen = (type & MB_DEFBUTTON2) && buttons.size() > 1 ? 1 : 0;
    std::vector<std::string> lines = wrapped(text ? text : "", std::max(20, std::min(60, nc->Columns() - 4)));
    for (;;) {
        drawMessageBox(caption ? caption : "", lines, buttons, chosen);
        TerminalKey key = readKey();
        std::size_t n = buttons.size();
        if (key.code == TK_ENTER || key.code == ' ') return buttons[chosen].result;
        // Escape is Cancel; a box without Cancel needs a button chosen.
        if (key.code == TK_ESCAPE && (buttons.back().result == IDCANCEL || n == 1)) return buttons.back().result;
        if (key.code == TK_TAB || key.code == TK_RIGHT || key.code == TK_DOWN) chosen = (chosen + 1) % n;
        else if (key.code == TK_BACKTAB || key.code == TK_LEFT || key.code == TK_UP) chosen = (chosen + n - 1) % n;
        else if (key.code < 0x100) {
            for (const BoxButton &b : buttons)
                if (std::tolower(b.label[0]) == std::tolower(key.code)) return b.result;
        }
    }
}

// What the dialogs' Help buttons ask for, by the key or context the
// library names.
const char *HELP_PREFERENCES_TEXT =
    "Allow font matching: fonts a document asks for that are not installed are replaced by installed ones.\n"
    "Show mapping results: the results dialog shows each substitution before it is used.\n"
    "Substitution tolerance: how far from the missing font a substitute may be, from Exact to Loose; "
    "when none is close enough the default font stands in.\n"
    "Spellings: names that one system writes differently from another. "
    "Exceptions: the substitutes chosen for particular fonts, used before any matching.";
const char *HELP_RESULTS_TEXT =
    "Each row is a font the document asks for and the font that stands in for it.\n"
    "Choose a row, then another font under Substituted font. Temporary keeps the choice for this run; "
    "Permanent keeps it as a matching exception when you answer Yes to saving.";

BOOL help(void *, HWND, const char *, UINT command, ULONG_PTR data) {
    if (command == HELP_QUIT) return TRUE;
    const char *text = nullptr;
    if (command == HELP_KEY && data && std::string(reinterpret_cast<const char *>(data)) == MAI_HELP_KEY_PREFERENCES)
        text = HELP_PREFERENCES_TEXT;
    else if (command == HELP_CONTEXT && data == MAI_HELP_CONTEXT_RESULTS)
        text = HELP_RESULTS_TEXT;
    if (text == nullptr) return FALSE;
    messageBox(nullptr, nullptr, text, "Help", MB_OK);
    return TRUE;
}

bool startTerminal() {
    std::string why;
    if (nc == nullptr && (nc = LoadCurses(&why)) == nullptr) return false;
    for (std::size_t i = 0; i < std::size(CAUGHT_SIGNALS); ++i) {
        struct sigaction catcher = {};
        catcher.sa_handler = noteSignal;
        sigemptyset(&catcher.sa_mask);
        sigaction(CAUGHT_SIGNALS[i], &catcher, &state.previous[i]);
    }
    state.tty = std::fopen("/dev/tty", "r+e");
    state.screen = state.tty ? nc->newterm(nullptr, state.tty, state.tty) : nullptr;
    if (state.screen == nullptr) {
        if (state.tty) std::fclose(state.tty);
        state.tty = nullptr;
        for (std::size_t i = 0; i < std::size(CAUGHT_SIGNALS); ++i) sigaction(CAUGHT_SIGNALS[i], &state.previous[i], nullptr);
        return false;
    }
    nc->set_term(state.screen);
    nc->cbreak();
    nc->noecho();
    nc->nonl();
    nc->keypad(nc->Screen(), TRUE);
    nc->set_escdelay(25);
    nc->wtimeout(nc->Screen(), KEY_WAIT_MS);
    state.screenColumns = nc->Columns();
    state.screenRows = nc->Lines();
    state.chainPending = false;
    return true;
}

void endAtExit() { endTerminal(); }

}  // namespace

TerminalDesktopScope::TerminalDesktopScope() {
    started_ = startTerminal();
    if (!started_) return;
    static bool registered = std::atexit(endAtExit) == 0;
    (void)registered;
    Desktop desktop{};
    desktop.context = nullptr;
    desktop.nextAction = nextAction;
    desktop.refused = refused;
    desktop.messageBox = messageBox;
    desktop.help = help;
    desktop.screenWidth = state.screenColumns * SYSTEM_CHAR_WIDTH;
    desktop.screenHeight = state.screenRows * SYSTEM_CHAR_HEIGHT;
    PortableSetDesktop(&desktop);
}

TerminalDesktopScope::~TerminalDesktopScope() {
    if (!started_) return;
    PortableSetDesktop(nullptr);
    endTerminal();
}

int iLastOutermostCommand(void) { return static_cast<int>(PortableLastOutermostResult()); }
