// The table directory read field by field, big-endian; a record that points
// outside the file counts as no table.
#include "support/sfnt_tables.h"

#include <algorithm>

namespace {

// Shifts in one byte at a time, so bytes 01 02 give 0x0102. The caller must have checked that at +
// bytes stays within b.
std::uint32_t be(const std::vector<std::uint8_t> &b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

}  // namespace

std::vector<std::uint8_t> SfntTable(const std::vector<std::uint8_t> &font, const char (&tag)[5]) {
    if (font.size() < 12) return {};
    std::size_t count = be(font, 4, 2);
    for (std::size_t i = 0; i < count; ++i) {
        // The directory follows the 12-byte header in 16-byte records, with the offset at byte 8
        // and the length at byte 12 of each.
        std::size_t record = 12 + 16 * i;
        if (record + 16 > font.size()) return {};
        if (!std::equal(tag, tag + 4, font.begin() + static_cast<std::ptrdiff_t>(record))) continue;
        std::size_t offset = be(font, record + 8, 4), length = be(font, record + 12, 4);
        // Testing the offset first keeps the subtraction from wrapping below zero.
        if (offset > font.size() || length > font.size() - offset) return {};
        return {font.begin() + static_cast<std::ptrdiff_t>(offset),
                font.begin() + static_cast<std::ptrdiff_t>(offset + length)};
    }
    return {};
}

std::optional<std::array<std::uint8_t, 10>> Os2Panose(const std::vector<std::uint8_t> &font) {
    std::vector<std::uint8_t> os2 = SfntTable(font, "OS/2");
    // PANOSE fills bytes 32 to 41, so a table cut short after them still serves.
    if (os2.size() < 42) return std::nullopt;
    std::array<std::uint8_t, 10> panose{};
    std::copy(os2.begin() + 32, os2.begin() + 42, panose.begin());
    return panose;
}
