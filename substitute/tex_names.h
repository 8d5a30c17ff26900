/*
 * Names TeX gives the fonts it uses without design sizes: the Karl Berry
 * scheme ("ptmr8r" is Adobe Times Roman in the 8r encoding, "phvbo8t"
 * Helvetica Bold Oblique) and the tx and px families' codes ("rtxbi",
 * "t1xtt", "pxsy"), which are Times and Palatino clones with their own
 * sans, typewriter and math fonts.
 */
#ifndef MAIMAP_TEX_NAMES_H
#define MAIMAP_TEX_NAMES_H

#include <string>

#include "font_names.h"

/* False, leaving out alone, when the name is no such code. */
bool bSplitTeXCode(const std::string &name, FontName *out);

/* The text fonts of MathDesign's sets ("MathDesign-CH-Bold-Italic-T1-10"
 * is Charter Bold Italic in the T1 encoding); false for its math fonts
 * ("MathDesign-CH-Regular-MathItalic-10") and for any other name. */
bool bSplitMathDesignText(const std::string &name, FontName *out);

#endif
