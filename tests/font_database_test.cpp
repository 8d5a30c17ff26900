// The font database: name normalisation and hash, the built-in table, and
// the external file, which is outside input and must never be trusted past
// the bytes it holds.
#include "fontinfo/font_database.h"
#include "fontinfo/font_table.h"
#include "base/names.h"
#include "base/resource_data.h"
#include "maihq7.h"
#include "platform/portable/portable.h"
#include "support/file_bytes.h"
#include "support/request_session.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Panose = std::array<BYTE, 10>;

// Copies the ten digits into a value that compares with ==. The record must not be null, so
// callers assert that first.
Panose digits(const FontDatabaseRecord *r) {
    Panose p{};
    std::memcpy(p.data(), r->panose, p.size());
    return p;
}

// One record of a hand-built database file.
struct RawRecord {
    std::string name;
    WORD weight;
    WORD style;
    Panose panose;
};

// A database file laid out as the format says, built independently of the
// library's writer: header, index at 20, one 4-aligned block per hash value.
std::vector<std::uint8_t> BuildDbFile(const std::vector<RawRecord> &records, WORD modulus) {
    // Records are grouped by hash value in the order given, which makes "the first record of a
    // name" the first one in the list. The modulus must not be 0, since there would be no group to
    // put a record in.
    std::vector<std::vector<const RawRecord *>> groups(modulus);
    for (const RawRecord &r : records) groups[wHashFontName(r.name.c_str(), modulus)].push_back(&r);
    std::size_t blockSize = 0;
    for (const auto &g : groups) {
        // A block is a count word, 16 bytes per record and then the names with their zero bytes.
        // Three "Quill Pen" records alone take 2 + 48 + 30 = 80 bytes. All blocks get the size of
        // the largest, rounded up to a multiple of 4.
        std::size_t size = 2 + 16 * g.size();
        for (const RawRecord *r : g) size += r->name.size() + 1;
        blockSize = std::max(blockSize, (size + 3) & ~std::size_t(3));
    }
    // The first block starts at the next multiple of 4 after the index: with modulus 7 the index
    // ends at 20 + 14 = 34, so the block starts at 36.
    std::size_t first = (20 + 2 * modulus + 3) & ~std::size_t(3);
    std::size_t used = 0;
    for (const auto &g : groups) used += g.empty() ? 0 : 1;
    // Zero filling does real work: an index entry left at 0 means that no record has that hash
    // value, and padding after shorter groups stays 0.
    std::vector<std::uint8_t> file(first + used * blockSize, 0);
    Put16(file, 0, FONTDB_MAGIC);
    Put16(file, 2, FONTDB_VERSION);
    Put16(file, 6, static_cast<std::uint16_t>(records.size()));
    Put16(file, 8, static_cast<std::uint16_t>(blockSize));
    Put32(file, 12, 20);
    Put16(file, 16, static_cast<std::uint16_t>(2 * modulus));
    Put16(file, 18, modulus);
    std::size_t block = first;
    for (std::size_t h = 0; h < modulus; ++h) {
        if (groups[h].empty()) continue;
        // The index holds the offset divided by 4, which is why blocks must be 4-aligned. The
        // blocks at 36 are stored as 9.
        Put16(file, 20 + 2 * h, static_cast<std::uint16_t>(block / 4));
        Put16(file, block, static_cast<std::uint16_t>(groups[h].size()));
        // Name offsets count from the start of the block, not of the file. The first name follows
        // the last record, at 18 for a group of one and at 50 for a group of three.
        std::size_t name = 2 + 16 * groups[h].size();
        for (std::size_t i = 0; i < groups[h].size(); ++i) {
            const RawRecord &r = *groups[h][i];
            std::size_t at = block + 2 + 16 * i;
            Put16(file, at, static_cast<std::uint16_t>(name));
            // Style comes before weight in the file, the reverse of their order in RawRecord.
            Put16(file, at + 2, r.style);
            Put16(file, at + 4, r.weight);
            std::memcpy(&file[at + 6], r.panose.data(), 10);
            std::memcpy(&file[block + name], r.name.c_str(), r.name.size() + 1);
            name += r.name.size() + 1;
        }
        // The step is the common block size, even when this group filled less of it.
        block += blockSize;
    }
    return file;
}

// Repeats the reader's way to a block: hash the name with the modulus stored at 18, read that
// index entry and multiply by 4. It assumes the index is at 20, as BuildDbFile puts it, and gives
// 0 for a hash value without a block.
std::size_t BlockOffset(const std::vector<std::uint8_t> &file, const char *name) {
    return std::size_t(Get16(file, 20 + 2 * wHashFontName(name, Get16(file, 18)))) * 4;
}

