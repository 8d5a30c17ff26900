// The match engine: its state, single distances and the best-match search,
// checked against worked examples and against a brute-force search over a
// plain reading of the penalty database.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "engine/match_engine.h"
#include "engine/penalty_db.h"

namespace {

using Number = std::array<BYTE, 10>;

// Filters name the kind, digit 0, that a candidate must have. The engine's own default number is
// of kind 2 as well.
constexpr BYTE DEFAULT_FILTER = 2;

// Every Engine starts from the initial settings, a threshold of 30 and the default fallback
// switched on, so a test that needs other values sets them first. The engine keeps its whole state
// in this caller-owned area. Zeroing it before initialisation keeps leftover stack bytes from
// passing for a state.
struct Engine {
    alignas(4) BYTE area[120];
    Engine()
    {
        std::memset(area, 0, sizeof area);
        EXPECT_GT(wInitMatchEngine(area, sizeof area), 0);
    }
    void *state() { return area; }
};

// Both lengths are fixed at 10 here; other lengths are tested by calling the engine directly. The
// filter is compared with the kind of b, the candidate, not with that of a.
WORD Distance(Engine &engine, const Number &a, const Number &b, BYTE filter)
{
    return wPanoseDistance(engine.state(), a.data(), 10, b.data(), 10, filter);
}

// Reads the field out of the raw area, so tests see the stored value itself and not a value
// reported by a call.
WORD Threshold(Engine &engine)
{
    return reinterpret_cast<MatchEngine *>(engine.area)->threshold;
}

// ---------------------------------------------------------------------------
// A plain reading of the database, straight from its bytes.

int U16(const BYTE *at)
{
    // Words are low byte first and may start at any address, so they are put together byte by
    // byte. The bytes 0x34 0x12 give 0x1234.
    return at[0] | (at[1] << 8);
}

// The full distance, without a threshold; -1 for no match.
int ReferenceDistance(const Number &requested, const Number &candidate, BYTE filter)
{
    const BYTE *db = pPenaltyDatabase();
    // Both kinds must lie in 2 to 127, yet only the candidate is held against the filter. A
    // requested kind 6 with a candidate of kind 2 and filter 2 therefore goes on to the entry
    // lookup.
    if (requested[0] < 2 || requested[0] > 127 || candidate[0] < 2 || candidate[0] > 127 ||
        candidate[0] != filter)
        return -1;
    const BYTE *entry = nullptr;
    Number a = requested, b = candidate;
    // The word at offset 4 counts the entries, which are 12 bytes each from offset 8. The first
    // entry that fits the pair in either order is taken.
    for (int e = 0; e < U16(db + 4); ++e) {
        const BYTE *at = db + 8 + 12 * e;
        if (at[0] == a[0] && at[1] == b[0]) {
            entry = at;
            break;
        }
        // An entry names its two kinds in a fixed order, and the digit pairs and some tables
        // depend on that order. When the kinds arrive reversed, the local copies are swapped so
        // that a is always of the entry's first kind.
        if (at[0] == b[0] && at[1] == a[0]) {
            entry = at;
            std::swap(a, b);
            break;
        }
    }
    // Without an entry the only possible distance is 0, for two identical numbers. The loop starts
    // at digit 0, so different kinds fail here too, and a shared 1 refuses the match although a
    // shared 0 does not.
    if (entry == nullptr) {
        for (int k = 0; k < 10; ++k)
            if (a[k] != b[k] || a[k] == 1)
                return -1;
        return 0;
    }
    // Weights go by the position of the comparison, not by digit: comparison k uses weights[k +
    // 1], and weights[0] is not read here.
    const BYTE *weights = db + U16(entry + 6);
    // A list offset of 0 means that digits 1 to 9 are each compared with their counterpart.
    // Otherwise the list holds a count word followed by byte pairs, first the digit of a and then
    // the digit of b, so different positions can be compared.
    const int list = U16(entry + 8);
    const int count = list ? U16(db + list) : 9;
    int sum = 0;
    for (int k = 0; k < count; ++k) {
        const int da = list ? db[list + 2 + 2 * k] : k + 1;
        const int dbDigit = list ? db[list + 3 + 2 * k] : k + 1;
        // Each comparison has a 6-byte descriptor: the highest digit allowed, the form of the
        // penalty table, the table's offset and its length.
        const BYTE *d = db + U16(entry + 10) + 6 * k;
        const BYTE *table = db + U16(d + 2);
        const int length = U16(d + 4);
        const int x = a[da], y = b[dbDigit], w = weights[k + 1];
        const int hi = std::max(x, y), lo = std::min(x, y);
        // The maximum is checked before the special values 0 and 1, and one digit above it refuses
        // the whole pair, whatever the other digits cost.
        if (x > d[0] || y > d[0])
            return -1;
        // The order of these tests matters. A 1 outranks a 0, so the pair 1 and 0 costs the no-fit
        // penalty and not the any penalty. Equal digits take the entry's flat cost except in form
        // 0, where they go through the table and may cost something else.
        int penalty;
        if (x == 1 || y == 1)
            penalty = d[1] == 3 ? table[0] : entry[3];
        else if (x == 0 || y == 0)
            penalty = entry[2];
        else if (x == y && d[1] != 0)
            penalty = entry[4];
        else if (d[1] == 0) {
            if (x > table[0] || y > table[1])
                return -1;
            // Form 0 is a full grid over digits from 2 upwards, with x choosing the row and y the
            // column; the cells start after three header bytes. With table[1] = 9 a row has 8
            // cells, so x = 3 and y = 4 give 8 * 1 + 2 = 10, read from table[13].
            const int index = (table[1] - 1) * (x - 2) + (y - 2);
            if (index >= length)
                return -1;
            penalty = table[3 + index];
        } else if (d[1] == 1)
            penalty = hi - lo;
        else if (d[1] == 2 || d[1] == 3) {
            // Form 3 is the triangular table of form 2 with one extra leading byte, its own no-fit
            // penalty. The length includes that byte, so the limit shrinks by one as the reading
            // position moves up by one.
            const int skip = d[1] == 3 ? 1 : 0;
            // Only pairs with hi above lo are stored, row by row: (3,2) is 0, (4,2) is 1, (4,3) is
            // 2 and (5,2) is 3. Equal digits have been handled above, so hi is at least 3 here.
            const int index = (hi - 3) * (hi - 2) / 2 + (lo - 2);
            if (index >= length - skip)
                return -1;
            // The remaining form is linear: the first step apart costs table[0] and each further
            // step table[1]. Digits 2 and 5 cost table[0] + 2 * table[1].
            penalty = table[skip + index];
        } else
            penalty = table[0] + table[1] * (hi - lo - 1);
        sum += w * penalty;
    }
    return sum;
}

// ---------------------------------------------------------------------------
// State

TEST(MatchEngineState, InitialisationSetsTheFieldsAndReportsTheSize)
{
    alignas(4) BYTE area[120];
    // A filler other than zero shows which bytes initialisation writes, since the area cannot hold
    // the expected values by chance.
    std::memset(area, 0xAB, sizeof area);
    EXPECT_EQ(wInitMatchEngine(area, sizeof area), (short)sizeof(MatchEngine));
    const MatchEngine *engine = reinterpret_cast<const MatchEngine *>(area);
    EXPECT_EQ(engine->signature, 0xD0CACA12u);
    EXPECT_EQ(engine->threshold, 30);
    EXPECT_EQ(engine->useDefault, 1);
    const BYTE expected[10] = {2, 7, 4, 9, 2, 5, 5, 2, 4, 4};
    EXPECT_EQ(std::memcmp(engine->defaultNumber, expected, 10), 0);
    EXPECT_EQ(area[sizeof(MatchEngine)], 0xAB) << "nothing beyond the state is written";
}

// A refused buffer still loses its signature when it has room for those four bytes, so an older
// state in it can no longer be used. Under four bytes, nothing at all is written.
TEST(MatchEngineState, SmallBuffersAreRefusedWithTheNegatedSize)
{
    const short size = (short)sizeof(MatchEngine);
    struct Case {
        int size;
        bool signatureCleared;
    };
    // The sizes sit on both sides of the two limits, the state size and the four signature bytes.
    // A negative size must behave like one that is too small and not wrap to a large one.
    const Case cases[] = {{size - 1, true}, {4, true}, {3, false}, {0, false}, {-8, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        alignas(4) BYTE area[120];
        std::memset(area, 0xAB, sizeof area);
        EXPECT_EQ(wInitMatchEngine(area, c.size), -size);
        for (int i = 0; i < 120; ++i)
            EXPECT_EQ(area[i], (c.signatureCleared && i < 4) ? 0 : 0xAB) << "byte " << i;
    }
    // A null buffer gives 0, which keeps it apart from the negated size that reports a short
    // buffer.
    EXPECT_EQ(wInitMatchEngine(nullptr, 120), 0);
}

TEST(MatchEngineState, AnInvalidStateRefusesEveryOperationAndStaysUntouched)
{
    alignas(4) BYTE area[120];
    Engine valid;
    std::memcpy(area, valid.area, sizeof area);
    // The copy is a complete valid state except for the last bit of its signature, so a refusal
    // can only come from the signature check.
    reinterpret_cast<MatchEngine *>(area)->signature = 0xD0CACA13u;
    BYTE before[120];
    std::memcpy(before, area, sizeof area);

    const Number a = {2, 11, 6, 4, 2, 2, 2, 2, 2, 4};
    // 77 is a marker: the search has to refuse before it touches the caller's output rows.
    WORD indices[2] = {77, 77}, distances[2] = {77, 77};
    EXPECT_EQ(bClearMatchEngine(area), FALSE);
    EXPECT_EQ(bSetMatchThreshold(area, 10), FALSE);
    EXPECT_EQ(wSetUseDefault(area, 5), 0);
    EXPECT_EQ(wPanoseDistance(area, a.data(), 10, a.data(), 10, 2), NO_MATCH);
    EXPECT_EQ(wFindBestMatches(area, indices, distances, a.data(), 1, a.data(), 1, 10, 2), 0);
    EXPECT_EQ(std::memcmp(area, before, sizeof area), 0);
    EXPECT_EQ(indices[0], 77);
    EXPECT_EQ(distances[0], 77);

    EXPECT_EQ(bClearMatchEngine(nullptr), FALSE);
    EXPECT_EQ(bSetMatchThreshold(nullptr, 10), FALSE);
    EXPECT_EQ(wSetUseDefault(nullptr, 1), 0);
    EXPECT_EQ(wPanoseDistance(nullptr, a.data(), 10, a.data(), 10, 2), NO_MATCH);
}

TEST(MatchEngineState, ClearingInvalidatesOnce)
{
    Engine engine;
    EXPECT_EQ(bClearMatchEngine(engine.state()), TRUE);
    EXPECT_EQ(reinterpret_cast<MatchEngine *>(engine.area)->signature, 0u);
    // The first clear zeroes the signature, so the second one meets an invalid state and reports
    // FALSE.
    EXPECT_EQ(bClearMatchEngine(engine.state()), FALSE);
    EXPECT_EQ(bSetMatchThreshold(engine.state(), 10), FALSE);
    EXPECT_GT(wInitMatchEngine(engine.state(), 120), 0) << "a cleared state can be initialised again";
}

TEST(MatchEngineState, ThresholdAndUseDefaultKeepWhatWasSet)
{
    Engine engine;
    EXPECT_EQ(bSetMatchThreshold(engine.state(), 0), TRUE);
    EXPECT_EQ(Threshold(engine), 0);
    // 0xFFFE is the highest threshold accepted. It stays in place when 0xFFFF is refused.
    EXPECT_EQ(bSetMatchThreshold(engine.state(), 0xFFFE), TRUE);
    EXPECT_EQ(bSetMatchThreshold(engine.state(), 0xFFFF), FALSE);
    EXPECT_EQ(Threshold(engine), 0xFFFE) << "a refused value is not stored";

    // The call returns the previous setting, so each line checks what the one before it stored.
    // The first gets the initial 1, and -3 comes back as -3, not reduced to 0 or 1.
    EXPECT_EQ(wSetUseDefault(engine.state(), 0), 1);
    EXPECT_EQ(wSetUseDefault(engine.state(), -3), 0);
    EXPECT_EQ(wSetUseDefault(engine.state(), 1), -3);
}

// ---------------------------------------------------------------------------
// Distances

TEST(MatchEngineDistance, WorkedExamples)
{
    struct Case {
        const char *what;
        Number a, b;
        BYTE filter;
        WORD threshold;
        WORD expected;
    };
    // The expected values are written out by hand, which lets them catch an error that the engine
    // and ReferenceDistance might share. Costs add up: a change in digit 7 alone gives 12, and the
    // change in digit 2 brings 8 more for 20. The threshold is inclusive, so 12 matches under a
    // limit of 12 and not under 11. Equal numbers need not be at distance 0, as the rows of
    // families 3 and 5 show.
    const Case cases[] = {
        {"equal numbers", {2, 11, 6, 4, 2, 2, 2, 2, 2, 4}, {2, 11, 6, 4, 2, 2, 2, 2, 2, 4}, 2, 30, 0},
        {"digit 7 differs", {2, 11, 6, 4, 2, 2, 2, 2, 2, 4}, {2, 11, 6, 4, 2, 2, 2, 3, 2, 4}, 2, 30, 12},
        {"digits 2 and 7 differ", {2, 11, 6, 4, 2, 2, 2, 2, 2, 4}, {2, 11, 5, 4, 2, 2, 2, 3, 2, 4}, 2, 30, 20},
        {"contrast and stroke", {2, 2, 6, 3, 5, 4, 5, 2, 3, 4}, {2, 2, 6, 3, 4, 5, 5, 2, 3, 4}, 2, 30, 7},
        {"far apart, open limit", {2, 11, 6, 4, 2, 2, 2, 2, 2, 4}, {2, 2, 6, 3, 5, 4, 5, 2, 3, 4}, 2, 0x7FFF, 120},
        {"far apart, initial limit", {2, 11, 6, 4, 2, 2, 2, 2, 2, 4}, {2, 2, 6, 3, 5, 4, 5, 2, 3, 4}, 2, 30, NO_MATCH},
        {"all no fit, open limit", {2, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {2, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 2, 0x7FFF, 420},
        {"all no fit, tolerance 100", {2, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {2, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 2, 100, NO_MATCH},
        {"equal to the limit matches", {2, 11, 6, 4, 2, 2, 2, 2, 2, 4}, {2, 11, 6, 4, 2, 2, 2, 3, 2, 4}, 2, 12, 12},
        {"one above the limit", {2, 11, 6, 4, 2, 2, 2, 2, 2, 4}, {2, 11, 6, 4, 2, 2, 2, 3, 2, 4}, 2, 11, NO_MATCH},
        {"any digits cost nothing", {2, 0, 6, 0, 2, 2, 2, 0, 2, 4}, {2, 11, 0, 4, 2, 2, 0, 3, 2, 0}, 2, 30, 0},
        {"serif style above its maximum", {2, 16, 6, 4, 2, 2, 2, 2, 2, 4}, {2, 2, 6, 4, 2, 2, 2, 2, 2, 4}, 2, 0x7FFF, NO_MATCH},
        {"candidate of another kind", {2, 11, 6, 4, 2, 2, 2, 2, 2, 4}, {3, 11, 6, 4, 2, 2, 2, 2, 2, 4}, 2, 0x7FFF, NO_MATCH},
        {"filter of the candidate, no entry", {2, 11, 6, 4, 2, 2, 2, 2, 2, 4}, {3, 11, 6, 4, 2, 2, 2, 2, 2, 4}, 3, 0x7FFF, NO_MATCH},
        {"filter differs from both", {2, 11, 6, 4, 2, 2, 2, 2, 2, 4}, {2, 11, 6, 4, 2, 2, 2, 2, 2, 4}, 3, 0x7FFF, NO_MATCH},
        {"kind 9, identical", {9, 2, 3, 4, 5, 6, 7, 8, 9, 0}, {9, 2, 3, 4, 5, 6, 7, 8, 9, 0}, 9, 30, 0},
        {"kind 9, identical with a no fit", {9, 2, 3, 1, 5, 6, 7, 8, 9, 0}, {9, 2, 3, 1, 5, 6, 7, 8, 9, 0}, 9, 30, NO_MATCH},
        {"kind 9, one digit differs", {9, 2, 3, 4, 5, 6, 7, 8, 9, 0}, {9, 2, 3, 4, 5, 6, 7, 8, 9, 2}, 9, 0x7FFF, NO_MATCH},
        {"kind 1 requested", {1, 2, 3, 4, 5, 6, 7, 8, 9, 2}, {2, 2, 3, 4, 5, 6, 7, 8, 9, 2}, 2, 0x7FFF, NO_MATCH},
        {"kind 0 both", {0, 2, 3, 4, 5, 6, 7, 8, 9, 2}, {0, 2, 3, 4, 5, 6, 7, 8, 9, 2}, 0, 0x7FFF, NO_MATCH},
        {"kind 128 both", {128, 2, 3, 4, 5, 6, 7, 8, 9, 2}, {128, 2, 3, 4, 5, 6, 7, 8, 9, 2}, 128, 0x7FFF, NO_MATCH},
        {"kind 127 identical", {127, 2, 3, 4, 5, 6, 7, 8, 9, 2}, {127, 2, 3, 4, 5, 6, 7, 8, 9, 2}, 127, 30, 0},
        {"family 5, equal no-width digits", {5, 2, 5, 2, 2, 2, 3, 3, 3, 3}, {5, 2, 5, 2, 2, 2, 3, 3, 3, 3}, 5, 0x7FFF, 40},
        {"family 3, spacing 5 against itself", {3, 2, 5, 5, 4, 3, 2, 2, 2, 2}, {3, 2, 5, 5, 4, 3, 2, 2, 2, 2}, 3, 0x7FFF, 120},
        {"family 3, spacing 3 against 9", {3, 2, 5, 3, 4, 3, 2, 2, 2, 2}, {3, 2, 5, 9, 4, 3, 2, 2, 2, 2}, 3, 0x7FFF, 0},
        {"family 6 fixed pitch against a proportional family 2", {6, 0, 5, 0, 3, 4, 2, 0, 2, 2}, {2, 2, 5, 5, 4, 2, 2, 3, 2, 2}, 2, 0x7FFF, 28},
        {"family 6 fixed pitch against a monospaced family 2", {6, 0, 5, 0, 3, 4, 2, 0, 2, 2}, {2, 2, 5, 9, 4, 2, 2, 3, 2, 2}, 2, 0x7FFF, 0},
        {"the same pair asked the other way round", {2, 2, 5, 5, 4, 2, 2, 3, 2, 2}, {6, 0, 5, 0, 3, 4, 2, 0, 2, 2}, 6, 0x7FFF, 28},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each row keeps one row's threshold from reaching the next.
        Engine engine;
        ASSERT_TRUE(bSetMatchThreshold(engine.state(), c.threshold));
        EXPECT_EQ(Distance(engine, c.a, c.b, c.filter), c.expected);
    }
}

TEST(MatchEngineDistance, LengthsOtherThanTenAreRefused)
{
    Engine engine;
    const Number a = {2, 11, 6, 4, 2, 2, 2, 2, 2, 4};
    // Each length is tried on one side at a time with 10 on the other, so both length checks are
    // exercised separately.
    for (int length : {0, 9, 11, -10}) {
        EXPECT_EQ(wPanoseDistance(engine.state(), a.data(), length, a.data(), 10, 2), NO_MATCH);
        EXPECT_EQ(wPanoseDistance(engine.state(), a.data(), 10, a.data(), length, 2), NO_MATCH);
    }
    EXPECT_EQ(wPanoseDistance(engine.state(), nullptr, 10, a.data(), 10, 2), NO_MATCH);
    EXPECT_EQ(wPanoseDistance(engine.state(), a.data(), 10, nullptr, 10, 2), NO_MATCH);
}

TEST(MatchEngineDistance, CrossKindsScoreTheFirstKindFirstInEitherOrder)
{
    Engine engine;
    // The expected value below takes no account of the threshold, so the limit has to be wide
    // enough for every sum in the sample.
    ASSERT_TRUE(bSetMatchThreshold(engine.state(), 0x7FFF));
    std::mt19937 random(62);
    std::uniform_int_distribution<int> digit(0, 12);
    int scored = 0;
    for (int round = 0; round < 500; ++round) {
        Number six{}, two{};
        six[0] = 6;
        two[0] = 2;
        for (int k = 1; k < 10; ++k) {
            six[k] = (BYTE)digit(random);
            two[k] = (BYTE)digit(random);
        }
        const int expected = ReferenceDistance(six, two, 2);
        const WORD want = expected < 0 ? NO_MATCH : (WORD)expected;
        EXPECT_EQ(Distance(engine, six, two, 2), want);
        // Exchanging the numbers also changes the filter from 2 to 6, because it must name the
        // kind of whichever number is now the candidate. The distance must stay the same.
        EXPECT_EQ(Distance(engine, two, six, 6), want);
        scored += expected >= 0;
    }
    // If every pair were refused, the comparisons above would all pass without reading a penalty.
    // The bound is loose because the standard library decides how the distribution maps random
    // values to digits.
    EXPECT_GT(scored, 50) << "the sample reaches the tables";
}

// Every kind with an entry, digits from 0 to past every maximum, under
// thresholds from tight to open: each distance is the reference sum, or no
// match when a comparison fails or the sum passes the threshold.
TEST(MatchEngineDistance, EveryKindEqualsTheReferenceUnderEveryThreshold)
{
    Engine engine;
    std::mt19937 random(3110);
    std::uniform_int_distribution<int> digit(0, 17);
    for (BYTE kind : {2, 3, 4, 5, 6}) {
        int scored = 0;
        for (int round = 0; round < 800; ++round) {
            Number a{}, b{};
            a[0] = b[0] = kind;
            // Odd rounds draw from 0 to 17 and mostly probe refusals and special values; even
            // rounds stay within 2 to 6, where the tables give real sums.
            for (int k = 1; k < 10; ++k)
                a[k] = (BYTE)(round % 2 ? digit(random) : 2 + digit(random) % 5);
            // About two digits in three are copied from a, which keeps many sums small enough to
            // fall near the tight thresholds.
            for (int k = 1; k < 10; ++k)
                b[k] = random() % 3 ? a[k] : (BYTE)digit(random);
            // Every third round uses the highest accepted threshold, so the full sum shows; the
            // others draw a limit from 0 to 199 and test the cut-off.
            const WORD threshold = (WORD)(round % 3 == 0 ? 0xFFFE : random() % 200);
            ASSERT_TRUE(bSetMatchThreshold(engine.state(), threshold));
            const int expected = ReferenceDistance(a, b, kind);
            const WORD want = expected < 0 || expected > threshold ? NO_MATCH : (WORD)expected;
            SCOPED_TRACE(testing::Message() << "kind " << (int)kind << " round " << round);
            ASSERT_EQ(Distance(engine, a, b, kind), want);
            scored += want != NO_MATCH;
        }
        EXPECT_GT(scored, 20) << "kind " << (int)kind << ": the sample reaches the tables";
    }
}

// ---------------------------------------------------------------------------
// Search

struct Search {
    // The count is the engine's return value. The vectors keep all the rows asked for, so rows
    // beyond the count can be checked for having been left alone.
    WORD count;
    std::vector<WORD> indices;
    std::vector<WORD> distances;
};

Search Find(Engine &engine, const Number &requested, const std::vector<Number> &candidates, WORD n,
            BYTE filter)
{
    // 0xBEEF marks rows the engine did not write. At least one row is allocated even for n = 0, so
    // the output pointers are not null.
    Search s{0, std::vector<WORD>(n ? n : 1, 0xBEEF), std::vector<WORD>(n ? n : 1, 0xBEEF)};
    // An empty list still passes a valid pointer, leaving the count of 0 as the only thing to
    // refuse. The stride of 10 is the size of one Number, as the vector stores them back to back.
    s.count = wFindBestMatches(engine.state(), s.indices.data(), s.distances.data(), requested.data(),
                               n, candidates.empty() ? requested.data() : candidates[0].data(),
                               (WORD)candidates.size(), 10, filter);
    return s;
}

// The names give the distance from REQUESTED: 12 and 20 lie within the initial threshold of 30,
// FAR is at 120, and OTHER_KIND has no entry with kind 2.
const Number REQUESTED = {2, 11, 6, 4, 2, 2, 2, 2, 2, 4};
const Number AT_12 = {2, 11, 6, 4, 2, 2, 2, 3, 2, 4};
const Number AT_20 = {2, 11, 5, 4, 2, 2, 2, 3, 2, 4};
const Number FAR = {2, 2, 6, 3, 5, 4, 5, 2, 3, 4};
const Number OTHER_KIND = {3, 11, 6, 4, 2, 2, 2, 2, 2, 4};

TEST(MatchEngineSearch, WorkedExamples)
{
    struct Case {
        const char *what;
        std::vector<Number> candidates;
        WORD n;
        bool useDefault;
        WORD count;
        std::vector<WORD> indices, distances;
    };
    // With three rows, the candidates 20, 12, FAR, 12, 20 give indices 3, 1, 4: the later 12 comes
    // first, and the earlier 20 at index 0 drops out. With two rows, exact matches at 0, 2 and 3
    // give 2, 0, because the search stops once both rows hold zeros. No match still counts as one
    // row, index 0 with NO_MATCH.
    const Case cases[] = {
        {"the later of two equal candidates wins", {AT_12, FAR, AT_12}, 1, false, 1, {2}, {12}},
        {"the nearer wins", {AT_12, AT_20, FAR}, 1, false, 1, {0}, {12}},
        {"the first exact match ends the search", {AT_12, REQUESTED, REQUESTED, AT_12}, 1, false, 1, {1}, {0}},
        {"no match", {FAR, OTHER_KIND}, 1, false, 1, {0}, {NO_MATCH}},
        {"other kinds are skipped", {OTHER_KIND, AT_20}, 1, false, 1, {1}, {20}},
        {"three best, later equals first", {AT_20, AT_12, FAR, AT_12, AT_20}, 3, false, 3, {3, 1, 4}, {12, 12, 20}},
        {"fewer matches than asked", {FAR, AT_20, FAR}, 3, false, 1, {1, 0xBEEF, 0xBEEF}, {20, 0xBEEF, 0xBEEF}},
        {"zeros fill the rows and end the search", {REQUESTED, AT_12, REQUESTED, REQUESTED}, 2, false, 2, {2, 0}, {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        // All rows switch the default off, so that an empty result is not replaced by the
        // candidate nearest the default number.
        wSetUseDefault(engine.state(), c.useDefault);
        const Search s = Find(engine, REQUESTED, c.candidates, c.n, 2);
        EXPECT_EQ(s.count, c.count);
        EXPECT_EQ(s.indices, c.indices);
        EXPECT_EQ(s.distances, c.distances);
    }
}

TEST(MatchEngineSearch, FallbackGivesTheCandidateNearestTheDefaultWithoutADistance)
{
    // Default number 2 7 4 9 2 5 5 2 4 4; neither candidate is within 30 of
    // the requested number.
    const Number nearDefault = {2, 7, 4, 9, 2, 5, 5, 2, 4, 5};
    const Number farFromDefault = {2, 2, 6, 3, 5, 4, 5, 2, 3, 4};
    Engine engine;
    Search s = Find(engine, REQUESTED, {farFromDefault, nearDefault, nearDefault, OTHER_KIND}, 1, 2);
    EXPECT_EQ(s.count, 1);
    // Ties go the other way here than in the normal search, where the later of two equal
    // candidates wins.
    EXPECT_EQ(s.indices[0], 1) << "the first of equally near candidates";
    EXPECT_EQ(s.distances[0], NO_MATCH);
    EXPECT_EQ(Threshold(engine), 30);

    // Even a requested kind without any candidate of its kind falls back.
    s = Find(engine, OTHER_KIND, {farFromDefault, nearDefault}, 1, 3);
    // The fallback compares with the default number under its own kind, 2, and not under the
    // filter of 3 passed in. Otherwise neither candidate could be chosen.
    EXPECT_EQ(s.indices[0], 1);
    EXPECT_EQ(s.distances[0], NO_MATCH);

    // Only family-2 candidates count for the default number.
    s = Find(engine, REQUESTED, {OTHER_KIND, FAR}, 1, 3);
    EXPECT_EQ(s.indices[0], 1);

    // Nothing usable: index 0 with no distance.
    const Number unusable = {2, 16, 6, 4, 2, 2, 2, 2, 2, 4};
    // Neither candidate has a distance to the default number: one is of kind 3, and the other has
    // digit 1 above its maximum of 15. The result is still one row, so a count of 1 alone does not
    // mean that something matched.
    s = Find(engine, REQUESTED, {OTHER_KIND, unusable}, 1, 2);
    EXPECT_EQ(s.count, 1);
    EXPECT_EQ(s.indices[0], 0);
    EXPECT_EQ(s.distances[0], NO_MATCH);
}

TEST(MatchEngineSearch, RefusedArgumentsWriteNothing)
{
    Engine engine;
    const std::vector<Number> candidates = {AT_12, AT_20};
    // One pair of markers serves all the calls and is never reset, so the two checks at the end
    // cover every refusal.
    WORD index = 0xBEEF, distance = 0xBEEF;
    auto find = [&](WORD *indices, WORD *distances, const BYTE *requested, WORD n, const BYTE *first,
                    WORD count, short stride) {
        return wFindBestMatches(engine.state(), indices, distances, requested, n, first, count,
                                stride, 2);
    };
    const BYTE *first = candidates[0].data();
    EXPECT_EQ(find(&index, &distance, REQUESTED.data(), 0, first, 2, 10), 0) << "N of 0";
    EXPECT_EQ(find(&index, &distance, REQUESTED.data(), 1, first, 0, 10), 0) << "no candidates";
    // A stride shorter than a number would make neighbouring candidates overlap, in either
    // direction. Stride 0 is not in this list because it is accepted.
    for (short stride : {1, 5, 9, -1, -5, -9})
        EXPECT_EQ(find(&index, &distance, REQUESTED.data(), 1, first, 2, stride), 0) << stride;
    EXPECT_EQ(find(nullptr, &distance, REQUESTED.data(), 1, first, 2, 10), 0);
    EXPECT_EQ(find(&index, nullptr, REQUESTED.data(), 1, first, 2, 10), 0);
    EXPECT_EQ(find(&index, &distance, nullptr, 1, first, 2, 10), 0);
    EXPECT_EQ(find(&index, &distance, REQUESTED.data(), 1, nullptr, 2, 10), 0);
    EXPECT_EQ(index, 0xBEEF);
    EXPECT_EQ(distance, 0xBEEF);
}

TEST(MatchEngineSearch, StridesWalkRecordsForwardsBackwardsOrInPlace)
{
    // The number sits at offset 7 inside a 24-byte record, so the stride differs from the number's
    // length and the candidates are not aligned.
    struct Record {
        char name[7];
        BYTE panose[10];
        BYTE rest[7];
    };
    static_assert(sizeof(Record) == 24);
    std::vector<Record> records(4);
    const Number numbers[] = {AT_20, AT_12, FAR, AT_20};
    for (int i = 0; i < 4; ++i)
        std::memcpy(records[i].panose, numbers[i].data(), 10);

    Engine engine;
    WORD index = 0, distance = 0;
    const short stride = (short)sizeof(Record);
    EXPECT_EQ(wFindBestMatches(engine.state(), &index, &distance, REQUESTED.data(), 1,
                               records[0].panose, 4, stride, 2), 1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(distance, 12);

    // Backwards from the last record: candidate i is record 3 - i.
    WORD indices[4], distances[4];
    // Seen backwards, the candidates are 20, FAR, 12, 20, which gives indices 2, 3, 0. Four rows
    // are asked for and three are filled; the fourth stays uninitialised and must not be compared.
    EXPECT_EQ(wFindBestMatches(engine.state(), indices, distances, REQUESTED.data(), 4,
                               records[3].panose, 4, (short)-stride, 2), 3);
    EXPECT_EQ(std::vector<WORD>(indices, indices + 3), (std::vector<WORD>{2, 3, 0}));
    EXPECT_EQ(std::vector<WORD>(distances, distances + 3), (std::vector<WORD>{12, 20, 20}));

    // Stride 0 scores one number count times; the last of equals wins.
    EXPECT_EQ(wFindBestMatches(engine.state(), &index, &distance, REQUESTED.data(), 1,
                               records[1].panose, 5, 0, 2), 1);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(distance, 12);
}

TEST(MatchEngineSearch, TheThresholdIsTheSameAfterASearch)
{
    Engine engine;
    ASSERT_TRUE(bSetMatchThreshold(engine.state(), 50));
    // An exact match is the hardest case: a limit of 0 left behind by it would make the last
    // search below refuse the candidate at 20.
    Find(engine, REQUESTED, {AT_20, AT_12, REQUESTED}, 1, 2);
    EXPECT_EQ(Threshold(engine), 50);
    Find(engine, REQUESTED, {FAR}, 1, 2);  // fallback pass
    EXPECT_EQ(Threshold(engine), 50);
    const Search s = Find(engine, REQUESTED, {FAR, AT_20}, 1, 2);
    EXPECT_EQ(s.distances[0], 20) << "a search sees the restored threshold";
}

// ---------------------------------------------------------------------------
// The search against brute force

// Family-2 numbers from narrow digit ranges, so that ties are common, with
// a few any and no-fit digits, digits above their maxima and other kinds.
Number RandomNumber(std::mt19937 &random)
{
    // The highest valid digit for each position of a family-2 number. The loop starts at 1, so the
    // first value is not used.
    static const int highest[10] = {2, 15, 11, 9, 9, 9, 11, 15, 13, 7};
    Number number{};
    number[0] = random() % 40 == 0 ? 3 : 2;
    for (int k = 1; k < 10; ++k) {
        // Out of 100 rolls, 4 give an any digit, 3 a no-fit and 1 a digit just above the maximum,
        // which makes the number unmatchable within its kind. The rest fall in 2 to 5, since every
        // maximum here is at least 7.
        const int roll = (int)(random() % 100);
        if (roll < 4)
            number[k] = 0;
        else if (roll < 7)
            number[k] = 1;
        else if (roll < 8)
            number[k] = (BYTE)(highest[k] + 1);
        else
            number[k] = (BYTE)(2 + random() % std::min(4, highest[k] - 1));
    }
    return number;
}

// Holds only the rows that should be written, so its size is the expected count, unlike Search,
// which also keeps untouched rows.
struct Expected {
    std::vector<WORD> indices;
    std::vector<WORD> distances;
};

// The N best by distance, the later of equals first; when N candidates are
// exact the search ends at the N-th, so those are the first N exact ones.
Expected BruteForce(const Number &requested, const std::vector<Number> &candidates, WORD n,
                    WORD threshold, bool useDefault, const Number &defaultNumber)
{
    std::vector<std::pair<int, int>> matches;  // (distance, index)
    std::vector<int> exact;
    for (int i = 0; i < (int)candidates.size(); ++i) {
        const int d = ReferenceDistance(requested, candidates[i], 2);
        if (d < 0 || d > threshold)
            continue;
        matches.push_back({d, i});
        if (d == 0)
            exact.push_back(i);
    }
    Expected e;
    // The first n exact matches are listed backwards because a later equal goes in front. Exact
    // matches at 0, 2 and 3 with n = 2 give 2, 0, and index 3 is never reached.
    if ((int)exact.size() >= n) {
        for (int r = n - 1; r >= 0; --r) {
            e.indices.push_back((WORD)exact[r]);
            e.distances.push_back(0);
        }
        return e;
    }
    // Indices are unique, so no two pairs compare equal and the order is fully determined even
    // though std::sort is not stable.
    std::sort(matches.begin(), matches.end(), [](auto x, auto y) {
        return x.first != y.first ? x.first < y.first : x.second > y.second;
    });
    for (int r = 0; r < (int)matches.size() && r < n; ++r) {
        e.indices.push_back((WORD)matches[r].second);
        e.distances.push_back((WORD)matches[r].first);
    }
    if (!e.indices.empty())
        return e;
    int best = -1, bestDistance = 0;
    // The fallback applies no threshold, and the strict comparison keeps the first of equally near
    // candidates. With useDefault off the loop does not run and best stays at -1, which becomes
    // index 0 below.
    for (int i = 0; useDefault && i < (int)candidates.size(); ++i) {
        const int d = ReferenceDistance(defaultNumber, candidates[i], defaultNumber[0]);
        if (d >= 0 && (best < 0 || d < bestDistance)) {
            best = i;
            bestDistance = d;
        }
    }
    e.indices.push_back((WORD)(best < 0 ? 0 : best));
    e.distances.push_back(NO_MATCH);
    return e;
}

TEST(MatchEngineSearch, EqualsBruteForceOverRandomFamilyTwoNumbers)
{
    // Must equal the default number that initialisation stores, since the engine uses its own copy
    // in the fallback.
    const Number defaultNumber = {2, 7, 4, 9, 2, 5, 5, 2, 4, 4};
    // A fixed seed makes a failing round repeatable. The sample uses only the raw generator and
    // remainders, so it does not depend on how a library implements its distributions.
    std::mt19937 random(20240611);
    Engine engine;
    int matched = 0, fellBack = 0, exactStops = 0;
    for (int round = 0; round < 1500; ++round) {
        const Number requested = RandomNumber(random);
        std::vector<Number> candidates(1 + random() % 40);
        // About one candidate in eight copies the requested number, as exact matches would
        // otherwise be too rare to fill several rows and end a search early.
        for (Number &candidate : candidates)
            candidate = random() % 8 == 0 ? requested : RandomNumber(random);
        const WORD n = (WORD)(1 + random() % 3);
        const WORD threshold = (WORD)(random() % 4 == 0 ? 0x7FFF : random() % 120);
        const bool useDefault = random() % 2;
        ASSERT_TRUE(bSetMatchThreshold(engine.state(), threshold));
        wSetUseDefault(engine.state(), useDefault);

        const Search s = Find(engine, requested, candidates, n, 2);
        const Expected e = BruteForce(requested, candidates, n, threshold, useDefault, defaultNumber);
        SCOPED_TRACE(testing::Message() << "round " << round);
        // A fatal check, because the loop below indexes the expected rows by the engine's count.
        ASSERT_EQ(s.count, e.indices.size());
        for (WORD r = 0; r < s.count; ++r) {
            EXPECT_EQ(s.indices[r], e.indices[r]) << "row " << r;
            EXPECT_EQ(s.distances[r], e.distances[r]) << "row " << r;
        }
        EXPECT_EQ(Threshold(engine), threshold);
        // Row 0 always exists: n is at least 1, and BruteForce returns one row even when nothing
        // matches.
        matched += e.distances[0] != NO_MATCH;
        fellBack += e.distances[0] == NO_MATCH && useDefault;
        exactStops += e.distances[0] == 0;
    }
    // The sample reaches every path.
    EXPECT_GT(matched, 300);
    EXPECT_GT(fellBack, 50);
    EXPECT_GT(exactStops, 50);
}

}  // namespace
