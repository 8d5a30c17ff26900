/*
 * The bytes of the external font database file, read from memory: the
 * header, where a query's block is, and the scan of one block.  The file
 * layer (font_db_file.cpp) only loads these bytes; every check of what
 * they say is here, bounded by the bytes given.
 */
#ifndef MAIHQ7_FONTINFO_FONT_DB_FORMAT_H
#define MAIHQ7_FONTINFO_FONT_DB_FORMAT_H

#include "fontinfo/font_database.h"

constexpr int FONTDB_HEADER_SIZE = 20;
/* A name in a block is compared in a buffer of 127 characters. */
constexpr int FONTDB_BLOCK_NAME_SIZE = 128;

struct FontDbHeader {
    WORD records, blockSize, indexSize, entries;
    DWORD indexOffset;
};

/* Decodes and checks the 20 header bytes; FALSE for a header the format
 * refuses (magic, version, a zero field, an index size that is not twice
 * the entries). */
BOOL bReadFontDbHeader(const BYTE *bytes, DWORD size, FontDbHeader *header);
/* The whole index lies inside a file of fileSize bytes. */
BOOL bFontDbIndexInside(const FontDbHeader *header, DWORD fileSize);
/* The file offset of the block of the normalised `key`, or 0 when the
 * index has no block for its hash. */
DWORD dwFontDbBlockOffset(const BYTE *index, WORD entries, const char *key);
/* The first record of a block (`got` bytes read of it) matching the
 * normalised key and the codes, copied into buffer with name offset 0. */
const FontDatabaseRecord *pScanFontDbBlock(const BYTE *block, DWORD got, const char *key, WORD weight, WORD style,
                                           FontDatabaseRecord *buffer);
/* Whether a record's codes are accepted by a query's codes. */
BOOL bCodesMatch(WORD recordWeight, WORD recordStyle, WORD weight, WORD style);

#endif
