// The penalty database block: its layout walked byte by byte against the
// expected entries, descriptors and tables, and the lookups that read it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/penalty_db.h"

namespace {

// Checks one packed block of bytes in two ways: by raw offsets against values written out here,
// then through the lookup functions that read it. Small readers follow the offsets from header to
// entry, from entry to descriptors, and from descriptor to penalty table. The layout tests fix the
// order of the parts: header, entries, weight rows, comparison list, descriptors, tables. The
// readers count entries and comparisons from 0, while messages and weight rows count comparisons
// from 1.
int U16(int at)
{
    const BYTE *block = pPenaltyDatabase();
    // Low byte first, whatever the machine's own order: the bytes 0x11 0x01 give 0x0111.
    return block[at] | (block[at + 1] << 8);
}

BYTE U8(int at)
{
    return pPenaltyDatabase()[at];
}

// The method decides what the length must be. A triangle (2) up to maximum m takes (m-1)(m-2)/2
// bytes, so 15 gives 91. Method 3 puts one no-fit byte before such a triangle, so 11 gives 45 + 1
// = 46. Method 4 holds just a base and a step, and a square (0) has three header bytes.
struct Descriptor {
    int maximum;
    int method;
    int length;
};

// An entry without a list compares the same digit on both sides. With a list, each pair names the
// digit of the first kind and then that of the second, and there is one descriptor per pair.
struct ExpectedEntry {
    int first;
    int second;
    std::vector<int> weights;  // comparisons 1..9, 0 where unused
    std::vector<std::pair<int, int>> list;  // empty for one kind with itself
    std::vector<Descriptor> descriptors;
};

constexpr int M1 = 1;  // method 1 has no table

// The order is part of the contract: tests name entries by index, so 2 is the 6 with 2 entry and 5
// is 5 with 5. Moving an entry here means changing those indexes and the block as well.
const std::vector<ExpectedEntry> &Entries()
{
    static const std::vector<ExpectedEntry> entries = {
        {2, 2, {7, 8, 9, 5, 2, 2, 6, 2, 1}, {},
         {{15, 2, 91}, {11, 2, 45}, {9, 2, 28}, {9, M1, 0}, {9, 2, 28}, {11, 2, 45}, {15, 2, 91},
          {13, 2, 66}, {7, 2, 15}}},
        {6, 6, {9, 8, 5, 7, 5, 4, 4, 5, 4}, {},
         {{12, 2, 55}, {11, M1, 0}, {11, 3, 46}, {3, 2, 1}, {9, M1, 0}, {12, 2, 55}, {9, 3, 29},
          {6, 4, 2}, {5, 4, 2}}},
        {6, 2, {9, 8, 6, 4, 4, 5, 4, 0, 0}, {{1, 1}, {2, 2}, {3, 3}, {3, 7}, {4, 3}, {5, 4}, {7, 7}},
         {{15, 0, 157}, {11, M1, 0}, {11, 0, 83}, {15, 0, 143}, {9, 0, 19}, {9, M1, 0},
          {15, 0, 115}}},
        {3, 3, {5, 4, 6, 3, 4, 3, 2, 1, 1}, {},
         {{9, 2, 28}, {11, M1, 0}, {9, 0, 67}, {7, 2, 15}, {9, 4, 2}, {10, 2, 36}, {13, 2, 66},
          {13, 2, 66}, {6, 4, 2}}},
        {4, 4, {5, 4, 4, 3, 4, 4, 2, 2, 1}, {},
         {{12, 2, 55}, {11, M1, 0}, {9, 2, 28}, {13, 2, 66}, {16, 2, 105}, {7, 2, 15}, {8, 2, 21},
          {15, 2, 91}, {5, 2, 6}}},
        {5, 5, {5, 0, 4, 0, 4, 1, 1, 1, 1}, {},
         {{12, 2, 55}, {11, M1, 0}, {3, 2, 1}, {7, 2, 15}, {9, 0, 67}, {9, 0, 67}, {9, 0, 67},
          {9, 0, 67}, {9, 0, 67}}},
    };
    return entries;
}

int EntryAt(int e)
{
    // With 8 header bytes and 12 per entry, entry 2 starts at 8 + 24 = 32.
    return PDB_HEADER_SIZE + PDB_ENTRY_SIZE * e;
}

int DescriptorAt(int e, int k)
{
    // Bytes 10 and 11 of an entry hold the block offset of its first descriptor; the others follow
    // directly.
    return U16(EntryAt(e) + 10) + PDB_DESCRIPTOR_SIZE * k;
}

int TableOf(int e, int k)
{
    // A descriptor is maximum, method, table offset and table length, in 1 + 1 + 2 + 2 bytes. The
    // offset counts from the start of the block, and 0 stands for no table.
    return U16(DescriptorAt(e, k) + 2);
}

int LengthOf(int e, int k)
{
    return U16(DescriptorAt(e, k) + 4);
}

// Every descriptor of every entry, as (entry, comparison).
std::vector<std::pair<int, int>> AllDescriptors()
{
    // Built in rising order of entry and comparison; the sharing test compares whole groups and
    // relies on that order.
    std::vector<std::pair<int, int>> all;
    for (int e = 0; e < (int)Entries().size(); ++e)
        for (int k = 0; k < (int)Entries()[e].descriptors.size(); ++k)
            all.push_back({e, k});
    return all;
}

TEST(PenaltyDatabaseLayout, HeaderNamesVersionSignatureEntriesAndSize)
{
    EXPECT_EQ(U16(0), 0x0111);
    EXPECT_EQ(U16(2), 0x1234);
    EXPECT_EQ(U16(4), 6);
    // The block records its own size, which has to agree with the constant the code uses.
    EXPECT_EQ(U16(6), 2374);
    EXPECT_EQ(PENALTY_DB_SIZE, 2374);
}

TEST(PenaltyDatabaseLayout, EntriesHoldTheirKindsPenaltiesAndWeights)
{
    for (int e = 0; e < 6; ++e) {
        SCOPED_TRACE(e);
        const ExpectedEntry &want = Entries()[e];
        const int at = EntryAt(e);
        EXPECT_EQ(U8(at), want.first);
        EXPECT_EQ(U8(at + 1), want.second);
        EXPECT_EQ(U8(at + 2), 0);   // any
        EXPECT_EQ(U8(at + 3), 10);  // no fit
        EXPECT_EQ(U8(at + 4), 0);   // equal
        EXPECT_EQ(U8(at + 5), 0);   // reserved
        const int weights = U16(at + 6);
        // Each row takes 10 bytes, so the row of entry 2 is at 8 + 72 + 20 = 100.
        EXPECT_EQ(weights, 8 + 12 * 6 + 10 * e) << "weight rows follow the entries in order";
        // Slot 0 is a filler that lets a weight be indexed directly by its comparison number, 1 to
        // 9.
        EXPECT_EQ(U8(weights), 0);
        for (int k = 1; k <= 9; ++k)
            EXPECT_EQ(U8(weights + k), want.weights[k - 1]) << "weight " << k;
    }
}

TEST(PenaltyDatabaseLayout, OnlyTheCrossEntryHasAComparisonList)
{
    // 140, the first byte after the six weight rows.
    const int listAt = 8 + 12 * 6 + 10 * 6;
    for (int e = 0; e < 6; ++e) {
        SCOPED_TRACE(e);
        const ExpectedEntry &want = Entries()[e];
        const int list = U16(EntryAt(e) + 8);
        if (want.list.empty()) {
            EXPECT_EQ(list, 0);
            continue;
        }
        EXPECT_EQ(list, listAt);
        // A two-byte count comes first, then two bytes per pair. Row 3 lies at 140 + 2 + 6 = 148
        // and holds 3 and 7.
        ASSERT_EQ(U16(list), (int)want.list.size());
        for (int k = 0; k < (int)want.list.size(); ++k) {
            EXPECT_EQ(U8(list + 2 + 2 * k), want.list[k].first) << "row " << k;
            EXPECT_EQ(U8(list + 3 + 2 * k), want.list[k].second) << "row " << k;
        }
    }
}

TEST(PenaltyDatabaseLayout, DescriptorsFollowOneAnotherAfterTheList)
{
    // 156: the list at 140 plus its count word and seven pairs.
    int expected = 8 + 12 * 6 + 10 * 6 + 2 + 2 * 7;
    for (int e = 0; e < 6; ++e) {
        EXPECT_EQ(U16(EntryAt(e) + 10), expected) << "entry " << e;
        expected += PDB_DESCRIPTOR_SIZE * (int)Entries()[e].descriptors.size();
    }
    // Five entries of nine descriptors take 54 bytes each and the cross entry's seven take 42, so
    // 156 + 270 + 42 = 468, where the tables begin.
    EXPECT_EQ(expected, 468);
}

TEST(PenaltyDatabaseLayout, DescriptorsHoldMaximumMethodAndLength)
{
    for (auto [e, k] : AllDescriptors()) {
        SCOPED_TRACE(testing::Message() << "entry " << e << " comparison " << k + 1);
        const Descriptor &want = Entries()[e].descriptors[k];
        EXPECT_EQ(U8(DescriptorAt(e, k)), want.maximum);
        EXPECT_EQ(U8(DescriptorAt(e, k) + 1), want.method);
        EXPECT_EQ(LengthOf(e, k), want.length);
        if (want.method == M1) {
            EXPECT_EQ(TableOf(e, k), 0);
        } else {
            // A lower offset would point back into the descriptors or the parts before them.
            EXPECT_GE(TableOf(e, k), 468);
        }
        EXPECT_LE(TableOf(e, k) + LengthOf(e, k), PENALTY_DB_SIZE);
    }
}

TEST(PenaltyDatabaseLayout, TablesFillTheRestOnceWithExactlyTheNamedSharing)
{
    // Offset of a table -> the descriptors that use it.
    std::map<int, std::vector<std::pair<int, int>>> users;
    for (auto [e, k] : AllDescriptors())
        if (TableOf(e, k) != 0)
            users[TableOf(e, k)].push_back({e, k});

    const std::set<std::vector<std::pair<int, int>>> shared = {
        {{1, 7}, {3, 8}},                          // 3 with 3 digit 9 uses 6 with 6 digit 8
        {{3, 3}, {5, 3}},                          // 5 with 5 digit 4 uses 3 with 3 digit 4
        {{5, 4}, {5, 5}, {5, 6}, {5, 7}, {5, 8}},  // 5 with 5 digits 5 to 9
    };
    // The map runs through the offsets in rising order, so one running position is enough to find
    // a gap or an overlap.
    int next = 468;
    for (const auto &[offset, who] : users) {
        EXPECT_EQ(offset, next) << "tables lie end to end without gaps or overlaps";
        // Catches sharing that is not named above; the last loop covers the other direction, that
        // each named group really does share.
        if (who.size() > 1) {
            EXPECT_TRUE(shared.count(who)) << "unexpected sharing at " << offset;
        }
        for (auto [e, k] : who)
            EXPECT_EQ(LengthOf(e, k), LengthOf(who[0].first, who[0].second));
        // Stepping on by the first user's length is sound only because all users of a table were
        // just found to agree on it.
        next = offset + LengthOf(who[0].first, who[0].second);
    }
    // Together with the start at 468 this accounts for the block's bytes up to its end.
    EXPECT_EQ(next, PENALTY_DB_SIZE);
    for (const auto &group : shared)
        EXPECT_EQ(users[TableOf(group[0].first, group[0].second)], group);
}

TEST(PenaltyDatabaseLayout, SquaresNameTheirRowAndColumnMaxima)
{
    // A square may allow different highest digits on its two sides. The descriptor's maximum is
    // then the larger one, as with 12 rows and 15 columns under a maximum of 15, so the exact
    // limits must come from the table.
    struct Square {
        int entry, comparison, rows, columns;
    };
    const Square squares[] = {
        {2, 0, 12, 15}, {2, 2, 11, 9}, {2, 3, 11, 15}, {2, 4, 3, 9}, {2, 6, 9, 15},
        {3, 2, 9, 9},   {5, 4, 9, 9},
    };
    for (const Square &s : squares) {
        SCOPED_TRACE(testing::Message() << "entry " << s.entry << " comparison " << s.comparison + 1);
        const int table = TableOf(s.entry, s.comparison);
        EXPECT_EQ(U8(table), s.rows);
        EXPECT_EQ(U8(table + 1), s.columns);
        EXPECT_EQ(U8(table + 2), 0);
        // Digits 0 and 1 have no row or column, hence the minus one on each side: 3 rows by 9
        // columns take 3 + 2 * 8 = 19 bytes.
        EXPECT_EQ(LengthOf(s.entry, s.comparison), 3 + (s.rows - 1) * (s.columns - 1));
    }
}

TEST(PenaltyDatabaseLayout, EveryPenaltyLiesFromZeroToTwenty)
{
    for (auto [e, k] : AllDescriptors()) {
        const int method = Entries()[e].descriptors[k].method;
        // A square opens with its two maxima and a zero byte, which are no penalties. Method 1 has
        // length 0, so its loop does not run.
        const int skip = method == 0 ? 3 : 0;
        for (int i = TableOf(e, k) + skip; i < TableOf(e, k) + LengthOf(e, k); ++i)
            EXPECT_LE(U8(i), 20) << "entry " << e << " comparison " << k + 1 << " byte " << i;
    }
}

// Reads "1 / 3 4 / ..." into one row per hi.
std::vector<std::vector<int>> Rows(const std::string &text)
{
    // Starts with one empty row for the numbers before the first slash: "1 / 3 4" gives {1} and
    // {3, 4}.
    std::vector<std::vector<int>> rows(1);
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        if (word == "/")
            rows.emplace_back();
        else
            rows.back().push_back(std::stoi(word));
    }
    return rows;
}

