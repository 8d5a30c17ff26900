// A dialog as plain text: each control drawn on a character grid at the
// place its dialog units give it (four units a column, eight a row),
// inside a frame for the dialog.
//
//   [ Cancel ]   push button        < OK >     the default button
//   [x] Text     check box          (o) Text   radio button
//   [Helv____]   edit field         [Arial  v] combo box
//   <==#=====>   scroll bar         >Row       the selected list row
//   ~            before a disabled control's text
//   ------ / ====  a black frame / black rectangle one row high
//
// A proportional font fits more letters in a dialog unit than the grid
// does, so a label (a static text, a button's text) that needs more cells
// than its rectangle gives takes them: it grows to the right, and the
// controls after it on its rows move right to keep clear of it, widening
// the frame when they must.  No label is ever cut.
#include <algorithm>

#include "maihq7_desktop.h"
#include "platform/winapi.h"

namespace {

struct Grid {
    int columns;
    int rows;
    std::vector<std::string> lines;

    Grid(int c, int r) : columns(c), rows(r), lines(static_cast<std::size_t>(r), std::string(static_cast<std::size_t>(c), ' ')) {}

    void put(int column, int row, const std::string &text, int width) {
        if (row < 0 || row >= rows) return;
        for (int i = 0; i < width && i < static_cast<int>(text.size()); ++i)
            if (column + i >= 0 && column + i < columns) lines[static_cast<std::size_t>(row)][static_cast<std::size_t>(column + i)] = text[static_cast<std::size_t>(i)];
    }
};

std::string shown(const std::string &text) { return PortableMnemonicText(text).shown; }

std::string fit(std::string text, int width, char pad = ' ') {
    if (width <= 0) return std::string();
    text.resize(static_cast<std::size_t>(width), pad);
    return text;
}

std::string centred(const std::string &text, int width) {
    if (static_cast<int>(text.size()) >= width) return fit(text, width);
    int left = (width - static_cast<int>(text.size())) / 2;
    return fit(std::string(static_cast<std::size_t>(left), ' ') + text, width);
}

// Tabs move to the next stop (in dialog units, four to a column); without
// stops one every 32 units, with one stop every that many.
std::string expandTabs(const std::string &text, const std::vector<int> &stops) {
    std::string out;
    std::size_t next = 0;
    for (char c : text) {
        if (c != '\t') {
            out.push_back(c);
            continue;
        }
        int column = static_cast<int>(out.size());
        int to = column + 1;
        if (stops.size() > 1) {
            while (next < stops.size() && stops[next] / 4 <= column) ++next;
            to = next < stops.size() ? stops[next] / 4 : column + 1;
        } else {
            int every = std::max(1, (stops.empty() ? 32 : stops[0]) / 4);
            to = (column / every + 1) * every;
        }
        out.resize(static_cast<std::size_t>(to), ' ');
    }
    return out;
}

std::string disabledMark(const ControlView &c) { return c.enabled ? "" : "~"; }

bool isPushButton(DWORD type) { return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON; }

// Each draw call returns the column where the control's shown text
// begins, -1 for a control without one.
int drawStatic(Grid &g, const ControlView &c, int x, int y, int w, int h) {
    DWORD type = c.style & SS_TYPEMASK;
    if (type == SS_BLACKFRAME || type == SS_BLACKRECT) {
        char fill = type == SS_BLACKFRAME ? '-' : '=';
        for (int r = 0; r < h; ++r) {
            bool edge = r == 0 || r == h - 1 || type == SS_BLACKRECT;
            g.put(x, y + r, edge ? std::string(static_cast<std::size_t>(w), fill) : "|" + std::string(static_cast<std::size_t>(std::max(0, w - 2)), ' ') + "|", w);
        }
        return -1;
    }
    std::string text = disabledMark(c) + shown(c.text);
    int blank = std::max(0, w - static_cast<int>(text.size()));
    int left = type == SS_CENTER ? blank / 2 : type == SS_RIGHT ? blank : 0;
    g.put(x + left, y, text, w - left);
    return x + left + static_cast<int>(disabledMark(c).size());
}

int drawButton(Grid &g, const ControlView &c, int x, int y, int w) {
    DWORD type = c.style & BS_TYPEMASK;
    std::string label = disabledMark(c) + shown(c.text);
    int mark = static_cast<int>(disabledMark(c).size());
    if (isPushButton(type)) {
        std::string inside = centred(label, std::max(0, w - 2));
        g.put(x, y, (c.isDefault ? "<" : "[") + inside + (c.isDefault ? ">" : "]"), w);
        return x + 1 + std::max(0, (w - 2 - static_cast<int>(label.size())) / 2) + mark;
    }
    bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    std::string box = radio ? (c.check == BST_CHECKED ? "(o) " : "( ) ") : (c.check == BST_CHECKED ? "[x] " : "[ ] ");
    g.put(x, y, box + label, w);
    return x + 4 + mark;
}

void drawList(Grid &g, const ControlView &c, int x, int y, int w, int h) {
    for (int r = 0; r < h; ++r) {
        int item = c.topIndex + r;
        std::string line = disabledMark(c);
        if (item < static_cast<int>(c.items.size())) {
            line += (item == c.selection ? ">" : " ") + expandTabs(c.items[static_cast<std::size_t>(item)], c.tabStops);
        }
        g.put(x, y + r, fit(line, w), w);
    }
}

void drawScrollBar(Grid &g, const ControlView &c, int x, int y, int w) {
    if (w < 3) return;
    std::string bar = "<" + std::string(static_cast<std::size_t>(w - 2), '=') + ">";
    int span = c.scrollMax - c.scrollMin;
    int thumb = span > 0 ? 1 + (c.scrollPos - c.scrollMin) * (w - 3) / span : 1;
    bar[static_cast<std::size_t>(std::clamp(thumb, 1, w - 2))] = '#';
    if (!c.enabled) bar[0] = '~';
    g.put(x, y, bar, w);
}

// The cells a control's text needs, its frame or marks included; 0 for a
// control whose contents fit what it is given.
int neededWidth(const ControlView &c) {
    int text = static_cast<int>((disabledMark(c) + shown(c.text)).size());
    if (c.kind == CONTROL_STATIC) {
        DWORD type = c.style & SS_TYPEMASK;
        return type == SS_BLACKFRAME || type == SS_BLACKRECT ? 0 : text;
    }
    if (c.kind != CONTROL_BUTTON) return 0;
    return isPushButton(c.style & BS_TYPEMASK) ? text + 2 : text + 4;
}

bool shareRows(const RECT &a, const RECT &b) { return a.top < b.bottom && b.top < a.bottom; }

// Where each visible control is drawn: its own cells, grown to its label,
// and moved right, a blank cell clear, of anything before it on its rows
// that now reaches further than its own cells did or whose text fills them.  Controls that start
// in one column keep starting in one column (a field under a field), so
// the moves are made again until no column moves further.
std::vector<RECT> layOut(const DialogView &view) {
    std::size_t n = view.controls.size();
    std::vector<RECT> base(n), placed(n);
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < n; ++i) {
        base[i] = placed[i] = PortableControlCells(view.controls[i]);
        if (view.controls[i].visible) order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return base[a].left < base[b].left; });
    std::vector<LONG> columnLeft(n, 0);  // the least left of each control's column
    for (bool moved = true; moved;) {
        moved = false;
        for (std::size_t k = 0; k < order.size(); ++k) {
            std::size_t i = order[k];
            LONG left = std::max(base[i].left, columnLeft[i]);
            for (std::size_t j = 0; j < k; ++j) {
                std::size_t p = order[j];
                if (base[p].left >= base[i].left || !shareRows(base[p], base[i])) continue;
                bool full = neededWidth(view.controls[p]) >= placed[p].right - placed[p].left;
                if (placed[p].right > base[p].right || full) left = std::max(left, placed[p].right + 1);
            }
            LONG width = std::max<LONG>(base[i].right - base[i].left, neededWidth(view.controls[i]));
            placed[i] = RECT{left, base[i].top, left + width, base[i].bottom};
        }
        for (std::size_t i : order)
            for (std::size_t j : order)
                if (base[j].left == base[i].left && placed[i].left > std::max(base[j].left, columnLeft[j])) {
                    columnLeft[j] = placed[i].left;
                    moved = true;
                }
    }
    return placed;
}