constexpr Panose QUILL = {3, 2, 6, 2, 4, 4, 5, 8, 5, 4};
// The bold and italic digits each differ from QUILL in one place (the third digit 8 for 6, the
// eighth 9 for 8), enough to tell which variant a lookup returned.
constexpr Panose QUILL_BOLD = {3, 2, 8, 2, 4, 4, 5, 8, 5, 4};
constexpr Panose QUILL_ITALIC = {3, 2, 6, 2, 4, 4, 5, 9, 5, 4};
// Deliberately unlike the built-in Arial, which has 6 and 4 as its third and fourth digits, so the
// digits reveal whether the file or the table answered.
constexpr Panose ARIAL_FILE = {2, 11, 5, 5, 5, 5, 5, 5, 5, 5};

// The fonts of the sample file: one name in three variants, another alone,
// and a name the built-in table also has.
const std::vector<RawRecord> SAMPLE = {
    {"Quill Pen", 0, 0, QUILL},
    {"Quill Pen", 8, 0, QUILL_BOLD},
    {"Quill Pen", 0, 1, QUILL_ITALIC},
    {"Arial", 5, 0, ARIAL_FILE},
};

class FontDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { baseline_ = PortableLiveBlocks(); }
    void TearDown() override {
        // The database is freed before the blocks are counted, so a test may end with the file
        // still loaded.
        FreeFontDatabase();
        EXPECT_EQ(PortableLiveBlocks(), baseline_) << "font database left blocks behind";
    }
    // Writes bytes as the database file and loads the database from it.
    void Load(const std::vector<std::uint8_t> &bytes) {
        // An open file is kept by a further load, whatever path that load names. Without this
        // free, a second Load in the same test would go on querying the old bytes.
        FreeFontDatabase();
        ASSERT_TRUE(WriteFileBytes(path_, bytes));
        // MAI_OK is expected for malformed contents as well: such a file is passed over and the
        // built-in table still answers.
        ASSERT_EQ(rcLoadFontDatabaseFrom(path_.c_str()), MAI_OK);
    }
    // The result stays readable after the unlock because it is either the built-in table's own
    // record or a copy in buffer_. The next record found in the file overwrites buffer_, so a
    // result must be used before the next call.
    const FontDatabaseRecord *Find(const char *name, WORD weight, WORD style) {
        EXPECT_TRUE(bLockFontDatabase());
        const FontDatabaseRecord *r = pFindFontRecord(name, weight, style, &buffer_);
        vUnlockFontDatabase();
        return r;
    }

    // folder_ must be declared before path_, whose initialiser uses it. The file name matters too:
    // the companion tests rely on it being the one looked for beside the module.
    ScratchFolder folder_;
    std::string path_ = folder_.file("vomr10.dat");
    FontDatabaseRecord buffer_{};
    long baseline_ = 0;
};

TEST(FontNames, NormaliseDropsSpacesAndHyphensAndUpperCases) {
    struct Case {
        const char *name;
        int size;
        const char *normal;
    } cases[] = {
        {"Times-New Roman", 42, "TIMESNEWROMAN"},
        {"times new roman", 42, "TIMESNEWROMAN"},
        {" - -", 42, ""},
        {"Caf\xE9 9_x", 42, "CAF\xE9" "9_X"},  // only a to z change
        {"Arial Bold", 5, "ARIA"},              // cut to the buffer, terminated
        {"", 42, ""},
    };
    for (const Case &c : cases) {
        char out[64];
        // Filled with a letter so that a missing terminator shows up as extra characters in the
        // comparison.
        std::memset(out, 'x', sizeof out);
        // c.size is the limit being tested, not the real size of out. With 5, "Arial Bold" keeps
        // four letters and the zero byte, and the returned length is 4.
        int length = NormalizeFontName(c.name, out, c.size);
        EXPECT_STREQ(out, c.normal) << c.name;
        EXPECT_EQ(length, static_cast<int>(std::strlen(c.normal))) << c.name;
    }
    char out[4] = "xyz";
    // A null name still clears the buffer, so the caller never reads the old "xyz".
    EXPECT_EQ(NormalizeFontName(nullptr, out, sizeof out), 0);
    EXPECT_STREQ(out, "");
}

