// The best-match search in the shape of the largest map request: 620
// available fonts, one search per requested font with N = 1, tolerance 50
// and no default fallback.  Three ways over the same records: the plainest
// possible kernel (sum of absolute digit differences, no tables, no early
// exit), the library's search with its early exits, and the library's
// scoring of every candidate on every digit.  Runs are repeated in random
// order and the ratios of the medians to the plain kernel are printed last.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/match_engine.h"
#include "engine/scoring_plan.h"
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

// The library's search, early exits and all.
WORD wSearch(Data &data, const FontRecord &request)
{
    WORD index = 0, distance = 0;
    wFindBestMatches(data.engine, &index, &distance, request.panose, 1,
                     data.available[0].panose, FONTS, (short)sizeof(FontRecord),
                     request.panose[0]);
    return (WORD)(index ^ distance);
}

// The library's scoring, every candidate on every digit, the smallest kept.
WORD wFullScoring(const Data &data, const FontRecord &request)
{
    const ScoringPlan plan = MakeScoringPlan(request.panose, request.panose[0]);
    unsigned best = ~0u;
    WORD index = 0;
    for (int i = 0; i < FONTS; ++i) {
        const unsigned d = wScoreCandidate(plan, data.available[i].panose, PLAN_NO_LIMIT);
        if (d <= best) {
            best = d;
            index = (WORD)i;
        }
    }
    return (WORD)(index ^ best);
}

// Sum of absolute differences of digits 1..9, the smallest kept.
WORD wPlainKernel(const Data &data, const FontRecord &request)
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

template <WORD (*search)(Data &, const FontRecord &)>
void RunBatch(benchmark::State &state)
{
    Data &data = Shared();
    for (auto _ : state) {
        unsigned found = 0;
        for (const FontRecord &request : data.requested)
            found += search(data, request);
        benchmark::DoNotOptimize(found);
    }
}

WORD wFullScoringOf(Data &data, const FontRecord &request)
{
    return wFullScoring(data, request);
}

WORD wPlainKernelOf(Data &data, const FontRecord &request)
{
    return wPlainKernel(data, request);
}

void BM_PlainKernel(benchmark::State &state)
{
    RunBatch<wPlainKernelOf>(state);
}

void BM_LibrarySearch(benchmark::State &state)
{
    RunBatch<wSearch>(state);
}

void BM_LibraryFullScoring(benchmark::State &state)
{
    RunBatch<wFullScoringOf>(state);
}

BENCHMARK(BM_PlainKernel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LibrarySearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LibraryFullScoring)->Unit(benchmark::kMicrosecond);

// Keeps the median time per iteration of each benchmark for the closing ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> median;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" &&
                !run.error_occurred && run.iterations > 0)
                median[run.run_name.function_name] =
                    run.real_accumulated_time / (double)run.iterations;
        ConsoleReporter::ReportRuns(runs);
    }
};

void PrintRatio(const RatioReporter &reporter, const char *library, const char *plain)
{
    const auto l = reporter.median.find(library), p = reporter.median.find(plain);
    if (l != reporter.median.end() && p != reporter.median.end() && p->second > 0)
        std::printf("%s / %s (medians): %.2f\n", library, plain, l->second / p->second);
}

bool bHasOption(int argc, char **argv, const char *prefix)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0)
            return true;
    return false;
}

}  // namespace

int main(int argc, char **argv)
{
    // Repetitions in random order unless the command line says otherwise.
    std::vector<char *> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=15";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    if (!bHasOption(argc, argv, "--benchmark_repetitions"))
        args.push_back(repetitions);
    if (!bHasOption(argc, argv, "--benchmark_enable_random_interleaving"))
        args.push_back(interleaving);
    if (!bHasOption(argc, argv, "--benchmark_report_aggregates_only"))
        args.push_back(aggregates);
    int count = (int)args.size();
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatio(reporter, "BM_LibrarySearch", "BM_PlainKernel");
    PrintRatio(reporter, "BM_LibraryFullScoring", "BM_PlainKernel");
    benchmark::Shutdown();
    return 0;
}
