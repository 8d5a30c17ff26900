// maimap map --sheet: the run's answers as a specimen sheet, each row
// drawn in the face that stands in.
#include "cli.h"
#include "display_text.h"
#include "map_output.h"

int WriteMapSheet(const MaiRun *run, const std::string &path, const std::string &outside) {
    if (!MaiSheetFormatKnown(path.c_str())) return Fail("--sheet: give a file ending in .png, .svg or .pdf: " + Shown(path));
    if (MaiWriteSheet(run, path.c_str(), outside.c_str()) != MAI_SUB_OK) return Fail("--sheet: " + Shown(MaiLastMessage(), TABLE_COLUMNS));
    return 0;
}
