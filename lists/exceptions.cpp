// The matching exceptions table in the session settings.
//
// Invariant: entries added or changed here have a non-empty, trimmed
// missing name that no other entry has (ignoring case), and a non-empty,
// trimmed substitute when the substitute is named.  The table is used only
// when its elements are exception entries, so no access runs past a slot.
#include "lists/exceptions.h"

#include <cstddef>
#include <cstring>

#include "maihq7.h"
#include "settings/settings.h"

namespace {

// Every function here reaches the list through this gate, directly or through another function.
// Null settings, or a table whose element size is not TABLE_ENTRY_SIZE, give null, so slots of
// another size are never cast to ExceptionEntry.
HandleList *table(SessionSettings *settings) {
    if (settings == nullptr || settings->exceptions.elementSize != TABLE_ENTRY_SIZE) return nullptr;
    return &settings->exceptions;
}

// Trims a name in place; true when something is left.
bool trimmedNonEmpty(char *name) {
    // Terminate before trimming: the trim calls read the name as a C string, and the buffer comes
    // from the caller.
    name[FONT_NAME_SIZE - 1] = '\0';
    vTrimLeadingSpaces(name);
    vTrimTrailingSpaces(name);
    return name[0] != '\0';
}

}  // namespace

WORD wExceptionCount(SessionSettings *settings) {
    WORD n = wListCount(table(settings));
    return n < MAX_LIST_ITEMS ? n : WORD(MAX_LIST_ITEMS);
}

// Pair with vUnlockExceptions. An empty table also gives null here, since index 0 is already past
// its end.
ExceptionEntry *pLockExceptions(SessionSettings *settings) {
    vListLock(table(settings));
    return pExceptionItem(settings, 0);
}

void vUnlockExceptions(SessionSettings *settings) { vListUnlock(table(settings)); }

ExceptionEntry *pExceptionItem(SessionSettings *settings, WORD index) {
    return static_cast<ExceptionEntry *>(pListItem(table(settings), index));
}

void vGetException(SessionSettings *settings, WORD index, ExceptionEntry *buffer) {
    vListGetCopy(table(settings), index, buffer);
}

DWORD bExceptionsModified(SessionSettings *settings) { return bListModified(table(settings)); }

void vSetExceptionsModified(SessionSettings *settings, DWORD value) { vListSetModified(table(settings), value); }

void vSortExceptionIndex(SessionSettings *settings, WORD *index) {
    vSortIndexByName(table(settings), index, offsetof(ExceptionEntry, missingName));
}

// Scans from slot 0 until pExceptionItem gives null past the last entry. Hold the list lock for
// the call and for as long as the result is used, because it points into the table itself. Pass
// NO_INDEX as skip to compare every entry. A hit also sets PM_EXCEPTION_CONFLICT.
ExceptionEntry *pFindException(SessionSettings *settings, const char *name, WORD skip) {
    if (name == nullptr) return nullptr;
    for (WORD i = 0;; ++i) {
        ExceptionEntry *entry = pExceptionItem(settings, i);
        if (entry == nullptr) return nullptr;
        if (i == skip) continue;
        if (iCompareNames(entry->missingName, name) == 0) {
            vSetPendingMessage(PM_EXCEPTION_CONFLICT);
            return entry;
        }
    }
}

// Trims the caller's entry in place, so its names may be altered even when the answer is FALSE.
// The substitute name is checked only for SUBST_NAMED; other kinds may leave it blank.
BOOL bValidateException(SessionSettings *settings, ExceptionEntry *entry, WORD skip) {
    if (entry == nullptr) return FALSE;
    if (!trimmedNonEmpty(entry->missingName)) {
        vSetPendingMessage(PM_BLANK_NAME);
        return FALSE;
    }
    if (entry->substituteKind == SUBST_NAMED && !trimmedNonEmpty(entry->substituteName)) {
        vSetPendingMessage(PM_BLANK_NAME);
        return FALSE;
    }
    vListLock(table(settings));
    bool found = pFindException(settings, entry->missingName, skip) != nullptr;
    vListUnlock(table(settings));
    return found ? FALSE : TRUE;
}

WORD wAddException(SessionSettings *settings, ExceptionEntry *entry) {
    if (table(settings) == nullptr || !bValidateException(settings, entry, NO_INDEX)) return NO_INDEX;
    return wListAppend(table(settings), entry);
}

// Passing index as skip lets an entry keep its own name: changing slot 2 from "Arial" to "arial"
// passes, unless another slot has that name. A bad index is refused before the entry is trimmed.
WORD wChangeException(SessionSettings *settings, WORD index, ExceptionEntry *entry) {
    HandleList *list = table(settings);
    if (list == nullptr || index >= list->count) return NO_INDEX;
    if (!bValidateException(settings, entry, index)) return NO_INDEX;
    vListPut(list, index, entry);
    return index;
}

void vDeleteException(SessionSettings *settings, WORD index) { vListDelete(table(settings), index); }

void vStoreException(SessionSettings *settings, ExceptionEntry *entry) {
    HandleList *list = table(settings);
    if (list == nullptr || entry == nullptr) return;
    entry->missingName[FONT_NAME_SIZE - 1] = '\0';
    // Held across the lookup and the copy, since found points into the locked slots. wAddException
    // locks again inside its validation, so the locks nest.
    vListLock(list);
    ExceptionEntry *found = pFindException(settings, entry->missingName, NO_INDEX);
    if (found != nullptr) {
        std::memcpy(found, entry, sizeof *found);
        // The memcpy writes straight into the slot, past the list functions, so the change has to
        // be flagged by hand.
        vListSetModified(list, 1);
    } else {
        wAddException(settings, entry);
    }
    vListUnlock(list);
}

// Without a usable table this reports MAI_ERR_FAILED.
WORD rcSnapshotExceptions(SessionSettings *settings) {
    HandleList *list = table(settings);
    return list ? rcListSnapshot(list) : WORD(MAI_ERR_FAILED);
}

void vDropExceptionsSnapshot(SessionSettings *settings) { vListDropSnapshot(table(settings)); }

void vRestoreExceptions(SessionSettings *settings) { vListRestoreSnapshot(table(settings)); }
