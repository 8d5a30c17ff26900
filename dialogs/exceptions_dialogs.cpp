// The matching exceptions dialogs: the list, and its add and edit dialogs.
//
// What differs from the spellings dialogs: a substitute is a named font or
// one of the two default fonts.  The add and edit dialogs keep the kind of
// the chosen substitute in their user data word; combo box 402 holds the two
// default fonts' labels (item data 0 and 1) beside the installed families
// (item data 2).  A line of the list shows the current label for a default
// kind, so it follows later changes of the default font.  An entry of a
// default kind is stored with that font's plain name: the kind decides in a
// map request, the name only says what it stood for.
#include "dialogs/exceptions_dialogs.h"

#include "dialogs/list_dialog.h"
#include "lists/exceptions.h"
#include "maihq7.h"

namespace {

const char *substituteText(SessionSettings *settings, const ExceptionEntry &entry) {
    switch (entry.substituteKind) {
    case SUBST_PREF_DEFAULT: return pGetDefaultFontLabel(settings);
    case SUBST_SYSTEM_DEFAULT: return pGetSystemFontLabel();
    case SUBST_NAMED: return entry.substituteName;
    default: return "";
    }
}

void exceptionColumns(SessionSettings *settings, WORD index, char *first, char *second) {
    const ExceptionEntry *entry = pExceptionItem(settings, index);
    first[0] = second[0] = '\0';
    if (entry == nullptr) return;
    vCopyName(first, entry->missingName, FONT_NAME_SIZE);
    // A named substitute is a 42-byte field that a damaged file may leave
    // unterminated; a label is always terminated.
    vCopyName(second, substituteText(settings, *entry),
              entry->substituteKind == SUBST_NAMED ? FONT_NAME_SIZE : COLUMN_TEXT_SIZE);
}

const ListDialogTable exceptionTable = {
    wExceptionCount,
    vSortExceptionIndex,
    [](SessionSettings *s) { pLockExceptions(s); },
    vUnlockExceptions,
    exceptionColumns,
    rcSnapshotExceptions,
    vDropExceptionsSnapshot,
    vRestoreExceptions,
    bExceptionsModified,
    vSetExceptionsModified,
    vDeleteException,
    rcOpenExceptionAdd,
    rcOpenExceptionChange,
};

LRESULT comboMessage(HWND dialog, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendDlgItemMessageA(dialog, IDC_SUBSTITUTE, message, wParam, lParam);
}

BYTE kindOf(HWND dialog) { return BYTE(GetWindowLongA(dialog, DWL_USER) & 0xFF); }

void setKind(HWND dialog, BYTE kind) { SetWindowLongA(dialog, DWL_USER, kind); }

void addLabel(HWND dialog, const char *label, BYTE kind) {
    LRESULT item = comboMessage(dialog, CB_ADDSTRING, 0, LPARAM(label));
    if (item >= 0) comboMessage(dialog, CB_SETITEMDATA, WPARAM(item), kind);
}

// Both dialogs offer the two default fonts and the installed families.
void fillSubstitutes(HWND dialog, MappingSession *session) {
    addLabel(dialog, pGetDefaultFontLabel(session->settings), SUBST_PREF_DEFAULT);
    addLabel(dialog, pGetSystemFontLabel(), SUBST_SYSTEM_DEFAULT);
    FillFontComboBox(dialog, IDC_SUBSTITUTE, session->deviceContext);
}

// The kind of the chosen item's data, or 0xFF when nothing is chosen.
BYTE chosenKind(HWND dialog) {
    LRESULT item = comboMessage(dialog, CB_GETCURSEL);
    if (item < 0) return 0xFF;
    return BYTE(comboMessage(dialog, CB_GETITEMDATA, WPARAM(item)) & 0xFF);
}

// A default font was chosen: its label is not text to edit.
void unhighlightChoice(HWND dialog) { comboMessage(dialog, CB_SETEDITSEL, 0, MAKELPARAM(-1, 0)); }

ExceptionEntry enteredException(HWND dialog, SessionSettings *settings) {
    ExceptionEntry entry = {};
    vReadName(dialog, IDC_MISSING, entry.missingName);
    entry.substituteKind = kindOf(dialog);
    switch (entry.substituteKind) {
    case SUBST_PREF_DEFAULT: vCopyName(entry.substituteName, pGetDefaultFont(settings), FONT_NAME_SIZE); break;
    case SUBST_SYSTEM_DEFAULT: vCopyName(entry.substituteName, pGetSystemFont(), FONT_NAME_SIZE); break;
    default: vReadName(dialog, IDC_SUBSTITUTE, entry.substituteName); break;
    }
    return entry;
}

// What the edit dialog shows for an entry, and the kind it starts with.
// An unknown kind from a damaged file shows as the system font and is kept
// as a named font once saved.
void showException(HWND dialog, SessionSettings *settings, const ExceptionEntry &entry) {
    SetDlgItemTextA(dialog, IDC_MISSING, entry.missingName);
    BYTE kind = entry.substituteKind;
    bool known = kind == SUBST_PREF_DEFAULT || kind == SUBST_SYSTEM_DEFAULT || kind == SUBST_NAMED;
    SetDlgItemTextA(dialog, IDC_SUBSTITUTE, known ? substituteText(settings, entry) : pGetSystemFontLabel());
    setKind(dialog, known ? kind : SUBST_NAMED);
}

BOOL initAdd(HWND dialog, MappingSession *session) {
    fillSubstitutes(dialog, session);
    setKind(dialog, SUBST_NAMED);
    CenterDialog(dialog, 0);
    return TRUE;
}

void initChange(HWND dialog, MappingSession *session) {
    fillSubstitutes(dialog, session);
    ExceptionEntry entry = {};
    vGetException(session->settings, wParentSelection(dialog, session), &entry);
    entry.missingName[FONT_NAME_SIZE - 1] = '\0';
    entry.substituteName[FONT_NAME_SIZE - 1] = '\0';
    showException(dialog, session->settings, entry);
    CenterDialog(dialog, 0);
}

void acceptAdd(HWND dialog, MappingSession *session) {
    ExceptionEntry entry = enteredException(dialog, session->settings);
    vFinishEntry(dialog, wAddException(session->settings, &entry));
}

void acceptChange(HWND dialog, MappingSession *session) {
    ExceptionEntry entry = enteredException(dialog, session->settings);
    WORD index = wParentSelection(dialog, session);
    vFinishEntry(dialog, wChangeException(session->settings, index, &entry));
}

// A choice in 402: a default font's label stands for that default font
// and is not text to edit; a family is a named font; no choice changes
// nothing.  The add dialog takes a choice as soon as it is selected and
// moves the focus to 402; the edit dialog waits for the choice to be
// accepted and leaves the focus where it is.
void takeChoice(HWND dialog, bool focusCombo) {
    BYTE kind = chosenKind(dialog);
    if (kind == SUBST_PREF_DEFAULT || kind == SUBST_SYSTEM_DEFAULT) {
        unhighlightChoice(dialog);
        if (focusCombo) SetFocus(GetDlgItem(dialog, IDC_SUBSTITUTE));
        setKind(dialog, kind);
    } else if (kind == SUBST_NAMED) {
        setKind(dialog, SUBST_NAMED);
    }
}

void substituteNotice(HWND dialog, int code, int choiceCode, bool focusCombo) {
    if (code == CBN_EDITUPDATE) setKind(dialog, SUBST_NAMED);  // the user is typing a name
    else if (code == choiceCode) takeChoice(dialog, focusCombo);
}

}  // namespace

