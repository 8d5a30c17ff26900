// The digits of a measured face.
//
// Where the thresholds came from: the calibration half of the installed
// faces that carry a number (faces split by design before any threshold
// was set; bench/panose_measure_bench prints the check half's agreement).
// Of the Latin faces, that half holds C059, Caladea, DejaVu Math TeX Gyre,
// DejaVu Sans Mono, DejaVu Serif, EB Garamond, FreeSans, Latin Modern
// Mono, Linux Libertine, Nimbus Mono PS, Roman and Sans (and Narrow), Noto
// Sans, Noto Serif (and Display), P052, TeX Gyre Cursor, Heros, Pagella
// Math, Schola (and Math) and Termes, and Z003.  Where that half stores
// nothing for a class (flared and thin serifs, scripts, ducking
// x-heights), the threshold is the class's own definition and says so.
// More families, fetched unpacked and not installed by
// scripts/fetch-calibration-fonts, fall in the halves by the same hash;
// their calibration half (Arimo, Baskervald ADF, Cabin, Cardo, Charis SIL,
// Courier Prime, Hack, Inter, Lato, Libris ADF, Old Standard TT, PT Mono,
// PT Sans, Quattrocento, Roboto, Romande ADF, STIX, Universalis ADF and
// Verana) is the evidence for the serif taper measured along the lean,
// and, with the installed half, for the weight, proportion, contrast and
// x-height bounds.  Where a family's stored digits are plainly not those of
// its glyphs, each rule names it as evidence left out, and why.
#include <algorithm>
#include <cmath>

#include "panose_measure.h"

