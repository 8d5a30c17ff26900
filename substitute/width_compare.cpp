// Advances are read unscaled (font units), so no hinting or rounding of a
// pixel size enters the ratio; the sum over the characters weighs each
// character once, as a run of text of every character would.
#include "width_compare.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cmath>
#include <cstdio>

namespace {

// WinAnsi 0x80..0x9F in Unicode; 0 where the code is unused.
constexpr unsigned WIN_ANSI_HIGH[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

unsigned UnicodeOf(unsigned code) { return code >= 0x80 && code < 0xA0 ? WIN_ANSI_HIGH[code - 0x80] : code; }

// A symbol font's cmap puts its characters at U+F000 + code.
FT_UInt GlyphOf(FT_Face face, unsigned code) {
    FT_UInt glyph = FT_Get_Char_Index(face, UnicodeOf(code));
    if (glyph == 0 && face->charmap && face->charmap->encoding == FT_ENCODING_MS_SYMBOL)
        glyph = FT_Get_Char_Index(face, 0xF000 + code);
    return glyph;
}

WidthComparison Measure(FT_Face face, const DocumentWidths &document) {
    WidthComparison c;
    if (face->units_per_EM == 0) return c;
    double substitute = 0, stored = 0;
    for (size_t i = 0; i < document.widths.size(); ++i) {
        double width = document.widths[i];
        if (!(width > 0) || !std::isfinite(width)) continue;
        FT_UInt glyph = GlyphOf(face, document.firstChar + static_cast<unsigned>(i));
        FT_Fixed advance = 0;
        if (glyph == 0 || FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) continue;
        substitute += static_cast<double>(advance) * 1000.0 / face->units_per_EM;
        stored += width;
        ++c.characters;
    }
    c.measured = c.characters > 0 && stored > 0;
    if (c.measured) c.ratio = substitute / stored;
    return c;
}

}  // namespace

WidthComparison CompareWidths(const DocumentWidths &document, const std::string &file, int index) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return {};
    FT_Face face = nullptr;
    WidthComparison c;
    if (FT_New_Face(library, file.c_str(), index, &face) == 0) {
        c = Measure(face, document);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return c;
}

bool bReflows(const WidthComparison &c) { return c.measured && std::fabs(c.ratio - 1.0) > REFLOW_LIMIT; }

std::string WidthChangeText(const WidthComparison &c) {
    if (!c.measured) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%+.1f %%", (c.ratio - 1.0) * 100.0);
    return text;
}
