// A writer of tiny bitmap fonts for tests: one BDF text font of one pixel
// size with a blank space and a solid block for "A", enough for FreeType
// and fontconfig to index it as a raster face of the chosen family.
#ifndef MAIHQ7_TESTS_SUPPORT_BITMAP_FONT_WRITER_H
#define MAIHQ7_TESTS_SUPPORT_BITMAP_FONT_WRITER_H

#include <string>

struct BitmapFontSpec {
    std::string family = "Maihq Fixed";
    int pixelSize = 8;
    bool bold = false;
    bool italic = false;
};

// The text of the font file.
std::string BuildBdfFont(const BitmapFontSpec &spec);

// Writes the font to path; false when the file cannot be written.
bool WriteBdfFont(const std::string &path, const BitmapFontSpec &spec);

#endif
