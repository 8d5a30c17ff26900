// Tables and JSON of map results.
#include "map_output.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "display_text.h"
#include "explain.h"

namespace {

std::string SubstituteText(const Substitution &s) {
    if (s.family.empty()) return "-";
    return s.style.empty() ? s.family : s.family + " " + s.style;
}

// A substitute that is no face mapped onto: the default or the system
// font when it is not installed.
bool bInAvailable(const Substitution &s) { return s.face >= 0 || s.family.empty(); }

std::string MethodText(const Substitution &s, const std::string &outside) {
    std::string text = s.method;
    if (s.method == "panose") text = "PANOSE, distance " + std::to_string(s.distance);
    if (s.method == "metric-clone") text = "metric-compatible clone";
    if (s.method == "class") text = std::string("nearest ") + ClassText(s.requestedClass) + " face";
    if (s.method == "default-font") text = "default font";
    if (s.method == "system-default") text = "system default font";
    if (s.method == "review") text = "chosen in the results dialog";
    if (s.method == "none") text = "not mapped: font matching is off";
    if (!bInAvailable(s)) text += " (" + outside + ")";
    return text;
}

std::string RequestedText(const Substitution &s) {
    if (bSameFamily(s.asked, s.name.family)) return s.requested;
    return s.requested + " (as " + s.asked + ")";
}

nlohmann::json Digits(const BYTE *panose) { return nlohmann::json(std::vector<int>(panose, panose + 10)); }

nlohmann::json Text(const std::string &text) { return text.empty() ? nlohmann::json(nullptr) : nlohmann::json(text); }

nlohmann::json Penalties(const Substitution &s) {
    nlohmann::json rows = nlohmann::json::array();
    for (const DigitPenalty &d : ExplainDistance(s.requestedPanose, s.substitutePanose))
        rows.push_back({{"digit", d.requestedDigit},
                        {"name", DigitName(s.requestedPanose[0], d.requestedDigit)},
                        {"requested", d.requested},
                        {"substitute", d.substitute},
                        {"weight", d.weight},
                        {"penalty", d.penalty < 0 ? nlohmann::json(nullptr) : nlohmann::json(d.penalty)}});
    return rows;
}

nlohmann::json NearestFaces(const MapRun &run, const Substitution &s) {
    nlohmann::json rows = nlohmann::json::array();
    for (const Nearest &n : s.nearest) {
        const InstalledFace &f = run.faces[static_cast<size_t>(n.face)];
        rows.push_back({{"family", f.family}, {"style", f.style}, {"distance", n.distance},
                        {"source", f.panoseSource}});
    }
    return rows;
}

}  // namespace

std::vector<std::string> ResultCells(const Substitution &s, const std::string &outside) {
    return {RequestedText(s), SubstituteText(s), MethodText(s, outside)};
}

nlohmann::json ResultJson(const MapRun &run, const Substitution &s, bool explain) {
    const InstalledFace *f = s.face >= 0 ? &run.faces[static_cast<size_t>(s.face)] : nullptr;
    nlohmann::json row = {{"requested", s.requested},
                          {"convertedName", s.asked},
                          {"substitute", Text(s.family)},
                          {"style", Text(s.style)},
                          {"weight", f ? nlohmann::json(f->weight) : nullptr},
                          {"italic", f ? nlohmann::json(f->italic) : nullptr},
                          {"method", s.method},
                          {"distance", s.distance == NO_DISTANCE ? nlohmann::json(nullptr) : nlohmann::json(s.distance)},
                          {"class", ClassText(s.requestedClass)},
                          {"inAvailable", bInAvailable(s)},
                          {"requestedPanose", Digits(s.requestedPanose)},
                          {"requestedSource", s.requestedSource},
                          {"substitutePanose", Digits(s.substitutePanose)},
                          {"substituteSource", Text(s.substituteSource)}};
    if (explain) {
        row["why"] = Text(s.why);
        row["nearest"] = NearestFaces(run, s);
        row["penalties"] = Penalties(s);
    }
    return row;
}

void PrintMapTable(const MapRun &run, bool explain, const std::string &outside) {
    std::vector<std::vector<std::string>> rows{{"Requested", "Substitute", "Chosen by"}};
    for (const Substitution &s : run.results) rows.push_back(ResultCells(s, outside));
    // An explanation follows its row, inside the table.
    std::vector<std::string> lines = ColumnLines(rows);
    std::printf("%s\n", lines[0].c_str());
    for (size_t i = 0; i < run.results.size(); ++i) {
        std::printf("%s\n", lines[i + 1].c_str());
        if (explain)
            for (const std::string &line : ExplainSubstitution(run, run.results[i]))
                std::printf("    %s\n", Shown(line, TABLE_COLUMNS * 2).c_str());
    }
}

void PrintMapJson(const MapRun &run, bool explain) {
    nlohmann::json results = nlohmann::json::array();
    for (const Substitution &s : run.results) {
        results.push_back(ResultJson(run, s, explain));
    }
    nlohmann::json document = {{"schemaVersion", MAP_JSON_SCHEMA_VERSION}, {"tolerance", run.tolerance},
                               {"matching", run.matchingOn}, {"results", results}};
    // Names are bytes: one that is not UTF-8 shows U+FFFD where it breaks.
    std::printf("%s\n", document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}