// Modulus 65535 leaves these sums unreduced, so the rows show the plain hash. The byte E9 gives
// -23, which becomes 65513 as a 16-bit value before the modulus is applied; reducing the negative
// number first would give 65512 instead. With modulus 7, 3728 leaves 4.
TEST(FontNames, HashFollowsTheFormula) {
    struct Case {
        const char *name;
        WORD modulus;
        WORD hash;
    } cases[] = {
        {"abc", 65535, 3728},     // ABC: 65, then 2154, then 3728
        {"a-b c", 65535, 3728},   // normalised first
        {"abc", 7, 3728 % 7},
        {"\xE9", 65535, 65513},   // a byte above 127 counts as negative: -23
        {"", 13, 0},
        {" -", 13, 0},
        {"abc", 0, 0},            // no modulus, no index: never divide by it
    };
    for (const Case &c : cases) EXPECT_EQ(wHashFontName(c.name, c.modulus), c.hash) << c.name;
}

TEST(BuiltInTable, HeaderAndOrderFollowFromItsRows) {
    DWORD size = 0;
    const BYTE *bytes = pLoadDataResource(IDR_FONT_TABLE, RT_FONT_TABLE, &size);
    ASSERT_NE(bytes, nullptr);
    std::vector<std::uint8_t> t(bytes, bytes + size);
    EXPECT_EQ(size, 4661u);
    EXPECT_EQ(Get16(t, 0), 0x6512);
    EXPECT_EQ(Get16(t, 2), 5);
    EXPECT_EQ(Get16(t, 4), 0);
    EXPECT_EQ(Get16(t, 6), 137);
    for (int i = 8; i < 18; ++i) EXPECT_EQ(t[i], 0) << i;
    // The highest name offset: the last name starts at 2214 + 2433 = 4647 and fills the remaining
    // 14 bytes of the 4661.
    EXPECT_EQ(Get16(t, 18), 2433);
    // The name pool begins right after the rows: 22 + 137 * 16 = 2214.
    EXPECT_EQ(Get16(t, 20), 2214);

    int kinds[6] = {};
    std::string previous;
    WORD highest = 0;
    for (int i = 0; i < 137; ++i) {
        std::size_t at = 22 + 16 * i;
        WORD offset = Get16(t, at);
        highest = std::max(highest, offset);
        EXPECT_EQ(Get16(t, at + 2), 0) << i;
        EXPECT_EQ(Get16(t, at + 4), 0) << i;
        // The bound keeps an unexpected first digit from writing outside kinds. The totals below,
        // 120 + 6 + 11, make up all 137 rows, so no other first digit occurs.
        if (t[at + 6] < 6) ++kinds[t[at + 6]];
        char normal[FONT_NAME_SIZE];
        NormalizeFontName(reinterpret_cast<const char *>(&t[2214 + offset]), normal, sizeof normal);
        // The order is that of the normalised names, and it is strict: two rows whose names differ
        // only in case, spaces or hyphens would fail here. The empty start value also makes a
        // first name without letters fail.
        EXPECT_LT(iCompareNames(previous.c_str(), normal), 0) << normal << " after " << previous;
        previous = normal;
    }
    EXPECT_EQ(highest, 2433);
    EXPECT_EQ(kinds[2], 120);
    EXPECT_EQ(kinds[3], 6);
    EXPECT_EQ(kinds[5], 11);
}

TEST(BuiltInTable, GivenRowsAreExact) {
    // A null path loads no file, so the lookups below can only be answered by the built-in table.
    ASSERT_EQ(rcLoadFontDatabaseFrom(nullptr), MAI_OK);
    struct Row {
        const char *name;
        Panose panose;
    } rows[] = {
        {"Arial", {2, 11, 6, 4, 2, 2, 2, 2, 2, 4}},
        {"Arial Bold Italic", {2, 11, 7, 4, 2, 2, 2, 9, 2, 4}},
        {"Times New Roman", {2, 2, 6, 3, 5, 4, 5, 2, 3, 4}},
        {"Courier New", {2, 7, 3, 9, 2, 2, 5, 2, 4, 4}},
        {"Helv", {2, 11, 5, 4, 2, 2, 2, 3, 2, 4}},
        {"Tms Rmn", {2, 2, 6, 3, 4, 5, 5, 2, 3, 4}},
        {"Zapf Chancery", {3, 2, 7, 2, 4, 4, 5, 8, 5, 4}},
        {"Wingdings", {5, 5, 1, 2, 1, 8, 4, 8, 7, 8}},
    };
    for (const Row &row : rows) {
        FontDatabaseRecord buffer{};
        const FontDatabaseRecord *r = pFindFontRecord(row.name, 0, 0, &buffer);
        ASSERT_NE(r, nullptr) << row.name;
        EXPECT_EQ(digits(r), row.panose) << row.name;
        EXPECT_NE(r, &buffer) << "a table record is returned where it stands";
    }
}

