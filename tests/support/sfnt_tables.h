// Reads a table out of an sfnt font file's bytes, independently of the
// platform layer, so tests can compare what GetFontData delivers with the
// bytes that are really in the file.
#ifndef MAIHQ7_TESTS_SUPPORT_SFNT_TABLES_H
#define MAIHQ7_TESTS_SUPPORT_SFNT_TABLES_H

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The table's bytes; empty when the file has no such table or is cut short.
std::vector<std::uint8_t> SfntTable(const std::vector<std::uint8_t> &font, const char (&tag)[5]);

// The ten PANOSE bytes of the OS/2 table, when the table holds them.
std::optional<std::array<std::uint8_t, 10>> Os2Panose(const std::vector<std::uint8_t> &font);

#endif