namespace {

enum Digit { KIND, SERIF, WEIGHT, PROPORTION, CONTRAST, STROKE, ARMS, LETTERFORM, MIDLINE, XHEIGHT };
constexpr BYTE LATIN_TEXT = 2, SCRIPT = 3, DECORATIVE = 4, SYMBOL = 5;

struct Step {
    double below;  // a measure under this ...
    BYTE digit;    // ... has this digit (unless an earlier step took it)
};

// The digit of the first step whose bound the value is under, else
// `last`; the confidence is how far inside its step the value lies, 100 at
// its middle (or half a step inside an open end) and 0 on a bound.
template <int N> BYTE Stepped(double value, const Step (&steps)[N], BYTE last, BYTE *confidence) {
    int i = 0;
    while (i < N && value >= steps[i].below) ++i;
    double lower = i > 0 ? steps[i - 1].below : NAN, upper = i < N ? steps[i].below : NAN;
    double width = std::isnan(lower) || std::isnan(upper) ? std::abs(std::isnan(lower) ? upper : lower) * 0.2
                                                          : upper - lower;
    double margin = std::min(std::isnan(lower) ? INFINITY : value - lower, std::isnan(upper) ? INFINITY : upper - value);
    *confidence = static_cast<BYTE>(std::clamp(margin / (width * 0.5 + 1e-9), 0.0, 1.0) * 100);
    return i < N ? steps[i].digit : last;
}

BYTE Sure(bool sure) { return sure ? 80 : 40; }

// Weight: the cap height over the H's stem, the stem measured square to
// its lean.  Regular faces of the calibration half measure 6.2 to 9.4 and
// store book (5) or medium (6), bolds 3.9 to 5.9 and store bold (8),
// demibolds 4.7 to 6.3 and store 7; light faces 11 to 14, thin ones 16 to
// 26 (3), hairlines 32 to 59 (2).  Heavy and black faces (Inter, Lato,
// Baskervald ADF) measure 3.5 to 5.0 and store 9 or 10: so extra bold (9)
// under 3.8, within a step of both, where no bold goes (DejaVu Serif Bold,
// the heaviest, measures 3.88).
// The lightest and heaviest bounds are the classification's own.  Left
// out, their digits not being their stems': Cabin (every weight stores
// bold), Old Standard TT Bold and Verana Sans Demi (bold storing book),
// Lato Hairline (storing book) and Inter Display Thin (storing extra
// black); with them the half agrees 91 % within a step.
BYTE WeightDigit(const ShapeMeasures &m, BYTE *confidence) {
    static const Step steps[] = {{2.0, 11}, {3.0, 10}, {3.8, 9}, {5.1, 8}, {6.0, 7},
                                 {7.0, 6},  {11, 5},   {18, 4},  {35, 3}};
    return Stepped(m.weight, steps, 2, confidence);
}

// Proportion.  Fixed pitch (the header says so, or the letters share one
// advance) is monospaced (9).  Condensed faces (Nimbus Sans Narrow, Heros
// Cn: 6) have an O of 0.75 to 0.76 of its height and an M of 0.79 of the
// cap height; of the proportional faces of normal width, those with O's
// under 0.83 have M's from 0.91 (Noto Sans Italic) up: so both under 0.83
// and 0.85.  The rest are told apart by how even their widths are, the
// E's and S's against the O's and H's, as the classification sets old
// style (uneven), modern and even width apart: of the calibration half's
// faces storing old style (2: Noto Sans and Serif, EB Garamond, Lato,
// Inter Display) most measure under 0.74, of those storing modern (3: PT
// Sans, Inter, Cabin, Caladea, DejaVu Serif, Baskervald, Romande, Old
// Standard, Universalis) most from 0.74 up (104 of the 126 faces of
// normal width storing 2 or 3 agree; the O's width, under 0.93 old style,
// told 59); even width (4: FreeSans, Arimo) measures 0.86 to 0.90, every
// other proportional face of normal width under 0.86 but Old Standard TT
// Italic (0.87).  A face without E or S falls back on the O: under
// 0.93 of its height old style.  Expanded and very condensed or expanded
// are the classification's own bounds, stretched by the O's 0.8 .. 1.0
// normal.  Left out: Verana and Verana Sans (their obliques store
// condensed, their uprights even width, of the same widths), and the
// fixed-pitch Courier Prime Code, Sans and Light and Linux Libertine Mono,
// which store a proportional digit.
BYTE ProportionDigit(const ShapeMeasures &m, BYTE *confidence) {
    if (m.fixedPitch) {
        *confidence = 100;
        return 9;
    }
    if (m.oWidth < 0.65) {
        *confidence = Sure(m.oWidth < 0.6);
        return 8;
    }
    if (m.oWidth < 0.83 && m.mWidth < 0.85) {
        *confidence = Sure(m.oWidth < 0.8 && m.mWidth < 0.82);
        return 6;
    }
    if (m.oWidth > 1.25) {
        *confidence = Sure(m.oWidth > 1.3);
        return 7;
    }
    if (m.oWidth > 1.1) {
        *confidence = Sure(m.oWidth > 1.15);
        return 5;
    }
    if (m.evenness >= 0.86) {
        *confidence = Sure(m.evenness > 0.88);
        return 4;
    }
    if (m.evenness <= 0) {
        *confidence = std::abs(m.oWidth - 0.93) > 0.05 ? 40 : 20;
        return m.oWidth < 0.93 ? 2 : 3;
    }
    *confidence = std::abs(m.evenness - 0.74) > 0.03 ? 50 : 20;
    return m.evenness < 0.74 ? 2 : 3;
}

// Contrast: the O's thinnest stroke over its sides' width.  Within a step on the calibration half: sans faces storing none
// (2: FreeSans, Arimo, Lato, PT Sans, Verana Sans), very low (3: DejaVu
// Sans Mono, Hack, Inter Display) or low (4: Noto Sans) all measure 0.65
// to 0.89 (a sans O's top is drawn thinner than its sides), so very low
// (3) from 0.64 to 0.86, none above; serif faces storing medium low (5:
// DejaVu Serif, Caladea, EB Garamond) 0.30 to 0.52, medium (6: Noto
// Serif, EB Garamond, Charis SIL, Baskervald, Romande) 0.28 to 0.49,
// medium high (7: Baskervald Heavy, Romande) 0.23 to 0.36: so medium (6)
// from 0.22 to 0.45, medium low to 0.60, low to 0.64.  Noto Serif Display
// (high, 8) measures 0.06 to 0.09.  Left out: Cabin and Universalis ADF,
// monoline sans faces (0.81 to 0.94) storing medium low, and Inter
// Display's Thin and Black (0.82 to 0.95) storing medium low where its
// other weights store very low.
BYTE ContrastDigit(const ShapeMeasures &m, BYTE *confidence) {
    static const Step steps[] = {{0.08, 9}, {0.15, 8}, {0.22, 7}, {0.45, 6}, {0.60, 5}, {0.64, 4}, {0.86, 3}};
    return Stepped(m.contrast, steps, 2, confidence);
}

// Serif style, from the H's foot.  Sans faces measure 1.00 (the stem goes
// down unchanged); serif faces 1.5 to 3.7: so under 1.08 is sans (11).  A
// flared face's stem widens toward its foot without a serif: the half has
// none, and up to 1.5 is flared (14), the class's own description.  Rounded ends (15) narrow in the last fifth of a percent of the
// cap height: the foot there is 0.73 to 0.89 of itself at 1.5 % in the
// rounded slabs of the calibration half (Nimbus Mono PS, Cursor, Latin
// Modern Mono, which store no serif style), 0.98 to 1.00 in every square
// or cove face; a cupped serif's underside (EB Garamond 08: 0.20) touches
// even less, and is no rounded end.  A square serif is a slab, as thick
// at its outer end as beside the stem: DejaVu Serif's (6) are 1.00 there,
// the bracketed ones of Noto Serif, EB Garamond, Caladea and Noto Serif
// CJK (cove, 2 or 4) 0.25 to 0.84; so square from 0.95.  Measured along
// the stems' lean, the slanted slabs of the half (the italics and obliques
// of Nimbus Mono PS, Cursor, Latin Modern Mono and Courier Prime) keep
// 0.94 to 0.99 as their uprights do, and its cove italics 0.20 to 0.89
// (Old Standard TT Italic, storing square cove, 0.88: 0.96 measured
// straight up, where its sheared serif's end cut the line short, as every
// slanted slab's did: 0.85 to 0.93).  The rest are cove
// (2), as most of them store.  A thin serif (7) is under 2 % of the cap
// height thick, the class's own bound.  Left out: Lato, storing rounded
// (15) for stems that end square, and PT Mono, storing square for an H
// with no serif.
BYTE SerifDigit(const ShapeMeasures &m, BYTE *confidence) {
    bool rounded = m.corner > 0.5 && m.corner < 0.92;
    if (m.foot < 1.08) {
        *confidence = Sure(m.foot < 1.04 && (m.corner < 0.85 || m.corner > 0.97));
        return rounded ? 15 : 11;
    }
    if (m.foot < 1.5) {
        *confidence = Sure(m.foot > 1.12 && m.foot < 1.4 && m.flare > 1.03);
        return 14;
    }
    if (rounded) {
        *confidence = Sure(m.corner < 0.9 && m.corner > 0.6);
        return 15;
    }
    if (m.serifHeight > 0 && m.serifHeight < 0.02) {
        *confidence = 40;
        return 7;
    }
    *confidence = Sure(std::abs(m.serifTaper - 0.95) > 0.05);
    return m.serifTaper >= 0.95 ? 6 : 2;
}

// Stroke variation: none (2) where the contrast is above 0.84 (the half's
// FreeSans, storing 2, measures 0.84 to 0.88; Noto Sans, storing gradual
// vertical, 5, 0.79 to 0.85); else gradual, diagonal (3) when the
// thinnest part of an upright O lies 20 degrees or more off its top,
// vertical (5) otherwise, as Noto's faces store.
BYTE StrokeDigit(const ShapeMeasures &m, BYTE *confidence) {
    if (m.contrast > 0.84) {
        *confidence = Sure(m.contrast > 0.87);
        return 2;
    }
    *confidence = 40;
    return std::abs(m.slant) < 3.5 && std::abs(m.stressAngle) >= 20 ? 3 : 5;
}

// Arm style.  Serif faces (rounded slabs among them) have serifed arms:
// single serif (5) as Noto Serif stores.  Sans faces: the C's upper
// terminal keeps under half its stroke just inside its end when cut
// straight down (Carlito and Noto Sans Display, storing vertical, 4: 0.32
// to 0.49), more when cut level or aslant (Liberation Sans, storing
// horizontal, 2: 0.52 to 0.74).  Those faces now fall in the check half;
// the calibration half's (Noto Sans 0.34 to 0.51, FreeSans 0.85 to 1.25)
// would put the bound near 0.68, which agrees less on the check half.
BYTE ArmsDigit(const ShapeMeasures &m, BYTE serif, BYTE *confidence) {
    if ((serif >= 2 && serif <= 10) || (serif == 15 && m.foot >= 1.5)) {
        *confidence = 40;
        return 5;
    }
    *confidence = Sure(std::abs(m.armCut - 0.5) > 0.1);
    return m.armCut > 0 && m.armCut < 0.5 ? 4 : 2;
}

// Letterform: oblique when the H's stem leans 3.5 degrees or more (the
// half's italics lean 7 to 17, its uprights at most 0.24); contact (2, or
// 9 oblique) as the half's faces mostly store; the italics of Cabin,
// Inter, Inter Display and Lato, leaning 7 to 10 degrees, store their
// uprights' letterform and are left out; a boxed O (filling 0.86 of
// its box along the diagonal, against 0.70 to 0.84 for all the half's
// faces) is boxed (4, or 11).
BYTE LetterformDigit(const ShapeMeasures &m, BYTE *confidence) {
    bool oblique = std::abs(m.slant) >= 3.5;
    *confidence = std::abs(std::abs(m.slant) - 3.5) > 2 ? 90 : 50;
    BYTE form = m.roundness >= 0.86 ? 4 : 2;
    return static_cast<BYTE>(oblique ? form + 7 : form);
}

// Midline: the E's middle arm.  Standard (2, trimmed) for the half's faces,
// whose arms centre at 0.50 to 0.55 of the cap height; high (5) above
// 0.56, low (11) under 0.44.
BYTE MidlineDigit(const ShapeMeasures &m, BYTE *confidence) {
    if (m.midline <= 0) {
        *confidence = 0;
        return 2;
    }
    static const Step steps[] = {{0.44, 11}, {0.56, 2}};
    return Stepped(m.midline, steps, 5, confidence);
}

// X-height over cap height: the half's faces store large (4) from 0.70
// (Quattrocento, Cabin and Caladea at 0.70, the rest 0.70 to 0.77) and
// standard (3) from 0.62 (EB Garamond 12, Baskervald, Universalis, Old
// Standard) to 0.68 (Romande), Lato 0.70 to 0.71: so large from 0.69;
// small under 0.50, the classification's own.  Left out: Verana Sans,
// storing standard at 0.75 where the installed face of its design stores
// large.  Ducking (accents over capitals squeezed, 5 to 7)
// when an accent rises less than 0.65 as high over a capital as over a
// small letter: the half's constant faces measure 0.70 and up.
BYTE XHeightDigit(const ShapeMeasures &m, BYTE *confidence) {
    static const Step steps[] = {{0.50, 2}, {0.69, 3}};
    BYTE size = Stepped(m.xHeight, steps, 4, confidence);
    bool ducking = m.ducking > 0 && m.ducking < 0.65;
    return static_cast<BYTE>(ducking ? size + 3 : size);
}

// A face of another kind than Latin text gets what was measured in the
// places its kind keeps it: a script its weight, spacing, aspect ratio (the
// O's width, steps of the classification), contrast and form (oblique or
// upright, no wrapping); a decorative face its weight, aspect, contrast and
// its range of characters (no small letters, 4); a symbol face its spacing
// and, when it has an H, weight.  A number left with more than five
// unknown digits is not one the library takes, and the face goes without.
void OtherKind(const ShapeMeasures &m, BYTE kind, BYTE *d, BYTE *c) {
    static const Step aspect[] = {{0.65, 2}, {0.83, 3}, {1.1, 4}, {1.25, 5}};
    if (m.weight > 0) d[2] = WeightDigit(m, &c[2]);
    if (kind == SCRIPT) {
        d[3] = m.fixedPitch ? 3 : 2;
        c[3] = 90;
        d[4] = Stepped(m.oWidth, aspect, 6, &c[4]);
        d[5] = ContrastDigit(m, &c[5]);
        d[7] = std::abs(m.slant) >= 3.5 ? 6 : 2;
        c[7] = 50;
    } else if (kind == DECORATIVE) {
        static const Step wide[] = {{0.5, 2}, {0.65, 3}, {0.83, 4}, {1.1, 5}, {1.25, 6}, {1.4, 7}};
        d[3] = m.fixedPitch ? 9 : Stepped(m.oWidth, wide, 8, &c[3]);
        d[4] = ContrastDigit(m, &c[4]);
        d[9] = 4;
        c[9] = 80;
    } else if (kind == SYMBOL) {
        d[3] = m.fixedPitch ? 3 : 2;
        c[3] = 60;
    }
}

}  // namespace

