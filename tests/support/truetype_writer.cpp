// Tiny TrueType fonts for tests: every table is written field by field,
// big-endian, and the table directory is sorted by tag with real checksums,
// so the result is a valid sfnt file and not just something FreeType forgives.
#include "support/truetype_writer.h"

#include "support/cff_writer.h"

#include <algorithm>
#include <fstream>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int UNITS_PER_EM = 1000;
constexpr int BASE_GLYPHS = 2;  // .notdef and the triangle
constexpr int ADVANCE = 500;

// The glyphs the font draws: the caller's shapes and, with advances given,
// a triangle of its own for every other character, so that each has its
// own advance.
TrueTypeFontSpec withOwnGlyphs(const TrueTypeFontSpec &spec) {
    TrueTypeFontSpec s = spec;
    if (s.advances.empty() || s.cffOutlines) return s;
    for (unsigned c = s.cmapFirst, i = 0; c <= s.cmapLast; ++c, ++i) {
        bool drawn = std::any_of(spec.glyphs.begin(), spec.glyphs.end(), [&](const TestGlyph &g) { return g.character == c; });
        if (!drawn) s.glyphs.push_back({c, s.advances[i % s.advances.size()], {{{0, 0}, {400, 0}, {200, 600}}}});
    }
    return s;
}

void put16(Bytes &b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v >> 8));
    b.push_back(static_cast<std::uint8_t>(v));
}

void put32(Bytes &b, std::uint32_t v) {
    put16(b, v >> 16);
    put16(b, v & 0xFFFF);
}

void putZeros(Bytes &b, int n) { b.insert(b.end(), n, 0); }

std::string styleName(const TrueTypeFontSpec &s) {
    if (!s.style.empty()) return s.style;
    bool bold = s.weight >= 600;
    if (bold && s.italic) return "Bold Italic";
    if (bold) return "Bold";
    return s.italic ? "Italic" : "Regular";
}

unsigned macStyle(const TrueTypeFontSpec &s) { return (s.weight >= 600 ? 1u : 0u) | (s.italic ? 2u : 0u); }

Bytes headTable(const TrueTypeFontSpec &s) {
    Bytes b;
    put32(b, 0x00010000);  // version
    put32(b, 0x00010000);  // fontRevision
    put32(b, 0);           // checkSumAdjustment, patched once the file is complete
    put32(b, 0x5F0F3CF5);  // magicNumber
    put16(b, 0x000B);      // flags
    put16(b, UNITS_PER_EM);
    putZeros(b, 16);       // created, modified
    putZeros(b, 8);        // xMin, yMin, xMax, yMax
    put16(b, macStyle(s));
    put16(b, 8);           // lowestRecPPEM
    put16(b, 2);           // fontDirectionHint
    put16(b, 0);           // indexToLocFormat: short offsets
    put16(b, 0);           // glyphDataFormat
    return b;
}

unsigned glyphCount(const TrueTypeFontSpec &s) { return static_cast<unsigned>(BASE_GLYPHS + s.glyphs.size()); }

Bytes hheaTable(const TrueTypeFontSpec &s) {
    Bytes b;
    put32(b, 0x00010000);
    put16(b, 800);              // ascender
    put16(b, 0x10000 - 200);    // descender
    put16(b, 0);                // lineGap
    int widest = ADVANCE;
    for (int a : s.advances) widest = std::max(widest, a);
    put16(b, static_cast<unsigned>(widest));  // advanceWidthMax
    putZeros(b, 6);             // minLeftSideBearing, minRightSideBearing, xMaxExtent
    put16(b, 1);                // caretSlopeRise
    put16(b, 0);                // caretSlopeRun
    putZeros(b, 2 + 8);         // caretOffset, reserved
    put16(b, 0);                // metricDataFormat
    put16(b, glyphCount(s));    // numberOfHMetrics
    return b;
}

Bytes maxpTable(const TrueTypeFontSpec &s) {
    const bool cff = s.cffOutlines;
    Bytes b;
    put32(b, cff ? 0x00005000 : 0x00010000);
    put16(b, cff ? BASE_GLYPHS : glyphCount(s));
    if (cff) return b;  // version 0.5 holds the glyph count only
    put16(b, 256);   // maxPoints
    put16(b, 16);    // maxContours
    putZeros(b, 4);  // maxCompositePoints, maxCompositeContours
    put16(b, 2);     // maxZones
    putZeros(b, 16);
    return b;
}

