// A specimen sheet of 50 rows, each in a different installed face, drawn
// as PNG, SVG and PDF (goal: under a second each).
#include <benchmark/benchmark.h>

#include <fontconfig/fontconfig.h>

#include <string>
#include <vector>

#include "specimen_sheet.h"

namespace {

// The first 50 outline faces fontconfig lists, as rows.
std::vector<SpecimenRow> InstalledRows() {
    std::vector<SpecimenRow> rows;
    FcPattern *pattern = FcPatternBuild(nullptr, FC_OUTLINE, FcTypeBool, FcTrue, nullptr);
    FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, FC_INDEX, nullptr);
    FcFontSet *set = FcFontList(nullptr, pattern, objects);
    // The row count, not i, enforces the limit, so a pattern skipped for lacking a file does not
    // use up one of the 50 places.
    for (int i = 0; set != nullptr && i < set->nfont && rows.size() < 50; ++i) {
        FcChar8 *family = nullptr, *style = nullptr, *file = nullptr;
        int index = 0;
        // These strings belong to the pattern: they are not freed here and stop being valid once
        // the set is destroyed.
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
        FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family);
        FcPatternGetString(set->fonts[i], FC_STYLE, 0, &style);
        FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
        SpecimenRow row;
        // The size is read before the push, so numbering runs from "Requested 0" up to at most
        // "Requested 49".
        row.requested = "Requested " + std::to_string(rows.size());
        row.substitute = std::string(family ? reinterpret_cast<char *>(family) : "") + " " +
                         (style ? reinterpret_cast<char *>(style) : "");
        row.method = "PANOSE, distance 12";
        row.file = reinterpret_cast<char *>(file);
        row.index = index;
        rows.push_back(row);
    }
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return rows;
}

void BM_SpecimenSheet(benchmark::State &state) {
    // Static, so the font listing runs once and later calls reuse it; it also stays outside the
    // timed loop.
    static const std::vector<SpecimenRow> rows = InstalledRows();
    const SheetFormat format = static_cast<SheetFormat>(state.range(0));
    std::string bytes;
    for (auto _ : state) {
        if (!DrawSpecimenSheet(rows, format, &bytes)) state.SkipWithError("drawing failed");
        benchmark::DoNotOptimize(bytes.data());
    }
    // Integer division rounds down: 2047 bytes show as 1 KiB.
    state.SetLabel(std::to_string(rows.size()) + " rows, " + std::to_string(bytes.size() / 1024) + " KiB");
}
// Each argument is cast straight to SheetFormat, so these numbers must match that enum's values;
// the argument name only labels the report.
BENCHMARK(BM_SpecimenSheet)->ArgName("png0_svg1_pdf2")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
