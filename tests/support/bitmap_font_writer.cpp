// Tiny BDF fonts for tests.  The glyph cell is half the pixel size wide;
// ascent and descent split the pixel size so that they add up to it.
#include "support/bitmap_font_writer.h"

#include <fstream>
#include <sstream>

namespace {

// The box starts at -descent, so the cell reaches below the baseline, and one row pattern repeated
// height times makes the whole glyph.
void glyph(std::ostringstream &out, const char *name, int code, int width, int height, int descent, bool solid) {
    out << "STARTCHAR " << name << "\nENCODING " << code << "\nSWIDTH 500 0\nDWIDTH " << width << " 0\n"
        << "BBX " << width << ' ' << height << " 0 " << -descent << "\nBITMAP\n";
    std::string row;
    // BDF rows are whole bytes of hex with the pixels at the left. A solid row 10 wide takes two
    // passes: bits is 8 and gives FF, then 2 and gives C0, the low six bits being padding.
    for (int bit = 0; bit < width; bit += 8) {
        int bits = width - bit < 8 ? width - bit : 8;
        unsigned byte = solid ? (0xFFu << (8 - bits)) & 0xFFu : 0u;
        const char *hex = "0123456789ABCDEF";
        row += hex[byte >> 4];
        row += hex[byte & 15];
    }
    for (int line = 0; line < height; ++line) out << row << '\n';
    out << "ENDCHAR\n";
}

}  // namespace

std::string BuildBdfFont(const BitmapFontSpec &spec) {
    const int size = spec.pixelSize;
    // Integer division would make a one-pixel font zero wide, hence the minimum of 1. Size 10
    // gives width 5, descent 2 and ascent 8.
    const int width = size / 2 > 0 ? size / 2 : 1;
    const int descent = size / 4;
    const int ascent = size - descent;
    const char *weight = spec.bold ? "Bold" : "Medium";
    const char *slant = spec.italic ? "I" : "R";
    std::ostringstream out;
    // The counts are literal: 15 must equal the number of property lines and CHARS 2 the number of
    // glyph calls below. Hyphens separate the fields of the FONT name, so a family containing one
    // would shift them.
    out << "STARTFONT 2.1\n"
        << "FONT -maihq-" << spec.family << '-' << weight << '-' << slant << "-Normal--" << size << '-'
        << size * 10 << "-75-75-C-" << width * 10 << "-ISO10646-1\n"
        << "SIZE " << size << " 75 75\n"
        << "FONTBOUNDINGBOX " << width << ' ' << size << " 0 " << -descent << '\n'
        << "STARTPROPERTIES 15\n"
        << "FOUNDRY \"maihq\"\n"
        << "FAMILY_NAME \"" << spec.family << "\"\n"
        << "WEIGHT_NAME \"" << weight << "\"\n"
        << "SLANT \"" << slant << "\"\n"
        << "SETWIDTH_NAME \"Normal\"\n"
        << "PIXEL_SIZE " << size << '\n'
        << "POINT_SIZE " << size * 10 << '\n'
        << "RESOLUTION_X 75\nRESOLUTION_Y 75\n"
        << "SPACING \"C\"\n"
        << "AVERAGE_WIDTH " << width * 10 << '\n'
        << "CHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\n"
        << "FONT_ASCENT " << ascent << "\nFONT_DESCENT " << descent << '\n'
        << "ENDPROPERTIES\nCHARS 2\n";
    glyph(out, "space", 32, width, size, descent, false);
    glyph(out, "A", 65, width, size, descent, true);
    out << "ENDFONT\n";
    return out.str();
}

bool WriteBdfFont(const std::string &path, const BitmapFontSpec &spec) {
    std::ofstream out(path, std::ios::trunc);
    // If the open failed, this insertion does nothing and the stream stays failed, which gives the
    // false result.
    out << BuildBdfFont(spec);
    return static_cast<bool>(out);
}
