// Tables and JSON of map results.
#include "map_output.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

#include "display_text.h"
#include "json_document.h"

namespace {

// One result of a run, read through the library's fields.
struct Result {
    // The run is borrowed and nothing here frees it, so a Result must not outlive it. It is only a
    // pointer and an index, built anew wherever a result is read.
    const MaiRun *run;
    size_t index;
    // Returned by value, so callers can join and keep the text without holding on to the library's
    // string.
    std::string text(int field) const { return MaiResultText(run, index, field); }
    long number(int field) const { return MaiResultNumber(run, index, field); }
};

// A style without a family is dropped: the cell is "-" as soon as the family is empty. Otherwise a
// family "Arial" with the style "Bold" gives "Arial Bold", and with no style just "Arial".
std::string SubstituteText(const Result &r) {
    std::string family = r.text(MAI_TEXT_FAMILY), style = r.text(MAI_TEXT_STYLE);
    if (family.empty()) return "-";
    return style.empty() ? family : family + " " + style;
}

// Only two tokens are told apart; any other relation, an unknown one included, reads as a close
// relative.
const char *RelationText(const std::string &relation) {
    if (relation == "same-design") return "the same design";
    if (relation == "metric-clone") return "a metric-compatible clone";
    return "a close relative of the design";
}

// The font packages that would answer a result better, with --suggest.
struct Suggestion {
    // Only pointers are held, not characters, so a Suggestion is usable only as long as the
    // library's strings are.
    const char *package, *version, *family, *relation;
};
std::vector<Suggestion> Suggestions(const Result &r) {
    std::vector<Suggestion> out;
    Suggestion s{};
    // No count is asked for: k rises until the call returns something other than MAI_SUB_OK. A
    // result without suggestions so gives an empty vector.
    for (size_t k = 0; MaiResultSuggestion(r.run, r.index, k, &s.package, &s.version, &s.family, &s.relation) ==
                       MAI_SUB_OK;
         ++k)
        out.push_back(s);
    return out;
}

std::string MethodText(const Result &r, const std::string &outside) {
    std::string text = r.text(MAI_TEXT_METHOD);
    // Anything but 1 gets the mark, a negative number as much as 0. With outside as "not in
    // --available", the text ends in " (not in --available)".
    if (r.number(MAI_NUMBER_IN_AVAILABLE) != 1) text += " (" + outside + ")";
    return text;
}

// The converted name is shown only when the library reports a respelling, as "requested (as
// converted)"; otherwise the cell is the requested name alone.
std::string RequestedText(const Result &r) {
    if (r.number(MAI_NUMBER_RESPELLED) != 1) return r.text(MAI_TEXT_REQUESTED);
    return r.text(MAI_TEXT_REQUESTED) + " (as " + r.text(MAI_TEXT_CONVERTED) + ")";
}

nlohmann::json Digits(const Result &r, int which) {
    // Zeroed first, so that the array has ten defined entries even if the call leaves the buffer
    // untouched.
    BYTE panose[10] = {};
    MaiResultPanose(r.run, r.index, which, panose);
    return nlohmann::json(std::vector<int>(panose, panose + 10));
}

// A negative number means no value and becomes null, while 0 is a value and stays: -1 gives null,
// 0 gives 0, 400 gives 400.
nlohmann::json Number(long value) { return value < 0 ? nlohmann::json(nullptr) : nlohmann::json(value); }

nlohmann::json Penalties(const Result &r) {
    nlohmann::json rows = nlohmann::json::array();
    // k is signed like the count, so a negative count gives an empty array instead of a huge
    // unsigned bound.
    for (long k = 0; k < r.number(MAI_NUMBER_PENALTIES); ++k) {
        MaiPenalty d{};
        MaiResultPenalty(r.run, r.index, static_cast<size_t>(k), &d);
        // Only the penalty goes through Number and can be null; the other fields are written as
        // the library gives them.
        rows.push_back({{"digit", d.digit},
                        {"name", d.name},
                        {"requested", d.requested},
                        {"substitute", d.substitute},
                        {"weight", d.weight},
                        {"penalty", Number(d.penalty)}});
    }
    return rows;
}

nlohmann::json NearestFaces(const Result &r) {
    nlohmann::json rows = nlohmann::json::array();
    for (long k = 0; k < r.number(MAI_NUMBER_NEAREST); ++k) {
        // The strings start as "" rather than null because the JSON row below builds strings from
        // these pointers.
        const char *family = "", *style = "", *source = "";
        unsigned distance = 0;
        MaiResultNearest(r.run, r.index, static_cast<size_t>(k), &family, &style, &distance, &source);
        rows.push_back({{"family", family}, {"style", style}, {"distance", distance}, {"source", source}});
    }
    return rows;
}

// *c is meant to be read only when this returns true; on false the callers ignore it.
bool bWidths(const Result &r, MaiWidthComparison *c) { return MaiResultWidths(r.run, r.index, c) == MAI_SUB_OK; }

// "+12.0 %": how much wider the substitute sets the text.
std::string ChangeText(const MaiWidthComparison &c) {
    // A ratio of 1.12 becomes "+12.0 %" and 0.95 becomes "-5.0 %"; the sign is always printed.
    double change = (c.ratio - 1.0) * 100.0;
    // 0.05 is half of the last printed decimal, so only values that would round to zero are
    // changed: -0.04 prints as "+0.0 %".
    if (std::fabs(change) < 0.05) change = 0;  // no "-0.0"
    char text[32];
    std::snprintf(text, sizeof text, "%+.1f %%", change);
    return text;
}

// The ratio is written unrounded, as 1.12 where the table has "+12.0 %", so a reader of the JSON
// can do its own rounding.
nlohmann::json WidthsJson(const Result &r, const MaiWidthComparison &c) {
    return {{"ratio", c.ratio}, {"characters", c.characters}, {"from", r.text(MAI_TEXT_WIDTHS_FROM)},
            {"reflows", c.reflows != 0}};
}

// Three states: negative is null (not known), 1 is true, and 0 or any other positive number is
// false.
nlohmann::json Boolean(long value) { return value < 0 ? nlohmann::json(nullptr) : nlohmann::json(value == 1); }

}  // namespace

