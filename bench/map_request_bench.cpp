// The map request at its largest: 619 requested fonts against 619 available
// ones, every record going through the exception lookup and a full PANOSE
// search.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "maihq7.h"

namespace {

// The seed shifts digits 1, 2 and 7. Digit 2 comes out as 3, 6 or 9 with seed 1 and as 4, 7 or 10
// with seed 5, so no requested number equals an available one.
HGLOBAL PackMany(HGLOBAL session, const char *prefix, int n, int seed) {
    HGLOBAL list = nullptr;
    for (int i = 0; i < n; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%s %03d", prefix, i);
        BYTE panose[10] = {2, static_cast<BYTE>(2 + (i + seed) % 10), static_cast<BYTE>(2 + (i * 3 + seed) % 9),
                           static_cast<BYTE>(2 + i % 8), static_cast<BYTE>(2 + (i * 7) % 8), 2, 2,
                           static_cast<BYTE>(2 + (i + seed) % 14), 2, 4};
        DWORD value = static_cast<DWORD>(i);
        // The list's address goes in on every call, null on the first, and the records gather
        // under that one handle.
        rcMAIPackList(session, &list, MAI_TAG_NAME, name, MAI_TAG_PANOSE, panose, MAI_TAG_HOSTVALUE, &value,
                      MAI_TAG_END);
    }
    return list;
}

void BM_MapRequest(benchmark::State &state) {
    std::string settings = (std::filesystem::temp_directory_path() / "maihq7-bench-absent/vomr10.bin").string();
    HGLOBAL session = nullptr;
    if (rcMAIOpenMappingSession(&session, settings.c_str(), nullptr, "Arial", nullptr, 0) != MAI_OK) {
        state.SkipWithError("no session");
        return;
    }
    int n = static_cast<int>(state.range(0));
    HGLOBAL available = PackMany(session, "Available", n, 1);
    HGLOBAL requested = PackMany(session, "Requested", n, 5);
    // Packing stays outside the timed loop, but freeing each result is inside it and counts in the
    // time.
    for (auto _ : state) {
        HGLOBAL result = hMAIMapRequest(session, available, requested, 2, 2, 1);
        benchmark::DoNotOptimize(result);
        rcMAIFreeList(session, result);
    }
    // The lists go before the session, because freeing them takes the session handle.
    rcMAIFreeList(session, available);
    rcMAIFreeList(session, requested);
    rcMAICloseMappingSession(session, MAI_CLOSE_DISCARD);
}

}  // namespace

// Requested times available gives 100, 10,000 and 383,161 pairs, which shows how the time grows.
BENCHMARK(BM_MapRequest)->Arg(10)->Arg(100)->Arg(619)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
