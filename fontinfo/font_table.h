/*
 * The built-in font table: a resource of the library, checked once when it
 * is loaded and kept for the life of the process.  Its records are decoded
 * field by field at load; their names stay in the resource's string pool.
 */
#ifndef MAIHQ7_FONTINFO_FONT_TABLE_H
#define MAIHQ7_FONTINFO_FONT_TABLE_H

#include "fontinfo/font_database.h"

/* Where the header keeps the u16 offset of the string pool. */
constexpr DWORD FONT_TABLE_POOL_AT = 20;

/* Loads and checks the table once; FALSE when it is missing or malformed. */
BOOL bLoadFontTable(void);
BOOL bFontTableLoaded(void);
/* Checks a table image: header, counts, offsets, every name inside the
 * table and terminated.  On success fills records (room for capacity). */
BOOL bReadFontTable(const BYTE *bytes, DWORD size, FontDatabaseRecord *records, int capacity, int *count);
/* The record whose normalised name equals `key` (already normalised). */
const FontDatabaseRecord *pFindTableRecord(const char *key);

#endif
