/*
 * The penalty tables of the database in readable form: one array per table,
 * one source line per row.  Triangles list rows hi = 3..max, each for
 * lo = 2..hi-1; a triangle that begins with a no-fit byte says so.  Squares
 * begin with their row maximum, column maximum and a reserved 0, then rows
 * a = 2..R (the digit of the entry's first family kind), each for b = 2..C.
 * Linear rules are a base and a step.  Every penalty lies between 0 and 20.
 *
 * Tables marked "Reference" are the classification's own penalties and
 * are never retuned.  Tables marked "Tuning" are ours; their line says how
 * the values were chosen: neighbouring classes cheap, unlike classes dear,
 * with family 2's tables of the same digit as the guide.  Only
 * penalty_db.cpp includes this file; it lays the arrays out in the block.
 */
#ifndef MAIHQ7_ENGINE_PENALTY_TABLES_H
#define MAIHQ7_ENGINE_PENALTY_TABLES_H

#include "platform/winapi.h"

/* ----------------------------------------------------------------------
 * Family 2 with family 2: reference penalties.
 */

// Serif style. Reference values.
constexpr BYTE F2_SERIF_STYLE[] = {
    /* hi  3 */ 1,
    /* hi  4 */ 3, 4,
    /* hi  5 */ 4, 3, 1,
    /* hi  6 */ 6, 6, 2, 3,
    /* hi  7 */ 5, 5, 3, 3, 2,
    /* hi  8 */ 7, 7, 5, 5, 6, 6,
    /* hi  9 */ 7, 7, 6, 6, 7, 8, 2,
    /* hi 10 */ 3, 3, 5, 5, 6, 5, 5, 4,
    /* hi 11 */ 9, 9, 9, 9, 9, 8, 9, 9, 9,
    /* hi 12 */ 9, 9, 9, 9, 9, 8, 9, 9, 9, 1,
    /* hi 13 */ 9, 9, 9, 9, 9, 8, 9, 9, 9, 2, 1,
    /* hi 14 */ 6, 6, 7, 7, 8, 7, 9, 9, 6, 4, 4, 5,
    /* hi 15 */ 10, 10, 10, 10, 10, 10, 10, 10, 10, 7, 7, 7, 8,
};

// Weight. Reference values.
constexpr BYTE F2_WEIGHT[] = {
    /* hi  3 */ 1,
    /* hi  4 */ 2, 1,
    /* hi  5 */ 3, 2, 1,
    /* hi  6 */ 4, 3, 2, 1,
    /* hi  7 */ 6, 5, 4, 3, 2,
    /* hi  8 */ 7, 6, 5, 4, 3, 1,
    /* hi  9 */ 8, 7, 6, 5, 4, 2, 1,
    /* hi 10 */ 9, 8, 7, 6, 5, 3, 2, 1,
    /* hi 11 */ 10, 9, 8, 7, 6, 4, 3, 2, 1,
};

// Proportion. Reference values.
constexpr BYTE F2_PROPORTION[] = {
    /* hi  3 */ 2,
    /* hi  4 */ 3, 2,
    /* hi  5 */ 6, 6, 4,
    /* hi  6 */ 5, 5, 5, 8,
    /* hi  7 */ 8, 8, 7, 3, 8,
    /* hi  8 */ 7, 7, 8, 10, 3, 12,
    /* hi  9 */ 12, 12, 10, 12, 10, 12, 12,
};

// Stroke variation. Reference values.
constexpr BYTE F2_STROKE_VARIATION[] = {
    /* hi  3 */ 3,
    /* hi  4 */ 4, 2,
    /* hi  5 */ 5, 3, 1,
    /* hi  6 */ 8, 9, 9, 9,
    /* hi  7 */ 7, 4, 4, 3, 7,
    /* hi  8 */ 8, 9, 9, 9, 2, 8,
    /* hi  9 */ 9, 8, 6, 6, 8, 6, 10,
};

// Arm style. Reference values.
constexpr BYTE F2_ARM_STYLE[] = {
    /* hi  3 */ 2,
    /* hi  4 */ 4, 2,
    /* hi  5 */ 6, 6, 6,
    /* hi  6 */ 6, 6, 6, 2,
    /* hi  7 */ 7, 8, 8, 8, 8,
    /* hi  8 */ 8, 7, 8, 8, 8, 2,
    /* hi  9 */ 8, 8, 7, 8, 8, 4, 2,
    /* hi 10 */ 9, 9, 9, 5, 6, 8, 8, 8,
    /* hi 11 */ 9, 9, 9, 6, 5, 8, 8, 8, 3,
};