TEST(BuiltInTable, CheckRefusesAMalformedImage) {
    DWORD size = 0;
    const BYTE *bytes = pLoadDataResource(IDR_FONT_TABLE, RT_FONT_TABLE, &size);
    ASSERT_NE(bytes, nullptr);
    const std::vector<std::uint8_t> good(bytes, bytes + size);
    static FontDatabaseRecord records[4094];
    int count = 0;
    // The untouched image must pass first; otherwise the refusals below would prove nothing about
    // the spoiled field.
    ASSERT_TRUE(bReadFontTable(good.data(), size, records, 4094, &count));
    EXPECT_EQ(count, 137);

    // Each case breaks one rule and keeps clear of the others. 138 records would end at 22 + 2208
    // = 2230, past the pool start at 2214. For the name past the end, the highest offset is raised
    // to 0xFFFF as well, so that the check against it does not refuse the image first. Offset 2434
    // is just one above the highest.
    struct Case {
        const char *what;
        void (*spoil)(std::vector<std::uint8_t> &);
    } cases[] = {
        {"magic", [](std::vector<std::uint8_t> &t) { Put16(t, 0, 0x1265); }},
        {"version", [](std::vector<std::uint8_t> &t) { Put16(t, 2, 4); }},
        {"no records", [](std::vector<std::uint8_t> &t) { Put16(t, 6, 0); }},
        {"records run into the pool", [](std::vector<std::uint8_t> &t) { Put16(t, 6, 138); }},
        {"pool past the end", [](std::vector<std::uint8_t> &t) { Put16(t, 20, static_cast<std::uint16_t>(t.size())); }},
        {"name past the end", [](std::vector<std::uint8_t> &t) { Put16(t, 18, 0xFFFF), Put16(t, 22, 0xF000); }},
        {"name above the highest offset", [](std::vector<std::uint8_t> &t) { Put16(t, 22, 2434); }},
        {"last name unterminated", [](std::vector<std::uint8_t> &t) { t.pop_back(); }},
        {"name longer than a name field",
         [](std::vector<std::uint8_t> &t) {  // joins "Arial" to the three names after it
             // Overwrites three terminators from the start of the pool. The joined name still ends
             // inside the pool, so only its length can be the reason for the refusal.
             for (std::size_t at = 2214, joined = 0; joined < 3; ++at)
                 if (t[at] == 0) t[at] = 'X', ++joined;
         }},
        {"header cut short", [](std::vector<std::uint8_t> &t) { t.resize(21); }},
    };
    for (const Case &c : cases) {
        std::vector<std::uint8_t> t = good;
        c.spoil(t);
        EXPECT_FALSE(bReadFontTable(t.data(), static_cast<DWORD>(t.size()), records, 4094, &count)) << c.what;
        // A refusal also resets the count, which still held 137 from the good image before the
        // first case.
        EXPECT_EQ(count, 0) << c.what;
    }
    EXPECT_FALSE(bReadFontTable(good.data(), size, records, 100, &count)) << "more records than room";
}

TEST_F(FontDatabaseTest, BuiltInLookupsFollowTheCodeRules) {
    ASSERT_EQ(rcLoadFontDatabaseFrom(nullptr), MAI_OK);
    struct Case {
        const char *name;
        WORD weight, style;
        bool found;
    } cases[] = {
        {"Times-New Roman", 0, 0, true},
        {"TIMESNEWROMAN", 0, 0, true},
        {"times new roman", 0, STYLE_ANY, true},
        {"Times New Roman", 8, 0, false},  // a weight never consults the table
        {"Times New Roman", 0, 1, false},  // neither does a style
        {"Times New", 0, 0, false},
        {"Times New Roman X", 0, 0, false},
        {"No Such Font", 0, 0, false},
        {" - ", 0, 0, false},
    };
    // Every row that is found names the same font, so one set of digits serves them all.
    for (const Case &c : cases) {
        const FontDatabaseRecord *r = Find(c.name, c.weight, c.style);
        EXPECT_EQ(r != nullptr, c.found) << c.name << " " << c.weight << " " << c.style;
        if (r) {
            EXPECT_EQ(digits(r), (Panose{2, 2, 6, 3, 5, 4, 5, 2, 3, 4}));
        }
    }
    EXPECT_EQ(pFindFontRecord(nullptr, 0, 0, &buffer_), nullptr);
    EXPECT_NE(pFindFontRecord("Arial", 0, 0, nullptr), nullptr) << "no buffer: the table is still searched";
}

