/*
 * Text for a person's terminal.  Names come from files, arguments and fonts,
 * so before they are shown every byte that is not printable UTF-8 (control
 * characters, escape sequences, broken sequences) is written as \xNN, a
 * character that reorders or hides text (bidirectional controls, zero-width
 * characters, the soft hyphen) as \uXXXX, and a long text is cut.  Columns are lined up by display width (a wide character
 * takes two columns, a combining one none), not by bytes.
 */
#ifndef MAIMAP_DISPLAY_TEXT_H
#define MAIMAP_DISPLAY_TEXT_H

#include <string>
#include <vector>

/* Messages cut untrusted text to this many columns. */
constexpr size_t SHOWN_COLUMNS = 60;

/* text with unprintable bytes escaped, cut to at most `columns` display
 * columns ("..." marks a cut). */
std::string Shown(const std::string &text, size_t columns = SHOWN_COLUMNS);

/* Display columns of printable UTF-8 text (as Shown returns it). */
size_t DisplayWidth(const std::string &text);

/* The longest prefix of UTF-8 text of at most maxBytes bytes that does not
 * end inside a character. */
std::string CutToBytes(const std::string &text, size_t maxBytes);

/* A table cell is cut to this many columns (a name is at most 41 bytes;
 * escaping can make it longer). */
constexpr size_t TABLE_COLUMNS = 200;

/* The lines of rows (the first is the header) as columns separated by two
 * spaces, each cell escaped and padded to its column's display width; the
 * last column is not padded. */
std::vector<std::string> ColumnLines(const std::vector<std::vector<std::string>> &rows);
/* JSON text as a JSON writer gives it (valid UTF-8) with the C1 controls
 * and the characters Shown writes as \uXXXX escaped the same way inside its
 * strings; the document means the same, and a terminal shows it whole. */
std::string TerminalSafeJson(const std::string &json);

/* A line of a dialog's text picture, where each byte holds one cell, as a
 * terminal may draw it: every byte of a control, hidden or broken
 * character is '?', so that none takes two cells, vanishes or acts. */
std::string TerminalCells(const std::string &line);

/* Prints ColumnLines(rows). */
void PrintColumns(const std::vector<std::vector<std::string>> &rows);

#endif