Bytes os2Table(const TrueTypeFontSpec &s) {
    Bytes b;
    put16(b, static_cast<unsigned>(s.os2Version));
    put16(b, ADVANCE);                           // xAvgCharWidth
    put16(b, static_cast<unsigned>(s.weight));  // usWeightClass
    put16(b, 5);                                 // usWidthClass: medium
    put16(b, 0);                                 // fsType: installable
    putZeros(b, 20);                             // sub- and superscript, strike-out
    put16(b, 0);                                 // sFamilyClass
    b.insert(b.end(), s.panose.begin(), s.panose.end());
    put32(b, 1);                                 // ulUnicodeRange1: Basic Latin
    putZeros(b, 12);
    b.insert(b.end(), {'M', 'A', 'I', 'Q'});
    unsigned selection = (s.italic ? 0x01u : 0u) | (s.weight >= 600 ? 0x20u : 0u);
    put16(b, selection == 0 ? 0x40 : selection);  // fsSelection: REGULAR when neither
    put16(b, 0x20);                               // usFirstCharIndex
    put16(b, 0x7E);                               // usLastCharIndex
    put16(b, 800);
    put16(b, 0x10000 - 200);
    put16(b, 0);                                  // sTypo ascender, descender, line gap
    put16(b, 800);
    put16(b, 200);                                // usWinAscent, usWinDescent
    if (s.os2Version >= 1) {
        put32(b, 1);  // ulCodePageRange1: Latin 1
        put32(b, 0);
    }
    if (s.os2Version >= 2) {
        put16(b, 500);
        put16(b, 700);  // sxHeight, sCapHeight
        put16(b, 0);
        put16(b, 0x20);
        put16(b, 1);    // usDefaultChar, usBreakChar, usMaxContext
    }
    if (s.os2Version >= 5) {
        put16(b, 0);
        put16(b, 0xFFFF);  // optical point sizes
    }
    if (s.os2Length >= 0) b.resize(static_cast<std::size_t>(s.os2Length), 0);
    return b;
}

void putUtf16(Bytes &b, const std::string &text) {
    for (unsigned char c : text) put16(b, c);
}

Bytes nameTable(const TrueTypeFontSpec &s) {
    std::string style = styleName(s);
    std::string full = style == "Regular" ? s.family : s.family + " " + style;
    std::string postscript;
    for (char c : full)
        if (c != ' ') postscript += c;
    const std::array<std::pair<int, std::string>, 5> names{{
        {1, s.family}, {2, style}, {3, "MAIQ:" + postscript}, {4, full}, {6, postscript}}};
    Bytes strings;
    Bytes b;
    put16(b, 0);
    put16(b, static_cast<unsigned>(names.size()));
    put16(b, static_cast<unsigned>(6 + 12 * names.size()));
    for (const auto &[id, text] : names) {
        put16(b, 3);      // platform: Windows
        put16(b, 1);      // encoding: Unicode BMP
        put16(b, 0x409);  // language: English (United States)
        put16(b, static_cast<unsigned>(id));
        put16(b, static_cast<unsigned>(2 * text.size()));
        put16(b, static_cast<unsigned>(strings.size()));
        putUtf16(strings, text);
    }
    b.insert(b.end(), strings.begin(), strings.end());
    return b;
}

