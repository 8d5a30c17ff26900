/*
 * The desktop: whoever sits at the screen of the portable window system.
 *
 * With none installed (the default) no dialog can be created and no message
 * box shown, as on a machine without a display.  An installed desktop is a
 * record of callbacks and a context pointer: the modal loop asks it for the
 * next user action each time nothing is queued, message boxes ask it for the
 * button chosen, and WinHelpA hands it the help request.  The same window
 * system serves the scripted desktop of the tests and the terminal desktop
 * of maimap; both look at the dialogs through the inspection calls below.
 *
 * A C++ header: a host on Linux installs a desktop to show the library's
 * dialogs (maihq7_substitute.h's review, rcMAIEditPreferences).  Keys are
 * VK_ codes and answers ID values (maihq7_window_styles.h).
 *
 * Sizes: the system font has fixed metrics, 8 x 16 pixels a character, so
 * the dialog base units are 8 and 16, a dialog unit is 2 pixels each way,
 * and one character of a dialog's text takes 4 x 8 dialog units.
 */
#ifndef MAIHQ7_DESKTOP_H
#define MAIHQ7_DESKTOP_H

#include <string>
#include <vector>

#include "maihq7.h"
#ifndef _WIN32
#include "maihq7_window_styles.h"
#endif

constexpr int SYSTEM_CHAR_WIDTH = 8;
constexpr int SYSTEM_CHAR_HEIGHT = 16;
constexpr int DEFAULT_SCREEN_WIDTH = 1024;
constexpr int DEFAULT_SCREEN_HEIGHT = 768;

enum DesktopActionKind {
    ACTION_CLICK,         // press and release the mouse button on a control
    ACTION_DOUBLE_CLICK,  // on a list row (index) or a control
    ACTION_TYPE,          // replace an edit field's (or combo box edit field's) text by typing text
    ACTION_CHOOSE,        // pick a list box or combo box item by text (index < 0) or by index
    ACTION_KEY,           // press and release key on the focused control
    ACTION_CHARACTER,     // type the character `key` on the focused control (with `menu`: Alt+character)
    ACTION_FOCUS,         // move the focus to the control (as a click would, without clicking)
    ACTION_SCROLL,        // click on a part of a scroll bar, or drag its thumb
    ACTION_CLOSE,         // ask to close the dialog window
};

enum DesktopScrollPart {
    SCROLL_LEFT_ARROW,
    SCROLL_RIGHT_ARROW,
    SCROLL_PAGE_LEFT,   // the trough left of the thumb
    SCROLL_PAGE_RIGHT,  // the trough right of the thumb
    SCROLL_THUMB,       // drag the thumb to position index
};

struct DesktopAction {
    DesktopActionKind kind = ACTION_CLICK;
    HWND window = nullptr;  // the control, or the dialog for ACTION_CLOSE
    int index = -1;         // row, item or thumb position; -1 where a text names the item
    std::string text;       // typed text, or the item to choose
    UINT key = 0;           // VK_ code for ACTION_KEY, the character for ACTION_CHARACTER
    DesktopScrollPart part = SCROLL_LEFT_ARROW;
    bool shift = false;     // Shift held (Shift+Tab)
    bool menu = false;      // the menu key (Alt) held while the action's messages are handled
};

struct Desktop {
    void *context;
    /* The next user action for the modal loop of `dialog` (the active one);
     * false when there is none, and the dialog then ends with IDCANCEL. */
    bool (*nextAction)(void *context, HWND dialog, DesktopAction *action);
    /* An action that could not be carried out (no such control, disabled,
     * no such item ...), with the reason. */
    void (*refused)(void *context, const DesktopAction &action, const char *why);
    /* The button chosen in a message box (IDOK, IDYES, IDNO, IDCANCEL ...). */
    int (*messageBox)(void *context, HWND owner, const char *text, const char *caption, UINT type);
    /* A WinHelpA call; its result is the call's. */
    BOOL (*help)(void *context, HWND window, const char *file, UINT command, ULONG_PTR data);
    int screenWidth;   // 0: DEFAULT_SCREEN_WIDTH
    int screenHeight;  // 0: DEFAULT_SCREEN_HEIGHT
};

