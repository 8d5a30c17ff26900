// Tables and JSON of a document run.  A font the document supplies is
// listed with why it is not mapped; a document that failed is left out of
// the table (its error went to standard error) and carries its error in
// the JSON.
#include "document_output.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "display_text.h"
#include "explain.h"
#include "map_output.h"

namespace {

std::string NotMappedText(const DocumentFont &f, const std::string &format) {
    if (f.generic) return "generic family: not mapped";
    if (f.embedded == Embedding::subset) return "embedded (subset): not mapped";
    if (f.embedded == Embedding::whole) return format == "pdf" ? "embedded: not mapped" : "supplied by the document: not mapped";
    return "not mapped";
}

const Substitution *ResultOf(const DocumentRun &d, size_t font, const MapRun &run) {
    int at = d.results[font];
    return at >= 0 && static_cast<size_t>(at) < run.results.size() ? &run.results[static_cast<size_t>(at)] : nullptr;
}

nlohmann::json Text(const std::string &text) { return text.empty() ? nlohmann::json(nullptr) : nlohmann::json(text); }

template <typename T>
nlohmann::json Maybe(const std::optional<T> &value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

nlohmann::json FontJson(const DocumentFont &f) {
    nlohmann::json cid = nlohmann::json::array();
    for (const CidWidths &w : f.cidWidths) cid.push_back({{"first", w.first}, {"last", w.last}, {"widths", w.widths}});
    return {{"requested", f.name},
            {"embedded", EmbeddingName(f.embedded)},
            {"generic", f.generic},
            {"type", Text(f.type)},
            {"encoding", Text(f.encoding)},
            {"face", Text(f.face)},
            {"firstChar", Maybe(f.firstChar)},
            {"widths", f.widths},
            {"cidWidths", cid},
            {"flags", Maybe(f.flags)},
            {"italicAngle", Maybe(f.italicAngle)},
            {"stemV", Maybe(f.stemV)},
            {"avgWidth", Maybe(f.avgWidth)}};
}

}  // namespace

void PrintDocumentTable(const std::vector<DocumentRun> &documents, const MapRun &run, bool explain,
                        const std::string &outside) {
    bool several = documents.size() > 1;
    std::vector<std::vector<std::string>> rows;
    std::vector<const Substitution *> explained;
    rows.push_back({"Requested", "Substitute", "Chosen by"});
    if (several) rows.back().insert(rows.back().begin(), "Document");
    explained.push_back(nullptr);
    for (const DocumentRun &d : documents) {
        if (!d.error.empty()) continue;
        for (size_t i = 0; i < d.read.fonts.size(); ++i) {
            const Substitution *s = ResultOf(d, i, run);
            rows.push_back(s ? ResultCells(*s, outside)
                             : std::vector<std::string>{d.read.fonts[i].name, "-", NotMappedText(d.read.fonts[i], d.read.format)});
            // The document is named on its first row only.
            if (several) rows.back().insert(rows.back().begin(), i == 0 ? d.path : "");
            explained.push_back(s);
        }
    }
    std::vector<std::string> lines = ColumnLines(rows);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::printf("%s\n", lines[i].c_str());
        if (explain && explained[i])
            for (const std::string &line : ExplainSubstitution(run, *explained[i]))
                std::printf("    %s\n", Shown(line, TABLE_COLUMNS * 2).c_str());
    }
}

void PrintDocumentJson(const std::vector<DocumentRun> &documents, const MapRun &run, bool explain) {
    nlohmann::json list = nlohmann::json::array();
    for (const DocumentRun &d : documents) {
        nlohmann::json fonts = nlohmann::json::array();
        for (size_t i = 0; i < d.read.fonts.size(); ++i) {
            nlohmann::json font = FontJson(d.read.fonts[i]);
            const Substitution *s = ResultOf(d, i, run);
            font["result"] = s ? ResultJson(run, *s, explain) : nlohmann::json(nullptr);
            fonts.push_back(font);
        }
        list.push_back({{"document", d.path},
                        {"format", Text(d.read.format)},
                        {"error", Text(d.error)},
                        {"fonts", fonts}});
    }
    nlohmann::json document = {{"schemaVersion", MAP_JSON_SCHEMA_VERSION}, {"tolerance", run.tolerance},
                               {"matching", run.matchingOn}, {"documents", list}};
    std::printf("%s\n", document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}
