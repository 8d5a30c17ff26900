// List boxes with one selection: items with values, sorted on insertion
// with LBS_SORT, tab stops, the row shown at the top.
//
// With LBS_NOTIFY a click on a row sends LBN_SELCHANGE, and so does a key
// that moves the selection, both also when the selection stays where it
// was (under Wine End on the last row and Up on the first one notify too:
// the scenario ui_list_box); a double click sends LBN_DBLCLK.  Selections made
// by the program notify nobody.  The focus notifications come always.  A
// typed character selects the next row that begins with it, as a key that
// moves the selection does.
#include "platform/portable/window_system.h"

#include <algorithm>

namespace {

int count(const Window &w) { return static_cast<int>(w.items.size()); }

bool validIndex(const Window &w, WPARAM index) { return static_cast<int>(index) >= 0 && static_cast<int>(index) < count(w); }

int maxTop(const Window &w) { return std::max(0, count(w) - iVisibleRows(w)); }

void makeVisible(Window &w, int row) {
    if (row < 0) return;
    int rows = iVisibleRows(w);
    if (row < w.topIndex) w.topIndex = row;
    else if (row >= w.topIndex + rows) w.topIndex = row - rows + 1;
    w.topIndex = std::clamp(w.topIndex, 0, maxTop(w));
}

void notify(HWND list, WORD code) {
    Window *w = pFindWindow(list);
    if (w->style & LBS_NOTIFY) vNotifyParent(list, code);
}

// Tab stops come in dialog units; none means one every 32 units, a single
// one means one every that many.
void setTabStops(Window &w, WPARAM n, LPARAM stops) {
    w.tabStops.clear();
    const int *given = reinterpret_cast<const int *>(stops);
    for (WPARAM i = 0; given && i < n && i < 256; ++i) w.tabStops.push_back(given[i]);
}

void moveSelection(HWND list, int to) {
    Window *w = pFindWindow(list);
    if (to < 0) return;
    makeVisible(*w, to);
    w->selection = to;
    notify(list, LBN_SELCHANGE);
}

bool itemRequestOf(UINT message, ItemRequest &request) {
    static constexpr struct {
        UINT message;
        ItemRequest request;
    } requests[] = {{LB_ADDSTRING, ITEMS_ADD},         {LB_INSERTSTRING, ITEMS_INSERT},  {LB_DELETESTRING, ITEMS_DELETE},
                    {LB_GETCOUNT, ITEMS_COUNT},        {LB_GETTEXT, ITEMS_GETTEXT},      {LB_GETTEXTLEN, ITEMS_GETTEXTLEN},
                    {LB_GETITEMDATA, ITEMS_GETDATA},   {LB_SETITEMDATA, ITEMS_SETDATA},  {LB_FINDSTRING, ITEMS_FIND},
                    {LB_FINDSTRINGEXACT, ITEMS_FINDEXACT}};
    for (const auto &r : requests)
        if (r.message == message) {
            request = r.request;
            return true;
        }
    return false;
}

}  // namespace

// The rows that fit inside the border: a 40-unit list box with a border
// shows 4 rows of the dialog font, not 5 (as under Wine, the scenario
// ui_list_box).
int iVisibleRows(const Window &list) {
    int border = (list.style & WS_BORDER) ? 2 : 0;
    return std::max(1, static_cast<int>((list.rect.bottom - list.rect.top - border) / LIST_ITEM_HEIGHT));
}

void vListBoxClickRow(HWND list, int row, bool doubleClick) {
    Window *w = pFindWindow(list);
    if (w == nullptr || row < 0 || row >= count(*w)) return;
    if (Window *d = pDialogOf(list)) hMoveFocus(*d, list);
    w = pFindWindow(list);
    makeVisible(*w, row);
    w->selection = row;
    notify(list, LBN_SELCHANGE);
    if (doubleClick) notify(list, LBN_DBLCLK);
}

LRESULT ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window *w = pFindWindow(window);
    const char *text = reinterpret_cast<const char *>(lParam);
    ItemRequest request;
    if (itemRequestOf(message, request)) return lItemRequest(*w, request, (w->style & LBS_SORT) != 0, wParam, lParam);
    switch (message) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_GETTEXT: return iCopyText(w->text, reinterpret_cast<char *>(lParam), wParam);  // its title, not an item
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case LB_RESETCONTENT: vResetItems(*w); return 0;
    case LB_SETCURSEL:
        if (!validIndex(*w, wParam)) {
            if (static_cast<int>(wParam) == -1) w->selection = -1;
            return LB_ERR;
        }
        w->selection = static_cast<int>(wParam);
        makeVisible(*w, w->selection);
        return w->selection;
    case LB_GETCURSEL: return w->selection < 0 ? LB_ERR : w->selection;
    case LB_GETTOPINDEX: return w->topIndex;
    case LB_SETTOPINDEX:
        if (count(*w) == 0 ? wParam != 0 : !validIndex(*w, wParam)) return LB_ERR;
        w->topIndex = std::min(static_cast<int>(wParam), maxTop(*w));
        return LB_OKAY;
    case LB_SETTABSTOPS:
        if (!(w->style & LBS_USETABSTOPS)) return FALSE;
        setTabStops(*w, wParam, lParam);
        return TRUE;
    case LB_SELECTSTRING: {
        int found = iFindItem(w->items, static_cast<int>(wParam), text, false);
        if (found < 0) return LB_ERR;
        w->selection = found;
        makeVisible(*w, found);
        return found;
    }
    case WM_KEYDOWN:
        moveSelection(window, iItemAfterKey(static_cast<UINT>(wParam), w->selection, count(*w), iVisibleRows(*w) - 1));
        return 0;
    case WM_CHAR:
        moveSelection(window, iItemAfterLetter(w->items, w->selection, static_cast<char>(wParam)));
        return 0;
    case WM_SETFOCUS:
        vNotifyParent(window, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        vNotifyParent(window, LBN_KILLFOCUS);
        return 0;
    }
    return 0;
}
