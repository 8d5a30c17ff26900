// Tiny .fon files for tests.  The layout: a DOS header pointing at the NE
// header, the resource table (a FONTDIR named "FONTDIR" and one FONT,
// ordinal 1), the resident names (the module's), the non-resident names
// (the "FONTRES" description), then the two resources, each at a 16-byte
// boundary.  The FNT resource is of version 2: 118 bytes of header, then
// one width and offset per character (and one past the last), the glyph
// bitmaps column by column, and the face name.
#include "support/fon_writer.h"

#include <algorithm>

#include "support/file_bytes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int FIRST_CHAR = 32;
constexpr int LAST_CHAR = 126;
constexpr int FNT_HEADER = 118;
constexpr int FONTDIR_HEADER = 113;  // the FNT header up to dfBitsOffset
constexpr int SHIFT = 4;             // resources are placed in 16-byte units

void put8(Bytes &b, unsigned v) { b.push_back(static_cast<std::uint8_t>(v)); }
void put16(Bytes &b, unsigned v) {
    put8(b, v & 0xFF);
    put8(b, (v >> 8) & 0xFF);
}
void put32(Bytes &b, unsigned long v) {
    put16(b, v & 0xFFFF);
    put16(b, (v >> 16) & 0xFFFF);
}
void set16(Bytes &b, std::size_t at, unsigned v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}
void set32(Bytes &b, std::size_t at, unsigned long v) {
    set16(b, at, v & 0xFFFF);
    set16(b, at + 2, (v >> 16) & 0xFFFF);
}
void putText(Bytes &b, const std::string &text) {
    b.insert(b.end(), text.begin(), text.end());
    put8(b, 0);
}
void putCounted(Bytes &b, const std::string &text) {
    put8(b, static_cast<unsigned>(text.size()));
    b.insert(b.end(), text.begin(), text.end());
}
void padTo(Bytes &b, std::size_t unit) {
    while (b.size() % unit) put8(b, 0);
}

Bytes fntResource(const BitmapFontSpec &spec) {
    const int height = std::max(spec.pixelSize, 2);
    const int width = std::max(height / 2, 1);
    const int columns = (width + 7) / 8;
    const int chars = LAST_CHAR - FIRST_CHAR + 1;
    const int descent = height / 4;
    Bytes f;
    put16(f, 0x0200);
    put32(f, 0);  // dfSize, set below
    std::string copyright = "maihq7 test font";
    copyright.resize(60, '\0');
    f.insert(f.end(), copyright.begin(), copyright.end());
    put16(f, 0);                                   // dfType: raster
    put16(f, static_cast<unsigned>(height * 72 / 96));  // dfPoints
    put16(f, 96);                                  // dfVertRes
    put16(f, 96);                                  // dfHorizRes
    put16(f, static_cast<unsigned>(height - descent));  // dfAscent
    put16(f, 0);                                   // dfInternalLeading
    put16(f, 0);                                   // dfExternalLeading
    put8(f, spec.italic ? 1 : 0);
    put8(f, 0);                                    // dfUnderline
    put8(f, 0);                                    // dfStrikeOut
    put16(f, spec.bold ? 700 : 400);
    put8(f, 0);                                    // dfCharSet: ANSI
    put16(f, static_cast<unsigned>(width));        // dfPixWidth: fixed pitch
    put16(f, static_cast<unsigned>(height));
    put8(f, 0x30);                                 // fixed pitch, FF_MODERN
    put16(f, static_cast<unsigned>(width));        // dfAvgWidth
    put16(f, static_cast<unsigned>(width));        // dfMaxWidth
    put8(f, FIRST_CHAR);
    put8(f, LAST_CHAR);
    put8(f, '?' - FIRST_CHAR);                     // dfDefaultChar
    put8(f, 0);                                    // dfBreakChar: the space
    put16(f, static_cast<unsigned>(columns * 2));  // dfWidthBytes, even
    put32(f, 0);                                   // dfDevice
    put32(f, 0);                                   // dfFace, set below
    put32(f, 0);                                   // dfBitsPointer
    put32(f, 0);                                   // dfBitsOffset, set below
    put8(f, 0);                                    // dfReserved
    const std::size_t bits = FNT_HEADER + (chars + 1) * 4;
    const std::size_t glyph = static_cast<std::size_t>(columns * height);
    for (int c = 0; c <= chars; ++c) {
        put16(f, static_cast<unsigned>(c < chars ? width : 0));
        put16(f, static_cast<unsigned>(bits + static_cast<std::size_t>(std::min(c, chars)) * glyph));
    }
    for (int c = 0; c < chars; ++c)
        for (int column = 0; column < columns; ++column) {
            int used = std::min(8, width - column * 8);
            unsigned byte = c + FIRST_CHAR == ' ' ? 0u : (0xFFu << (8 - used)) & 0xFFu;
            for (int row = 0; row < height; ++row) put8(f, byte);
        }
    set32(f, 105, f.size());  // dfFace
    putText(f, spec.family);
    set32(f, 113, bits);      // dfBitsOffset
    set32(f, 2, f.size());    // dfSize
    return f;
}

