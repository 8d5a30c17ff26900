/*
 * How much wider or narrower a substitute sets a document's text: the
 * widths the document stores for the requested font (as a PDF does: the
 * code of the first character and one width per code, in thousandths of
 * an em) against the substitute face's advance widths, over the
 * characters both have.  Codes are read as WinAnsi, the encoding of most
 * simple fonts of a document (the same as Unicode but for 0x80..0x9F); a
 * reader of another encoding hands them over as WinAnsi or Unicode.
 */
#ifndef MAIHQ7_SUBSTITUTE_WIDTH_COMPARE_H
#define MAIHQ7_SUBSTITUTE_WIDTH_COMPARE_H

#include <string>
#include <vector>

#include "maihq7_substitute.h"

struct DocumentWidths {
    unsigned firstChar = 0;
    std::vector<double> widths;  // 1/1000 em each; 0: the code is not used
};

struct WidthComparison {
    bool measured = false;  // false: the face cannot be read, or no character is shared
    double ratio = 0;       // the substitute's advances over the document's, summed
    int characters = 0;     // compared
};

/* Beyond this either way the text is set on other lines. */
inline constexpr double REFLOW_LIMIT = MAI_REFLOW_PERCENT / 100.0;
inline constexpr const char *REFLOW_WARNING = "text will reflow";

WidthComparison CompareWidths(const DocumentWidths &document, const std::string &file, int index);

/* Whether a measured ratio lies beyond REFLOW_LIMIT. */
bool bReflows(const WidthComparison &comparison);

/* "+12.0 %", "-3.4 %": the ratio as a change, for a person. */
std::string WidthChangeText(const WidthComparison &comparison);

#endif
