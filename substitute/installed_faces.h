/*
 * Every font face installed here, as plain records: the screen's faces
 * (the system's fonts as fontconfig lists them) or those of one fonts
 * folder.  Each face once: a design shipped in two formats (Type 1 and
 * OpenType, as the URW fonts are) counts once, in the format whose OS/2
 * table can be read.  A face whose table gives no number (every digit 0 or
 * 1, or one that does not verify) has one measured from its glyphs.  The list is in a fixed order (family, then style),
 * never in the order files happened to be found.
 */
#ifndef MAIMAP_INSTALLED_FACES_H
#define MAIMAP_INSTALLED_FACES_H

#include <cstdint>
#include <string>
#include <vector>

#include "maihq7.h"

struct InstalledFace {
    std::string family;          // the face's first family name
    std::vector<std::string> otherFamilies;  // the further names fontconfig gives its family
    std::string style;           // "Bold Italic"
    std::string postscriptName;  // "LiberationSans-Bold", or empty
    int weight = 400;            // 1..1000
    bool italic = false;
    bool condensed = false;      // narrower than normal
    bool monospace = false;
    bool symbol = false;         // fontconfig's symbol-font flag
    bool coversLatin = false;    // has every letter A-Z and a-z
    int latinCoverage = 0;       // characters it has in U+0020..U+024F
    int signs = 0;               // arrows, operators, technical signs and shapes (U+2190..U+25FF)
    int pictographs = 0;         // dingbats, pictographs and emoji (U+2600..U+27BF, U+1F300..U+1FAFF)
    std::uint64_t scripts = 0;   // the non-Latin scripts its languages cover (font_scripts.h)
    BYTE panose[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::string panoseSource;    // "font file", or "none" (ten 1s)
    bool measured = false;       // its table gave no number: measuredPanose is its glyphs'
    BYTE measuredPanose[10] = {};
    bool measureTried = false;   // its glyphs were looked at (measured may still be false)
    std::string file;
    int index = 0;
};

/* Measures the face's glyphs into measuredPanose (measured when they gave
 * a number the library takes). */
void MeasureFace(InstalledFace *face);

/* The diagnostic MAIMAP_MEASURED_ONLY=1: every number stored for the
 * installed faces is hidden, so that what measured numbers alone choose
 * can be scored against the usual choices. */
bool bMeasuredOnly();

/* The PANOSE field of a face's OS/2 table, when the library's reader
 * accepts it. */
bool bReadTableNumber(const std::string &file, int index, BYTE *panose);

/* folderDc null: the system's fonts (the screen's); otherwise the fonts of
 * that fonts folder's device context, as it read them.  With useCache the
 * system's faces take their numbers from the face cache while their files
 * are unchanged, and the cache is brought up to date.  Empty when there are
 * no fonts. */
std::vector<InstalledFace> InstalledFaces(HDC folderDc, bool useCache);

#endif