TEST(PenaltyDatabaseTables, FamilyTwoTrianglesAreExact)
{
    struct Given {
        int digit, maximum;
        const char *rows;
    };
    // Digit 4 is absent because its penalty comes from the difference of the digits, with no table
    // to compare.
    const Given tables[] = {
        {1, 15, "1 / 3 4 / 4 3 1 / 6 6 2 3 / 5 5 3 3 2 / 7 7 5 5 6 6 / 7 7 6 6 7 8 2 / 3 3 5 5 6 5 5 4 / 9 9 9 9 9 8 9 9 9 / 9 9 9 9 9 8 9 9 9 1 / 9 9 9 9 9 8 9 9 9 2 1 / 6 6 7 7 8 7 9 9 6 4 4 5 / 10 10 10 10 10 10 10 10 10 7 7 7 8"},
        {2, 11, "1 / 2 1 / 3 2 1 / 4 3 2 1 / 6 5 4 3 2 / 7 6 5 4 3 1 / 8 7 6 5 4 2 1 / 9 8 7 6 5 3 2 1 / 10 9 8 7 6 4 3 2 1"},
        {3, 9, "2 / 3 2 / 6 6 4 / 5 5 5 8 / 8 8 7 3 8 / 7 7 8 10 3 12 / 12 12 10 12 10 12 12"},
        {5, 9, "3 / 4 2 / 5 3 1 / 8 9 9 9 / 7 4 4 3 7 / 8 9 9 9 2 8 / 9 8 6 6 8 6 10"},
        {6, 11, "2 / 4 2 / 6 6 6 / 6 6 6 2 / 7 8 8 8 8 / 8 7 8 8 8 2 / 8 8 7 8 8 4 2 / 9 9 9 5 6 8 8 8 / 9 9 9 6 5 8 8 8 3"},
        {7, 15, "2 / 2 2 / 3 2 2 / 3 3 3 2 / 5 5 5 6 7 / 6 6 4 4 4 6 / 8 10 10 11 12 12 14 / 10 8 9 10 11 12 14 2 / 10 9 8 9 10 11 13 2 2 / 11 9 9 8 9 10 12 3 2 2 / 11 10 10 9 8 9 12 3 3 3 2 / 13 12 12 11 12 8 12 5 5 5 6 7 / 14 14 12 10 9 10 8 6 6 4 4 4 6"},
        {8, 13, "2 / 4 4 / 6 5 6 / 6 4 6 2 / 6 6 5 4 4 / 5 5 5 3 5 6 / 5 5 5 4 3 7 3 / 5 5 4 5 6 5 2 4 / 6 7 7 7 8 8 4 3 3 / 6 6 7 8 7 8 6 3 4 4 / 6 7 6 8 8 7 5 5 2 3 4"},
        {9, 7, "2 / 4 2 / 8 6 12 / 10 8 10 2 / 12 10 8 4 2"},
    };
    for (const Given &given : tables) {
        SCOPED_TRACE(testing::Message() << "digit " << given.digit);
        const int table = TableOf(0, given.digit - 1);
        const auto rows = Rows(given.rows);
        // Rows run from hi 3 to the maximum. Equal digits are not stored, so the smallest pair is
        // 3 against 2.
        ASSERT_EQ((int)rows.size(), given.maximum - 2);
        int at = table;
        for (int hi = 3; hi <= given.maximum; ++hi) {
            // Row hi holds lo from 2 to hi - 1, so a pair lies at (hi-3)(hi-2)/2 + lo - 2. For 6
            // against 5 that is 6 + 3 = 9, the tenth byte.
            ASSERT_EQ((int)rows[hi - 3].size(), hi - 2);
            for (int lo = 2; lo < hi; ++lo)
                EXPECT_EQ(U8(at++), rows[hi - 3][lo - 2]) << "hi " << hi << " lo " << lo;
        }
        // Ending exactly at the table's length shows that no stored byte went unchecked.
        EXPECT_EQ(at, table + LengthOf(0, given.digit - 1));
    }
}

