// The item list that list boxes and combo boxes share: texts with a value
// each, kept in order (or sorted, ignoring case), a selection and the row
// shown at the top.  Searches ignore the case of ASCII letters.
#include "platform/portable/window_system.h"

#include <algorithm>
#include <cstring>

namespace {

int lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

bool matches(const std::string &item, const char *text, bool exact) {
    std::size_t n = 0;
    for (; text[n] != '\0'; ++n)
        if (n >= item.size() || lower(static_cast<unsigned char>(item[n])) != lower(static_cast<unsigned char>(text[n])))
            return false;
    return !exact || n == item.size();
}

}  // namespace

int iCompareItemText(const std::string &a, const char *b) {
    for (std::size_t i = 0;; ++i) {
        int ca = i < a.size() ? lower(static_cast<unsigned char>(a[i])) : 0;
        int cb = lower(static_cast<unsigned char>(b[i]));
        if (ca != cb || cb == 0) return ca - cb;
    }
}

// A binary search that stops at the first item it meets that compares
// equal, and inserts there, before it.  So a text equal to items already
// listed (ignoring case) goes before the one the halving meets, not after
// them all.  Evidence: under Wine, a sorted combo box given "ARIAL" and
// then "Arial" lists "Arial" first (the scenario results_letter_case,
// played by both players); the order of equal items is not documented.
int iSortedPosition(const std::vector<ListItem> &items, const char *text) {
    std::size_t low = 0, high = items.size();
    while (low < high) {
        std::size_t middle = low + (high - low) / 2;
        int order = iCompareItemText(items[middle].text, text);
        if (order == 0) return static_cast<int>(middle);
        if (order > 0) high = middle;
        else low = middle + 1;
    }
    return static_cast<int>(low);
}

int iFindItem(const std::vector<ListItem> &items, int start, const char *text, bool exact) {
    int n = static_cast<int>(items.size());
    if (text == nullptr || n == 0) return -1;
    if (start < 0 || start >= n) start = -1;
    for (int step = 1; step <= n; ++step) {
        int i = (start + step) % n;
        if (matches(items[static_cast<std::size_t>(i)].text, text, exact)) return i;
    }
    return -1;
}

LRESULT lInsertItem(Window &w, int index, const char *text) {
    if (text == nullptr) return LB_ERR;
    int n = static_cast<int>(w.items.size());
    if (index < 0) index = n;
    if (index > n) return LB_ERR;
    w.items.insert(w.items.begin() + index, ListItem{text, 0});
    if (w.selection >= index) ++w.selection;
    return index;
}

LRESULT lDeleteItem(Window &w, int index) {
    int n = static_cast<int>(w.items.size());
    if (index < 0 || index >= n) return LB_ERR;
    w.items.erase(w.items.begin() + index);
    if (w.selection == index) w.selection = -1;
    else if (w.selection > index) --w.selection;
    if (w.topIndex > 0 && w.topIndex >= n - 1) --w.topIndex;
    return n - 1;
}

LRESULT lItemRequest(Window &w, ItemRequest request, bool sorted, WPARAM wParam, LPARAM lParam) {
    const char *text = reinterpret_cast<const char *>(lParam);
    int n = static_cast<int>(w.items.size());
    int index = static_cast<int>(wParam);
    bool valid = index >= 0 && index < n;
    switch (request) {
    case ITEMS_ADD:
        if (text == nullptr) return LB_ERR;
        return lInsertItem(w, sorted ? iSortedPosition(w.items, text) : -1, text);
    case ITEMS_INSERT: return lInsertItem(w, index, text);
    case ITEMS_DELETE: return lDeleteItem(w, index);
    case ITEMS_COUNT: return n;
    case ITEMS_GETTEXT:  // the caller's buffer holds the whole text, as the message requires
        if (!valid) return LB_ERR;
        if (lParam) std::memcpy(reinterpret_cast<char *>(lParam), w.items[wParam].text.c_str(), w.items[wParam].text.size() + 1);
        return static_cast<LRESULT>(w.items[wParam].text.size());
    case ITEMS_GETTEXTLEN: return valid ? static_cast<LRESULT>(w.items[wParam].text.size()) : LB_ERR;
    case ITEMS_GETDATA: return valid ? w.items[wParam].data : LB_ERR;
    case ITEMS_SETDATA:
        if (!valid) return LB_ERR;
        w.items[wParam].data = lParam;
        return TRUE;
    case ITEMS_FIND:
    case ITEMS_FINDEXACT: return iFindItem(w.items, index, text, request == ITEMS_FINDEXACT);
    }
    return LB_ERR;
}

int iItemAfterKey(UINT key, int at, int count, int page) {
    if (count == 0) return -1;
    int to;
    switch (key) {
    case VK_UP: case VK_LEFT: to = at < 0 ? 0 : at - 1; break;
    case VK_DOWN: case VK_RIGHT: to = at < 0 ? 0 : at + 1; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = count - 1; break;
    case VK_PRIOR: to = at < 0 ? 0 : at - page; break;
    case VK_NEXT: to = at < 0 ? 0 : at + page; break;
    default: return -1;
    }
    return std::clamp(to, 0, count - 1);
}

int iItemAfterLetter(const std::vector<ListItem> &items, int at, char c) {
    if (static_cast<unsigned char>(c) < 0x20) return -1;
    const char prefix[2] = {c, '\0'};
    return iFindItem(items, at, prefix, false);
}

void vResetItems(Window &w) {
    w.items.clear();
    w.selection = -1;
    w.topIndex = 0;
}
