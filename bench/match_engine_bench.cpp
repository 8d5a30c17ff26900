// The best-match search in the shape of the largest map request: 620
// available fonts, one search per requested font with N = 1, tolerance 50
// and no default fallback.  Beside it, over the same records, the plainest
// possible kernel (sum of absolute digit differences, no tables, no early
// exit), and at the end the ratio of the two.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/match_engine.h"
#include "lists/font_list.h"

namespace {

constexpr int FONTS = 620;
constexpr WORD TOLERANCE = 50;

// Typical family-2 numbers: old-style and transitional serifs, sans
// faces, slab, monospaced, display weights and a script-like oblique.
constexpr BYTE ARCHETYPES[][10] = {
    {2, 2, 6, 3, 5, 4, 5, 2, 3, 4}, {2, 2, 5, 3, 6, 4, 5, 2, 3, 4}, {2, 2, 8, 3, 7, 5, 5, 2, 3, 4},
    {2, 4, 5, 3, 5, 4, 6, 3, 2, 4}, {2, 4, 6, 2, 5, 3, 5, 2, 3, 3}, {2, 11, 6, 4, 2, 2, 2, 2, 2, 4},
    {2, 11, 5, 3, 2, 2, 2, 2, 2, 4}, {2, 11, 8, 6, 2, 2, 2, 2, 2, 4}, {2, 11, 6, 9, 2, 2, 2, 2, 2, 4},
    {2, 11, 5, 2, 3, 2, 4, 2, 2, 3}, {2, 15, 5, 2, 2, 2, 4, 3, 2, 4}, {2, 15, 7, 2, 2, 2, 4, 3, 2, 4},
    {2, 7, 3, 9, 2, 2, 5, 2, 4, 4}, {2, 7, 4, 9, 2, 5, 5, 2, 4, 4}, {2, 11, 6, 9, 2, 2, 4, 2, 2, 4},
    {2, 6, 6, 3, 5, 4, 5, 2, 3, 4}, {2, 6, 9, 3, 4, 5, 5, 2, 3, 4}, {2, 3, 6, 2, 6, 5, 5, 2, 3, 4},
    {2, 14, 5, 2, 2, 2, 2, 2, 2, 4}, {2, 2, 5, 3, 6, 4, 5, 9, 3, 4}, {2, 11, 6, 4, 2, 2, 2, 9, 2, 4},
    {2, 9, 10, 2, 5, 3, 5, 2, 3, 4}, {2, 13, 7, 4, 3, 5, 4, 2, 3, 4}, {2, 2, 6, 0, 0, 0, 0, 0, 0, 0},
};

// The highest class of each family-2 digit.
constexpr int HIGHEST[10] = {2, 15, 11, 9, 9, 9, 11, 15, 13, 7};

// Archetypes with one to three digits moved by one class, or left as they are.
std::vector<FontRecord> MakeRecords(unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<FontRecord> records(FONTS);
    for (int i = 0; i < FONTS; ++i) {
        FontRecord &record = records[i];
        std::memset(&record, 0, sizeof record);
        std::snprintf(record.name, sizeof record.name, "Font %d", i);
        const BYTE *archetype = ARCHETYPES[random() % std::size(ARCHETYPES)];
        std::memcpy(record.panose, archetype, 10);
        const int moves = (int)(random() % 4);
        for (int m = 0; m < moves; ++m) {
            const int k = 1 + (int)(random() % 9);
            if (record.panose[k] < 2)
                continue;
            const int moved = record.panose[k] + ((random() % 2) ? 1 : -1);
            if (moved >= 2 && moved <= HIGHEST[k])
                record.panose[k] = (BYTE)moved;
        }
    }
    return records;
}

struct Data {
    std::vector<FontRecord> available = MakeRecords(1);
    std::vector<FontRecord> requested = MakeRecords(2);
    alignas(4) BYTE engine[120];

    Data()
    {
        wInitMatchEngine(engine, sizeof engine);
        bSetMatchThreshold(engine, TOLERANCE);
        wSetUseDefault(engine, 0);
    }
};

Data &Shared()
{
    static Data data;
    return data;
}

WORD wSearch(Data &data, const FontRecord &request)
{
    WORD index = 0, distance = 0;
    wFindBestMatches(data.engine, &index, &distance, request.panose, 1,
                     data.available[0].panose, FONTS, (short)sizeof(FontRecord),
                     request.panose[0]);
    return (WORD)(index ^ distance);
}

// Sum of absolute differences of digits 1..9, the smallest kept.
WORD wPlainSearch(const Data &data, const FontRecord &request)
{
    unsigned best = ~0u;
    WORD index = 0;
    for (int i = 0; i < FONTS; ++i) {
        const BYTE *a = request.panose;
        const BYTE *b = data.available[i].panose;
        unsigned sum = 0;
        for (int k = 1; k < 10; ++k)
            sum += (unsigned)(a[k] > b[k] ? a[k] - b[k] : b[k] - a[k]);
        if (sum <= best) {
            best = sum;
            index = (WORD)i;
        }
    }
    return (WORD)(index ^ best);
}

void BM_SearchOne(benchmark::State &state)
{
    Data &data = Shared();
    int r = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(wSearch(data, data.requested[r]));
        r = (r + 1) % FONTS;
    }
}

void BM_PlainKernelOne(benchmark::State &state)
{
    Data &data = Shared();
    int r = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(wPlainSearch(data, data.requested[r]));
        r = (r + 1) % FONTS;
    }
}

void BM_SearchBatch(benchmark::State &state)
{
    Data &data = Shared();
    for (auto _ : state) {
        unsigned found = 0;
        for (const FontRecord &request : data.requested)
            found += wSearch(data, request);
        benchmark::DoNotOptimize(found);
    }
}

void BM_PlainKernelBatch(benchmark::State &state)
{
    Data &data = Shared();
    for (auto _ : state) {
        unsigned found = 0;
        for (const FontRecord &request : data.requested)
            found += wPlainSearch(data, request);
        benchmark::DoNotOptimize(found);
    }
}

BENCHMARK(BM_SearchOne)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainKernelOne)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchBatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainKernelBatch)->Unit(benchmark::kMicrosecond);

// Keeps the time per iteration of each benchmark for the closing ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
                seconds[run.run_name.function_name] =
                    run.real_accumulated_time / (double)run.iterations;
        ConsoleReporter::ReportRuns(runs);
    }
};

void PrintRatio(const RatioReporter &reporter, const char *search, const char *plain)
{
    const auto s = reporter.seconds.find(search), p = reporter.seconds.find(plain);
    if (s != reporter.seconds.end() && p != reporter.seconds.end() && p->second > 0)
        std::printf("%s / %s: %.2f\n", search, plain, s->second / p->second);
}

}  // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatio(reporter, "BM_SearchOne", "BM_PlainKernelOne");
    PrintRatio(reporter, "BM_SearchBatch", "BM_PlainKernelBatch");
    benchmark::Shutdown();
    return 0;
}