// The order of the cells must match the header row in PrintMapTable, which appends the Width cell
// after these three.
std::vector<std::string> ResultCells(const MaiRun *run, size_t index, const std::string &outside) {
    Result r{run, index};
    return {RequestedText(r), SubstituteText(r), MethodText(r, outside)};
}

// Stops at the first result that has a comparison; c is only scratch space here.
bool bRunHasWidths(const MaiRun *run) {
    MaiWidthComparison c{};
    for (size_t i = 0; i < MaiRunCount(run); ++i)
        if (bWidths(Result{run, i}, &c)) return true;
    return false;
}

std::string WidthCell(const MaiRun *run, size_t index) {
    MaiWidthComparison c{};
    // A "-" instead of an empty return keeps each row as long as the header once the Width column
    // is shown.
    if (!bWidths(Result{run, index}, &c)) return "-";
    return c.reflows ? ChangeText(c) + ", text will reflow" : ChangeText(c);
}

void PrintResultLines(const MaiRun *run, size_t index, bool explain) {
    // Suggestions are printed whether or not explain is set; without any, the loop prints nothing.
    for (const Suggestion &s : Suggestions(Result{run, index}))
        std::printf("    install %s (%s) for %s, %s\n", Shown(s.package).c_str(), Shown(s.version).c_str(),
                    Shown(s.family).c_str(), RelationText(s.relation));
    if (!explain) return;  // every explained result has lines
    std::string text = MaiResultText(run, index, MAI_TEXT_EXPLANATION);
    // The <= lets an empty text still print one indented blank line. For "a\nb" start goes 0, 2, 4
    // and the loop ends, since 4 is past the size of 3; a final newline would add a blank line.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::printf("    %s\n", Shown(text.substr(start, end - start), TABLE_COLUMNS * 2).c_str());
        start = end + 1;
    }
}