// The bytes of a square after its three header bytes, row by row.
std::vector<int> SquareBody(int e, int k)
{
    // Row and column 2 come first, so the penalty of a against b is at (a-2) * (columns-1) +
    // (b-2).
    std::vector<int> body;
    for (int i = TableOf(e, k) + 3; i < TableOf(e, k) + LengthOf(e, k); ++i)
        body.push_back(U8(i));
    return body;
}

std::vector<int> Repeat(std::vector<int> row, int times)
{
    std::vector<int> out;
    for (int i = 0; i < times; ++i)
        out.insert(out.end(), row.begin(), row.end());
    return out;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> out;
    for (const auto &part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

TEST(PenaltyDatabaseTables, FixedTablesOfTheOtherEntriesAreExact)
{
    // Rows and columns stand for digits 2 to 9. Digits 4 to 8 cost 20 even against themselves,
    // which a triangle could not express, since it leaves equal digits out. The rows of 3 and 9
    // are the same, so these two digits count as equal.
    const std::vector<int> spacing3 = Join({
        {0, 9, 20, 20, 20, 20, 20, 9},
        {9, 0, 20, 20, 20, 20, 20, 0},
        Repeat({20, 20, 20, 20, 20, 20, 20, 20}, 5),
        {9, 0, 20, 20, 20, 20, 20, 0},
    });
    EXPECT_EQ(SquareBody(3, 2), spacing3);

    // Digit 2 costs 10 against anything, itself included. From 3 up, equal digits cost 0,
    // neighbours 3 and wider gaps 9.
    const std::vector<int> width5 = Join({
        {10, 10, 10, 10, 10, 10, 10, 10},
        {10, 0, 3, 9, 9, 9, 9, 9},
        {10, 3, 0, 3, 9, 9, 9, 9},
        {10, 9, 3, 0, 3, 9, 9, 9},
        {10, 9, 9, 3, 0, 3, 9, 9},
        {10, 9, 9, 9, 3, 0, 3, 9},
        {10, 9, 9, 9, 9, 3, 0, 3},
        {10, 9, 9, 9, 9, 9, 3, 0},
    });
    EXPECT_EQ(SquareBody(5, 4), width5);

    // Two rows, for first digits 2 and 3, over second digits 2 to 9: 2 agrees with all but 9, and
    // 3 agrees with 9 alone.
    EXPECT_EQ(SquareBody(2, 4), Join({{0, 0, 0, 0, 0, 0, 0, 7}, {7, 7, 7, 7, 7, 7, 7, 0}}));

    EXPECT_EQ(U8(TableOf(1, 3)), 8);  // 6 with 6, digit 4, 3 against 2
    EXPECT_EQ(U8(TableOf(5, 2)), 9);  // 5 with 5, digit 3
    EXPECT_EQ(U8(TableOf(1, 2)), 20);  // no-fit bytes of the method-3 tables
    EXPECT_EQ(U8(TableOf(1, 6)), 20);

    // The penalty is the base for digits one apart plus a step for each further one. With base 3
    // and step 3, digits 2 and 4 cost 6 before weighting.
    struct Linear {
        int entry, comparison, base, step;
    };
    const Linear rules[] = {{1, 7, 2, 2}, {1, 8, 3, 3}, {3, 4, 2, 1}, {3, 8, 2, 2}};
    for (const Linear &rule : rules) {
        EXPECT_EQ(U8(TableOf(rule.entry, rule.comparison)), rule.base);
        EXPECT_EQ(U8(TableOf(rule.entry, rule.comparison) + 1), rule.step);
    }
}

TEST(PenaltyDatabaseLookups, FamilyPairsAreFoundInEitherOrder)
{
    struct Case {
        BYTE a, b;
        bool found;
        BYTE first, second;
        bool reversed;
    };
    const Case cases[] = {
        {2, 2, true, 2, 2, false}, {6, 6, true, 6, 6, false}, {6, 2, true, 6, 2, false},
        {2, 6, true, 6, 2, true},  {3, 3, true, 3, 3, false}, {4, 4, true, 4, 4, false},
        {5, 5, true, 5, 5, false}, {2, 3, false, 0, 0, false}, {9, 9, false, 0, 0, false},
        {0, 0, false, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.a) << " with " << int(c.b));
        FamilyPair pair{};
        // Preset to a value that counts as true, so a lookup that forgot to write FALSE for an
        // unreversed pair would be caught.
        BOOL reversed = 7;
        ASSERT_EQ(bFindFamilyPair(c.a, c.b, &pair, &reversed) != FALSE, c.found);
        // Without a matching entry the outputs are left unchecked; only the result counts.
        if (!c.found)
            continue;
        EXPECT_EQ(pair.firstKind, c.first);
        EXPECT_EQ(pair.secondKind, c.second);
        // Asking for 2 with 6 finds the 6 with 2 entry, and this flag is how the caller learns
        // that the sides are swapped.
        EXPECT_EQ(reversed != FALSE, c.reversed);
        EXPECT_EQ(pair.noFitPenalty, 10);
    }
}

TEST(PenaltyDatabaseLookups, WeightRowsAndComparisonsOfAnEntry)
{
    FamilyPair pair{};
    BOOL reversed = FALSE;
    ASSERT_TRUE(bFindFamilyPair(2, 6, &pair, &reversed));
    EXPECT_EQ(iComparisonCount(&pair), 7);
    // Indexed from 1, unlike the descriptors and comparison pairs, which are indexed from 0.
    const BYTE *weights = pWeightRow(&pair);
    EXPECT_EQ(weights[1], 9);
    EXPECT_EQ(weights[7], 4);
    BYTE a = 0, b = 0;
    // Index 3 is the fourth pair of the list.
    vComparisonDigits(&pair, 3, &a, &b);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 7);

    ASSERT_TRUE(bFindFamilyPair(4, 4, &pair, &reversed));
    EXPECT_EQ(iComparisonCount(&pair), 9);
    // With no list, index k stands for digit k + 1 on both sides, so 8 gives 9 and 9.
    vComparisonDigits(&pair, 8, &a, &b);
    EXPECT_EQ(a, 9);
    EXPECT_EQ(b, 9);
    const DigitDescriptor d = ReadDigitDescriptor(&pair, 4);
    EXPECT_EQ(d.maximum, 16);
    EXPECT_EQ(d.method, PDB_TRIANGLE);
    EXPECT_EQ(d.tableLength, 105);
    // The table pointer leads into the block itself, not to a copy.
    EXPECT_EQ(d.table, pPenaltyDatabase() + TableOf(4, 4));
}