WORD wFillExceptionList(HWND dialog, MappingSession *session) {
    return wFillTwoColumnList(dialog, session, exceptionTable);
}

INT_PTR CALLBACK bExceptionDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return iListDialogProc(dialog, message, wParam, exceptionTable);
}

INT_PTR CALLBACK bExceptionAddDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    MappingSession *session = pDialogSession();
    switch (message) {
    case WM_INITDIALOG: return session ? initAdd(dialog, session) : TRUE;
    case WM_SETFOCUS: SetFocus(GetDlgItem(dialog, IDC_MISSING)); return TRUE;
    case WM_CLOSE: vPostCancel(dialog); return TRUE;
    case WM_COMMAND:
        if (session == nullptr) return TRUE;
        switch (LOWORD(wParam)) {
        case IDOK: acceptAdd(dialog, session); break;
        case IDCANCEL: vCancelEntry(dialog); break;
        case IDC_SUBSTITUTE: substituteNotice(dialog, HIWORD(wParam), CBN_SELCHANGE, true); break;
        default: break;
        }
        return TRUE;
    default: return FALSE;
    }
}

// Returns FALSE for every message, so the dialog manager keeps its own
// focus handling.
INT_PTR CALLBACK bExceptionChangeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    MappingSession *session = pDialogSession();
    switch (message) {
    case WM_INITDIALOG:
        if (session) initChange(dialog, session);
        break;
    case WM_CLOSE: vPostCancel(dialog); break;
    case WM_COMMAND:
        if (session == nullptr) break;
        switch (LOWORD(wParam)) {
        case IDOK: acceptChange(dialog, session); break;
        case IDCANCEL: vCancelEntry(dialog); break;
        case IDC_SUBSTITUTE: substituteNotice(dialog, HIWORD(wParam), CBN_SELENDOK, false); break;
        default: break;
        }
        break;
    default: break;
    }
    return FALSE;
}