nlohmann::json ResultJson(const MaiRun *run, size_t index, bool explain) {
    Result r{run, index};
    nlohmann::json row = {{"requested", r.text(MAI_TEXT_REQUESTED)},
                          {"convertedName", r.text(MAI_TEXT_CONVERTED)},
                          {"substitute", JsonText(r.text(MAI_TEXT_FAMILY))},
                          {"style", JsonText(r.text(MAI_TEXT_STYLE))},
                          {"weight", Number(r.number(MAI_NUMBER_WEIGHT))},
                          {"italic", Boolean(r.number(MAI_NUMBER_ITALIC))},
                          {"method", MaiMethodName(static_cast<int>(r.number(MAI_NUMBER_METHOD)), MAI_NAME_TOKEN)},
                          {"distance", Number(r.number(MAI_NUMBER_DISTANCE))},
                          {"class", r.text(MAI_TEXT_CLASS)},
                          {"inAvailable", r.number(MAI_NUMBER_IN_AVAILABLE) == 1},
                          {"requestedPanose", Digits(r, MAI_PANOSE_REQUESTED)},
                          {"requestedSource", r.text(MAI_TEXT_REQUESTED_SOURCE)},
                          {"substitutePanose", Digits(r, MAI_PANOSE_SUBSTITUTE)},
                          {"substituteSource", JsonText(r.text(MAI_TEXT_SUBSTITUTE_SOURCE))}};
    // The "widths" key is left out, not set to null, when there is no comparison; "suggestions"
    // below follows the same rule.
    if (MaiWidthComparison c{}; bWidths(r, &c)) row["widths"] = WidthsJson(r, c);
    if (std::vector<Suggestion> suggestions = Suggestions(r); !suggestions.empty()) {
        nlohmann::json packages = nlohmann::json::array();
        for (const Suggestion &s : suggestions)
            packages.push_back({{"package", s.package}, {"version", s.version}, {"family", s.family},
                                {"relation", s.relation}});
        row["suggestions"] = packages;
    }
    // With explain, all three keys are present, and "nearest" and "penalties" are empty arrays
    // when there is nothing to list.
    if (explain) {
        row["why"] = JsonText(r.text(MAI_TEXT_WHY));
        row["nearest"] = NearestFaces(r);
        row["penalties"] = Penalties(r);
    }
    return row;
}

// The caller names the list, as PrintMapJson does with "results"; the run's tolerance and matching
// flag go beside it at the same level.
void PrintRunJson(const MaiRun *run, const char *key, const nlohmann::json &list) {
    PrintJsonDocument("map", {{"tolerance", MaiRunTolerance(run)}, {"matching", MaiRunMatching(run) != 0}, {key, list}});
}

void PrintMapTable(const MaiRun *run, bool explain, const std::string &outside) {
    std::vector<std::vector<std::string>> rows{{"Requested", "Substitute", "Chosen by"}};
    bool widths = bRunHasWidths(run);
    // This has to come before any result is added, while rows.back() is still the header. Header
    // and rows use the same flag, so they gain the column together.
    if (widths) rows.back().push_back("Width");
    size_t count = MaiRunCount(run);
    for (size_t i = 0; i < count; ++i) {
        rows.push_back(ResultCells(run, i, outside));
        if (widths) rows.back().push_back(WidthCell(run, i));
    }
    // An explanation follows its row, inside the table.
    std::vector<std::string> lines = ColumnLines(rows);
    std::printf("%s\n", lines[0].c_str());
    for (size_t i = 0; i < count; ++i) {
        std::printf("%s\n", lines[i + 1].c_str());
        PrintResultLines(run, i, explain);
    }
}

void PrintMapJson(const MaiRun *run, bool explain) {
    nlohmann::json results = nlohmann::json::array();
    // Results keep the run's order; a run without results gives an empty array.
    for (size_t i = 0; i < MaiRunCount(run); ++i) results.push_back(ResultJson(run, i, explain));
    PrintRunJson(run, "results", results);
}
