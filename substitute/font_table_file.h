/*
 * The readable font table that 'maimap db build' turns into an external
 * font database: one font a line, tab-separated,
 *   NAME <TAB> ten PANOSE digits <TAB> more columns...
 * where a column may hold weight=N and style=N (the lookup codes) and any
 * other text is the row's note; the shipped table's notes say where the
 * digits come from ("hand: ..." or "file: ...").  Blank lines and lines
 * beginning with '#' are skipped.
 */
#ifndef MAIMAP_FONT_TABLE_FILE_H
#define MAIMAP_FONT_TABLE_FILE_H

#include <string>
#include <vector>

#include "fontinfo/font_db_writer.h"

struct FontTableRow {
    FontDbEntry entry;
    std::string note;
    int line;
};

/* Reads and checks the whole table; false with *error ("PATH:LINE: what")
 * at the first bad row. */
bool ReadFontTable(const std::string &path, std::vector<FontTableRow> *rows, std::string *error);

/* Digits a PANOSE number may hold: a family kind of 2 to 127, and each
 * other digit within what the penalty tables score for that kind (below 32
 * for a kind they do not score).  False with *error naming the digit. */
bool bDigitsInRange(const BYTE *panose, std::string *error);

/* The key a row is found by: normalised name, weight and style. */
std::string FontRowKey(const char *name, WORD weight, WORD style);

#endif
