/*
 * The external font database file, read a block at a time through its
 * hashed index.  While it is open the file handle, the index block and the
 * block buffer all exist; nothing of it stays locked between calls.  This
 * file layer only loads bytes; font_db_format.h reads them.
 */
#ifndef MAIHQ7_FONTINFO_FONT_DB_FILE_H
#define MAIHQ7_FONTINFO_FONT_DB_FILE_H

#include "fontinfo/font_db_format.h"

/* Opens and checks the file: MAI_OK; MAI_ERR_FAILED when it is missing or
 * unusable, MAI_ERR_MEMORY when its buffers cannot be had (nothing kept in
 * either case). */
WORD rcOpenFontDbFile(const char *path);
BOOL bFontDbFileOpen(void);
void vCloseFontDbFile(void);
BOOL bLockFontDbIndex(void);
void vUnlockFontDbIndex(void);
/* The first record of the file matching the normalised `key`, copied into
 * buffer with its name offset 0; null when none or on a read error. */
const FontDatabaseRecord *pFindFileRecord(const char *key, WORD weight, WORD style, FontDatabaseRecord *buffer);

#endif
