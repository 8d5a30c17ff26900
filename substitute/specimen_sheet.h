/*
 * A specimen sheet: one row per request, its name, the substitute's name
 * and how it was chosen, and a sample line drawn in the substitute's own
 * face (its file and face index); where the document embeds the requested
 * font, the same line in the embedded font beside it.  Drawn by cairo over
 * FreeType, as PNG, SVG or PDF.  In an SVG the names are text elements
 * (one per row, so the sheet can be searched and read back) and the samples
 * are the faces' outlines.
 */
#ifndef MAIHQ7_SUBSTITUTE_SPECIMEN_SHEET_H
#define MAIHQ7_SUBSTITUTE_SPECIMEN_SHEET_H

#include <cstdint>
#include <string>
#include <vector>

#include "output_file.h"

struct SpecimenRow {
    std::string requested;
    std::string substitute;  // family and style; empty when nothing stands in
    std::string method;      // how it was chosen, for a person
    std::string file;        // the substitute's face; empty: no sample
    int index = 0;
    std::vector<std::uint8_t> embedded;  // the requested font as the document embeds it; empty: none
};

enum class SheetFormat { png, svg, pdf, unknown };

/* By the path's extension, in any letter case. */
SheetFormat SheetFormatOf(const std::string &path);

inline constexpr const char *SHEET_SAMPLE = "Sphinx of black quartz, judge my vow.";

/* The sheet's bytes; false when cairo fails (a face that cannot be read
 * only loses its sample, marked as such). */
bool DrawSpecimenSheet(const std::vector<SpecimenRow> &rows, SheetFormat format, std::string *bytes);

/* Draws and writes the sheet at path (see output_file.h); the format by
 * the extension.  failed also when drawing fails. */
OutputResult WriteSpecimenSheet(const std::vector<SpecimenRow> &rows, const std::string &path);

#endif
