/*
 * A requested font name taken apart: the family it names and the face of
 * it that it asks for.  PostScript names ("Times-Roman",
 * "Helvetica-BoldOblique", "NewCenturySchlbk-Italic") and names ending in
 * style words ("Arial Bold Italic", "Calibri Light") both come apart; the
 * abbreviated PostScript families are spelled out from a table.  A name
 * whose ending is no style leaves its family whole.
 */
#ifndef MAIMAP_FONT_NAMES_H
#define MAIMAP_FONT_NAMES_H

#include <string>
#include <vector>

#include "maihq7.h"

/* Weight codes are PANOSE weight digits, as the library's lookups take them. */
constexpr WORD WEIGHT_CODE_ANY = 0;
constexpr WORD WEIGHT_CODE_REGULAR = 5;
constexpr WORD WEIGHT_CODE_BOLD = 8;

struct FontName {
    std::string family;  // spelled out: "New Century Schoolbook"
    WORD weight = WEIGHT_CODE_ANY;  // from a style word; any when the name has none
    bool italic = false;
    bool styled = false;  // the name carried style words
    bool condensed = false;  // the family is a narrow one ("Arial Narrow", "Helvetica Condensed")
};

FontName SplitFontName(const std::string &name);
/* The same, for a name already made plain by DocumentFontName. */
FontName SplitPlainName(const std::string &name);

/* A name as a document carries it, made plain: without a PDF subset's tag
 * ("ABCDEF+", "abcdef+"), a CMap or an encoding after it ("-Identity-H",
 * "-8r"), a style sheet's quotes, and runs of spaces. */
std::string DocumentFontName(const std::string &name);

/* Whether a family's name says it is narrow. */
bool bNarrowFamily(const std::string &family);

/* Whether a family's name says it is wider than normal ("Extended"). */
bool bWideFamily(const std::string &family);

/* Whether a word of a family's name makes a design of its own from the
 * one it names ("Arial Rounded", "Gill Sans Shadow", "Bodoni Poster"):
 * its letters are drawn anew, so no clone of the plain design has its
 * metrics. */
bool bOtherDesign(const std::string &family);

/* Whether a family's name says its faces slant ("Latin Modern Mono
 * Slanted"); "Unslanted" does not. */
bool bSlantedFamily(const std::string &family);

/* Whether a family is a cut of a design for a use of its own: its small
 * capitals, initials, an upright italic, the tall Dunhill, the quotation
 * sans, keycaps, a monospace's proportional cut ("Latin Modern Roman
 * Caps", "Linux Libertine Initials O"). */
bool bSpecialCut(const std::string &family);

/* The optical size a family's name gives as a word ("display", "caption"),
 * lower case; empty for the text size. */
std::string OpticalSizeWord(const std::string &family);

/* Shorter spellings of a family to look up when the family itself is not
 * known, most specific first: without the vendors' and editions' marks
 * ("Frutiger LT Std", "Univers 55", "ACaslonPro"), then its first word. */
std::vector<std::string> FamilyVariants(const std::string &family);

/* The weight code nearest to a weight on the 1..1000 scale. */
WORD WeightCodeOf(int weight);

/* "Bold Italic", "Light", "Regular": the style a name's face asks for. */
std::string StyleText(const FontName &name);

/* Names compared as the font database compares them: without spaces or
 * hyphens, ASCII case folded. */
bool bSameFamily(const std::string &a, const std::string &b);

/* The key two names share exactly when bSameFamily says they are the same. */
std::string FamilyKey(const std::string &name);

#endif
