/*
 * The portable window system inside: the window record, the table of
 * checked handles, message dispatch and what the control kinds share.
 *
 * Every window is a plain record in one table keyed by an opaque handle
 * value that is issued once and never reused; a handle that is not in the
 * table (null, destroyed, never issued) makes every call fail.  Records are
 * held by pointer, so the address of a record stays valid while other
 * windows come and go; a record is freed only when its dialog has left its
 * modal loop, never while one of its messages is being handled.
 */
#ifndef MAIHQ7_PORTABLE_WINDOW_SYSTEM_H
#define MAIHQ7_PORTABLE_WINDOW_SYSTEM_H

#include <string>
#include <vector>

#include "maihq7_desktop.h"
#include "platform/winapi.h"

using WindowProc = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct ListItem {
    std::string text;
    LONG_PTR data;
};

struct Window {
    HWND handle;
    ControlKind kind;
    WindowProc proc;
    HWND parent;  // a control's dialog; null for a dialog
    HWND owner;   // a dialog's owner window
    DWORD threadId;
    int id;
    DWORD style;
    RECT units;   // dialog units: a dialog's template rectangle, a control's place in its dialog
    RECT rect;    // pixels: a dialog on the screen, a control in its dialog's client area
    std::string text;
    bool enabled;
    bool visible;

    // Dialogs
    DLGPROC dialogProc;
    LONG_PTR userData;
    LONG_PTR messageResult;
    std::vector<HWND> children;  // template order
    HWND focus;                  // the focused control, the dialog itself, or null
    int defaultId;
    bool running;
    bool ended;
    INT_PTR result;

    // Buttons
    int check;
    bool pushed;

    // Edit fields and a combo box's edit field
    int selStart;
    int selEnd;
    int limit;

    // List boxes and combo boxes
    std::vector<ListItem> items;
    int selection;
    int topIndex;
    std::vector<int> tabStops;
    bool dropped;

    // Scroll bars
    int scrollMin;
    int scrollMax;
    int scrollPos;
};

constexpr int LIST_ITEM_HEIGHT = SYSTEM_CHAR_HEIGHT;
constexpr int DEFAULT_EDIT_LIMIT = 32767;

/* ---- Windows (window_system.cpp) ---- */

Window *pFindWindow(HWND window);
/* The dialog itself, or the dialog of a control; null when neither. */
Window *pDialogOf(HWND window);
HWND hAddWindow(const Window &record);
/* Removes a dialog and its controls from the table. */
void vRemoveDialog(HWND dialog);
/* A record with every field at its empty value. */
Window EmptyWindow(ControlKind kind);

/* The oldest posted message, taken off the queue; false when none. */
struct PostedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
bool bTakePosted(PostedMessage &posted);
/* Drops posted messages whose window is gone. */
void vDropStalePosted(void);

/* Sends WM_COMMAND (id, code) from a control to its dialog. */
void vNotifyParent(HWND control, WORD code);
/* The dialog's focus moves to the window (a control of it, or itself),
 * with WM_KILLFOCUS and WM_SETFOCUS; null takes the focus away. */
HWND hMoveFocus(Window &dialog, HWND to);

/* ---- The desktop (desktop.cpp, desktop_actions.cpp) ---- */

/* Whether the menu key (Alt) and Shift are held. */
void vSetKeysHeld(bool menu, bool shift);
/* Carries out a user action as the messages Windows sends for it. */
void vPerformAction(const DesktopAction &action);

/* Copies text into a caller's buffer of size bytes as WM_GETTEXT does: at
 * most size - 1 characters and a terminator; the count copied. */
int iCopyText(const std::string &text, char *buffer, WPARAM size);

/* ---- The dialog manager (dialog_manager.cpp) ---- */

LRESULT DialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
/* The dialogs in their modal loops, the first one opened first. */
const std::vector<HWND> &OpenDialogs(void);
/* Moves the focus as the dialog manager does: an edit field gets all its
 * text selected. */
