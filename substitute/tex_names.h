/*
 * Names TeX and its font packages give their fonts, read by their schemes
 * rather than listed: the fontname codes ("ptmr8r" is Adobe Times Roman in
 * the 8r encoding, "phvbo8t" Helvetica Bold Oblique), the tx and px
 * families' codes ("rtxbi", "t1xtt"), Computer Modern's descendants by
 * prefix, shape code and design size ("csbxti10", "sfbmo10", "hfbrbx10",
 * "ec-lmr10"), CB Greek, and the packages' own names with their glued
 * widths, weights and short styles ("AntPoltSemiExpd-Bold",
 * "Baskervaldx-BolIta", "Sf-Kp-Regular").
 */
#ifndef MAIMAP_TEX_NAMES_H
#define MAIMAP_TEX_NAMES_H

#include <string>

#include "font_names.h"

/* False, leaving out alone, when the name is no such name. */
bool bSplitTeXCode(const std::string &name, FontName *out);

/* The text fonts of MathDesign's sets ("MathDesign-CH-Bold-Italic-T1-10"
 * is Charter Bold Italic in the T1 encoding); false for its math fonts
 * ("MathDesign-CH-Regular-MathItalic-10") and for any other name. */
bool bSplitMathDesignText(const std::string &name, FontName *out);

#endif
