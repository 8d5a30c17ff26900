// Tables and JSON of a document run.  A font the document supplies is
// listed with why it is not mapped; a document that failed is left out of
// the table (its error went to standard error) and carries its error in
// the JSON.
#include "document_output.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

#include "cli.h"
#include "display_text.h"
#include "json_document.h"
#include "map_output.h"

namespace {

// One font of one document of a run.
struct Font {
    // Not owned: it comes from the run, so a Font is for use only while the run exists.
    const MaiDocument *document;
    size_t index;
    std::string text(int field) const { return MaiDocumentFontText(document, index, field); }
    long number(int field) const { return MaiDocumentFontNumber(document, index, field); }
};

// The order of the tests decides the reason: a generic family is reported as such whatever its
// embedding. The last line is left for a font that is neither generic nor supplied and still has
// no result.
std::string NotMappedText(const Font &f, const std::string &format) {
    if (f.number(MAI_FONT_GENERIC) == 1) return "generic family: not mapped";
    long embedded = f.number(MAI_FONT_EMBEDDED);
    if (embedded == MAI_EMBEDDED_SUBSET) return "embedded (subset): not mapped";
    if (embedded == MAI_EMBEDDED_WHOLE) return format == "pdf" ? "embedded: not mapped" : "supplied by the document: not mapped";
    return "not mapped";
}

const char *EmbeddedName(long embedded) {
    return embedded == MAI_EMBEDDED_SUBSET ? "subset" : embedded == MAI_EMBEDDED_WHOLE ? "whole" : "none";
}

// A negative value becomes null, while 0 stays a number, so a first character of 0 is told apart
// from none given.
nlohmann::json Number(long value) { return value < 0 ? nlohmann::json(nullptr) : nlohmann::json(value); }

// Presence is told by the status and not by the sign as in Number, because a measure may rightly
// be negative, as an italic angle of -12 is.
nlohmann::json Measure(const Font &f, int field) {
    double value = 0;
    return MaiDocumentFontMeasure(f.document, f.index, field, &value) == MAI_SUB_OK ? nlohmann::json(value)
                                                                                     : nlohmann::json(nullptr);
}

// A null pointer gives an empty array and not null, so a reader of the JSON finds an array in
// either case.
nlohmann::json Widths(const double *widths, size_t count) {
    return widths ? nlohmann::json(std::vector<double>(widths, widths + count)) : nlohmann::json::array();
}

nlohmann::json CidWidths(const Font &f) {
    // Set to an array at the start, since a default json value is null and would stay so for a
    // font without runs.
    nlohmann::json runs = nlohmann::json::array();
    unsigned long first = 0, last = 0;
    const double *widths = nullptr;
    size_t count = 0;
    // The number of runs is not asked for; the loop ends at the first k for which the call does
    // not return MAI_SUB_OK.
    for (size_t k = 0; MaiDocumentFontCidWidths(f.document, f.index, k, &first, &last, &widths, &count) == MAI_SUB_OK; ++k)
        runs.push_back({{"first", first}, {"last", last}, {"widths", Widths(widths, count)}});
    return runs;
}

nlohmann::json FontJson(const Font &f) {
    size_t count = 0;
    const double *widths = MaiDocumentFontWidths(f.document, f.index, &count);
    // Every key is written for every font, with null, an empty array or "none" for what is
    // lacking. nlohmann::json keeps keys sorted, so the order here does not carry over to the
    // output.
    return {{"requested", f.text(MAI_FONT_NAME)},
            {"embedded", EmbeddedName(f.number(MAI_FONT_EMBEDDED))},
            {"generic", f.number(MAI_FONT_GENERIC) == 1},
            {"type", JsonText(f.text(MAI_FONT_TYPE))},
            {"encoding", JsonText(f.text(MAI_FONT_ENCODING))},
            {"face", JsonText(f.text(MAI_FONT_FACE))},
            {"firstChar", Number(f.number(MAI_FONT_FIRST_CHAR))},
            {"widths", Widths(widths, count)},
            {"cidWidths", CidWidths(f)},
            {"flags", Number(f.number(MAI_FONT_FLAGS))},
            {"italicAngle", Measure(f, MAI_FONT_ITALIC_ANGLE)},
            {"stemV", Measure(f, MAI_FONT_STEM_V)},
            {"avgWidth", Measure(f, MAI_FONT_AVG_WIDTH)}};
}

// The font's result in the run; false when it is not mapped.
bool bResultOf(const MaiRun *run, size_t document, size_t font, size_t *index) {
    // Callers use *index only after true.
    return MaiRunDocumentResult(run, document, font, index) == MAI_SUB_OK;
}

}  // namespace

