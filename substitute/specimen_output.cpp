// The specimen sheet of a run for hosts: each result a row, drawn in the
// installed face that stands in (specimen_sheet.h draws and writes it).
#include <string>
#include <vector>

#include "document_reading.h"
#include "run.h"
#include "specimen_sheet.h"
#include "status.h"

namespace {

// The caller's words are added only when a family was chosen that no face of the run carries. With
// outside as "not listed", the method M becomes "M (not listed)"; a null outside adds nothing.
std::string MethodText(const MaiRun &run, size_t i, const char *outside) {
    const Substitution &s = run.run.results[i];
    std::string text = run.texts[i].method;
    if (outside != nullptr && s.face < 0 && !s.family.empty()) text += std::string(" (") + outside + ")";
    return text;
}

// Each result's embedded font program, where its document is a PDF that
// embeds the font it asks for.
std::vector<std::vector<std::uint8_t>> EmbeddedPrograms(const MaiRun &run) {
    // There is one slot per result, and a slot left empty means no embedded sample for that row.
    std::vector<std::vector<std::uint8_t>> programs(run.run.results.size());
    for (const RunDocument &d : run.documents) {
        if (!d.error.empty() || d.fonts.read.format != "pdf") continue;
        // The programs are read into a copy, because the run is const here.
        DocumentFonts read = d.fonts.read;
        std::string error;
        if (!ReadEmbeddedProgramsByModule(d.path, &read, &error)) continue;  // the sheet goes without them
        // Entry i of the document's results names the result its font i was mapped to. When
        // several fonts lead to one result, the last one's program stays.
        for (size_t i = 0; i < d.results.size() && i < read.fonts.size(); ++i)
            if (d.results[i] != NOT_MAPPED && static_cast<size_t>(d.results[i]) < programs.size())
                programs[static_cast<size_t>(d.results[i])] = std::move(read.fonts[i].program);
    }
    return programs;
}

std::vector<SpecimenRow> SheetRows(const MaiRun &run, const char *outside) {
    std::vector<SpecimenRow> rows;
    std::vector<std::vector<std::uint8_t>> programs = EmbeddedPrograms(run);
    for (size_t i = 0; i < run.run.results.size(); ++i) {
        const Substitution &s = run.run.results[i];
        SpecimenRow row;
        row.requested = s.requested;
        row.substitute = s.style.empty() ? s.family : s.family + " " + s.style;
        row.method = MethodText(run, i, outside);
        // Without a face the file stays empty, and the sheet then prints a note in place of the
        // sample.
        if (s.face >= 0) {
            const InstalledFace &f = run.run.faces[static_cast<size_t>(s.face)];
            row.file = f.file;
            row.index = f.index;
        }
        // Slot i is read only for this row, so its bytes can be moved instead of copied.
        row.embedded = std::move(programs[i]);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

int MaiSheetFormatKnown(const char *path) { return path != nullptr && SheetFormatOf(path) != SheetFormat::unknown; }

int MaiWriteSheet(const MaiRun *run, const char *path, const char *outside) {
    if (run == nullptr || path == nullptr) return Refuse(MAI_SUB_ERR_ARGUMENT, "no run or no path");
    // Checking here gives an unknown extension an argument error; further on it would surface as a
    // plain file failure.
    if (!MaiSheetFormatKnown(path))
        return Refuse(MAI_SUB_ERR_ARGUMENT, std::string("give a file ending in .png, .svg or .pdf: ") + path);
    OutputResult result = WriteSpecimenSheet(SheetRows(*run, outside), path);
    if (result == OutputResult::ok) return Succeed();
    // Every failure other than a missing folder is reported under the file code, including a sheet
    // that could not be drawn.
    int code = result == OutputResult::noFolder ? MAI_SUB_ERR_FOLDER : MAI_SUB_ERR_FILE;
    return Refuse(code, std::string(path) + " " + OutputResultText(result));
}
