/*
 * A PANOSE number measured from a face's glyph outlines, for faces that
 * carry none.  The shapes of a few letters (H, O, E, S, M, C, A, n, o, x and
 * two accented A's) are measured in font units, as ratios that do not
 * depend on the face's size; each digit is then read off its measures by
 * rules whose thresholds were fitted to installed faces that do carry a
 * number (see panose_digits.cpp).  A face without the Latin letters is
 * given a family kind and little else.
 */
#ifndef MAIMAP_PANOSE_MEASURE_H
#define MAIMAP_PANOSE_MEASURE_H

#include <string>

#include "glyph_shapes.h"
#include "maihq7.h"

/* What was measured, each a ratio (0 when the letters it needs are
 * missing). */
struct ShapeMeasures {
    bool latin = false;          // has H, O, n and o outlines (the Latin text letters measured)
    bool symbolMap = false;      // its only character map is a symbol one
    bool mostlySymbols = false;  // it maps more symbols than letters
    bool fixedPitch = false;
    double capHeight = 0;        // of H, in em
    double weight = 0;           // cap height over the H's stem width
    double slant = 0;            // degrees the stems of H, I and l lean (positive right)
    double contrast = 0;         // the O's thinnest stroke over its thickest
    double stressAngle = 0;      // degrees the O's thinnest stroke lies off its top, leaning left
    double roundness = 0;        // how far the O fills its box along the diagonal: 0.71 ellipse, 1 box
    double oWidth = 0;           // O's width over its height
    double evenness = 0;         // E's and S's widths over O's and H's
    double mWidth = 0;           // M's width over the cap height
    double hWidth = 0;           // H's width over the cap height
    double nWidth = 0;           // n's width over the cap height
    double smallOWidth = 0;      // o's width over the cap height
    double foot = 0;             // the H's stem just above the baseline over its stem
    double bracket = 0;          // the stem at 4 % of the cap height over its stem (a serif's bracket)
    double flare = 0;            // the stem at 10 % of the cap height over its stem
    double serifHeight = 0;      // where the foot narrows halfway to the stem, over the cap height
    double bracketEnd = 0;       // where it is back within 5 % of the stem, over the cap height
    double tip = 0;              // the stem at 0.5 % of the cap height over its stem (rounded ends narrow)
    double corner = 0;           // the stem at 0.2 % of the cap height over it at 1.5 % (a rounded end or serif)
    double serifTaper = 0;       // the foot serif's thickness near its outer end over it near the stem
    double armCut = 0;           // the C's upper terminal face over its top stroke
    double midline = 0;          // E's middle arm over the cap height
    double apex = 0;             // the A's width just under the cap height over its stem
    double apexHeight = 0;       // the A's top over the cap height
    double xHeight = 0;          // x-height over cap height
    double ducking = 0;          // an accent's rise over a capital against over a small letter
    bool capitalsOnly = false;   // H and O but no small n and o
    bool connected = false;      // small letters reach past their advance (joined script)
};

struct MeasuredPanose {
    bool measured = false;  // the face opened and had outlines
    BYTE digits[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    BYTE confidence[10] = {};  // 0 (a guess) .. 100 (well inside its range)
    ShapeMeasures measures;
};

/* The characters the measurements look at, in the order ShapesMeasures
 * takes their glyphs. */
const std::vector<unsigned> &MeasuredCharacters();

/* The measures of shapes loaded for MeasuredCharacters(). */
ShapeMeasures MeasureShapes(const FaceShapes &shapes);

/* The digits of those measures, each with its confidence. */
void PanoseOfMeasures(const ShapeMeasures &m, BYTE *digits, BYTE *confidence);

/* Opens the face, measures it and classifies it. */
MeasuredPanose MeasurePanose(const std::string &path, int index);

/* Every digit 0 (any) or 1 (no fit): the face's table says nothing. */
bool bCarriesNoNumber(const BYTE *panose);

#endif