// Returns how many documents failed, after one line for each; an empty error text marks a document
// that was read.
int ReportFailedDocuments(const MaiRun *run) {
    int failed = 0;
    for (size_t d = 0; d < MaiRunDocumentCount(run); ++d) {
        std::string error = MaiRunDocumentError(run, d);
        if (error.empty()) continue;
        Fail(Shown(MaiRunDocumentPath(run, d)) + ": " + error);
        ++failed;
    }
    return failed;
}

// Builds all rows first, as the column widths depend on every one of them, then prints each line
// followed by the details of its result. rows and results must grow together, because line i is
// matched with results[i].
void PrintDocumentTable(const MaiRun *run, bool explain, const std::string &outside) {
    size_t documents = MaiRunDocumentCount(run);
    bool several = documents > 1;
    std::vector<std::vector<std::string>> rows;
    constexpr long NO_RESULT = -1;
    std::vector<long> results;  // each row's result
    rows.push_back({"Requested", "Substitute", "Chosen by"});
    // Asked once for the whole run: when the header gets a Width cell, each row below must get one
    // too, or its cells no longer match the header.
    bool widths = bRunHasWidths(run);
    if (widths) rows.back().push_back("Width");
    // Put in front after the other cells are in place, here and in the rows below, which gives
    // Document, Requested, Substitute, Chosen by and, if present, Width.
    if (several) rows.back().insert(rows.back().begin(), "Document");
    // The header has no result, but its entry keeps results in step with rows.
    results.push_back(NO_RESULT);
    for (size_t d = 0; d < documents; ++d) {
        // Skipped before the document is fetched, so the code below deals only with documents that
        // were read.
        if (MaiRunDocumentError(run, d)[0] != '\0') continue;
        const MaiDocument *document = MaiRunDocument(run, d);
        std::string format = MaiDocumentFormat(document);
        for (size_t i = 0; i < MaiDocumentFontCount(document); ++i) {
            Font f{document, i};
            size_t at = 0;
            bool mapped = bResultOf(run, d, i, &at);
            // An unmapped font fills the three columns of the header itself: its name, a dash for
            // the substitute, and the reason in place of what chose it.
            rows.push_back(mapped ? ResultCells(run, at, outside)
                                  : std::vector<std::string>{f.text(MAI_FONT_NAME), "-", NotMappedText(f, format)});
            if (widths) rows.back().push_back(mapped ? WidthCell(run, at) : "-");
            // The document is named on its first row only.
            if (several) rows.back().insert(rows.back().begin(), i == 0 ? MaiRunDocumentPath(run, d) : "");
            results.push_back(mapped ? static_cast<long>(at) : NO_RESULT);
        }
    }
    std::vector<std::string> lines = ColumnLines(rows);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::printf("%s\n", lines[i].c_str());
        // The detail lines are printed between table lines and take no part in the column widths,
        // so a long one does not stretch the table.
        if (results[i] != NO_RESULT) PrintResultLines(run, static_cast<size_t>(results[i]), explain);
    }
}

void PrintDocumentJson(const MaiRun *run, bool explain) {
    nlohmann::json list = nlohmann::json::array();
    for (size_t d = 0; d < MaiRunDocumentCount(run); ++d) {
        const MaiDocument *document = MaiRunDocument(run, d);
        nlohmann::json fonts = nlohmann::json::array();
        for (size_t i = 0; i < MaiDocumentFontCount(document); ++i) {
            nlohmann::json font = FontJson(Font{document, i});
            size_t at = 0;
            // The key is present for an unmapped font too, with null, so a reader can tell that
            // the font was seen and has no substitute.
            font["result"] = bResultOf(run, d, i, &at) ? ResultJson(run, at, explain) : nlohmann::json(nullptr);
            fonts.push_back(font);
        }
        list.push_back({{"document", MaiRunDocumentPath(run, d)},
                        {"format", JsonText(MaiDocumentFormat(document))},
                        {"error", JsonText(MaiRunDocumentError(run, d))},
                        {"fonts", fonts}});
    }
    PrintRunJson(run, "documents", list);
}