// Letterform. Reference values.
constexpr BYTE F2_LETTERFORM[] = {
    /* hi  3 */ 2,
    /* hi  4 */ 2, 2,
    /* hi  5 */ 3, 2, 2,
    /* hi  6 */ 3, 3, 3, 2,
    /* hi  7 */ 5, 5, 5, 6, 7,
    /* hi  8 */ 6, 6, 4, 4, 4, 6,
    /* hi  9 */ 8, 10, 10, 11, 12, 12, 14,
    /* hi 10 */ 10, 8, 9, 10, 11, 12, 14, 2,
    /* hi 11 */ 10, 9, 8, 9, 10, 11, 13, 2, 2,
    /* hi 12 */ 11, 9, 9, 8, 9, 10, 12, 3, 2, 2,
    /* hi 13 */ 11, 10, 10, 9, 8, 9, 12, 3, 3, 3, 2,
    /* hi 14 */ 13, 12, 12, 11, 12, 8, 12, 5, 5, 5, 6, 7,
    /* hi 15 */ 14, 14, 12, 10, 9, 10, 8, 6, 6, 4, 4, 4, 6,
};

// Midline. Reference values.
constexpr BYTE F2_MIDLINE[] = {
    /* hi  3 */ 2,
    /* hi  4 */ 4, 4,
    /* hi  5 */ 6, 5, 6,
    /* hi  6 */ 6, 4, 6, 2,
    /* hi  7 */ 6, 6, 5, 4, 4,
    /* hi  8 */ 5, 5, 5, 3, 5, 6,
    /* hi  9 */ 5, 5, 5, 4, 3, 7, 3,
    /* hi 10 */ 5, 5, 4, 5, 6, 5, 2, 4,
    /* hi 11 */ 6, 7, 7, 7, 8, 8, 4, 3, 3,
    /* hi 12 */ 6, 6, 7, 8, 7, 8, 6, 3, 4, 4,
    /* hi 13 */ 6, 7, 6, 8, 8, 7, 5, 5, 2, 3, 4,
};

// X-height. Reference values.
constexpr BYTE F2_X_HEIGHT[] = {
    /* hi  3 */ 2,
    /* hi  4 */ 4, 2,
    /* hi  5 */ 8, 6, 12,
    /* hi  6 */ 10, 8, 10, 2,
    /* hi  7 */ 12, 10, 8, 4, 2,
};

/* ----------------------------------------------------------------------
 * Family 6 with family 6.  Family 6 is read as a text classification whose
 * digits 1, 3 and 7 carry family 2's serif styles, widths and letterforms
 * (the cross comparisons with family 2 pair them so).
 */

// Tuning: serif classes 2..12 mean family 2's serif styles, so family 2's rows up to 12.
constexpr BYTE F6_DIGIT1[] = {
    /* hi  3 */ 1,
    /* hi  4 */ 3, 4,
    /* hi  5 */ 4, 3, 1,
    /* hi  6 */ 6, 6, 2, 3,
    /* hi  7 */ 5, 5, 3, 3, 2,
    /* hi  8 */ 7, 7, 5, 5, 6, 6,
    /* hi  9 */ 7, 7, 6, 6, 7, 8, 2,
    /* hi 10 */ 3, 3, 5, 5, 6, 5, 5, 4,
    /* hi 11 */ 9, 9, 9, 9, 9, 8, 9, 9, 9,
    /* hi 12 */ 9, 9, 9, 9, 9, 8, 9, 9, 9, 1,
};

// Tuning: a graded width scale, narrowest 2 to widest 11: 2 per step; no fit is the reference 20.
constexpr BYTE F6_DIGIT3[] = {
    20, // either digit no fit
    /* hi  3 */ 2,
    /* hi  4 */ 4, 2,
    /* hi  5 */ 6, 4, 2,
    /* hi  6 */ 8, 6, 4, 2,
    /* hi  7 */ 10, 8, 6, 4, 2,
    /* hi  8 */ 12, 10, 8, 6, 4, 2,
    /* hi  9 */ 14, 12, 10, 8, 6, 4, 2,
    /* hi 10 */ 16, 14, 12, 10, 8, 6, 4, 2,
    /* hi 11 */ 18, 16, 14, 12, 10, 8, 6, 4, 2,
};