Bytes fontDirectory(const Bytes &fnt, const std::string &family) {
    Bytes d;
    put16(d, 1);  // one font
    put16(d, 1);  // its ordinal
    d.insert(d.end(), fnt.begin(), fnt.begin() + FONTDIR_HEADER);
    putText(d, "");  // device name
    putText(d, family);
    return d;
}

// One resource type of the table with its one resource.
void putResourceType(Bytes &b, unsigned type, unsigned id, std::size_t &slot) {
    put16(b, type);
    put16(b, 1);
    put32(b, 0);
    slot = b.size();
    put16(b, 0);       // offset, in units, set below
    put16(b, 0);       // length, in units, set below
    put16(b, 0x0C30);  // moveable, shareable, discardable
    put16(b, id);
    put32(b, 0);
}

void placeResource(Bytes &file, std::size_t slot, const Bytes &resource) {
    padTo(file, 1u << SHIFT);
    set16(file, slot, static_cast<unsigned>(file.size() >> SHIFT));
    set16(file, slot + 2, static_cast<unsigned>((resource.size() + (1u << SHIFT) - 1) >> SHIFT));
    file.insert(file.end(), resource.begin(), resource.end());
}

}  // namespace

std::vector<std::uint8_t> BuildFonFont(const BitmapFontSpec &spec) {
    constexpr std::size_t NE = 0x40;
    Bytes file(NE + 0x40, 0);
    file[0] = 'M';
    file[1] = 'Z';
    set32(file, 0x3C, NE);
    file[NE] = 'N';
    file[NE + 1] = 'E';
    file[NE + 2] = 5;  // linker version

    const std::size_t resources = file.size();
    put16(file, SHIFT);
    std::size_t dirSlot = 0, fontSlot = 0;
    const std::size_t dirNameAt = 2 + 2 * 20 + 2;  // after the two types and the end mark
    putResourceType(file, 0x8007, static_cast<unsigned>(dirNameAt), dirSlot);
    putResourceType(file, 0x8008, 0x8001, fontSlot);
    put16(file, 0);
    putCounted(file, "FONTDIR");
    put8(file, 0);

    const std::size_t resident = file.size();
    putCounted(file, "MAIHQFON");
    put16(file, 0);
    put8(file, 0);
    const std::size_t imports = file.size();  // no module references, no imported names
    put8(file, 0);
    const std::size_t entries = file.size();
    put16(file, 0);
    const std::size_t nonResident = file.size();
    putCounted(file, "FONTRES 100,96,96 : " + spec.family);
    put16(file, 0);
    put8(file, 0);
    const std::size_t nonResidentSize = file.size() - nonResident;

    set16(file, NE + 0x04, static_cast<unsigned>(entries - NE));
    set16(file, NE + 0x06, 2);
    set16(file, NE + 0x0C, 0x8000);  // a library module
    set16(file, NE + 0x20, static_cast<unsigned>(nonResidentSize));
    set16(file, NE + 0x22, static_cast<unsigned>(resources - NE));  // no segments
    set16(file, NE + 0x24, static_cast<unsigned>(resources - NE));
    set16(file, NE + 0x26, static_cast<unsigned>(resident - NE));
    set16(file, NE + 0x28, static_cast<unsigned>(imports - NE));
    set16(file, NE + 0x2A, static_cast<unsigned>(imports - NE));
    set32(file, NE + 0x2C, nonResident);
    set16(file, NE + 0x32, SHIFT);
    file[NE + 0x36] = 2;  // for Windows
    set16(file, NE + 0x3E, 0x0300);

    Bytes fnt = fntResource(spec);
    placeResource(file, dirSlot, fontDirectory(fnt, spec.family));
    placeResource(file, fontSlot, fnt);
    padTo(file, 1u << SHIFT);
    return file;
}

bool WriteFonFont(const std::string &path, const BitmapFontSpec &spec) { return WriteFileBytes(path, BuildFonFont(spec)); }
