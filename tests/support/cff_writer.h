// A writer of tiny CFF outline data for tests: two glyphs (.notdef and
// space) that only end their outlines.  As a file of its own it is a bare
// CFF font, an outline font that is no sfnt ("vector" to the platform); as
// the 'CFF ' table of an sfnt it makes an OpenType font with CFF outlines.
#ifndef MAIHQ7_TESTS_SUPPORT_CFF_WRITER_H
#define MAIHQ7_TESTS_SUPPORT_CFF_WRITER_H

#include <cstdint>
#include <string>
#include <vector>

std::vector<std::uint8_t> BuildCffData(const std::string &family, const std::string &style);

// Writes a bare CFF font; false when the file cannot be written.
bool WriteBareCffFont(const std::string &path, const std::string &family);

#endif
