// maimap panose --measure: a face's PANOSE number measured from its glyphs,
// the measurements it came from, and beside it the number stored for the
// face (its own table's, or the databases'), digit by digit.
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

#include "cli.h"
#include "commands.h"
#include "display_text.h"
#include "json_document.h"

namespace {

// Three parallel arrays: index k is the same digit in each.
struct Digits {
    BYTE measured[10] = {}, confidence[10] = {}, stored[10] = {};
};

Digits DigitsOf(const MaiMeasurement *m) {
    Digits d;
    MaiMeasurementDigits(m, MAI_DIGITS_MEASURED, d.measured);
    MaiMeasurementDigits(m, MAI_DIGITS_CONFIDENCE, d.confidence);
    // Copied whether or not a stored number exists; Json and Print look at
    // MAI_MEASURE_NUMBER_STORED before they use it.
    MaiMeasurementDigits(m, MAI_DIGITS_STORED, d.stored);
    return d;
}

// name and meaning point to text this struct does not own. Json and Print use the rows within
// their own call, before RunPanoseMeasure frees the measurement.
struct Measure {
    const char *name = "";
    double value = 0;
    const char *meaning = "";
};

std::vector<Measure> MeasuresOf(const MaiMeasurement *m) {
    // Sized from the library's count first, then filled in place by index; a count of 0 gives no
    // rows.
    std::vector<Measure> rows(static_cast<size_t>(MaiMeasurementNumber(m, MAI_MEASURE_NUMBER_MEASURES)));
    for (size_t k = 0; k < rows.size(); ++k) MaiMeasurementMeasure(m, k, &rows[k].name, &rows[k].value, &rows[k].meaning);
    return rows;
}

std::string Text(const MaiMeasurement *m, int field) { return MaiMeasurementText(m, field); }

std::vector<int> List(const BYTE *panose) { return std::vector<int>(panose, panose + 10); }

nlohmann::json Json(const MaiMeasurement *m) {
    const Digits d = DigitsOf(m);
    const bool stored = MaiMeasurementNumber(m, MAI_MEASURE_NUMBER_STORED) == 1;
    const std::string face = Text(m, MAI_MEASURE_TEXT_FACE);
    // Made an object explicitly, so that a face without measures gives {} and not null.
    nlohmann::json measures = nlohmann::json::object();
    // Rounded to four decimals: 0.123456 becomes 1234.56, then 1235, then 0.1235. The measure's
    // name is the key, so a repeated name would keep only the last value.
    for (const Measure &row : MeasuresOf(m)) measures[row.name] = std::round(row.value * 10000) / 10000;
    // An empty face name becomes null. "stored" and "storedSource" depend on the same flag, so
    // they are null together.
    return {{"name", Text(m, MAI_MEASURE_TEXT_NAME)},
            {"file", Text(m, MAI_MEASURE_TEXT_FILE)},
            {"index", MaiMeasurementNumber(m, MAI_MEASURE_NUMBER_FACE_INDEX)},
            {"face", face.empty() ? nlohmann::json(nullptr) : nlohmann::json(face)},
            {"latin", MaiMeasurementNumber(m, MAI_MEASURE_NUMBER_LATIN) == 1},
            {"measured", List(d.measured)},
            {"confidence", List(d.confidence)},
            {"stored", stored ? nlohmann::json(List(d.stored)) : nlohmann::json(nullptr)},
            {"storedSource", stored ? nlohmann::json(Text(m, MAI_MEASURE_TEXT_STORED_SOURCE)) : nlohmann::json(nullptr)},
            {"measures", measures}};
}

void Print(const MaiMeasurement *m) {
    const Digits d = DigitsOf(m);
    const bool stored = MaiMeasurementNumber(m, MAI_MEASURE_NUMBER_STORED) == 1;
    const bool latin = MaiMeasurementNumber(m, MAI_MEASURE_NUMBER_LATIN) == 1;
    std::printf("%s\n  file             %s (face %ld)\n", Shown(Text(m, MAI_MEASURE_TEXT_NAME), TABLE_COLUMNS).c_str(),
                Shown(Text(m, MAI_MEASURE_TEXT_FILE), TABLE_COLUMNS).c_str(),
                MaiMeasurementNumber(m, MAI_MEASURE_NUMBER_FACE_INDEX));
    // Without these letters this line stands in place of the measures, which the loop below then
    // holds back; the table of digits is still printed. The JSON gives the measures in both cases,
    // with "latin" as the flag.
    if (!latin) std::printf("  letters          no H, O, n and o to measure\n");
    for (const Measure &row : MeasuresOf(m))
        if (latin) std::printf("  %-16s %8.3f  %s\n", row.name, row.value, row.meaning);
    const std::string storedText =
        stored ? PanoseDigits(d.stored) + "  from " + Shown(Text(m, MAI_MEASURE_TEXT_STORED_SOURCE), TABLE_COLUMNS)
               : "none";
    std::printf("  measured         %s\n  stored           %s\n", PanoseDigits(d.measured).c_str(), storedText.c_str());
    // The widths here and in the rows below must agree: the confidence column is 10 wide, made of
    // 9 for the number and 1 for the percent sign.
    std::printf("  %-22s %8s %10s %6s\n", "digit", "measured", "confidence", "stored");
    for (int k = 0; k < 10; ++k) {
        // A "-" keeps the column filled and avoids showing the array's zeros as if they were
        // stored digits.
        std::string storedDigit = stored ? std::to_string(d.stored[k]) : "-";
        // The name of a digit is looked up by the first measured digit as well as by position, so
        // the labels follow the measured number and not the stored one.
        std::printf("  %-22s %8d %9d%% %6s\n", MaiDigitName(d.measured[0], k), d.measured[k], d.confidence[k],
                    storedDigit.c_str());
    }
}

}  // namespace