// Format 4: one range (cmapFirst to cmapLast, printable ASCII by default)
// whose every character shows glyph 1 (or its own shape), through the
// glyph index array, then the end segment.
Bytes cmapTable(const TrueTypeFontSpec &s) {
    const unsigned count = s.cmapLast >= s.cmapFirst ? s.cmapLast - s.cmapFirst + 1 : 0;
    Bytes b;
    put16(b, 0);
    put16(b, 1);
    put16(b, 3);
    put16(b, 1);
    put32(b, 12);
    const unsigned segX2 = 4;
    put16(b, 4);
    put16(b, 16 + 4 * segX2 + 2 * count);  // length
    put16(b, 0);                           // language
    put16(b, segX2);
    put16(b, 4);  // searchRange
    put16(b, 1);  // entrySelector
    put16(b, 0);  // rangeShift
    put16(b, s.cmapLast);
    put16(b, 0xFFFF);  // endCode
    put16(b, 0);       // reservedPad
    put16(b, s.cmapFirst);
    put16(b, 0xFFFF);  // startCode
    put16(b, 0);
    put16(b, 1);       // idDelta
    put16(b, segX2);   // idRangeOffset: the glyph index array follows the offsets
    put16(b, 0);
    for (unsigned i = 0; i < count; ++i) {
        unsigned glyph = 1;
        for (std::size_t g = 0; g < s.glyphs.size() && !s.cffOutlines; ++g)
            if (s.glyphs[g].character == s.cmapFirst + i) glyph = static_cast<unsigned>(BASE_GLYPHS + g);
        put16(b, glyph);
    }
    return b;
}

Bytes postTable(const TrueTypeFontSpec &s) {
    Bytes b;
    put32(b, 0x00030000);  // no glyph names
    put32(b, s.italic ? static_cast<std::uint32_t>(-12 * 65536) : 0u);
    put16(b, 0x10000 - 100);
    put16(b, 50);  // underline position, thickness
    put32(b, 0);   // isFixedPitch
    putZeros(b, 16);
    return b;
}

Bytes hmtxTable(const TrueTypeFontSpec &s) {
    Bytes b;
    for (unsigned i = 0; i < glyphCount(s); ++i) {
        put16(b, i < BASE_GLYPHS ? ADVANCE : static_cast<unsigned>(s.glyphs[i - BASE_GLYPHS].advance));
        put16(b, 0);
    }
    return b;
}

// One simple glyph of on-curve points: coordinates as 16-bit deltas.
Bytes glyphData(const std::vector<std::vector<std::array<int, 2>>> &contours) {
    Bytes b;
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0, points = 0;
    bool first = true;
    for (const auto &contour : contours)
        for (const auto &[x, y] : contour) {
            xMin = first ? x : std::min(xMin, x), xMax = first ? x : std::max(xMax, x);
            yMin = first ? y : std::min(yMin, y), yMax = first ? y : std::max(yMax, y);
            first = false;
            ++points;
        }
    put16(b, static_cast<unsigned>(contours.size()));
    for (int v : {xMin, yMin, xMax, yMax}) put16(b, static_cast<unsigned>(v) & 0xFFFF);
    int end = -1;
    for (const auto &contour : contours) put16(b, static_cast<unsigned>(end += static_cast<int>(contour.size())));
    put16(b, 0);  // no instructions
    b.insert(b.end(), static_cast<std::size_t>(points), 0x01);  // on the curve, coordinates in 16 bits
    for (int axis = 0; axis < 2; ++axis) {
        int at = 0;
        for (const auto &contour : contours)
            for (const auto &point : contour) {
                put16(b, static_cast<unsigned>(point[static_cast<std::size_t>(axis)] - at) & 0xFFFF);
                at = point[static_cast<std::size_t>(axis)];
            }
    }
    if (b.size() % 2) b.push_back(0);
    return b;
}

// Glyph 0 is empty; glyph 1, which every other mapped character shows, is
// a triangle, so that font matchers count those characters as present;
// then the caller's shapes.  Each glyph's offset, for loca.
Bytes glyfTable(const TrueTypeFontSpec &s, std::vector<std::size_t> *offsets) {
    Bytes b;
    offsets->assign({0, 0});
    Bytes triangle = glyphData({{{0, 0}, {400, 0}, {200, 600}}});
    b.insert(b.end(), triangle.begin(), triangle.end());
    for (const TestGlyph &g : s.glyphs) {
        offsets->push_back(b.size());
        Bytes data = glyphData(g.contours);
        b.insert(b.end(), data.begin(), data.end());
    }
    offsets->push_back(b.size());
    return b;
}

Bytes locaTable(const std::vector<std::size_t> &offsets) {
    Bytes b;
    for (std::size_t offset : offsets) put16(b, static_cast<unsigned>(offset / 2));  // short offsets count in 2 bytes
    return b;
}

