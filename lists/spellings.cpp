// The alternate spellings table in the session settings, and the lookups
// that rename a font between its Macintosh and Windows spellings.
//
// Invariant: entries added or changed here have two non-empty, trimmed
// names, each unique in its own column (ignoring case); the columns are
// never compared with each other.  The table is used only when its
// elements are spelling entries, so no access runs past a slot.
#include "lists/spellings.h"

#include <cstddef>

#include "maihq7.h"
#include "settings/settings.h"

namespace {

HandleList *table(SessionSettings *settings) {
    if (settings == nullptr || settings->spellings.elementSize != TABLE_ENTRY_SIZE) return nullptr;
    return &settings->spellings;
}

void trim(char *name) {
    name[FONT_NAME_SIZE - 1] = '\0';
    vTrimLeadingSpaces(name);
    vTrimTrailingSpaces(name);
}

}  // namespace

WORD wSpellingCount(SessionSettings *settings) {
    WORD n = wListCount(table(settings));
    return n < MAX_LIST_ITEMS ? n : WORD(MAX_LIST_ITEMS);
}

SpellingEntry *pLockSpellings(SessionSettings *settings) {
    vListLock(table(settings));
    return pSpellingItem(settings, 0);
}

void vUnlockSpellings(SessionSettings *settings) { vListUnlock(table(settings)); }

SpellingEntry *pSpellingItem(SessionSettings *settings, WORD index) {
    return static_cast<SpellingEntry *>(pListItem(table(settings), index));
}

void vGetSpelling(SessionSettings *settings, WORD index, SpellingEntry *buffer) {
    vListGetCopy(table(settings), index, buffer);
}

DWORD bSpellingsModified(SessionSettings *settings) { return bListModified(table(settings)); }

void vSetSpellingsModified(SessionSettings *settings, DWORD value) { vListSetModified(table(settings), value); }

void vSortSpellingIndex(SessionSettings *settings, WORD *index) {
    vSortIndexByName(table(settings), index, offsetof(SpellingEntry, windowsName));
}

SpellingEntry *pFindSpelling(SessionSettings *settings, const char *windowsName, const char *macName, WORD skip) {
    if (windowsName == nullptr || macName == nullptr) return nullptr;
    for (WORD i = 0;; ++i) {
        SpellingEntry *entry = pSpellingItem(settings, i);
        if (entry == nullptr) return nullptr;
        if (i == skip) continue;
        if (iCompareNames(entry->windowsName, windowsName) == 0) {
            vSetPendingMessage(PM_DUPLICATE_WIN_NAME);
            return entry;
        }
        if (iCompareNames(entry->macName, macName) == 0) {
            vSetPendingMessage(PM_DUPLICATE_MAC_NAME);
            return entry;
        }
    }
}

BOOL bValidateSpelling(SessionSettings *settings, SpellingEntry *entry, WORD skip) {
    if (entry == nullptr) return FALSE;
    trim(entry->macName);
    trim(entry->windowsName);
    if (entry->macName[0] == '\0' || entry->windowsName[0] == '\0') {
        vSetPendingMessage(PM_BLANK_NAME);
        return FALSE;
    }
    vListLock(table(settings));
    bool found = pFindSpelling(settings, entry->windowsName, entry->macName, skip) != nullptr;
    vListUnlock(table(settings));
    return found ? FALSE : TRUE;
}

WORD wAddSpelling(SessionSettings *settings, SpellingEntry *entry) {
    if (table(settings) == nullptr || !bValidateSpelling(settings, entry, NO_INDEX)) return NO_INDEX;
    return wListAppend(table(settings), entry);
}

WORD wChangeSpelling(SessionSettings *settings, WORD index, SpellingEntry *entry) {
    HandleList *list = table(settings);
    if (list == nullptr || index >= list->count) return NO_INDEX;
    if (!bValidateSpelling(settings, entry, index)) return NO_INDEX;
    vListPut(list, index, entry);
    return index;
}

void vDeleteSpelling(SessionSettings *settings, WORD index) { vListDelete(table(settings), index); }

WORD rcSnapshotSpellings(SessionSettings *settings) {
    HandleList *list = table(settings);
    return list ? rcListSnapshot(list) : WORD(MAI_ERR_FAILED);
}

void vDropSpellingsSnapshot(SessionSettings *settings) { vListDropSnapshot(table(settings)); }

void vRestoreSpellings(SessionSettings *settings) { vListRestoreSnapshot(table(settings)); }

// The renaming lookups search only the column of the font's own spelling,
// so a rule with a blank name in the other column (possible only in a
// damaged settings file) can neither match nor hide a later rule.
const char *pWindowsSpelling(SessionSettings *settings, const char *macName) {
    if (macName == nullptr || macName[0] == '\0') return nullptr;
    for (WORD i = 0;; ++i) {
        SpellingEntry *entry = pSpellingItem(settings, i);
        if (entry == nullptr) return nullptr;
        if (iCompareNames(entry->macName, macName) == 0) {
            vSetPendingMessage(PM_DUPLICATE_MAC_NAME);
            return entry->windowsName;
        }
    }
}

const char *pMacintoshSpelling(SessionSettings *settings, const char *windowsName) {
    if (windowsName == nullptr || windowsName[0] == '\0') return nullptr;
    for (WORD i = 0;; ++i) {
        SpellingEntry *entry = pSpellingItem(settings, i);
        if (entry == nullptr) return nullptr;
        if (iCompareNames(entry->windowsName, windowsName) == 0) {
            vSetPendingMessage(PM_DUPLICATE_WIN_NAME);
            return entry->macName;
        }
    }
}
