// The font matching results dialog: the user reviews a map request's
// substitutions, overrides them and may keep the overrides as matching
// exceptions.
//
// Invariant: row r of list 703 shows result record rowMap[r] (requested
// names in name order) and carries that index as its item data; the names
// never change while the dialog runs, so a refill keeps every row on its
// record.  Every edit goes straight into the result list, which the map
// request returns as the dialog leaves it; the list's modified flag says
// whether anything changed since the dialog opened.
#include "dialogs/results_dialog.h"

#include <cstring>

#include "dialogs/plumbing.h"
#include "session/registry.h"
#include "base/resource_data.h"
#include "lists/exceptions.h"
#include "lists/font_list.h"
#include "maihq7.h"
#include "settings/settings.h"

namespace {

constexpr int FIRST_TAB_STOP = 104;
constexpr int SECOND_TAB_STOP = 196;
constexpr WORD ITEM_PREF_DEFAULT = 0xFFFF;
constexpr WORD ITEM_SYSTEM_DEFAULT = 0xFFFE;
constexpr DWORD DEFAULT_FLAGS = FR_PREF_DEFAULT | FR_SYSTEM_DEFAULT;
constexpr int PROMPT_SIZE = 128;
// Two fitted columns, the status and two tabs.
constexpr int LINE_SIZE = FONT_NAME_SIZE + FONT_LABEL_SIZE + STATUS_LABEL_SIZE + 2;

// The session of a map request whose results are on show, or null.
MappingSession *pResultsSession(void) {
    MappingSession *session = pCurrentSession();
    if (session == nullptr || session->settings == nullptr || session->resultList == nullptr ||
        session->availableList == nullptr || session->requestedList == nullptr)
        return nullptr;
    return session;
}

LRESULT listMessage(HWND dialog, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendDlgItemMessageA(dialog, IDC_RESULTS_LIST, message, wParam, lParam);
}

LRESULT comboMessage(HWND dialog, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendDlgItemMessageA(dialog, IDC_RESULT_SUBSTITUTE, message, wParam, lParam);
}

// What the dialog shows as a record's substitute, cut to a label field.
void vSubstituteText(SessionSettings *settings, const FontRecord *record, char (&text)[FONT_LABEL_SIZE]) {
    if (record->flags & FR_PREF_DEFAULT)
        vCopyName(text, pGetDefaultFontLabel(settings), FONT_LABEL_SIZE);
    else if (record->flags & FR_SYSTEM_DEFAULT)
        vCopyName(text, pGetSystemFontLabel(), FONT_LABEL_SIZE);
    else
        vCopyName(text, record->name, FONT_NAME_SIZE);
}

void vLineOf(HDC dc, SessionSettings *settings, const FontRecord *result, const FontRecord *requested,
             const char *ellipsis, char (&line)[LINE_SIZE]) {
    char missing[FONT_NAME_SIZE];
    char substitute[FONT_LABEL_SIZE];
    vCopyName(missing, requested->name, FONT_NAME_SIZE);
    FitTextToWidth(dc, missing, missing, ellipsis, iColumnWidth(FIRST_TAB_STOP));
    vSubstituteText(settings, result, substitute);
    FitTextToWidth(dc, substitute, substitute, ellipsis, iColumnWidth(SECOND_TAB_STOP - FIRST_TAB_STOP));
    const char *status = (result->flags & FR_PERMANENT) ? pGetPermLabel() : pGetTempLabel();
    wsprintfA(line, "%s\t%s\t%s", missing, substitute, status);
}

// The result record index of the selected row; false when none is selected.
bool bSelectedRecord(HWND dialog, int *row, WORD *index) {
    LRESULT selected = listMessage(dialog, LB_GETCURSEL);
    if (selected == LB_ERR) return false;
    LRESULT data = listMessage(dialog, LB_GETITEMDATA, WPARAM(selected));
    if (data == LB_ERR) return false;
    *row = int(selected);
    *index = WORD(data);
    return true;
}

// Refills 703 with the same rows on show and the same row selected.
void vRefreshList(HWND dialog, MappingSession *session, int row) {
    LRESULT top = listMessage(dialog, LB_GETTOPINDEX);
    wFillResultsList(dialog, session);
    listMessage(dialog, LB_SETTOPINDEX, WPARAM(top < 0 ? 0 : top));
    listMessage(dialog, LB_SETCURSEL, WPARAM(row));
}

void vShowStatus(HWND dialog, DWORD flags) {
    bool permanent = (flags & FR_PERMANENT) != 0;
    CheckDlgButton(dialog, IDC_TEMPORARY, permanent ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(dialog, IDC_PERMANENT, permanent ? BST_CHECKED : BST_UNCHECKED);
}

// Shows the selected record's substitute in 702 and its status in 706/707.
void vRowSelected(HWND dialog, MappingSession *session) {
    int row = 0;
    WORD index = 0;
    if (!bSelectedRecord(dialog, &row, &index)) return;
    vListLock(session->resultList);
    auto *record = static_cast<const FontRecord *>(pListItem(session->resultList, index));
    if (record != nullptr) {
        char text[FONT_LABEL_SIZE];
        vSubstituteText(session->settings, record, text);
        comboMessage(dialog, CB_SETCURSEL, WPARAM(comboMessage(dialog, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text))));
        vShowStatus(dialog, record->flags);
    }
    vListUnlock(session->resultList);
}

// One of the two default fonts for the record: a change unless the record
// already stood for that default font (and not the other).
bool bTakeDefaultFont(FontRecord *record, DWORD flag, const char *name, const BYTE *panose) {
    bool changed = (record->flags & DEFAULT_FLAGS) != flag;
    vCopyName(record->name, name, FONT_NAME_SIZE);
    std::memcpy(record->panose, panose, PANOSE_SIZE);
    record->flags = (record->flags & ~DEFAULT_FLAGS) | flag;
    record->substituteHostValue = NO_HOST_VALUE;
    return changed;
}

// Writes the chosen substitute into the record; true when that is a change
// (another kind of default, or another name with letter case counting).
// False without writing when the item names no available record.
bool bTakeSubstitute(SessionSettings *settings, FontRecord *record, WORD item, HandleList *available,
                     bool *changed) {
    if (item == ITEM_SYSTEM_DEFAULT) {
        *changed = bTakeDefaultFont(record, FR_SYSTEM_DEFAULT, pGetSystemFont(), pGetSystemPanose());
        return true;
    }
    if (item == ITEM_PREF_DEFAULT) {
        *changed = bTakeDefaultFont(record, FR_PREF_DEFAULT, pGetDefaultFont(settings), pGetDefaultPanose(settings));
        return true;
    }
    auto *font = static_cast<const FontRecord *>(pListItem(available, item));
    if (font == nullptr) return false;
    char name[FONT_NAME_SIZE];
    vCopyName(name, font->name, FONT_NAME_SIZE);
    *changed = (record->flags & DEFAULT_FLAGS) != 0 || std::strcmp(record->name, name) != 0;
    vCopyName(record->name, name, FONT_NAME_SIZE);
    std::memcpy(record->panose, font->panose, PANOSE_SIZE);
    record->flags &= ~DEFAULT_FLAGS;
    record->substituteHostValue = font->hostValue;
    return true;
}

void vSubstituteChosen(HWND dialog, MappingSession *session) {
    int row = 0;
    WORD index = 0;
    LRESULT item = comboMessage(dialog, CB_GETCURSEL);
    if (!bSelectedRecord(dialog, &row, &index) || item == CB_ERR) return;
    WORD data = WORD(comboMessage(dialog, CB_GETITEMDATA, WPARAM(item)));
    HandleList *result = session->resultList;
    vListLock(result);
    vListLock(session->availableList);
    auto *record = static_cast<FontRecord *>(pListItem(result, index));
    bool changed = false;
    if (record != nullptr && bTakeSubstitute(session->settings, record, data, session->availableList, &changed) &&
        changed) {
        record->flags |= FR_CHANGED;
        vListSetModified(result, 1);
    }
    vListUnlock(session->availableList);
    vListUnlock(result);
    vRefreshList(dialog, session, row);
}

// A click on Temporary (706) or Permanent (707): a change only when it
// switches the record's status.
void vStatusClicked(HWND dialog, MappingSession *session, WORD id) {
    int row = 0;
    WORD index = 0;
    if (!bSelectedRecord(dialog, &row, &index)) return;
    bool changed = false;
    vListLock(session->resultList);
    auto *record = static_cast<FontRecord *>(pListItem(session->resultList, index));
    if (record != nullptr) {
        bool permanent = (record->flags & FR_PERMANENT) != 0;
        bool wantPermanent = id == IDC_PERMANENT;
        changed = permanent != wantPermanent;
        if (changed) record->flags = (record->flags ^ FR_PERMANENT) | FR_CHANGED;
        CheckDlgButton(dialog, id, BST_CHECKED);
        if (changed) CheckDlgButton(dialog, wantPermanent ? IDC_TEMPORARY : IDC_PERMANENT, BST_UNCHECKED);
    }
    vListUnlock(session->resultList);
    if (!changed) return;
    vRefreshList(dialog, session, row);
    vListSetModified(session->resultList, 1);
}

BYTE bySubstituteKind(DWORD flags) {
    if (flags & FR_PREF_DEFAULT) return SUBST_PREF_DEFAULT;
    if (flags & FR_SYSTEM_DEFAULT) return SUBST_SYSTEM_DEFAULT;
    return SUBST_NAMED;
}

// One matching exception per changed record: requested name -> the
// substitute's plain name, replacing an exception for the same name.
void vStoreChangedResults(MappingSession *session) {
    HandleList *result = session->resultList;
    HandleList *requested = session->requestedList;
    vListLock(result);
    vListLock(requested);
    WORD n = wFontCount(result);
    for (WORD i = 0; i < n; ++i) {
        auto *record = static_cast<const FontRecord *>(pListItem(result, i));
        auto *wanted = static_cast<const FontRecord *>(pListItem(requested, i));
        if (record == nullptr || wanted == nullptr || (record->flags & FR_CHANGED) == 0) continue;
        ExceptionEntry entry{};
        vCopyName(entry.missingName, wanted->name, FONT_NAME_SIZE);
        vCopyName(entry.substituteName, record->name, FONT_NAME_SIZE);
        entry.substituteKind = bySubstituteKind(record->flags);
        vStoreException(session->settings, &entry);
    }
    vListUnlock(requested);
    vListUnlock(result);
}

// OK: without changes the dialog just closes; with changes the user is
// asked whether to keep them as exceptions, and Cancel stays in the dialog.
void vAcceptResults(HWND dialog, MappingSession *session) {
    if (!bListModified(session->resultList)) {
        EndDialog(dialog, IDOK);
        return;
    }
    char text[PROMPT_SIZE] = {};
    char caption[PROMPT_SIZE] = {};
    iLoadLibraryString(IDS_SAVE_CHANGES_TEXT, text, PROMPT_SIZE);
    iLoadLibraryString(IDS_SAVE_CHANGES_CAPTION, caption, PROMPT_SIZE);
    int answer = MessageBoxA(dialog, text, caption, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return;
    if (answer == IDYES) vStoreChangedResults(session);
    EndDialog(dialog, IDOK);
}

BOOL bInitResults(HWND dialog) {
    MappingSession *session = pResultsSession();
    if (session == nullptr) return TRUE;
    int tabStops[] = {FIRST_TAB_STOP, SECOND_TAB_STOP};
    listMessage(dialog, LB_SETTABSTOPS, 2, LPARAM(tabStops));
    WORD lines = wFillResultsList(dialog, session);
    FillSubstituteComboBox(dialog, session);
    listMessage(dialog, LB_SETCURSEL, lines > 0 ? 0 : WPARAM(-1));
    // Shows the first row's substitute and status once the dialog runs.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_RESULTS_LIST, LBN_SELCHANGE),
                 LPARAM(GetDlgItem(dialog, IDC_RESULTS_LIST)));
    vListSetModified(session->resultList, 0);
    CheckDlgButton(dialog, IDC_TEMPORARY, BST_CHECKED);
    CheckDlgButton(dialog, IDC_PERMANENT, BST_UNCHECKED);
    CenterDialog(dialog, 0);
    return TRUE;
}

void vResultsCommand(HWND dialog, WORD id, WORD notification) {
    MappingSession *session = pResultsSession();
    if (session == nullptr) return;
    switch (id) {
        case IDOK: vAcceptResults(dialog, session); break;
        // Escape: the changes stay in the results, none becomes an exception.
        case IDCANCEL: EndDialog(dialog, IDOK); break;
        case IDC_HELP_BUTTON: bShowHelp(dialog, HELP_CONTEXT, MAI_HELP_CONTEXT_RESULTS); break;
        case IDC_RESULTS_LIST:
            if (notification == LBN_SELCHANGE) vRowSelected(dialog, session);
            break;
        case IDC_RESULT_SUBSTITUTE:
            if (notification == CBN_SELENDOK) vSubstituteChosen(dialog, session);
            break;
        case IDC_TEMPORARY:
        case IDC_PERMANENT: vStatusClicked(dialog, session, id); break;
    }
}

}  // namespace