TEST_F(FontDatabaseTest, FileIsAskedFirstWithWeightAndStyleRules) {
    Load(BuildDbFile(SAMPLE, 7));
    struct Case {
        const char *name;
        WORD weight, style;
        const Panose *expected;  // null: nothing found
    } cases[] = {
        {"Quill Pen", 0, 0, &QUILL},             // weight any, style 0: the plain record
        {"QUILL-PEN", 8, 0, &QUILL_BOLD},
        {"quillpen", 0, 1, &QUILL_ITALIC},
        {"Quill Pen", 0, STYLE_ANY, &QUILL},     // the first record of the name
        {"Quill Pen", 8, STYLE_ANY, &QUILL_BOLD},
        {"Quill Pen", 7, 0, nullptr},            // weight 8 only matches weight 8
        {"Quill Pen", 8, 1, nullptr},
        {"Quill", 0, STYLE_ANY, nullptr},
        {"Quill Pen Nib", 0, STYLE_ANY, nullptr},  // runs past the stored name
        {"QuillPe-n", 0, 0, &QUILL},             // marks anywhere are no letters
        {"Arial", 0, 0, &ARIAL_FILE},            // the file wins over the table
        {"Arial", 8, 0, nullptr},                // not in the file, table not asked
        {"Arial", 0, 1, nullptr},
        {"Times New Roman", 0, 0, nullptr},      // filled in below from the table
    };
    for (const Case &c : cases) {
        const FontDatabaseRecord *r = Find(c.name, c.weight, c.style);
        // A null expectation has two meanings: nothing is found, or, for "Times New Roman" alone,
        // the record comes from the built-in table. The name decides which check applies.
        if (c.expected == nullptr && std::strcmp(c.name, "Times New Roman") != 0) {
            EXPECT_EQ(r, nullptr) << c.name << " " << c.weight << " " << c.style;
            continue;
        }
        ASSERT_NE(r, nullptr) << c.name << " " << c.weight << " " << c.style;
        if (c.expected) {
            // A record of the file is handed out as a copy in the caller's buffer, with nameOffset
            // set to 0, although the stored offset is at least 18.
            EXPECT_EQ(r, &buffer_);
            EXPECT_EQ(r->nameOffset, 0);
            EXPECT_EQ(digits(r), *c.expected) << c.name;
        } else {
            EXPECT_NE(r, &buffer_) << "found in the table, not the file";
        }
    }
}

TEST_F(FontDatabaseTest, WeightZeroRecordDoesNotMatchAWeightQuery) {
    // A query weight of 0 means any weight, but a stored 0 matches no query for 8. Asked for
    // weight 8 and style 0, the first record fails on weight and the second on style; with any
    // style the second one matches.
    Load(BuildDbFile({{"Slab Face", 0, 0, QUILL}, {"Slab Face", 8, 1, QUILL_BOLD}}, 3));
    EXPECT_EQ(Find("Slab Face", 8, 0), nullptr);
    const FontDatabaseRecord *r = Find("Slab Face", 8, STYLE_ANY);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(digits(r), QUILL_BOLD);
}

