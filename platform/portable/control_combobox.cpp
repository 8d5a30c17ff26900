// Combo boxes: a drop-down list (CBS_DROPDOWNLIST, the field shows the
// selected item) or a drop-down list with an edit field (CBS_DROPDOWN, the
// field holds its own text, which choosing an item replaces).
//
// A user's choice in the dropped list sends CBN_DROPDOWN, CBN_SELENDOK,
// CBN_CLOSEUP and CBN_SELCHANGE (whether the change comes before or after
// the close-up is not documented; this is the order Wine's combo box keeps
// for a click in its list).  A click on a drop-down list's field drops the
// list (CBN_DROPDOWN) and leaves it down: the arrow keys then move its
// selection with CBN_SELCHANGE alone; Enter, or another click on the field,
// closes it with CBN_SELENDOK and CBN_CLOSEUP, Escape or the focus leaving
// with CBN_SELENDCANCEL and CBN_CLOSEUP, the selection staying as it is
// either way; Enter and Escape are the list's then, not the dialog's.  The
// arrow keys on a closed combo box move the selection and send CBN_SELENDOK
// and CBN_SELCHANGE, also when the selection stays (Home on the first
// item): what the box shows is what was chosen; so does a character typed
// on a drop-down list, which selects the next item that begins with it.
// Each character typed into the edit field clears the list's selection
// and sends CBN_EDITUPDATE, then CBN_EDITCHANGE.  Selections made by the
// program notify nobody.  (Evidence for the orders and the dropped list:
// Wine's combo boxes, in the scenarios ui_combo_boxes and
// ui_combo_box_click that both players play.)
//
// The edit field is part of the combo box's own record, not a window of
// its own: the focus is on the combo box itself.
#include "platform/portable/window_system.h"

#include <algorithm>

namespace {

int count(const Window &w) { return static_cast<int>(w.items.size()); }

bool validIndex(const Window &w, WPARAM index) { return static_cast<int>(index) >= 0 && static_cast<int>(index) < count(w); }

bool hasEdit(const Window &w) { return bComboHasEdit(w.style); }

// The field shows the selected item; an edit field takes a copy of it.
void select(Window &w, int index) {
    w.selection = index;
    w.text = index >= 0 ? w.items[static_cast<std::size_t>(index)].text : std::string();
    w.selStart = 0;
    w.selEnd = static_cast<int>(w.text.size());
}

// Without CBS_AUTOHSCROLL the user types no more than fits the edit field,
// the combo box less its drop button (as wide as two characters).
int editFitWidth(const Window &w) {
    if (w.style & CBS_AUTOHSCROLL) return -1;
    return iEditFitWidth(w, w.rect.right - w.rect.left - 2 * SYSTEM_CHAR_WIDTH);
}

void editChanged(HWND combo) {
    Window *w = pFindWindow(combo);
    w->selection = -1;
    vNotifyParent(combo, CBN_EDITUPDATE);
    vNotifyParent(combo, CBN_EDITCHANGE);
}

void setDropped(HWND combo, bool dropped) {
    Window *w = pFindWindow(combo);
    if (w->dropped == dropped) return;
    w->dropped = dropped;
    vNotifyParent(combo, dropped ? CBN_DROPDOWN : CBN_CLOSEUP);
}

// The dropped list closes: the selection stays, whether kept (CBN_SELENDOK)
// or not (CBN_SELENDCANCEL).
void closeDropped(HWND combo, WORD ending) {
    vNotifyParent(combo, ending);
    if (pFindWindow(combo)) setDropped(combo, false);
}

// A page of the dropped list: as many items as it shows.
constexpr int LIST_PAGE = 8;

void moveSelection(HWND combo, int to) {
    Window *w = pFindWindow(combo);
    if (to < 0) return;
    select(*w, to);
    if (!w->dropped) vNotifyParent(combo, CBN_SELENDOK);
    if (pFindWindow(combo)) vNotifyParent(combo, CBN_SELCHANGE);
}

void keyDown(HWND combo, UINT key) {
    Window *w = pFindWindow(combo);
    if (w->dropped && (key == VK_ESCAPE || key == VK_RETURN))
        return closeDropped(combo, key == VK_RETURN ? CBN_SELENDOK : CBN_SELENDCANCEL);
    bool caretKey = key == VK_HOME || key == VK_END || key == VK_LEFT || key == VK_RIGHT || key == VK_DELETE;
    if (hasEdit(*w) && caretKey) {
        if (bEditKey(*w, key, 0)) editChanged(combo);
        return;
    }
    moveSelection(combo, iItemAfterKey(key, w->selection, count(*w), LIST_PAGE));
}

bool itemRequestOf(UINT message, ItemRequest &request) {
    static constexpr struct {
        UINT message;
        ItemRequest request;
    } requests[] = {{CB_ADDSTRING, ITEMS_ADD},         {CB_INSERTSTRING, ITEMS_INSERT},  {CB_DELETESTRING, ITEMS_DELETE},
                    {CB_GETCOUNT, ITEMS_COUNT},        {CB_GETLBTEXT, ITEMS_GETTEXT},    {CB_GETLBTEXTLEN, ITEMS_GETTEXTLEN},
                    {CB_GETITEMDATA, ITEMS_GETDATA},   {CB_SETITEMDATA, ITEMS_SETDATA},  {CB_FINDSTRING, ITEMS_FIND},
                    {CB_FINDSTRINGEXACT, ITEMS_FINDEXACT}};
    for (const auto &r : requests)
        if (r.message == message) {
            request = r.request;
            return true;
        }
    return false;
}

}  // namespace