WORD wFillResultsList(HWND dialog, MappingSession *session) {
    HandleList *result = session->resultList;
    HandleList *requested = session->requestedList;
    vSortFontIndex(requested, session->rowMap);
    // The row map covers the requested list, which the results follow.
    WORD n = wFontCount(result) < wFontCount(requested) ? wFontCount(result) : wFontCount(requested);
    char ellipsis[ELLIPSIS_SIZE];
    vLoadEllipsis(ellipsis);
    vListLock(result);
    vListLock(requested);
    listMessage(dialog, LB_RESETCONTENT);
    HDC dc = GetDC(dialog);
    for (WORD r = 0; r < n; ++r) {
        WORD i = session->rowMap[r];
        auto *record = static_cast<const FontRecord *>(pListItem(result, i));
        auto *wanted = static_cast<const FontRecord *>(pListItem(requested, i));
        if (record == nullptr || wanted == nullptr) continue;
        char line[LINE_SIZE];
        vLineOf(dc, session->settings, record, wanted, ellipsis, line);
        LRESULT added = listMessage(dialog, LB_ADDSTRING, 0, LPARAM(line));
        if (added >= 0) listMessage(dialog, LB_SETITEMDATA, WPARAM(added), LPARAM(i));
    }
    if (dc != nullptr) ReleaseDC(dialog, dc);
    vListUnlock(requested);
    vListUnlock(result);
    return n;
}