/* Whether a combo box of this style has an edit field of its own (a
 * drop-down combo or a simple one), rather than showing its selection. */
inline bool bComboHasEdit(DWORD style) {
    DWORD type = style & 0x3;
    return type == CBS_DROPDOWN || type == CBS_SIMPLE;
}

/* Installs a desktop (copied) or, with null, removes it. */
MAI_API void PortableSetDesktop(const Desktop *desktop);
MAI_API const Desktop *PortableCurrentDesktop(void);

/* ---- Inspection ---- */

/* The window classes: the six of controls in the order of their atoms in a
 * dialog template (0x80 + kind), then the dialog's own, which no control has. */
enum ControlKind {
    CONTROL_BUTTON, CONTROL_EDIT, CONTROL_STATIC, CONTROL_LISTBOX, CONTROL_SCROLLBAR, CONTROL_COMBOBOX, CONTROL_DIALOG
};

/* The class name of a kind, spelt as Windows registers it. */
inline const char *pControlClassName(ControlKind kind) {
    static const char *const names[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox", "#32770"};
    return names[kind];
}

struct ControlView {
    HWND window;
    ControlKind kind;
    const char *className;  // "Static", "Button", "Edit", "ListBox", "ComboBox", "ScrollBar"
    DWORD style;
    int id;
    RECT units;   // in the dialog's units, as the template gives it
    RECT pixels;  // in the dialog's client pixels, as it stands
    std::string text;  // window text; a combo box's edit field text
    bool enabled;
    bool visible;
    bool focused;
    bool isDefault;  // the dialog's default push button
    int check;       // BST_* for check boxes and radio buttons
    std::vector<std::string> items;  // list box and combo box items
    int selection;   // -1 none
    int topIndex;
    int visibleRows;
    std::vector<int> tabStops;  // in dialog units, as set
    int editSelStart, editSelEnd;
    int scrollMin, scrollMax, scrollPos;
};

struct DialogView {
    HWND window;
    HWND owner;
    bool enabled;
    std::string title;  // the window caption (empty for dialogs without one)
    RECT units;   // the template's rectangle
    RECT pixels;  // on the screen, as it stands
    std::vector<ControlView> controls;  // in template order
};

/* What the outermost dialog that ended last ended with (EndDialog's
 * value; IDCANCEL when the desktop had no more actions); 0 before any. */
MAI_API INT_PTR PortableLastOutermostResult(void);

/* A control's text as drawn: "&x" underlines x (the mnemonic), "&&" is an
 * ampersand.  The one reading of '&' that the keyboard and the pictures
 * share. */
struct MnemonicText {
    std::string shown;
    int letter = -1;  // index in shown of the underlined letter; -1 none
};
MAI_API MnemonicText PortableMnemonicText(const std::string &text);

/* Open dialogs, the first opened at index 0; the last is the active one. */
MAI_API int PortableDialogCount(void);
MAI_API HWND PortableDialogAt(int index);
/* False when the handle is no open dialog. */
MAI_API bool PortableInspectDialog(HWND dialog, DialogView *view);

/* The dialog as a plain-text picture: its controls placed on a character
 * grid, four dialog units a column and eight a row, then a line naming the
 * focused control. */
MAI_API std::string PortableDialogPicture(HWND dialog);
MAI_API std::string PortableDialogPictureOf(const DialogView &view);
/* The picture's cells, frame included, as a desktop draws them: its lines
 * (trailing blanks removed), where each visible underlined letter is, and
 * where each control is drawn (as PortableControlCells, grown and moved
 * so that no label is cut; one a control, in the view's order). */
struct PictureCell {
    int row, column;
};
struct DialogCells {
    std::vector<std::string> lines;
    std::vector<PictureCell> mnemonics;
    std::vector<RECT> controls;
};
MAI_API DialogCells PortableDialogCellsOf(const DialogView &view);
/* The cells a control's rectangle gives it: columns and rows of the
 * picture (the dialog's frame is column 0 and row 0), right and bottom
 * exclusive. */
MAI_API RECT PortableControlCells(const ControlView &control);

#endif
