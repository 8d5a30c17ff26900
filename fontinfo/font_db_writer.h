/*
 * Writes external font database files: fonts with their weight and style
 * codes in, a valid hashed file out, as the reader expects it.  Either the
 * whole file is written or no file is left at the path.
 */
#ifndef MAIHQ7_FONTINFO_FONT_DB_WRITER_H
#define MAIHQ7_FONTINFO_FONT_DB_WRITER_H

#include "fontinfo/font_database.h"
#include "base/names.h"

#include <span>

struct FontDbEntry {
    char name[FONT_NAME_SIZE];
    WORD weight;
    WORD style;
    BYTE panose[10];
};

/* No entry was refused (the failure, if any, is not an entry's). */
constexpr WORD FONTDB_NO_ENTRY = 0xFFFF;

/* Writes `entries` to path.  MAI_OK; MAI_ERR_FAILED for an entry whose name
 * is empty once normalised, unterminated in its field, or a repeat of an
 * earlier entry's name, weight and style (its index in *badEntry), for too
 * many entries or a file that the format cannot address, and for a failed
 * write; MAI_ERR_MEMORY when the image cannot be allocated. */
WORD rcWriteFontDatabase(const char *path, std::span<const FontDbEntry> entries, WORD *badEntry = nullptr);
/* The file's bytes, in a new unlocked block of *size bytes that the caller
 * frees; results as for rcWriteFontDatabase, without the file. */
WORD rcBuildFontDatabaseImage(std::span<const FontDbEntry> entries, HGLOBAL *image, DWORD *size,
                              WORD *badEntry = nullptr);

#endif
