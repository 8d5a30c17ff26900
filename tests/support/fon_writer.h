// The bitmap test fonts (bitmap_font_writer.h) as Windows raster font
// files: a .fon is a 16-bit (NE) executable holding a font directory and
// one FNT resource of the font's pixel size, here with a blank space and a
// solid block for every other printable character, enough for the system
// to install it as a raster face of the chosen family.
#ifndef MAIHQ7_TESTS_SUPPORT_FON_WRITER_H
#define MAIHQ7_TESTS_SUPPORT_FON_WRITER_H

#include <cstdint>
#include <string>
#include <vector>

#include "support/bitmap_font_writer.h"

// The bytes of the font file.
std::vector<std::uint8_t> BuildFonFont(const BitmapFontSpec &spec);

// Writes the font to path; false when the file cannot be written.
bool WriteFonFont(const std::string &path, const BitmapFontSpec &spec);

#endif