// Reference value: 3 against 2.
constexpr BYTE F6_DIGIT4[] = {8};

// Tuning: a graded scale: 2 per step, 20 at the far ends.
constexpr BYTE F6_DIGIT6[] = {
    /* hi  3 */ 2,
    /* hi  4 */ 4, 2,
    /* hi  5 */ 6, 4, 2,
    /* hi  6 */ 8, 6, 4, 2,
    /* hi  7 */ 10, 8, 6, 4, 2,
    /* hi  8 */ 12, 10, 8, 6, 4, 2,
    /* hi  9 */ 14, 12, 10, 8, 6, 4, 2,
    /* hi 10 */ 16, 14, 12, 10, 8, 6, 4, 2,
    /* hi 11 */ 18, 16, 14, 12, 10, 8, 6, 4, 2,
    /* hi 12 */ 20, 18, 16, 14, 12, 10, 8, 6, 4, 2,
};

// Tuning: letterforms 2..9 mean family 2's, so family 2's rows up to 9; no fit is the reference 20.
constexpr BYTE F6_DIGIT7[] = {
    20, // either digit no fit
    /* hi  3 */ 2,
    /* hi  4 */ 2, 2,
    /* hi  5 */ 3, 2, 2,
    /* hi  6 */ 3, 3, 3, 2,
    /* hi  7 */ 5, 5, 5, 6, 7,
    /* hi  8 */ 6, 6, 4, 4, 4, 6,
    /* hi  9 */ 8, 10, 10, 11, 12, 12, 14,
};

// Reference rule; also family 3's x-ascent.
constexpr BYTE F6_DIGIT8[] = {2, 2}; // base, step

// Reference rule.
constexpr BYTE F6_DIGIT9[] = {3, 3}; // base, step

/* ----------------------------------------------------------------------
 * Family 6 against family 2: squares, rows from the family-6 number.
 */

// Tuning: the same serif classes on both sides: 0 when equal, else family 2's serif penalty.
constexpr BYTE X62_SERIF[] = {
    12, 15, 0,
    /* a  2 */ 0, 1, 3, 4, 6, 5, 7, 7, 3, 9, 9, 9, 6, 10,
    /* a  3 */ 1, 0, 4, 3, 6, 5, 7, 7, 3, 9, 9, 9, 6, 10,
    /* a  4 */ 3, 4, 0, 1, 2, 3, 5, 6, 5, 9, 9, 9, 7, 10,
    /* a  5 */ 4, 3, 1, 0, 3, 3, 5, 6, 5, 9, 9, 9, 7, 10,
    /* a  6 */ 6, 6, 2, 3, 0, 2, 6, 7, 6, 9, 9, 9, 8, 10,
    /* a  7 */ 5, 5, 3, 3, 2, 0, 6, 8, 5, 8, 8, 8, 7, 10,
    /* a  8 */ 7, 7, 5, 5, 6, 6, 0, 2, 5, 9, 9, 9, 9, 10,
    /* a  9 */ 7, 7, 6, 6, 7, 8, 2, 0, 4, 9, 9, 9, 9, 10,
    /* a 10 */ 3, 3, 5, 5, 6, 5, 5, 4, 0, 9, 9, 9, 6, 10,
    /* a 11 */ 9, 9, 9, 9, 9, 8, 9, 9, 9, 0, 1, 2, 4, 7,
    /* a 12 */ 9, 9, 9, 9, 9, 8, 9, 9, 9, 1, 0, 1, 4, 7,
};

// Tuning: family 2's proportions placed on family 6's width scale (very condensed 3, condensed 5,
// old style and modern 6, even width and monospaced 7, expanded 8, very expanded 10): 2 per step.
constexpr BYTE X62_WIDTH[] = {
    11, 9, 0,
    /* a  2 */ 8, 8, 10, 12, 6, 16, 2, 10,
    /* a  3 */ 6, 6, 8, 10, 4, 14, 0, 8,
    /* a  4 */ 4, 4, 6, 8, 2, 12, 2, 6,
    /* a  5 */ 2, 2, 4, 6, 0, 10, 4, 4,
    /* a  6 */ 0, 0, 2, 4, 2, 8, 6, 2,
    /* a  7 */ 2, 2, 0, 2, 4, 6, 8, 0,
    /* a  8 */ 4, 4, 2, 0, 6, 4, 10, 2,
    /* a  9 */ 6, 6, 4, 2, 8, 2, 12, 4,
    /* a 10 */ 8, 8, 6, 4, 10, 0, 14, 6,
    /* a 11 */ 10, 10, 8, 6, 12, 2, 16, 8,
};