// Draws the control in its cells; the cell of its underlined letter, when
// it has one, goes to `mnemonics`.
void drawControl(Grid &g, const ControlView &c, const RECT &cells, std::vector<PictureCell> &mnemonics) {
    if (!c.visible) return;
    int x = cells.left, y = cells.top, w = cells.right - cells.left, h = cells.bottom - cells.top;
    int text = -1;
    switch (c.kind) {
    case CONTROL_STATIC: text = drawStatic(g, c, x, y, w, h); break;
    case CONTROL_BUTTON: text = drawButton(g, c, x, y, w); break;
    case CONTROL_EDIT: g.put(x, y, "[" + fit(disabledMark(c) + c.text, std::max(0, w - 2), '_') + "]", w); break;
    case CONTROL_LISTBOX: drawList(g, c, x, y, w, h); break;
    case CONTROL_COMBOBOX: g.put(x, y, "[" + fit(disabledMark(c) + c.text, std::max(0, w - 3)) + "v]", w); break;
    case CONTROL_SCROLLBAR: drawScrollBar(g, c, x, y, w); break;
    case CONTROL_DIALOG: break;  // a dialog is never one of its own controls
    }
    int letter = text < 0 || (c.kind == CONTROL_STATIC && (c.style & SS_NOPREFIX)) ? -1 : PortableMnemonicText(c.text).letter;
    if (letter >= 0 && text + letter < x + w && y < g.rows) mnemonics.push_back(PictureCell{y, text + letter});
}

}  // namespace

