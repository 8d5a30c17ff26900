// The alternate spellings dialogs: the list, and its add and edit dialogs.
//
// What differs from the exceptions dialogs: a rule is two plain names, so
// there is no substitute kind, no special combo box item and no use of the
// user data word in the add and edit dialogs; the list is in Windows-name
// order and neither column depends on the preferences.  Both add and edit
// dialogs keep the focus on the Windows name (801).
#include "dialogs/spellings_dialogs.h"

#include "dialogs/list_dialog.h"
#include "lists/spellings.h"
#include "maihq7.h"

namespace {

void spellingColumns(SessionSettings *settings, WORD index, char *first, char *second) {
    const SpellingEntry *entry = pSpellingItem(settings, index);
    first[0] = second[0] = '\0';
    if (entry == nullptr) return;
    vCopyName(first, entry->windowsName, FONT_NAME_SIZE);
    vCopyName(second, entry->macName, FONT_NAME_SIZE);
}

const ListDialogTable spellingTable = {
    wSpellingCount,
    vSortSpellingIndex,
    [](SessionSettings *s) { pLockSpellings(s); },
    vUnlockSpellings,
    spellingColumns,
    rcSnapshotSpellings,
    vDropSpellingsSnapshot,
    vRestoreSpellings,
    bSpellingsModified,
    vSetSpellingsModified,
    vDeleteSpelling,
    rcOpenSpellingAdd,
    rcOpenSpellingChange,
};

void focusWindowsName(HWND dialog) { SetFocus(GetDlgItem(dialog, IDC_WINDOWS_NAME)); }

SpellingEntry enteredSpelling(HWND dialog) {
    SpellingEntry entry = {};
    vReadName(dialog, IDC_MAC_NAME, entry.macName);
    vReadName(dialog, IDC_WINDOWS_NAME, entry.windowsName);
    return entry;
}

void initChange(HWND dialog, MappingSession *session) {
    FillFontComboBox(dialog, IDC_WINDOWS_NAME, session->deviceContext);
    SpellingEntry entry = {};
    vGetSpelling(session->settings, wParentSelection(dialog, session), &entry);
    entry.macName[FONT_NAME_SIZE - 1] = '\0';
    entry.windowsName[FONT_NAME_SIZE - 1] = '\0';
    SetDlgItemTextA(dialog, IDC_MAC_NAME, entry.macName);
    SetDlgItemTextA(dialog, IDC_WINDOWS_NAME, entry.windowsName);
    CenterDialog(dialog, 0);
    focusWindowsName(dialog);
}

void acceptAdd(HWND dialog, MappingSession *session) {
    SpellingEntry entry = enteredSpelling(dialog);
    vFinishEntry(dialog, wAddSpelling(session->settings, &entry));
}

void acceptChange(HWND dialog, MappingSession *session) {
    SpellingEntry entry = enteredSpelling(dialog);
    WORD index = wParentSelection(dialog, session);
    vFinishEntry(dialog, wChangeSpelling(session->settings, index, &entry));
}

// The messages both add and edit dialogs handle alike; FALSE for the rest.
INT_PTR entryMessage(HWND dialog, UINT message, WPARAM wParam, MappingSession *session,
                     void (*accept)(HWND, MappingSession *)) {
    switch (message) {
    case WM_SETFOCUS: focusWindowsName(dialog); return TRUE;
    case WM_CLOSE: vPostCancel(dialog); return TRUE;
    case WM_COMMAND:
        if (session == nullptr) return TRUE;
        if (LOWORD(wParam) == IDOK) accept(dialog, session);
        if (LOWORD(wParam) == IDCANCEL) vCancelEntry(dialog);
        return TRUE;
    default: return FALSE;
    }
}

}  // namespace

WORD wFillSpellingList(HWND dialog, MappingSession *session) {
    return wFillTwoColumnList(dialog, session, spellingTable);
}

INT_PTR CALLBACK bSpellingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return iListDialogProc(dialog, message, wParam, spellingTable);
}

INT_PTR CALLBACK bSpellingAddDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    MappingSession *session = pDialogSession();
    if (message != WM_INITDIALOG) return entryMessage(dialog, message, wParam, session, acceptAdd);
    if (session) {
        FillFontComboBox(dialog, IDC_WINDOWS_NAME, session->deviceContext);
        CenterDialog(dialog, 0);
    }
    return TRUE;  // the dialog manager gives the focus to 801, its first control
}

INT_PTR CALLBACK bSpellingChangeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    MappingSession *session = pDialogSession();
    if (message != WM_INITDIALOG) return entryMessage(dialog, message, wParam, session, acceptChange);
    if (session) initChange(dialog, session);
    return TRUE;
}
