// Letters of known shapes for the tests of measured PANOSE numbers: H, A,
// O, E, S, n, o and x drawn as straight strokes, so that every ratio measured
// from them is known in advance.
#ifndef MAIHQ7_TESTS_SUPPORT_LETTER_SHAPES_H
#define MAIHQ7_TESTS_SUPPORT_LETTER_SHAPES_H

#include <vector>

#include "support/truetype_writer.h"

struct LetterDesign {
    int stem = 80;       // vertical strokes
    int bar = 70;        // horizontal strokes
    int cap = 700;
    int xHeight = 500;
    int eWidth = 420;    // the E's and S's widths (the O's is 600, the H's 460)
    int serif = 0;       // thickness of a slab at each stem's foot; 0 none
    int serifEnd = 0;    // the serif's thickness at its outer ends, when it tapers (a bracket); 0 a slab
    int rounding = 0;    // the stems' foot corners cut off by this much (a rounded end); 0 square
    double lean = 0;     // x moved right by lean * y
    int apex = 700;      // the A's top
    bool small = true;   // with the small letters n, o and x
};

// The letters of the design, for TrueTypeFontSpec::glyphs.
std::vector<TestGlyph> LetterGlyphs(const LetterDesign &d);

#endif