// Tuning: family 2's letterform shapes read as widths (contact, weighted, off centre 6; rounded 7;
// boxed, flattened, square 8; oblique as upright) against family 6's width scale: 2 per step.
constexpr BYTE X62_WIDTH_LETTERFORM[] = {
    11, 15, 0,
    /* a  2 */ 8, 8, 12, 12, 10, 8, 12, 8, 8, 12, 12, 10, 8, 12,
    /* a  3 */ 6, 6, 10, 10, 8, 6, 10, 6, 6, 10, 10, 8, 6, 10,
    /* a  4 */ 4, 4, 8, 8, 6, 4, 8, 4, 4, 8, 8, 6, 4, 8,
    /* a  5 */ 2, 2, 6, 6, 4, 2, 6, 2, 2, 6, 6, 4, 2, 6,
    /* a  6 */ 0, 0, 4, 4, 2, 0, 4, 0, 0, 4, 4, 2, 0, 4,
    /* a  7 */ 2, 2, 2, 2, 0, 2, 2, 2, 2, 2, 2, 0, 2, 2,
    /* a  8 */ 4, 4, 0, 0, 2, 4, 0, 4, 4, 0, 0, 2, 4, 0,
    /* a  9 */ 6, 6, 2, 2, 4, 6, 2, 6, 6, 2, 2, 4, 6, 2,
    /* a 10 */ 8, 8, 4, 4, 6, 8, 4, 8, 8, 4, 4, 6, 8, 4,
    /* a 11 */ 10, 10, 6, 6, 8, 10, 6, 10, 10, 6, 6, 8, 10, 6,
};

// Reference values: family 6's fixed pitch 3 agrees only with family 2's monospaced 9.
constexpr BYTE X62_PITCH[] = {
    3, 9, 0,
    /* a  2 */ 0, 0, 0, 0, 0, 0, 0, 7,
    /* a  3 */ 7, 7, 7, 7, 7, 7, 7, 0,
};

// Tuning: letterforms 2..9 mean family 2's: 0 when equal, else family 2's letterform penalty.
constexpr BYTE X62_LETTERFORM[] = {
    9, 15, 0,
    /* a  2 */ 0, 2, 2, 3, 3, 5, 6, 8, 10, 10, 11, 11, 13, 14,
    /* a  3 */ 2, 0, 2, 2, 3, 5, 6, 10, 8, 9, 9, 10, 12, 14,
    /* a  4 */ 2, 2, 0, 2, 3, 5, 4, 10, 9, 8, 9, 10, 12, 12,
    /* a  5 */ 3, 2, 2, 0, 2, 6, 4, 11, 10, 9, 8, 9, 11, 10,
    /* a  6 */ 3, 3, 3, 2, 0, 7, 4, 12, 11, 10, 9, 8, 12, 9,
    /* a  7 */ 5, 5, 5, 6, 7, 0, 6, 12, 12, 11, 10, 9, 8, 10,
    /* a  8 */ 6, 6, 4, 4, 4, 6, 0, 14, 14, 13, 12, 12, 12, 8,
    /* a  9 */ 8, 10, 10, 11, 12, 12, 14, 0, 2, 2, 3, 3, 5, 6,
};

/* ----------------------------------------------------------------------
 * Family 3 with family 3 (hand written).
 */

// Tuning: tool kinds in three groups, pens (flat nib, pressure point, engraved), round tips (ball, felt pen)
// and brushes (brush, rough, wild brush): 4 within a group, 8 to the neighbouring group, 12 pens against brushes.
constexpr BYTE F3_TOOL[] = {
    /* hi  3 */ 4,
    /* hi  4 */ 4, 4,
    /* hi  5 */ 8, 8, 8,
    /* hi  6 */ 12, 12, 12, 8,
    /* hi  7 */ 12, 12, 12, 8, 4,
    /* hi  8 */ 8, 8, 8, 4, 8, 8,
    /* hi  9 */ 12, 12, 12, 8, 4, 4, 8,
};