int RunPanoseMeasure(const PanoseOptions &options, const std::string &settingsPath) {
    Session session;
    // Nothing else is open yet, so a failure can return at once; from here on every path runs
    // through the cleanup at the end.
    if (int rc = OpenSession(settingsPath, options.fontsDir, &session)) return rc;
    MaiSubstituter *substituter = nullptr;
    int rc = MaiOpenSubstituter(session.handle, session.folder, &substituter);
    if (rc == MAI_SUB_OK) rc = MaiSetCacheUse(substituter, !options.noCache);
    if (rc == MAI_SUB_OK) rc = MaiSetNumberDatabase(substituter, options.db.c_str());
    // Every name is measured before anything is shown: a failure shows nothing.
    std::vector<MaiMeasurement *> measurements;
    // rc is part of the condition, so the first name that fails ends the loop and the names after
    // it are not measured.
    for (size_t i = 0; rc == MAI_SUB_OK && i < options.names.size(); ++i) {
        MaiMeasurement *m = nullptr;
        rc = MaiMeasure(substituter, options.names[i].c_str(), &m);
        // Only successful measurements are kept, so the list holds nothing that the output or the
        // freeing loop would have to skip.
        if (rc == MAI_SUB_OK) measurements.push_back(m);
    }
    // Reported before the cleanup. With a code other than 0 neither output branch runs, even if
    // some names were measured.
    const int code = rc == MAI_SUB_OK ? 0 : LibraryFail();
    if (code == 0 && options.json) {
        nlohmann::json all = nlohmann::json::array();
        for (const MaiMeasurement *m : measurements) all.push_back(Json(m));
        PrintJsonDocument("panose-measure", {{"measurements", all}});
    } else if (code == 0) {
        for (const MaiMeasurement *m : measurements) Print(m);
    }
    // Also frees what was measured before a failure. The measurements go first, then the
    // substituter that made them, then the session.
    for (MaiMeasurement *m : measurements) MaiFreeMeasurement(m);
    MaiCloseSubstituter(substituter);
    CloseSession(&session);
    return code;
}