TEST(PenaltyDatabaseLookups, PenaltyOfOneComparison)
{
    constexpr int FAILS = -1;
    struct Case {
        const char *what;
        BYTE kind;
        int comparison;  // 1..9
        BYTE a, b;
        int added;
    };
    // The amounts added are penalty times weight. In 2 with 2, comparison 4 has weight 5, so
    // digits 3 and 9 differ by 6 and add 30. No fit costs 10, times weight 9 in comparison 3, so
    // 90. Method 3 takes its own first byte instead: 20 times weight 5 gives 100.
    const Case cases[] = {
        {"weight 5 against 6", 2, 2, 5, 6, 8},
        {"equal digits of a triangle", 2, 1, 7, 7, 0},
        {"difference method", 2, 4, 3, 9, 30},
        {"serif style 16 is above the maximum", 2, 1, 16, 2, FAILS},
        {"either side above the maximum", 2, 9, 2, 8, FAILS},
        {"no fit against any value", 2, 3, 1, 5, 90},
        {"no fit against any", 2, 3, 0, 1, 90},
        {"no fit against no fit", 2, 3, 1, 1, 90},
        {"any against a value", 2, 1, 0, 15, 0},
        {"any against any", 2, 1, 0, 0, 0},
        {"no fit under method 3 costs its table byte", 6, 3, 1, 7, 100},
        {"no fit under method 3, digit 7", 6, 7, 4, 1, 80},
        {"no fit above the maximum still fails", 6, 3, 1, 12, FAILS},
        {"square used for equal digits", 5, 5, 2, 2, 40},
        {"square: neighbouring widths", 5, 6, 4, 5, 3},
        {"square: 5 against itself costs 20", 3, 3, 5, 5, 120},
        {"square: 3 and 9 count as equal", 3, 3, 3, 9, 0},
        {"square: 2 against 9", 3, 3, 2, 9, 54},
        {"weight 0 adds nothing but keeps the maximum", 5, 2, 2, 11, 0},
        {"weight 0 above the maximum fails", 5, 2, 2, 12, FAILS},
        {"linear: 2 apart", 6, 9, 2, 4, 24},
        {"linear: equal digits cost the equal penalty", 6, 8, 4, 4, 0},
        {"linear: 1 apart costs the base", 3, 5, 3, 4, 8},
        {"single-entry triangle", 6, 4, 2, 3, 56},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FamilyPair pair{};
        BOOL reversed = FALSE;
        ASSERT_TRUE(bFindFamilyPair(c.kind, c.kind, &pair, &reversed));
        // The descriptor index counts from 0 and the weight row from 1, so only the first needs
        // the minus one.
        const DigitDescriptor d = ReadDigitDescriptor(&pair, c.comparison - 1);
        const BYTE weight = pWeightRow(&pair)[c.comparison];
        // Starting at 100 tells adding from overwriting, and a failure that leaves the sum alone
        // from one that clears it.
        WORD sum = 100;
        const BOOL ok = bAddComparisonPenalty(&pair, &d, weight, c.a, c.b, &sum);
        if (c.added == FAILS) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(sum, 100) << "a failed comparison leaves the sum alone";
        } else {
            EXPECT_TRUE(ok);
            EXPECT_EQ(sum, 100 + c.added);
        }
    }
}