TEST_F(FontDatabaseTest, ZeroIndexEntryFallsThroughToTheTable) {
    std::vector<std::uint8_t> file = BuildDbFile(SAMPLE, 7);
    // The modulus must be the one the file was built with, or another entry would be cleared. The
    // file still holds Arial's record, but nothing leads to it any more.
    Put16(file, 20 + 2 * wHashFontName("Arial", 7), 0);
    Load(file);
    const FontDatabaseRecord *r = Find("Arial", 0, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(digits(r), ARIAL);
}

TEST_F(FontDatabaseTest, BadHeadersLeaveTheTableAlone) {
    const std::vector<std::uint8_t> good = BuildDbFile(SAMPLE, 7);
    // Each case spoils one header rule of a valid file. With 7 entries the index size must be 14,
    // so 15 is refused; an index starting 4 bytes before the end has no room for those 14 bytes;
    // and 19 bytes are one short of the header.
    struct Case {
        const char *what;
        void (*spoil)(std::vector<std::uint8_t> &);
    } cases[] = {
        {"magic", [](std::vector<std::uint8_t> &f) { Put16(f, 0, 0x1204); }},
        {"version", [](std::vector<std::uint8_t> &f) { Put16(f, 2, 6); }},
        {"zero record count", [](std::vector<std::uint8_t> &f) { Put16(f, 6, 0); }},
        {"zero block size", [](std::vector<std::uint8_t> &f) { Put16(f, 8, 0); }},
        {"zero index offset", [](std::vector<std::uint8_t> &f) { Put32(f, 12, 0); }},
        {"index size not twice the entries", [](std::vector<std::uint8_t> &f) { Put16(f, 16, 15); }},
        {"zero index entries", [](std::vector<std::uint8_t> &f) { Put16(f, 16, 0), Put16(f, 18, 0); }},
        {"index past the end", [](std::vector<std::uint8_t> &f) { Put32(f, 12, static_cast<std::uint32_t>(f.size()) - 4); }},
        {"index far past the end", [](std::vector<std::uint8_t> &f) { Put32(f, 12, 0xFFFFFFF0u); }},
        {"header cut short", [](std::vector<std::uint8_t> &f) { f.resize(19); }},
        {"empty file", [](std::vector<std::uint8_t> &f) { f.clear(); }},
    };
    for (const Case &c : cases) {
        std::vector<std::uint8_t> file = good;
        c.spoil(file);
        Load(file);
        EXPECT_EQ(Find("Quill Pen", 0, STYLE_ANY), nullptr) << c.what;
        // ARIAL rather than ARIAL_FILE shows that the answer came from the table and not from the
        // refused file.
        const FontDatabaseRecord *r = Find("Arial", 0, 0);
        ASSERT_NE(r, nullptr) << c.what;
        EXPECT_EQ(digits(r), ARIAL) << c.what;
        // Freed inside the loop so that a block kept for a refused file is reported under its own
        // case.
        FreeFontDatabase();
        EXPECT_EQ(PortableLiveBlocks(), baseline_) << c.what;
    }
}

TEST_F(FontDatabaseTest, BadBlocksNeverMatchOutsideTheirBytes) {
    const std::vector<std::uint8_t> good = BuildDbFile({{"Quill Pen", 0, 0, QUILL}}, 5);
    const std::size_t block = BlockOffset(good, "Quill Pen");
    // The block holds one record: the count at 0, the record at 2 and the name at 18. Offset 2 is
    // therefore the record's name offset. The two cut cases write back the count of 1 that is
    // already there, so only the cut matters: 21 bytes leave "Qui" of the name, and 12 end within
    // the record.
    struct Case {
        const char *what;
        std::size_t spoilAt;  // relative to the block
        std::uint16_t value;
        std::size_t cutTo;  // 0: keep the whole file
    } cases[] = {
        {"name offset 0", 2, 0, 0},
        {"name offset past the block", 2, 0x7FFF, 0},
        {"name offset inside the record", 2, 4, 0},  // reads the record's bytes as a name
        {"name cut by the end of the file", 0, 1, block + 21},
        {"record cut by the end of the file", 0, 1, block + 12},
    };
    for (const Case &c : cases) {
        std::vector<std::uint8_t> file = good;
        Put16(file, block + c.spoilAt, c.value);
        if (c.cutTo) file.resize(c.cutTo);
        Load(file);
        EXPECT_EQ(Find("Quill Pen", 0, STYLE_ANY), nullptr) << c.what;
        // A damaged block costs only its own names; the built-in table must still be reached.
        EXPECT_NE(Find("Arial", 0, 0), nullptr) << c.what;
    }
    // An unterminated name at the end of what was read.
    std::vector<std::uint8_t> file = good;
    file.resize(block + 2 + 16 + 9);  // "Quill Pen" without its zero byte
    Load(file);
    EXPECT_EQ(Find("Quill Pen", 0, STYLE_ANY), nullptr);
    // A count beyond the bytes read is cut to the records they hold.
    file = good;
    Put16(file, block, 0xFFFF);
    Load(file);
    ASSERT_NE(Find("Quill Pen", 0, STYLE_ANY), nullptr);
    EXPECT_EQ(digits(Find("Quill Pen", 0, STYLE_ANY)), QUILL);
    // This query passes over the only real record, so the search has to stop there instead of
    // following the stored count of 65535. The 26 bytes after the count hold just one whole
    // record.
    EXPECT_EQ(Find("Quill Pen", 8, STYLE_ANY), nullptr);
    // A block cut short after its name still gives its record.
    file = good;
    file.resize(block + 2 + 16 + 10);
    Load(file);
    const FontDatabaseRecord *r = Find("Quill Pen", 0, STYLE_ANY);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(digits(r), QUILL);
}

TEST_F(FontDatabaseTest, TruncatedAndCorruptedFilesFindRealRecordsOrFallThrough) {
    const std::vector<std::uint8_t> good = BuildDbFile(SAMPLE, 7);
    struct Query {
        const char *name;
        WORD weight, style;
    } queries[] = {{"Quill Pen", 0, STYLE_ANY}, {"Quill Pen", 8, 0}, {"Quill Pen", 0, 1}, {"Arial", 0, 0}, {"Arial", 5, 0}};
    auto check = [&](const std::vector<std::uint8_t> &file, const std::string &what) {
        Load(file);
        for (const Query &q : queries) {
            const FontDatabaseRecord *r = Find(q.name, q.weight, q.style);
            // Finding nothing is a valid outcome for a damaged file. What is ruled out is a record
            // whose digits are in neither the sample nor the table.
            if (r == nullptr) continue;
            bool real = false;
            // A result outside buffer_ comes from the built-in table, and Arial is the only
            // queried name it has.
            if (r != &buffer_) {
                real = std::strcmp(q.name, "Arial") == 0 && digits(r) == ARIAL;
            } else {
                // The digits of any sample record are accepted, not just those of the queried
                // variant: a changed weight, style or name offset can make a neighbouring record
                // match.
                for (const RawRecord &s : SAMPLE) real = real || digits(r) == s.panose;
            }
            EXPECT_TRUE(real) << what << ": " << q.name;
        }
    };
    for (std::size_t length = 0; length < good.size(); ++length)
        check(std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(length)),
              "cut to " + std::to_string(length));
    // Every byte but the stored digits themselves, which no reader can check.
    std::vector<bool> digitByte(good.size(), false);
    for (std::size_t h = 0; h < 7; ++h) {
        std::size_t block = std::size_t(Get16(good, 20 + 2 * h)) * 4;
        // Entry 0 has no block; without this skip the file header would be read as one and the
        // wrong bytes marked.
        if (block == 0) continue;
        for (std::size_t i = 0; i < Get16(good, block); ++i)
            for (std::size_t d = 0; d < 10; ++d) digitByte[block + 2 + 16 * i + 6 + d] = true;
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
        if (digitByte[at]) continue;
        // The masks flip the lowest bit, the highest bit and all bits, giving small, large and
        // complete changes of each byte.
        for (std::uint8_t mask : {0x01, 0x80, 0xFF}) {
            std::vector<std::uint8_t> file = good;
            file[at] ^= mask;
            check(file, "byte " + std::to_string(at) + " ^ " + std::to_string(mask));
        }
    }
}