void vComboBoxChoose(HWND combo, int index) {
    Window *w = pFindWindow(combo);
    if (w == nullptr || index < 0 || index >= count(*w)) return;
    if (Window *d = pDialogOf(combo)) hMoveFocus(*d, combo);
    setDropped(combo, true);
    w = pFindWindow(combo);
    select(*w, index);
    vNotifyParent(combo, CBN_SELENDOK);
    if (pFindWindow(combo)) setDropped(combo, false);
    if (pFindWindow(combo)) vNotifyParent(combo, CBN_SELCHANGE);
}

void vComboBoxClick(HWND combo) {
    if (Window *d = pDialogOf(combo)) hMoveFocus(*d, combo);
    Window *w = pFindWindow(combo);
    if (w == nullptr) return;
    if (!w->dropped) return setDropped(combo, true);
    closeDropped(combo, CBN_SELENDOK);
}

LRESULT ComboBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window *w = pFindWindow(window);
    const char *text = reinterpret_cast<const char *>(lParam);
    ItemRequest request;
    if (itemRequestOf(message, request)) return lItemRequest(*w, request, (w->style & CBS_SORT) != 0, wParam, lParam);
    switch (message) {
    // Not DLGC_HASSETSEL: moving the focus into the box with Tab leaves its
    // edit field's selection as it was (under Wine: the scenario
    // ui_combo_boxes), where a plain edit field is selected whole.
    // A dropped list takes Enter and Escape itself, to close it.
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS |
               (w->dropped && (wParam == VK_RETURN || wParam == VK_ESCAPE) ? DLGC_WANTALLKEYS : 0);
    case WM_GETTEXT: return iCopyText(w->text, reinterpret_cast<char *>(lParam), wParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_SETTEXT: {
        if (hasEdit(*w)) {
            w->text = text ? text : "";
            w->selStart = w->selEnd = 0;
            return TRUE;
        }
        int found = text ? iFindItem(w->items, -1, text, true) : -1;
        if (found < 0) return CB_ERR;
        select(*w, found);
        return TRUE;
    }
    case CB_RESETCONTENT:
        vResetItems(*w);
        w->text.clear();
        w->selStart = w->selEnd = 0;
        return CB_OKAY;
    case CB_SETCURSEL:
        if (!validIndex(*w, wParam)) {
            if (static_cast<int>(wParam) == -1) select(*w, -1);
            return CB_ERR;
        }
        select(*w, static_cast<int>(wParam));
        return w->selection;
    case CB_GETCURSEL: return w->selection < 0 ? CB_ERR : w->selection;
    case CB_SELECTSTRING: {
        int found = iFindItem(w->items, static_cast<int>(wParam), text, false);
        if (found < 0) return CB_ERR;
        select(*w, found);
        return found;
    }
    case CB_SETEDITSEL:
    case EM_SETSEL:
        if (!hasEdit(*w)) return CB_ERR;
        if (message == CB_SETEDITSEL)
            vEditSetSelection(*w, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        else
            vEditSetSelection(*w, static_cast<int>(static_cast<LONG_PTR>(wParam)), static_cast<int>(lParam));
        return TRUE;
    case CB_GETEDITSEL:
        if (wParam) *reinterpret_cast<DWORD *>(wParam) = static_cast<DWORD>(w->selStart);
        if (lParam) *reinterpret_cast<DWORD *>(lParam) = static_cast<DWORD>(w->selEnd);
        return MAKELONG(w->selStart, w->selEnd);
    case CB_LIMITTEXT:
        if (!hasEdit(*w)) return CB_ERR;
        w->limit = wParam == 0 ? 0x7FFFFFFE : static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFE));
        return TRUE;
    case CB_SHOWDROPDOWN:
        setDropped(window, wParam != 0);
        return TRUE;
    case CB_GETDROPPEDSTATE: return w->dropped;
    case WM_CHAR:
        if (!hasEdit(*w)) {
            moveSelection(window, iItemAfterLetter(w->items, w->selection, static_cast<char>(wParam)));
            return 0;
        }
        switch (eEditTypeChar(*w, static_cast<char>(wParam), 0, editFitWidth(*w))) {
        case EDIT_CHANGED: editChanged(window); break;
        case EDIT_FULL: MessageBeep(0); break;
        case EDIT_UNCHANGED: break;
        }
        return 0;
    case WM_KEYDOWN:
        keyDown(window, static_cast<UINT>(wParam));
        return 0;
    case WM_SETFOCUS:
        vNotifyParent(window, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        if (w->dropped) closeDropped(window, CBN_SELENDCANCEL);
        if (pFindWindow(window)) vNotifyParent(window, CBN_KILLFOCUS);
        return 0;
    }
    return 0;
}
