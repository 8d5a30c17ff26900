// A writer of tiny raster font files of the Windows kind for tests: a .fon
// is a 16-bit (NE) executable holding a font directory and one FNT
// resource of one pixel size, here with a blank space and a solid block
// for every other printable character, enough for the system to install
// it as a raster face of the chosen family.
#ifndef MAIHQ7_TESTS_SUPPORT_FON_WRITER_H
#define MAIHQ7_TESTS_SUPPORT_FON_WRITER_H

#include <cstdint>
#include <string>
#include <vector>

struct FonFontSpec {
    std::string family = "Maihq Fixed";
    int pixelSize = 13;
    bool bold = false;
    bool italic = false;
};

// The bytes of the font file.
std::vector<std::uint8_t> BuildFonFont(const FonFontSpec &spec);

// Writes the font to path; false when the file cannot be written.
bool WriteFonFont(const std::string &path, const FonFontSpec &spec);

#endif