// A file that is there but cannot be held for want of memory is reported,
// so that a session open fails instead of running without the file.
TEST_F(FontDatabaseTest, FailedAllocationsAreReportedAndKeepNothing) {
    const std::vector<std::uint8_t> file = BuildDbFile(SAMPLE, 7);
    ASSERT_TRUE(WriteFileBytes(path_, file));
    // The two rounds fail the first and then the second allocation of the load.
    for (long n = 1; n <= 2; ++n) {
        PortableFailAllocationAt(n);
        EXPECT_EQ(rcLoadFontDatabaseFrom(path_.c_str()), MAI_ERR_MEMORY) << n;
        // The failure is switched off before the checks, so the lookup runs with memory available
        // and finds nothing only because no file was kept.
        PortableFailAllocationAt(0);
        EXPECT_EQ(Find("Quill Pen", 0, 0), nullptr) << n;
        EXPECT_EQ(PortableLiveBlocks(), baseline_) << n;
    }
    ASSERT_EQ(rcLoadFontDatabaseFrom(path_.c_str()), MAI_OK);
    EXPECT_NE(Find("Quill Pen", 0, 0), nullptr);
}

TEST_F(FontDatabaseTest, FreeClosesTheFileAndALoadReopensIt) {
    Load(BuildDbFile(SAMPLE, 7));
    ASSERT_NE(Find("Quill Pen", 0, 0), nullptr);
    // Loads are counted. The count goes 1, 0 and stays 0 at the second free; the next two loads
    // bring it to 2, so the file survives one free and closes at the other. A count that fell
    // below 0 here would upset the later steps.
    FreeFontDatabase();
    FreeFontDatabase();  // twice is harmless
    EXPECT_EQ(Find("Quill Pen", 0, 0), nullptr);
    EXPECT_NE(Find("Arial", 0, 0), nullptr) << "the table stays loaded";
    ASSERT_EQ(rcLoadFontDatabaseFrom(path_.c_str()), MAI_OK);
    EXPECT_NE(Find("Quill Pen", 0, 0), nullptr);
    // Already open: a second load keeps the file it has, and the file stays
    // open until every load has been freed.
    ASSERT_EQ(rcLoadFontDatabaseFrom(folder_.file("missing.dat").c_str()), MAI_OK);
    EXPECT_NE(Find("Quill Pen", 0, 0), nullptr);
    FreeFontDatabase();
    EXPECT_NE(Find("Quill Pen", 0, 0), nullptr);
    FreeFontDatabase();
    EXPECT_EQ(Find("Quill Pen", 0, 0), nullptr);
}

