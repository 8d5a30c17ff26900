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
#include <algorithm>

#include "maihq7_desktop.h"
#include "platform/winapi.h"

namespace {

struct Grid {
    int columns;
    int rows;
    std::vector<std::string> lines;

    Grid(int c, int r) : columns(c), rows(r), lines(static_cast<std::size_t>(r), std::string(static_cast<std::size_t>(c), ' ')) {}

    // The rest of a label that did not fit its control, into the blank
    // cells after it, stopping a cell short of anything drawn there.
    void overflow(int column, int row, const std::string &text, int width) {
        if (row < 0 || row >= rows) return;
        std::string &line = lines[static_cast<std::size_t>(row)];
        for (int i = width; i < static_cast<int>(text.size()); ++i) {
            int at = column + i;
            if (at + 1 >= columns - 1 || line[static_cast<std::size_t>(at)] != ' ' || line[static_cast<std::size_t>(at + 1)] != ' ') return;
            line[static_cast<std::size_t>(at)] = text[static_cast<std::size_t>(i)];
        }
    }

    void put(int column, int row, const std::string &text, int width) {
        if (row < 0 || row >= rows) return;
        for (int i = 0; i < width && i < static_cast<int>(text.size()); ++i)
            if (column + i >= 0 && column + i < columns) lines[static_cast<std::size_t>(row)][static_cast<std::size_t>(column + i)] = text[static_cast<std::size_t>(i)];
    }
};

// The text as shown: '&' marks the next letter as the mnemonic, "&&" is
// an ampersand.
std::string shown(const std::string &text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out.push_back(text[i]);
    }
    return out;
}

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

void drawStatic(Grid &g, const ControlView &c, int x, int y, int w, int h) {
    DWORD type = c.style & SS_TYPEMASK;
    if (type == SS_BLACKFRAME || type == SS_BLACKRECT) {
        char fill = type == SS_BLACKFRAME ? '-' : '=';
        for (int r = 0; r < h; ++r) {
            bool edge = r == 0 || r == h - 1 || type == SS_BLACKRECT;
            g.put(x, y + r, edge ? std::string(static_cast<std::size_t>(w), fill) : "|" + std::string(static_cast<std::size_t>(std::max(0, w - 2)), ' ') + "|", w);
        }
        return;
    }
    std::string text = disabledMark(c) + shown(c.text);
    if (type == SS_CENTER) text = centred(text, w);
    else if (type == SS_RIGHT) text = std::string(static_cast<std::size_t>(std::max(0, w - static_cast<int>(text.size()))), ' ') + text;
    g.put(x, y, text, w);
}

void drawButton(Grid &g, const ControlView &c, int x, int y, int w) {
    DWORD type = c.style & BS_TYPEMASK;
    std::string label = disabledMark(c) + shown(c.text);
    if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
        std::string inside = centred(label, std::max(0, w - 2));
        g.put(x, y, (c.isDefault ? "<" : "[") + inside + (c.isDefault ? ">" : "]"), w);
        return;
    }
    bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    std::string mark = radio ? (c.check == BST_CHECKED ? "(o) " : "( ) ") : (c.check == BST_CHECKED ? "[x] " : "[ ] ");
    g.put(x, y, mark + label, w);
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

// The label of a static text, check box or radio button as drawn; empty
// for other controls.
std::string labelOf(const ControlView &c) {
    DWORD type = c.style & (c.kind == CONTROL_STATIC ? SS_TYPEMASK : BS_TYPEMASK);
    if (c.kind == CONTROL_STATIC && type != SS_BLACKFRAME && type != SS_BLACKRECT && type != SS_CENTER && type != SS_RIGHT)
        return disabledMark(c) + shown(c.text);
    if (c.kind == CONTROL_BUTTON && type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON) {
        bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
        return std::string(radio ? "( ) " : "[ ] ") + disabledMark(c) + shown(c.text);
    }
    return std::string();
}

void drawControl(Grid &g, const ControlView &c) {
    if (!c.visible) return;
    RECT cells = PortableControlCells(c);
    int x = cells.left, y = cells.top, w = cells.right - cells.left, h = cells.bottom - cells.top;
    switch (c.kind) {
    case CONTROL_STATIC: drawStatic(g, c, x, y, w, h); break;
    case CONTROL_BUTTON: drawButton(g, c, x, y, w); break;
    case CONTROL_EDIT: g.put(x, y, "[" + fit(disabledMark(c) + c.text, std::max(0, w - 2), '_') + "]", w); break;
    case CONTROL_LISTBOX: drawList(g, c, x, y, w, h); break;
    case CONTROL_COMBOBOX: g.put(x, y, "[" + fit(disabledMark(c) + c.text, std::max(0, w - 3)) + "v]", w); break;
    case CONTROL_SCROLLBAR: drawScrollBar(g, c, x, y, w); break;
    }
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

std::string PortableDialogPictureOf(const DialogView &view) {
    int columns = static_cast<int>((view.units.right - view.units.left + 3) / 4);
    int rows = static_cast<int>((view.units.bottom - view.units.top + 7) / 8);
    Grid g(columns + 2, rows + 2);
    std::string edge = "+" + std::string(static_cast<std::size_t>(columns), '-') + "+";
    g.put(0, 0, view.title.empty() ? edge : fit("+- " + view.title + " ", columns + 1, '-') + "+", columns + 2);
    for (int r = 1; r <= rows; ++r) g.put(0, r, "|" + std::string(static_cast<std::size_t>(columns), ' ') + "|", columns + 2);
    g.put(0, rows + 1, edge, columns + 2);
    for (const ControlView &c : view.controls) drawControl(g, c);
    for (const ControlView &c : view.controls) {
        std::string label = labelOf(c);
        RECT at = PortableControlCells(c);
        int width = at.right - at.left;
        if (c.visible && static_cast<int>(label.size()) > width) g.overflow(at.left, at.top, label, width);
    }
    std::string out;
    for (std::string &line : g.lines) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    }
    for (const ControlView &c : view.controls)
        if (c.focused) out += "focus: " + std::to_string(c.id) + " (" + c.className + ")\n";
    return out;
}

std::string PortableDialogPicture(HWND dialog) {
    DialogView view;
    return PortableInspectDialog(dialog, &view) ? PortableDialogPictureOf(view) : std::string();
}