// Reference values: 4 to 8 cost 20 even against themselves; 3 and 9 count as equal.
constexpr BYTE F3_SPACING[] = {
    9, 9, 0,
    /* a  2 */ 0, 9, 20, 20, 20, 20, 20, 9,
    /* a  3 */ 9, 0, 20, 20, 20, 20, 20, 0,
    /* a  4 */ 20, 20, 20, 20, 20, 20, 20, 20,
    /* a  5 */ 20, 20, 20, 20, 20, 20, 20, 20,
    /* a  6 */ 20, 20, 20, 20, 20, 20, 20, 20,
    /* a  7 */ 20, 20, 20, 20, 20, 20, 20, 20,
    /* a  8 */ 20, 20, 20, 20, 20, 20, 20, 20,
    /* a  9 */ 9, 0, 20, 20, 20, 20, 20, 0,
};

// Tuning: aspect ratio is a graded scale from very condensed: 3 per step; shared by family 5's digit 4.
constexpr BYTE F3_ASPECT[] = {
    /* hi  3 */ 3,
    /* hi  4 */ 6, 3,
    /* hi  5 */ 9, 6, 3,
    /* hi  6 */ 12, 9, 6, 3,
    /* hi  7 */ 15, 12, 9, 6, 3,
};

// Reference rule.
constexpr BYTE F3_CONTRAST[] = {2, 1}; // base, step

// Tuning: roman, cursive, blackletter, each disconnected, trailing, connected: 2 per connection step,
// plus 10 roman against cursive and 16 against blackletter, at most 20.
constexpr BYTE F3_TOPOLOGY[] = {
    /* hi  3 */ 2,
    /* hi  4 */ 4, 2,
    /* hi  5 */ 10, 12, 14,
    /* hi  6 */ 12, 10, 12, 2,
    /* hi  7 */ 14, 12, 10, 4, 2,
    /* hi  8 */ 16, 18, 20, 16, 18, 20,
    /* hi  9 */ 18, 16, 18, 18, 16, 18, 2,
    /* hi 10 */ 20, 18, 16, 20, 18, 16, 4, 2,
};

// Tuning: upright, oblique, exaggerated, each with four degrees of wrapping: 2 per wrapping step plus 6 per posture step.
constexpr BYTE F3_FORM[] = {
    /* hi  3 */ 2,
    /* hi  4 */ 4, 2,
    /* hi  5 */ 6, 4, 2,
    /* hi  6 */ 6, 8, 10, 12,
    /* hi  7 */ 8, 6, 8, 10, 2,
    /* hi  8 */ 10, 8, 6, 8, 4, 2,
    /* hi  9 */ 12, 10, 8, 6, 6, 4, 2,
    /* hi 10 */ 12, 14, 16, 18, 6, 8, 10, 12,
    /* hi 11 */ 14, 12, 14, 16, 8, 6, 8, 10, 2,
    /* hi 12 */ 16, 14, 12, 14, 10, 8, 6, 8, 4, 2,
    /* hi 13 */ 18, 16, 14, 12, 12, 10, 8, 6, 6, 4, 2,
};

// Tuning: none, sharp, tapered, round, each with no, closed or open loops: loops 2 (closed against open) or 4
// (against none), plus 8 none against a finial, 4 tapered against sharp or round, 6 sharp against round.
constexpr BYTE F3_FINIALS[] = {
    /* hi  3 */ 4,
    /* hi  4 */ 4, 2,
    /* hi  5 */ 8, 12, 12,
    /* hi  6 */ 12, 8, 10, 4,
    /* hi  7 */ 12, 10, 8, 4, 2,
    /* hi  8 */ 8, 12, 12, 4, 8, 8,
    /* hi  9 */ 12, 8, 10, 8, 4, 6, 4,
    /* hi 10 */ 12, 10, 8, 8, 6, 4, 4, 2,
    /* hi 11 */ 8, 12, 12, 6, 10, 10, 4, 8, 8,
    /* hi 12 */ 12, 8, 10, 10, 6, 8, 8, 4, 6, 4,
    /* hi 13 */ 12, 10, 8, 10, 8, 6, 8, 6, 4, 4, 2,
};

/* ----------------------------------------------------------------------
 * Family 4 with family 4 (decorative).
 */

