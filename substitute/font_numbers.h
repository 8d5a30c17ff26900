/*
 * The PANOSE numbers maimap uses, and where each came from.  Numbers come
 * from the font databases, in this order: the user's own external file
 * (--db FILE, else fonts.dat in the user's data folder when it exists),
 * the one shipped with maimap, then the library's built-in table; all are
 * read through the library's database reader.  A name is looked up as it
 * stands, then as its family with the face's weight and style codes, then
 * as its family alone, whose digits are then given the face's weight and
 * slant.  What no database knows is left to the caller (a face's own OS/2
 * table).
 */
#ifndef SUBSTITUTE_FONT_NUMBERS_H
#define SUBSTITUTE_FONT_NUMBERS_H

#include <map>
#include <string>
#include <vector>

#include "maihq7.h"

struct NumberSources {
    std::vector<std::string> files;   // external database files, in lookup order
    std::vector<std::string> labels;  // "user database PATH", "shipped database"
    std::map<std::string, std::string> notes;  // the shipped rows' sources, by FontRowKey
    std::string skipped;  // for a person: a default database left out, one a line
};

/* given: the user's database file (must be one the library reads), or
 * empty for the user's default one.  MAI_SUB_OK, or the result code of the
 * failure. */
int FindNumberSources(const std::string &given, NumberSources *sources);

/* Where the shipped database lies: beside the program or shared library
 * this code is part of, or in the share/maimap folder of its
 * installation; empty when neither exists. */
std::string ShippedDatabasePath();

struct NumberQuery {
    std::string name;    // tried first, as it stands
    std::string family;  // then with the codes, then alone
    WORD weight = 0;     // weight code; 0 any
    bool italic = false;
    // Out:
    bool found = false;
    BYTE panose[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::string source;
};

/* Answers every query the databases know. */
void LookUpNumbers(const NumberSources &sources, std::vector<NumberQuery> *queries);

/* The Latin-text digits a face's style moves: the weight and the
 * letterform, whose normal forms 2..8 lean as 9..15. */
constexpr int DIGIT_WEIGHT = 2, DIGIT_LETTERFORM = 7;
constexpr BYTE UPRIGHT_FIRST = 2, UPRIGHT_LAST = 8, OBLIQUE_SHIFT = 7;

/* Gives Latin-text digits the weight (a weight code other than any and
 * regular) and the slant of a face. */
void ApplyFaceStyle(BYTE *panose, WORD weight, bool italic);

/* Ten 1s: no number. */
bool bNoNumber(const BYTE *panose);

#endif
