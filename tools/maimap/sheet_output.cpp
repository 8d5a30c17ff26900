// maimap map --sheet: the run's answers as a specimen sheet, each row
// drawn in the face that stands in.
#include "cli.h"
#include "display_text.h"
#include "map_output.h"
#include "specimen_sheet.h"

int WriteMapSheet(const MapRun &run, const std::string &path, const std::string &outside) {
    if (SheetFormatOf(path) == SheetFormat::unknown)
        return Fail("--sheet: give a file ending in .png, .svg or .pdf: " + Shown(path));
    std::vector<SpecimenRow> rows;
    for (const Substitution &s : run.results) {
        SpecimenRow row;
        row.requested = s.requested;
        row.substitute = s.style.empty() ? s.family : s.family + " " + s.style;
        row.method = MapMethodText(s, outside);
        if (s.face >= 0) {
            row.file = run.faces[static_cast<size_t>(s.face)].file;
            row.index = run.faces[static_cast<size_t>(s.face)].index;
        }
        rows.push_back(row);
    }
    OutputResult result = WriteSpecimenSheet(rows, path);
    if (result != OutputResult::ok) return Fail("--sheet: " + Shown(path) + " " + OutputResultText(result));
    return 0;
}
