/*
 * The alternate spellings table: Macintosh name <-> Windows name, one
 * 85-byte entry each, held in the session settings.  Within each column
 * names are unique (ignoring case) among entries added or changed here.
 */
#ifndef MAIHQ7_LISTS_SPELLINGS_H
#define MAIHQ7_LISTS_SPELLINGS_H

#include "base/names.h"
#include "lists/table_names.h"

struct SessionSettings;

struct SpellingEntry {
    char macName[FONT_NAME_SIZE];
    char windowsName[FONT_NAME_SIZE];
    BYTE reserved;
};
static_assert(sizeof(SpellingEntry) == TABLE_ENTRY_SIZE);

WORD wSpellingCount(SessionSettings *settings);
SpellingEntry *pLockSpellings(SessionSettings *settings);
void vUnlockSpellings(SessionSettings *settings);
SpellingEntry *pSpellingItem(SessionSettings *settings, WORD index);
void vGetSpelling(SessionSettings *settings, WORD index, SpellingEntry *buffer);
DWORD bSpellingsModified(SessionSettings *settings);
void vSetSpellingsModified(SessionSettings *settings, DWORD value);
void vSortSpellingIndex(SessionSettings *settings, WORD *index);
SpellingEntry *pFindSpelling(SessionSettings *settings, const char *windowsName, const char *macName,
                             WORD skip);
BOOL bValidateSpelling(SessionSettings *settings, SpellingEntry *entry, WORD skip);
WORD wAddSpelling(SessionSettings *settings, SpellingEntry *entry);
WORD wChangeSpelling(SessionSettings *settings, WORD index, SpellingEntry *entry);
void vDeleteSpelling(SessionSettings *settings, WORD index);
WORD rcSnapshotSpellings(SessionSettings *settings);
void vDropSpellingsSnapshot(SessionSettings *settings);
void vRestoreSpellings(SessionSettings *settings);

/* Renaming lookups, on a locked table: the other spelling of a font's
 * name, or null when no rule has the name in its column.  A hit leaves
 * message 5 (to Windows) or 7 (to Macintosh) pending, as every find does. */
const char *pWindowsSpelling(SessionSettings *settings, const char *macName);
const char *pMacintoshSpelling(SessionSettings *settings, const char *windowsName);

#endif
