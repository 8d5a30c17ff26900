// Specimen sheets: the format a path names, and the sheet drawn by the
// specimen sheets' module, loaded the first time a sheet is drawn.
#include "specimen_sheet.h"

#include <cctype>

#include "code_modules.h"
#include "specimen_module.h"

SheetFormat SheetFormatOf(const std::string &path) {
    size_t dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.') return SheetFormat::unknown;
    std::string extension;
    for (char c : path.substr(dot + 1)) extension += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == "png") return SheetFormat::png;
    if (extension == "svg") return SheetFormat::svg;
    if (extension == "pdf") return SheetFormat::pdf;
    return SheetFormat::unknown;
}

bool DrawSpecimenSheet(const std::vector<SpecimenRow> &rows, SheetFormat format, std::string *bytes) {
    bytes->clear();
    std::string error;
    auto draw = reinterpret_cast<DrawSpecimenSheetEntry>(ModuleSymbol(SPECIMEN_MODULE, SPECIMEN_MODULE_ENTRY, &error));
    return draw != nullptr && draw(rows, format, bytes);
}

OutputResult WriteSpecimenSheet(const std::vector<SpecimenRow> &rows, const std::string &path) {
    std::string bytes;
    if (!DrawSpecimenSheet(rows, SheetFormatOf(path), &bytes)) return OutputResult::failed;
    return ReplaceOutputFile(path, bytes);
}
