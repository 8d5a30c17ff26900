/*
 * The font database: PANOSE numbers of known font names, from the optional
 * external file beside the companion module (hashed, read a block at a
 * time) and then from the built-in table (searched by halving).  It belongs
 * to the process; each session open loads it and each close frees it, and
 * the external file stays open while any session that loaded it is open.
 */
#ifndef MAIHQ7_FONTINFO_FONT_DATABASE_H
#define MAIHQ7_FONTINFO_FONT_DATABASE_H

#include "platform/winapi.h"

constexpr WORD FONTDB_MAGIC = 0x6512;
constexpr WORD FONTDB_VERSION = 5;
constexpr int FONTDB_RECORD_SIZE = 16;
constexpr WORD STYLE_ANY = 0xFFFF;
constexpr WORD STYLE_UPRIGHT = 0;
constexpr WORD WEIGHT_ANY = 0;
/* A query's normalised name: 41 characters and the terminator. */
constexpr int FONTDB_QUERY_SIZE = 42;

/* A record as it stands in either source (16 bytes, little-endian). */
struct FontDatabaseRecord {
    WORD nameOffset;
    WORD style;
    WORD weight;
    BYTE panose[10];
};

/* Writes the normalised name (no spaces or hyphens, upper case) into out,
 * at most size - 1 characters, and returns its length. */
int NormalizeFontName(const char *name, char *out, int size);
WORD wHashFontName(const char *name, WORD modulus);

/* MAI_OK; MAI_ERR_FAILED without the built-in table; MAI_ERR_MEMORY when
 * the external file is there but its buffers cannot be had.  Each MAI_OK
 * is matched by one FreeFontDatabase. */
WORD rcLoadFontDatabase(void);
/* As rcLoadFontDatabase, with the external file at `path` (null: none). */
WORD rcLoadFontDatabaseFrom(const char *path);
void FreeFontDatabase(void);
BOOL bLockFontDatabase(void);
void vUnlockFontDatabase(void);
/* The PANOSE digits of the first matching record are at ->panose. */
const FontDatabaseRecord *pFindFontRecord(const char *name, WORD weight, WORD style,
                                          FontDatabaseRecord *buffer);

#endif
