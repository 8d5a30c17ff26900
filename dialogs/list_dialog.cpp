// The list dialogs of the two user tables and the ends of their add and
// edit dialogs.
//
// Invariant: row r of list 501 shows the entry at index rowMap[r] of its
// table, because every change of the table is followed by a refill; the
// add and edit dialogs reach their entry only through that map.  While a
// list dialog is open its table has a snapshot; OK drops it, Cancel puts it
// back.  The list dialog's user data word remembers whether the table was
// already modified when the dialog opened, so that Cancel gives that back
// rather than forgetting changes an earlier OK kept for saving.
#include "dialogs/list_dialog.h"

#include "session/registry.h"
#include "lists/handle_list.h"
#include "maihq7.h"

namespace {

constexpr int TAB_STOP = 104;

LRESULT listMessage(HWND dialog, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendDlgItemMessageA(dialog, IDC_LIST, message, wParam, lParam);
}

void selectRow(HWND dialog, int row) { listMessage(dialog, LB_SETCURSEL, WPARAM(row)); }

int selectedRow(HWND dialog) { return int(listMessage(dialog, LB_GETCURSEL)); }

void postCommand(HWND dialog, int id) { PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

void endListDialog(HWND dialog, INT_PTR result) {
    vTestCloseChain();
    EndDialog(dialog, result);
}

BOOL initList(HWND dialog, MappingSession *session, const ListDialogTable &table) {
    SessionSettings *settings = session->settings;
    if (table.snapshot(settings) != MAI_OK) {
        EndDialog(dialog, 2);
        return FALSE;
    }
    SetWindowLongA(dialog, DWL_USER, table.modified(settings) ? 1 : 0);
    int tabStop = TAB_STOP;
    listMessage(dialog, LB_SETTABSTOPS, 1, LPARAM(&tabStop));
    WORD lines = wFillTwoColumnList(dialog, session, table);
    CenterDialog(dialog, 0);
    selectRow(dialog, lines > 0 ? 0 : -1);
    return TRUE;
}

void acceptList(HWND dialog, MappingSession *session, const ListDialogTable &table) {
    table.dropSnapshot(session->settings);
    if (table.modified(session->settings)) SetSettingsChanged(session->settings, 1);
    endListDialog(dialog, 1);
}

void cancelList(HWND dialog, MappingSession *session, const ListDialogTable &table) {
    table.restore(session->settings);
    if (GetWindowLongA(dialog, DWL_USER) != 0) table.setModified(session->settings, 1);
    endListDialog(dialog, 2);
}

void addEntry(HWND dialog, MappingSession *session, const ListDialogTable &table) {
    int row = selectedRow(dialog);
    int top = int(listMessage(dialog, LB_GETTOPINDEX));
    if (!bRunSubDialog(dialog, table.openAdd)) return;
    wFillTwoColumnList(dialog, session, table);
    // Re-sorted: the selection stays on the row number, not on the entry.
    listMessage(dialog, LB_SETTOPINDEX, WPARAM(top < 0 ? 0 : top));
    selectRow(dialog, row < 0 ? 0 : row);
}

void changeEntry(HWND dialog, MappingSession *session, const ListDialogTable &table) {
    int row = selectedRow(dialog);
    if (row < 0) return;
    if (!bRunSubDialog(dialog, table.openChange)) return;
    wFillTwoColumnList(dialog, session, table);
    selectRow(dialog, row);
}

void removeEntry(HWND dialog, MappingSession *session, const ListDialogTable &table) {
    int row = selectedRow(dialog);
    if (row < 0 || row >= MAX_LIST_ITEMS) return;
    table.remove(session->settings, session->rowMap[row]);
    int lines = wFillTwoColumnList(dialog, session, table);
    selectRow(dialog, row < lines ? row : lines - 1);
    table.setModified(session->settings, 1);
}

void listCommand(HWND dialog, MappingSession *session, const ListDialogTable &table, int id, int code) {
    switch (id) {
    case IDOK: acceptList(dialog, session, table); break;
    case IDCANCEL: cancelList(dialog, session, table); break;
    case IDC_LIST:
        if (code == LBN_DBLCLK) postCommand(dialog, IDC_EDIT);
        break;
    case IDC_ADD: addEntry(dialog, session, table); break;
    case IDC_REMOVE: removeEntry(dialog, session, table); break;
    case IDC_EDIT: changeEntry(dialog, session, table); break;
    default: break;
    }
}

}  // namespace

MappingSession *pDialogSession(void) {
    MappingSession *session = pCurrentSession();
    return session != nullptr && session->settings != nullptr ? session : nullptr;
}

WORD wFillTwoColumnList(HWND dialog, MappingSession *session, const ListDialogTable &table) {
    SessionSettings *settings = session->settings;
    table.sortIndex(settings, session->rowMap);
    WORD n = table.count(settings);
    if (n > MAX_LIST_ITEMS) n = MAX_LIST_ITEMS;

    char ellipsis[ELLIPSIS_SIZE];
    vLoadEllipsis(ellipsis);
    int width = iColumnWidth(TAB_STOP);
    HDC dc = GetDC(dialog);
    table.lock(settings);
    listMessage(dialog, LB_RESETCONTENT);
    for (int row = 0; row < n; ++row) {
        char first[COLUMN_TEXT_SIZE];
        char second[COLUMN_TEXT_SIZE];
        table.columns(settings, session->rowMap[row], first, second);
        FitTextToWidth(dc, second, second, ellipsis, width);
        FitTextToWidth(dc, first, first, ellipsis, width);
        char line[2 * COLUMN_TEXT_SIZE + 2];
        wsprintfA(line, "%s\t%s", first, second);
        listMessage(dialog, LB_ADDSTRING, 0, LPARAM(line));
    }
    ReleaseDC(dialog, dc);
    table.unlock(settings);
    EnableWindow(GetDlgItem(dialog, IDC_EDIT), n > 0);
    EnableWindow(GetDlgItem(dialog, IDC_REMOVE), n > 0);
    return n;
}

INT_PTR iListDialogProc(HWND dialog, UINT message, WPARAM wParam, const ListDialogTable &table) {
    switch (message) {
    case WM_CLOSE:
        vPostCancel(dialog);
        return TRUE;
    case WM_INITDIALOG: {
        MappingSession *session = pDialogSession();
        return session ? initList(dialog, session, table) : TRUE;
    }
    case WM_COMMAND: {
        MappingSession *session = pDialogSession();
        if (session) listCommand(dialog, session, table, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
    default: return FALSE;
    }
}

WORD wParentSelection(HWND dialog, MappingSession *session) {
    LRESULT row = SendDlgItemMessageA(GetParent(dialog), IDC_LIST, LB_GETCURSEL, 0, 0);
    if (row < 0 || row >= MAX_LIST_ITEMS) return NO_INDEX;
    return session->rowMap[row];
}

void vReadName(HWND dialog, int id, char *name) {
    name[0] = '\0';
    GetDlgItemTextA(dialog, id, name, FONT_NAME_SIZE);
    name[FONT_NAME_SIZE - 1] = '\0';
}

void vFinishEntry(HWND dialog, WORD stored) {
    if (stored == NO_INDEX) {
        // The user is asked to correct the entry, so nothing up the chain closes.
        vSetCloseChainFlag(0);
        rcShowPendingMessage(1);
        return;
    }
    endListDialog(dialog, 1);
}

void vCancelEntry(HWND dialog) { endListDialog(dialog, 2); }

void vPostCancel(HWND dialog) { postCommand(dialog, IDCANCEL); }