// Tuning: classes in four groups, altered letters (derivative, non-standard topology, elements, aspect),
// decorated letters (initials, ornamented, text and background), pictures (cartoon, picture stems) and
// assemblies (collage, montage): 4 within a group, 12 across.
constexpr BYTE F4_CLASS[] = {
    /* hi  3 */ 4,
    /* hi  4 */ 4, 4,
    /* hi  5 */ 4, 4, 4,
    /* hi  6 */ 12, 12, 12, 12,
    /* hi  7 */ 12, 12, 12, 12, 12,
    /* hi  8 */ 12, 12, 12, 12, 12, 4,
    /* hi  9 */ 12, 12, 12, 12, 4, 12, 12,
    /* hi 10 */ 12, 12, 12, 12, 4, 12, 12, 4,
    /* hi 11 */ 12, 12, 12, 12, 12, 12, 12, 12, 12,
    /* hi 12 */ 12, 12, 12, 12, 12, 12, 12, 12, 12, 4,
};

// Tuning: super condensed 2 to super extended 8 graded at 3 per step; monospaced 9 is 10 from every width.
constexpr BYTE F4_ASPECT[] = {
    /* hi  3 */ 3,
    /* hi  4 */ 6, 3,
    /* hi  5 */ 9, 6, 3,
    /* hi  6 */ 12, 9, 6, 3,
    /* hi  7 */ 15, 12, 9, 6, 3,
    /* hi  8 */ 18, 15, 12, 9, 6, 3,
    /* hi  9 */ 10, 10, 10, 10, 10, 10, 10,
};

// Tuning: vertical contrast none 2 to very high 9 at 2 per step, horizontal low to high 10..12 at 3 per step,
// 12 vertical against horizontal, broken 13 is 16 from everything.
constexpr BYTE F4_CONTRAST[] = {
    /* hi  3 */ 2,
    /* hi  4 */ 4, 2,
    /* hi  5 */ 6, 4, 2,
    /* hi  6 */ 8, 6, 4, 2,
    /* hi  7 */ 10, 8, 6, 4, 2,
    /* hi  8 */ 12, 10, 8, 6, 4, 2,
    /* hi  9 */ 14, 12, 10, 8, 6, 4, 2,
    /* hi 10 */ 12, 12, 12, 12, 12, 12, 12, 12,
    /* hi 11 */ 12, 12, 12, 12, 12, 12, 12, 12, 3,
    /* hi 12 */ 12, 12, 12, 12, 12, 12, 12, 12, 6, 3,
    /* hi 13 */ 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16,
};

// Tuning: serif variants 2..15 mean family 2's serif styles, so family 2's rows; script 16 is 14 from all.
constexpr BYTE F4_SERIF_VARIANT[] = {
    /* hi  3 */ 1,
    /* hi  4 */ 3, 4,
    /* hi  5 */ 4, 3, 1,
    /* hi  6 */ 6, 6, 2, 3,
    /* hi  7 */ 5, 5, 3, 3, 2,
    /* hi  8 */ 7, 7, 5, 5, 6, 6,
    /* hi  9 */ 7, 7, 6, 6, 7, 8, 2,
    /* hi 10 */ 3, 3, 5, 5, 6, 5, 5, 4,
    /* hi 11 */ 9, 9, 9, 9, 9, 8, 9, 9, 9,
    /* hi 12 */ 9, 9, 9, 9, 9, 8, 9, 9, 9, 1,
    /* hi 13 */ 9, 9, 9, 9, 9, 8, 9, 9, 9, 2, 1,
    /* hi 14 */ 6, 6, 7, 7, 8, 7, 9, 9, 6, 4, 4, 5,
    /* hi 15 */ 10, 10, 10, 10, 10, 10, 10, 10, 10, 7, 7, 7, 8,
    /* hi 16 */ 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14,
};

// Tuning: solid 2, white 3, patterned, complex and shaped fills 4..6, distressed 7: fills 3 apart, solid 5 from a
// fill and 6 from white, white 6 from a fill, distressed 8 from all.
constexpr BYTE F4_TREATMENT[] = {
    /* hi  3 */ 6,
    /* hi  4 */ 5, 6,
    /* hi  5 */ 5, 6, 3,
    /* hi  6 */ 5, 6, 3, 3,
    /* hi  7 */ 8, 8, 8, 8, 8,
};

