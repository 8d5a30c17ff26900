// Tables and JSON of map results.
#include "map_output.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "display_text.h"
#include "explain.h"

namespace {

std::string MethodText(const Outcome &o, const std::string &outside) {
    std::string method = Method(o), text = method;
    if (method == "panose") text = "PANOSE, distance " + std::to_string(o.distance);
    if (method == "default-font") text = "default font";
    if (method == "system-default") text = "system default font";
    if (!o.inAvailable) text += " (" + outside + ")";
    return text;
}

std::string RequestedText(const Outcome &o) {
    if (o.converted == o.requested) return o.requested;
    return o.requested + " (as " + o.converted + ")";
}

void PrintExplanation(const Outcome &o) {
    std::printf("    requested  %s\n    substitute %s\n", PanoseText(o.requestedPanose).c_str(),
                PanoseText(o.substitutePanose).c_str());
    int total = 0;
    for (const DigitPenalty &d : ExplainDistance(o.requestedPanose, o.substitutePanose)) {
        if (d.penalty < 0) {
            std::printf("    digit %d: %3u vs %3u  weight %2u  fails\n", d.requestedDigit, d.requested,
                        d.substitute, d.weight);
            continue;
        }
        total += d.penalty;
        std::printf("    digit %d: %3u vs %3u  weight %2u  penalty %3d\n", d.requestedDigit, d.requested,
                    d.substitute, d.weight, d.penalty);
    }
    std::printf("    total %d\n", total);
}

nlohmann::json Digits(const BYTE *panose) { return nlohmann::json(std::vector<int>(panose, panose + 10)); }

nlohmann::json Penalties(const Outcome &o) {
    nlohmann::json rows = nlohmann::json::array();
    for (const DigitPenalty &d : ExplainDistance(o.requestedPanose, o.substitutePanose))
        rows.push_back({{"digit", d.requestedDigit},
                        {"requested", d.requested},
                        {"substitute", d.substitute},
                        {"weight", d.weight},
                        {"penalty", d.penalty < 0 ? nlohmann::json(nullptr) : nlohmann::json(d.penalty)}});
    return rows;
}

}  // namespace

void PrintMapTable(const std::vector<Outcome> &outcomes, bool explain, const std::string &outside) {
    std::vector<std::vector<std::string>> rows{{"Requested", "Substitute", "Chosen by"}};
    for (const Outcome &o : outcomes) rows.push_back({RequestedText(o), o.substitute, MethodText(o, outside)});
    // An explanation follows its row, inside the table.
    std::vector<std::string> lines = ColumnLines(rows);
    std::printf("%s\n", lines[0].c_str());
    for (size_t i = 0; i < outcomes.size(); ++i) {
        std::printf("%s\n", lines[i + 1].c_str());
        if (explain && outcomes[i].matchKind == MATCH_BY_PANOSE) PrintExplanation(outcomes[i]);
    }
}

void PrintMapJson(const std::vector<Outcome> &outcomes, bool explain, WORD tolerance) {
    nlohmann::json results = nlohmann::json::array();
    for (const Outcome &o : outcomes) {
        nlohmann::json row = {{"requested", o.requested},
                              {"convertedName", o.converted},
                              {"substitute", o.substitute},
                              {"method", Method(o)},
                              {"distance", o.matchKind == MATCH_BY_PANOSE ? nlohmann::json(o.distance) : nullptr},
                              {"inAvailable", o.inAvailable},
                              {"requestedPanose", Digits(o.requestedPanose)},
                              {"substitutePanose", Digits(o.substitutePanose)}};
        if (explain && o.matchKind == MATCH_BY_PANOSE) row["penalties"] = Penalties(o);
        results.push_back(row);
    }
    nlohmann::json document = {{"schemaVersion", MAP_JSON_SCHEMA_VERSION}, {"tolerance", tolerance},
                               {"results", results}};
    // Names are bytes: one that is not UTF-8 shows U+FFFD where it breaks.
    std::printf("%s\n", document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}