std::uint32_t checksum(const Bytes &b, std::size_t from, std::size_t length) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < length; i += 4) {
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < length ? b[from + i + k] : 0u);
        sum += word;
    }
    return sum;
}

struct Table {
    std::array<char, 4> tag;
    Bytes data;
};

}  // namespace

int Os2TableLength(int version) {
    if (version <= 0) return 78;
    if (version == 1) return 86;
    if (version <= 4) return 96;
    return 100;
}

std::vector<std::uint8_t> BuildTrueTypeFont(const TrueTypeFontSpec &given) {
    const TrueTypeFontSpec spec = withOwnGlyphs(given);
    std::vector<Table> tables{
        {{'c', 'm', 'a', 'p'}, cmapTable(spec)},           {{'h', 'e', 'a', 'd'}, headTable(spec)},
        {{'h', 'h', 'e', 'a'}, hheaTable(spec)},           {{'h', 'm', 't', 'x'}, hmtxTable(spec)},
        {{'m', 'a', 'x', 'p'}, maxpTable(spec)}, {{'n', 'a', 'm', 'e'}, nameTable(spec)},
        {{'p', 'o', 's', 't'}, postTable(spec)}};
    if (spec.cffOutlines) {
        tables.push_back({{'C', 'F', 'F', ' '}, BuildCffData(spec.family, styleName(spec))});
    } else {
        std::vector<std::size_t> offsets;
        tables.push_back({{'g', 'l', 'y', 'f'}, glyfTable(spec, &offsets)});
        tables.push_back({{'l', 'o', 'c', 'a'}, locaTable(offsets)});
    }
    if (spec.withOs2) tables.push_back({{'O', 'S', '/', '2'}, os2Table(spec)});
    std::sort(tables.begin(), tables.end(), [](const Table &a, const Table &b) { return a.tag < b.tag; });

    const unsigned count = static_cast<unsigned>(tables.size());
    unsigned power = 1, log2 = 0;
    while (power * 2 <= count) power *= 2, ++log2;
    Bytes font;
    put32(font, spec.cffOutlines ? 0x4F54544F /* OTTO */ : 0x00010000);
    put16(font, count);
    put16(font, power * 16);
    put16(font, log2);
    put16(font, count * 16 - power * 16);

    std::size_t offset = 12 + 16 * tables.size();
    std::size_t headOffset = 0;
    Bytes body;
    for (const Table &t : tables) {
        font.insert(font.end(), t.tag.begin(), t.tag.end());
        put32(font, checksum(t.data, 0, t.data.size()));
        put32(font, static_cast<std::uint32_t>(offset + body.size()));
        put32(font, static_cast<std::uint32_t>(t.data.size()));
        if (t.tag == std::array<char, 4>{'h', 'e', 'a', 'd'}) headOffset = offset + body.size();
        body.insert(body.end(), t.data.begin(), t.data.end());
        body.resize((body.size() + 3) & ~std::size_t{3}, 0);
    }
    font.insert(font.end(), body.begin(), body.end());
    std::uint32_t adjustment = 0xB1B0AFBAu - checksum(font, 0, font.size());
    for (int k = 0; k < 4; ++k) font[headOffset + 8 + k] = static_cast<std::uint8_t>(adjustment >> (24 - 8 * k));
    return font;
}

bool WriteTrueTypeFont(const std::string &path, const TrueTypeFontSpec &spec) {
    Bytes font = BuildTrueTypeFont(spec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(font.data()), static_cast<std::streamsize>(font.size()));
    return static_cast<bool>(out);
}

bool WriteSansAndSerifFonts(const std::string &folder) {
    TrueTypeFontSpec sans;
    sans.family = "Maihq Sans";
    sans.panose = {2, 11, 6, 4, 2, 2, 2, 2, 2, 4};
    TrueTypeFontSpec serif;
    serif.family = "Maihq Serif";
    serif.panose = {2, 2, 6, 3, 5, 4, 5, 2, 3, 4};
    return WriteTrueTypeFont(folder + "/sans.ttf", sans) && WriteTrueTypeFont(folder + "/serif.ttf", serif);
}