void FillSubstituteComboBox(HWND dialog, MappingSession *session) {
    comboMessage(dialog, CB_RESETCONTENT);
    LRESULT added = comboMessage(dialog, CB_ADDSTRING, 0, LPARAM(pGetDefaultFontLabel(session->settings)));
    if (added >= 0) comboMessage(dialog, CB_SETITEMDATA, WPARAM(added), ITEM_PREF_DEFAULT);
    added = comboMessage(dialog, CB_ADDSTRING, 0, LPARAM(pGetSystemFontLabel()));
    if (added >= 0) comboMessage(dialog, CB_SETITEMDATA, WPARAM(added), ITEM_SYSTEM_DEFAULT);
    HandleList *available = session->availableList;
    vListLock(available);
    WORD n = wFontCount(available);
    for (WORD i = 0; i < n; ++i) {
        auto *font = static_cast<const FontRecord *>(pListItem(available, i));
        if (font == nullptr) break;
        char name[FONT_NAME_SIZE];
        vCopyName(name, font->name, FONT_NAME_SIZE);
        added = comboMessage(dialog, CB_ADDSTRING, 0, LPARAM(name));
        if (added >= 0) comboMessage(dialog, CB_SETITEMDATA, WPARAM(added), LPARAM(i));
    }
    vListUnlock(available);
}

extern "C" MAI_API INT_PTR CALLBACK bResultsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return bInitResults(dialog);
    if (message != WM_COMMAND) return FALSE;
    vResultsCommand(dialog, LOWORD(wParam), HIWORD(wParam));
    return TRUE;
}