// Tuning: none 2 is 8 from any lining; inline, outline, engraved 3 apart, shadow, relief, backdrop 3 apart,
// line styles 6 from depth styles.
constexpr BYTE F4_LINING[] = {
    /* hi  3 */ 8,
    /* hi  4 */ 8, 3,
    /* hi  5 */ 8, 3, 3,
    /* hi  6 */ 8, 6, 6, 6,
    /* hi  7 */ 8, 6, 6, 6, 3,
    /* hi  8 */ 8, 6, 6, 6, 3, 3,
};

// Tuning: standard 2; mild changes (square, uneven weighting, diverse arms, horseshoe); strong changes
// (multiple segment, deco, diverse forms, upper in lower, implied, swash); historic hands (lombardic, cursive,
// blackletter): 5 within a level, 4 + 4 per level apart.
constexpr BYTE F4_TOPOLOGY[] = {
    /* hi  3 */ 8,
    /* hi  4 */ 12, 8,
    /* hi  5 */ 12, 8, 5,
    /* hi  6 */ 8, 5, 8, 8,
    /* hi  7 */ 8, 5, 8, 8, 5,
    /* hi  8 */ 12, 8, 5, 5, 8, 8,
    /* hi  9 */ 16, 12, 8, 8, 12, 12, 8,
    /* hi 10 */ 12, 8, 5, 5, 8, 8, 5, 8,
    /* hi 11 */ 12, 8, 5, 5, 8, 8, 5, 8, 5,
    /* hi 12 */ 8, 5, 8, 8, 5, 5, 8, 12, 8, 8,
    /* hi 13 */ 16, 12, 8, 8, 12, 12, 8, 5, 8, 8, 12,
    /* hi 14 */ 16, 12, 8, 8, 12, 12, 8, 5, 8, 8, 12, 5,
    /* hi 15 */ 12, 8, 5, 5, 8, 8, 5, 8, 5, 5, 8, 8, 8,
};

// Tuning: extended collection, literals, no lower case, small caps: the last two 2 apart, literals 4 from
// the others, extended 6 from the capitals-only ranges.
constexpr BYTE F4_RANGE[] = {
    /* hi  3 */ 4,
    /* hi  4 */ 6, 4,
    /* hi  5 */ 6, 4, 2,
};

/* ----------------------------------------------------------------------
 * Family 5 with family 5 (symbols).
 */

// Tuning: kinds in three groups, images (montages, pictures, icons, logos), geometry (shapes, patterns, borders)
// and notation (scientific, music, expert, industry specific): 6 within a group, 14 across.
constexpr BYTE F5_KIND[] = {
    /* hi  3 */ 6,
    /* hi  4 */ 14, 14,
    /* hi  5 */ 14, 14, 14,
    /* hi  6 */ 14, 14, 14, 6,
    /* hi  7 */ 14, 14, 14, 6, 6,
    /* hi  8 */ 14, 14, 6, 14, 14, 14,
    /* hi  9 */ 14, 14, 6, 14, 14, 14, 6,
    /* hi 10 */ 6, 6, 14, 14, 14, 14, 14, 14,
    /* hi 11 */ 6, 6, 14, 14, 14, 14, 14, 14, 6,
    /* hi 12 */ 14, 14, 14, 6, 6, 6, 14, 14, 14, 14,
};

// Reference value: monospaced 3 against proportional 2.
constexpr BYTE F5_SPACING[] = {9};

// Reference values: no width 2 costs 10 against everything, itself included; 3 per step to a neighbour, 9 farther.
constexpr BYTE F5_CHARACTER_WIDTH[] = {
    9, 9, 0,
    /* a  2 */ 10, 10, 10, 10, 10, 10, 10, 10,
    /* a  3 */ 10, 0, 3, 9, 9, 9, 9, 9,
    /* a  4 */ 10, 3, 0, 3, 9, 9, 9, 9,
    /* a  5 */ 10, 9, 3, 0, 3, 9, 9, 9,
    /* a  6 */ 10, 9, 9, 3, 0, 3, 9, 9,
    /* a  7 */ 10, 9, 9, 9, 3, 0, 3, 9,
    /* a  8 */ 10, 9, 9, 9, 9, 3, 0, 3,
    /* a  9 */ 10, 9, 9, 9, 9, 9, 3, 0,
};

#endif