void vDialogSetFocus(HWND dialog, HWND control);

/* ---- The keyboard interface of dialogs (dialog_keyboard.cpp) ---- */

/* A key pressed and released on the dialog's focused control. */
void vPressKey(HWND dialog, UINT key, bool shift);
/* A character typed on the dialog's focused control, or its mnemonic;
 * `menu` when Alt is held. */
void vPressCharacter(HWND dialog, char c, bool menu);

/* ---- Controls (control_*.cpp) ---- */

LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ScrollBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/* The editing shared by edit fields and combo box edit fields, on the
 * record's text, selection and limit; editStyle holds the ES_READONLY,
 * ES_UPPERCASE and ES_LOWERCASE that apply.  A typed character is refused
 * (EDIT_FULL) past the limit or, when fitWidth is not negative, when the text
 * would be wider than fitWidth pixels. */
enum EditTyped { EDIT_UNCHANGED, EDIT_CHANGED, EDIT_FULL };
void vEditSetSelection(Window &w, int start, int end);
EditTyped eEditTypeChar(Window &w, char c, DWORD editStyle, int fitWidth);
/* The pixels a text may take in a field fieldWidth wide, the record's
 * border and margins left out. */
int iEditFitWidth(const Window &w, int fieldWidth);
/* Caret keys and Delete; true when the text changed. */
bool bEditKey(Window &w, UINT key, DWORD editStyle);

/* A user's click on a list box row: selects it, notifies. */
void vListBoxClickRow(HWND list, int row, bool doubleClick);
/* A user's choice of an item in a combo box's drop-down list. */
void vComboBoxChoose(HWND combo, int index);
/* A user's click on a drop-down list's field: a closed list drops down
 * and stays down; a dropped one closes, keeping what is selected. */
void vComboBoxClick(HWND combo);
/* A user's click on a part of a scroll bar, or a drag of its thumb. */
void vScrollBarClick(HWND bar, DesktopScrollPart part, int thumbPosition);

/* Rows a list box shows at once. */
int iVisibleRows(const Window &list);

/* ---- Item lists shared by list boxes and combo boxes (list_items.cpp) ---- */

/* Comparison of item texts ignoring the case of ASCII letters. */
int iCompareItemText(const std::string &a, const char *b);
/* Where a sorted list takes a new item: after the items that sort equal. */
int iSortedPosition(const std::vector<ListItem> &items, const char *text);
/* The first item after start (wrapping; start -1 or out of range: from the
 * first) whose text begins with text (exact: equals it), ignoring case;
 * -1 when none. */
int iFindItem(const std::vector<ListItem> &items, int start, const char *text, bool exact);
/* Edits of an item list with a selection and a top row; LB_ERR-style
 * results. */
LRESULT lInsertItem(Window &w, int index, const char *text);
LRESULT lDeleteItem(Window &w, int index);
void vResetItems(Window &w);
/* The item a key moves the selection to from `at` (-1: none), a page
 * being `page` items; -1 for a key that does not move it or no items. */
int iItemAfterKey(UINT key, int at, int count, int page);
/* The item messages list boxes and combo boxes share, by what they ask;
 * -1 (LB_ERR, CB_ERR) for an item that is not there.  With `sorted` an
 * added item takes its place in the order. */
enum ItemRequest { ITEMS_ADD, ITEMS_INSERT, ITEMS_DELETE, ITEMS_COUNT, ITEMS_GETTEXT, ITEMS_GETTEXTLEN,
                   ITEMS_GETDATA, ITEMS_SETDATA, ITEMS_FIND, ITEMS_FINDEXACT };
LRESULT lItemRequest(Window &w, ItemRequest request, bool sorted, WPARAM wParam, LPARAM lParam);
/* The item a typed character moves the selection to from `at`: the next
 * one, round to the start, that begins with it ignoring case; -1 for none
 * or a control character. */
int iItemAfterLetter(const std::vector<ListItem> &items, int at, char c);

#endif
