/*
 * The external font database file, read a block at a time through its
 * hashed index.  While it is open the file handle, the index block and the
 * block buffer all exist; nothing of it stays locked between calls.
 */
#ifndef MAIHQ7_FONTINFO_FONT_DB_FILE_H
#define MAIHQ7_FONTINFO_FONT_DB_FILE_H

#include "fontinfo/font_database.h"

constexpr int FONTDB_HEADER_SIZE = 20;
/* A name in a block is compared in a buffer of 127 characters. */
constexpr int FONTDB_BLOCK_NAME_SIZE = 128;

/* Opens and checks the file; FALSE (and nothing kept) when it is unusable. */
BOOL bOpenFontDbFile(const char *path);
BOOL bFontDbFileOpen(void);
void vCloseFontDbFile(void);
BOOL bLockFontDbIndex(void);
void vUnlockFontDbIndex(void);
/* The first record of the file matching the normalised `key`, copied into
 * buffer with its name offset 0; null when none or on a read error. */
const FontDatabaseRecord *pFindFileRecord(const char *key, WORD weight, WORD style, FontDatabaseRecord *buffer);
/* Whether a record's codes are accepted by a query's codes. */
BOOL bCodesMatch(WORD recordWeight, WORD recordStyle, WORD weight, WORD style);

#endif
