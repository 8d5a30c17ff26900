/*
 * What the exceptions and spellings tables share: trimming the names a
 * user types, the pending message that a refused entry leaves behind, and
 * reading built-in tables of name pairs from a data resource.
 */
#ifndef MAIHQ7_LISTS_TABLE_NAMES_H
#define MAIHQ7_LISTS_TABLE_NAMES_H

#include "lists/handle_list.h"

constexpr WORD PM_BLANK_NAME = 1;
constexpr WORD PM_EXCEPTION_CONFLICT = 3;
constexpr WORD PM_DUPLICATE_MAC_NAME = 5;
constexpr WORD PM_DUPLICATE_WIN_NAME = 7;

constexpr int TABLE_ENTRY_SIZE = 85;

void vTrimLeadingSpaces(char *name);
void vTrimTrailingSpaces(char *name);
void vSetPendingMessage(WORD n);

/* Appends one 85-byte entry per pair of NUL-terminated names in data
 * (first name at offset 0, second at offset 42, byte 84 = kind), up to the
 * closing empty name or the end of the bytes; a failing append ends it.
 * A name longer than 41 characters is cut.  Returns the entries added;
 * *refused (when given) tells whether an append failed before the end. */
WORD wAppendNamePairs(HandleList *list, const BYTE *data, DWORD size, BYTE kind, BOOL *refused = nullptr);

#endif