TEST_F(FontDatabaseTest, LookupWithoutTheCallersLockStillWorks) {
    Load(BuildDbFile(SAMPLE, 7));
    // Calls the lookup directly instead of through Find, which would take the lock.
    const FontDatabaseRecord *r = pFindFontRecord("Quill Pen", 8, 0, &buffer_);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(digits(r), QUILL_BOLD);
}

#ifdef MAIHQ7_COMPANION
// The file is found beside the companion module: a copy of it in a folder
// of this test's own, so that no other test sees the file.
TEST_F(FontDatabaseTest, FileBesideTheCompanionModuleIsUsed) {
    std::string companion = folder_.file("libvomr10.so");
    std::filesystem::copy_file(MAIHQ7_COMPANION, companion);
    // The load succeeds even though there is no file to find, and it does not settle the matter:
    // the same call after the module is loaded looks again and opens the file.
    ASSERT_EQ(rcLoadFontDatabase(), MAI_OK);
    EXPECT_EQ(Find("Quill Pen", 0, 0), nullptr) << "no companion yet: no file";
    // Loading the copy places the companion module in this test's folder, and path_ is in that
    // same folder.
    void *module = dlopen(companion.c_str(), RTLD_NOW);
    ASSERT_NE(module, nullptr) << dlerror();
    ASSERT_TRUE(WriteFileBytes(path_, BuildDbFile(SAMPLE, 7)));
    ASSERT_EQ(rcLoadFontDatabase(), MAI_OK);
    const FontDatabaseRecord *r = Find("Quill Pen", 8, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(digits(r), QUILL_BOLD);
    // The file is closed while the module beside it is still loaded.
    FreeFontDatabase();
    dlclose(module);
}

// Closing one session once closed the file for every other session of the
// process: a font only the file knows came back as ten 1s.
TEST_F(FontDatabaseTest, TheFileStaysOpenWhileAnySessionThatLoadedItIsOpen) {
    std::string companion = folder_.file("libvomr10.so");
    std::filesystem::copy_file(MAIHQ7_COMPANION, companion);
    void *module = dlopen(companion.c_str(), RTLD_NOW);
    ASSERT_NE(module, nullptr) << dlerror();
    ASSERT_TRUE(WriteFileBytes(path_, BuildDbFile(SAMPLE, 7)));
    HGLOBAL first = nullptr, second = nullptr;
    // Each session open loads the database once, so the file is held twice after the second one.
    ASSERT_EQ(rcMAIOpenMappingSession(&first, folder_.file("a.bin").c_str(), nullptr, "Arial", nullptr, 0), MAI_OK);
    ASSERT_EQ(rcMAIOpenMappingSession(&second, folder_.file("b.bin").c_str(), nullptr, "Arial", nullptr, 0), MAI_OK);
    ASSERT_EQ(rcMAICloseMappingSession(first, MAI_CLOSE_DISCARD), MAI_OK);
    std::array<BYTE, 10> got{};
    // The built-in table has no "Quill Pen" and is not asked for a weight of 8, so these digits
    // can only come from the file.
    ASSERT_EQ(wMAIExGetPANOSENumber(second, MAI_PANOSE_FORMAT, 8, 0, "Quill Pen", got.data()), 10);
    EXPECT_EQ(got, QUILL_BOLD) << "the other session still has the file";
    ASSERT_EQ(rcMAICloseMappingSession(second, MAI_CLOSE_DISCARD), MAI_OK);
    EXPECT_EQ(Find("Quill Pen", 8, 0), nullptr) << "the last close closes the file";
    dlclose(module);
}
#endif

}  // namespace