// Columns round to the nearest; a list box's rows too, while a one-line
// control takes the row of its text's middle, so that a label and the
// field beside it share a row.  The frame takes the first row and column.
RECT PortableControlCells(const ControlView &c) {
    int x = (c.units.left + 1) / 4;
    int height = static_cast<int>(c.units.bottom - c.units.top);
    int y = c.kind == CONTROL_LISTBOX ? (c.units.top + 3) / 8 : (c.units.top + std::min(height, 12) / 2) / 8;
    int w = std::max(1, static_cast<int>((c.units.right + 1) / 4) - x);
    int h = std::max(1, static_cast<int>((c.units.bottom + 3) / 8) - y);
    return RECT{x + 1, y + 1, x + 1 + w, y + 1 + h};
}

DialogCells PortableDialogCellsOf(const DialogView &view) {
    std::vector<RECT> cells = layOut(view);
    int columns = static_cast<int>((view.units.right - view.units.left + 3) / 4);
    // The frame widens for a control that moved or grew past it, but no
    // more: a terminal of 80 columns shows the widest dialog.
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (view.controls[i].visible) columns = std::max(columns, static_cast<int>(cells[i].right) - 1);
    int rows = static_cast<int>((view.units.bottom - view.units.top + 7) / 8);
    Grid g(columns + 2, rows + 2);
    std::string edge = "+" + std::string(static_cast<std::size_t>(columns), '-') + "+";
    g.put(0, 0, view.title.empty() ? edge : fit("+- " + view.title + " ", columns + 1, '-') + "+", columns + 2);
    for (int r = 1; r <= rows; ++r) g.put(0, r, "|" + std::string(static_cast<std::size_t>(columns), ' ') + "|", columns + 2);
    g.put(0, rows + 1, edge, columns + 2);
    DialogCells out;
    for (std::size_t i = 0; i < cells.size(); ++i) drawControl(g, view.controls[i], cells[i], out.mnemonics);
    for (std::string &line : g.lines) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out.lines.push_back(line);
    }
    out.controls = cells;
    return out;
}

std::string PortableDialogPictureOf(const DialogView &view) {
    std::string out;
    for (const std::string &line : PortableDialogCellsOf(view).lines) out += line + "\n";
    for (const ControlView &c : view.controls)
        if (c.focused) out += "focus: " + std::to_string(c.id) + " (" + c.className + ")\n";
    return out;
}

std::string PortableDialogPicture(HWND dialog) {
    DialogView view;
    return PortableInspectDialog(dialog, &view) ? PortableDialogPictureOf(view) : std::string();
}
