// A writer of tiny TrueType fonts for tests.
//
// The font holds only what FreeType and fontconfig need to take it for a
// real installed face: head, hhea, maxp, OS/2, name, cmap, post, hmtx, loca
// and glyf, with two glyphs (an empty .notdef and a triangle that the
// printable ASCII characters map to) and any of the caller's own shapes; or, with CFF outlines, 'CFF ' in place of glyf and loca.  Family name, weight, italic flag, OS/2 version and
// PANOSE digits are the caller's; the OS/2 table can also be cut short or
// left out, to make broken fonts on purpose.
#ifndef MAIHQ7_TESTS_SUPPORT_TRUETYPE_WRITER_H
#define MAIHQ7_TESTS_SUPPORT_TRUETYPE_WRITER_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A glyph of straight lines: each contour's points, on the outline, in
// font units (1000 to the em); outer contours clockwise, holes
// anticlockwise.
struct TestGlyph {
    unsigned character = 0;  // within cmapFirst..cmapLast
    int advance = 600;
    std::vector<std::vector<std::array<int, 2>>> contours;
};

struct TrueTypeFontSpec {
    std::string family = "Maihq Test";
    std::string style;  // empty: "Regular", "Bold", "Italic" or "Bold Italic" from weight and italic
    int weight = 400;   // OS/2 usWeightClass
    bool italic = false;
    int os2Version = 1;
    std::array<std::uint8_t, 10> panose{2, 11, 6, 4, 2, 2, 2, 2, 2, 4};
    bool withOs2 = true;
    int os2Length = -1;  // bytes of OS/2 actually written; -1: the full length of its version
    bool cffOutlines = false;  // an OpenType font with a 'CFF ' table instead of glyf and loca
    unsigned cmapFirst = 0x20, cmapLast = 0x7E;  // the characters it has (within U+0020..U+FFFE)
    // Glyph outlines only: when not empty, character cmapFirst + i shows a
    // glyph of its own whose advance is advances[i % size()] (of 1000 units
    // to the em); empty: every character shares one glyph 500 units wide.
    std::vector<int> advances;
    std::vector<TestGlyph> glyphs;  // glyf outlines only: these characters show their own shapes
};

// The font file's bytes.
std::vector<std::uint8_t> BuildTrueTypeFont(const TrueTypeFontSpec &spec);

// Writes the font to path; false when the file cannot be written.
bool WriteTrueTypeFont(const std::string &path, const TrueTypeFontSpec &spec);

// The two-font folder the maimap tests map onto: "Maihq Sans" (sans.ttf)
// and "Maihq Serif" (serif.ttf), each with its PANOSE number.
bool WriteSansAndSerifFonts(const std::string &folder);

// The full length of an OS/2 table of the given version (78, 86, 96 or 100).
int Os2TableLength(int version);

#endif