TEST(PenaltyDatabaseLookups, SquareRowsComeFromTheFirstKind)
{
    // 6 with 2, comparison (4,3): the family-6 pitch digit 3 agrees only
    // with the family-2 proportion 9; the row maximum is 3.
    FamilyPair pair{};
    BOOL reversed = FALSE;
    ASSERT_TRUE(bFindFamilyPair(6, 2, &pair, &reversed));
    // Index 4 is the pair (4,3), whose square has 3 rows and 9 columns.
    const DigitDescriptor d = ReadDigitDescriptor(&pair, 4);
    struct Case {
        BYTE a, b;
        bool ok;
        int penalty;
    };
    // 4 against 3 fails although 4 is below the descriptor's maximum of 9, because the row limit
    // is 3. 9 against 3 would cost 0 the other way round, so the first kind's digit has to come
    // first.
    const Case cases[] = {{3, 9, true, 0}, {3, 5, true, 7}, {2, 9, true, 7}, {2, 5, true, 0},
                          {4, 3, false, 0}, {9, 3, false, 0}};
    for (const Case &c : cases) {
        // From 0 and with weight 1, the sum is the table byte itself, and a failed comparison
        // leaves it at 0.
        WORD sum = 0;
        EXPECT_EQ(bAddComparisonPenalty(&pair, &d, 1, c.a, c.b, &sum) != FALSE, c.ok)
            << int(c.a) << " against " << int(c.b);
        EXPECT_EQ(sum, c.penalty) << int(c.a) << " against " << int(c.b);
    }
}

}  // namespace