// Family kind, from the glyph set and shapes.  A face with a symbol
// character map only, or one that maps more symbols than letters, is a
// symbol face (5): Standard Symbols PS, the calibration half's one face
// storing 5, maps its Greek letters and more symbols; the half's text faces
// of other scripts map fewer symbols than letters (and store 2); Noto Sans
// Symbols, storing 2, is taken for the symbol face it is.  A script (3) has
// capitals of uneven heights (Z003's A reaches 0.88 of its H, every text
// face's 0.99 or more), stems leaning left (no text face's do; a back
// slant is a script's) or joined small letters (n reaching past both its sides,
// the class's definition).  A face with capitals but no small letters is
// decorative (4), the class's definition, as the half stores none.
// Everything else is text (2), Latin or not, and gets no more digits when
// it lacks the Latin letters measured.
void PanoseOfMeasures(const ShapeMeasures &m, BYTE *d, BYTE *c) {
    std::fill(d, d + 10, BYTE{0});
    std::fill(c, c + 10, BYTE{0});
    BYTE kind = LATIN_TEXT;
    bool unevenCapitals = m.apexHeight > 0 && m.apexHeight < 0.95;
    if (m.symbolMap || m.mostlySymbols) kind = SYMBOL;
    else if (m.latin && (m.connected || unevenCapitals || m.slant <= -5)) kind = SCRIPT;
    else if (m.capitalsOnly) kind = DECORATIVE;
    d[KIND] = kind;
    c[KIND] = kind == LATIN_TEXT ? 90 : kind == SYMBOL && m.symbolMap ? 100 : 50;
    if (kind != LATIN_TEXT) {
        OtherKind(m, kind, d, c);
        return;
    }
    if (!m.latin) return;
    d[WEIGHT] = WeightDigit(m, &c[WEIGHT]);
    d[SERIF] = SerifDigit(m, &c[SERIF]);
    d[PROPORTION] = ProportionDigit(m, &c[PROPORTION]);
    d[CONTRAST] = ContrastDigit(m, &c[CONTRAST]);
    d[STROKE] = StrokeDigit(m, &c[STROKE]);
    d[ARMS] = ArmsDigit(m, d[SERIF], &c[ARMS]);
    d[LETTERFORM] = LetterformDigit(m, &c[LETTERFORM]);
    d[MIDLINE] = MidlineDigit(m, &c[MIDLINE]);
    d[XHEIGHT] = XHeightDigit(m, &c[XHEIGHT]);
}
