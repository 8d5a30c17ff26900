/*
 * The matching exceptions table: missing font -> substitute, one 85-byte
 * entry each, held in the session settings.  Missing names are unique
 * (ignoring case) among entries added or changed through this module.
 */
#ifndef MAIHQ7_LISTS_EXCEPTIONS_H
#define MAIHQ7_LISTS_EXCEPTIONS_H

#include "base/names.h"
#include "lists/table_names.h"

/* Callers handle the settings only by pointer, so a forward declaration is enough and the settings
   header stays out of this one. */
struct SessionSettings;

constexpr BYTE SUBST_PREF_DEFAULT = 0;
constexpr BYTE SUBST_SYSTEM_DEFAULT = 1;
/* The only kind for which validation requires substituteName to be non-blank. */
constexpr BYTE SUBST_NAMED = 2;

/* Entries are copied whole with memcpy, so the struct must stay plain data without pointers to
   owned memory. */
struct ExceptionEntry {
    char missingName[FONT_NAME_SIZE];
    char substituteName[FONT_NAME_SIZE];
    BYTE substituteKind;
};
/* All members are single bytes, so there is no padding: two names plus the kind, 2 * 42 + 1 = 85.
   If the size drifted, table() would accept lists whose slots don't match this struct. */
static_assert(sizeof(ExceptionEntry) == TABLE_ENTRY_SIZE);

WORD wExceptionCount(SessionSettings *settings);
ExceptionEntry *pLockExceptions(SessionSettings *settings);
void vUnlockExceptions(SessionSettings *settings);
ExceptionEntry *pExceptionItem(SessionSettings *settings, WORD index);
void vGetException(SessionSettings *settings, WORD index, ExceptionEntry *buffer);
DWORD bExceptionsModified(SessionSettings *settings);
void vSetExceptionsModified(SessionSettings *settings, DWORD value);
void vSortExceptionIndex(SessionSettings *settings, WORD *index);
/* The result is valid only under the lock. */
ExceptionEntry *pFindException(SessionSettings *settings, const char *name, WORD skip);
BOOL bValidateException(SessionSettings *settings, ExceptionEntry *entry, WORD skip);
/* Returns NO_INDEX when the entry is refused. */
WORD wAddException(SessionSettings *settings, ExceptionEntry *entry);
WORD wChangeException(SessionSettings *settings, WORD index, ExceptionEntry *entry);
void vDeleteException(SessionSettings *settings, WORD index);
void vStoreException(SessionSettings *settings, ExceptionEntry *entry);
WORD rcSnapshotExceptions(SessionSettings *settings);
void vDropExceptionsSnapshot(SessionSettings *settings);
void vRestoreExceptions(SessionSettings *settings);

#endif
