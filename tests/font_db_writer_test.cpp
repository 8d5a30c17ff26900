// The writer of database files: what it writes the reader finds again, with
// the right codes; what it refuses leaves no file behind.
#include "fontinfo/font_db_writer.h"
#include "maihq7.h"
#include "platform/portable/portable.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A name longer than the field is cut by snprintf. The digits count up from seed and wrap as
// bytes, but the first is then forced to 2, so the seed shows only from the second digit on: seed
// 8 gives 2, 9, 10 and so on up to 17.
FontDbEntry Entry(const std::string &name, WORD weight, WORD style, BYTE seed) {
    FontDbEntry e{};
    std::snprintf(e.name, sizeof e.name, "%s", name.c_str());
    e.weight = weight;
    e.style = style;
    for (int i = 0; i < 10; ++i) e.panose[i] = static_cast<BYTE>(seed + i);
    e.panose[0] = 2;
    return e;
}

// A few hundred fonts: 120 families, each plain, bold, italic and (for every
// third) bold italic, with the family's record of any weight first.
std::vector<FontDbEntry> ManyFonts() {
    std::vector<FontDbEntry> fonts;
    // 120 families with three records each, plus 40 bold italics, make 400 fonts. Odd numbers give
    // names such as "Family 3 Sans", even ones "Family 4-Serif", so both spaces and hyphens get
    // normalised.
    for (int f = 0; f < 120; ++f) {
        std::string name = "Family " + std::to_string(f) + (f % 2 ? " Sans" : "-Serif");
        BYTE seed = static_cast<BYTE>(f * 2);
        fonts.push_back(Entry(name, 5, 0, seed));
        fonts.push_back(Entry(name, 8, 0, static_cast<BYTE>(seed + 100)));
        fonts.push_back(Entry(name, 5, 1, static_cast<BYTE>(seed + 50)));
        // The sum can pass 255, for instance 234 + 150 for family 117, and the cast wraps it to a
        // byte.
        if (f % 3 == 0) fonts.push_back(Entry(name, 8, 1, static_cast<BYTE>(seed + 150)));
    }
    return fonts;
}

class FontDbWriterTest : public ::testing::Test {
protected:
    void SetUp() override { baseline_ = PortableLiveBlocks(); }
    void TearDown() override {
        // The database is freed first, so that only blocks really left behind are counted.
        FreeFontDatabase();
        EXPECT_EQ(PortableLiveBlocks(), baseline_);
    }
    ScratchFolder folder_;
    std::string path_ = folder_.file("fonts.dat");
    long baseline_ = 0;
};

TEST_F(FontDbWriterTest, EveryFontIsFoundAgainWithItsCodes) {
    const std::vector<FontDbEntry> fonts = ManyFonts();
    ASSERT_GT(fonts.size(), 300u);
    ASSERT_EQ(rcWriteFontDatabase(path_.c_str(), fonts), MAI_OK);
    ASSERT_EQ(rcLoadFontDatabaseFrom(path_.c_str()), MAI_OK);
    ASSERT_TRUE(bLockFontDatabase());
    for (const FontDbEntry &e : fonts) {
        // A fresh buffer for each lookup, so digits left from the previous font cannot pass for a
        // match.
        FontDatabaseRecord buffer{};
        const FontDatabaseRecord *r = pFindFontRecord(e.name, e.weight, e.style, &buffer);
        // The address proves that the record came from the written file; a built-in one would be
        // returned in place.
        ASSERT_EQ(r, &buffer) << e.name << " " << e.weight << " " << e.style;
        EXPECT_EQ(r->weight, e.weight);
        EXPECT_EQ(r->style, e.style);
        EXPECT_EQ(std::memcmp(r->panose, e.panose, 10), 0) << e.name;
    }
    // Any weight and style: the first entry of the name; other spellings too.
    FontDatabaseRecord buffer{};
    const FontDatabaseRecord *r = pFindFontRecord("family 3 sans", WEIGHT_ANY, STYLE_ANY, &buffer);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->weight, 5);
    EXPECT_EQ(r->style, 0);
    r = pFindFontRecord("FAMILY4SERIF", 8, STYLE_ANY, &buffer);
    ASSERT_NE(r, nullptr);
    // Family 4 has seed 4 * 2 = 8, its bold record adds 100, and the second digit is one above
    // that: 109.
    EXPECT_EQ(r->panose[1], 8 + 100 + 1);
    EXPECT_EQ(pFindFontRecord("Family 1 Sans", 8, 1, &buffer), nullptr) << "not every family has bold italic";
    EXPECT_EQ(pFindFontRecord("Family 999", 0, STYLE_ANY, &buffer), nullptr);
    vUnlockFontDatabase();
}

TEST_F(FontDbWriterTest, HeaderAndBlocksFollowTheFormat) {
    const std::vector<FontDbEntry> fonts = ManyFonts();
    ASSERT_EQ(rcWriteFontDatabase(path_.c_str(), fonts), MAI_OK);
    std::vector<std::uint8_t> f = ReadFileBytes(path_);
    ASSERT_GE(f.size(), 20u);
    EXPECT_EQ(Get16(f, 0), 0x6512);
    EXPECT_EQ(Get16(f, 2), 5);
    EXPECT_EQ(Get16(f, 6), fonts.size());
    WORD blockSize = Get16(f, 8), entries = Get16(f, 18);
    std::uint32_t index = Get32(f, 12);
    EXPECT_NE(blockSize, 0);
    EXPECT_NE(entries, 0);
    EXPECT_EQ(Get16(f, 16), 2 * entries);
    ASSERT_LE(index + 2u * entries, f.size());
    std::size_t records = 0;
    // Walks the file without the reader, through every index entry. The sum of the block counts
    // must equal the number of fonts, which shows that none was dropped or stored twice.
    for (WORD h = 0; h < entries; ++h) {
        std::size_t block = std::size_t(Get16(f, index + 2u * h)) * 4;
        if (block == 0) continue;
        // A full block must be present even for the last one, however little of it is used.
        ASSERT_LE(block + blockSize, f.size());
        WORD count = Get16(f, block);
        ASSERT_LE(2u + 16u * count, blockSize);
        for (WORD i = 0; i < count; ++i) {
            WORD name = Get16(f, block + 2 + 16u * i);
            // A name may start only after the last record and inside the block, or it would
            // overlap the records or belong to another block.
            ASSERT_GE(name, 2 + 16u * count);
            ASSERT_LT(name, blockSize);
            EXPECT_EQ(wHashFontName(reinterpret_cast<const char *>(&f[block + name]), entries), h);
        }
        records += count;
    }
    EXPECT_EQ(records, fonts.size());
}

TEST_F(FontDbWriterTest, RefusedEntriesLeaveNoFile) {
    // The whole name array is filled with letters, so no zero byte ends it.
    FontDbEntry unterminated = Entry("x", 0, 0, 1);
    std::memset(unterminated.name, 'A', sizeof unterminated.name);
    struct Case {
        const char *what;
        std::vector<FontDbEntry> entries;
        WORD bad;
    } cases[] = {
        {"no entries", {}, FONTDB_NO_ENTRY},
        {"blank name", {Entry("Good", 0, 0, 1), Entry(" - ", 0, 0, 2)}, 1},
        {"unterminated name", {unterminated}, 0},
        {"repeat under another spelling", {Entry("Foo Bar", 8, 1, 1), Entry("Foo", 0, 0, 2), Entry("FOO-BAR", 8, 1, 3)}, 2},
    };
    for (const Case &c : cases) {
        // A value that no case expects, so it shows that the writer sets the index on every
        // refusal. FONTDB_NO_ENTRY stands for a refusal no single entry causes; for a repeat, the
        // later of the two is reported, 2 and not 0.
        WORD bad = 1234;
        EXPECT_EQ(rcWriteFontDatabase(path_.c_str(), c.entries, &bad), MAI_ERR_FAILED) << c.what;
        EXPECT_EQ(bad, c.bad) << c.what;
        EXPECT_FALSE(FileExists(path_)) << c.what;
    }
    EXPECT_EQ(rcWriteFontDatabase(nullptr, ManyFonts()), MAI_ERR_FAILED);
    // The same name with other codes is a variant, not a repeat.
    EXPECT_EQ(rcWriteFontDatabase(path_.c_str(), std::vector{Entry("Foo Bar", 8, 1, 1), Entry("FOO-BAR", 8, 0, 3)}),
              MAI_OK);
}

TEST_F(FontDbWriterTest, MoreThanTheFormatCanAddressIsRefused) {
    std::vector<FontDbEntry> fonts;
    for (int i = 0; i < 20000; ++i) {
        char name[FONT_NAME_SIZE];
        // Zero padding makes every name 40 characters long and distinct. An index entry is 16 bits
        // counted in units of 4, so no block can start beyond 65535 * 4 = 262140 bytes, far below
        // what these names need.
        std::snprintf(name, sizeof name, "%040d", i);  // 40 characters: 820 kB of names
        fonts.push_back(Entry(name, 0, 0, 1));
    }
    WORD bad = 0;
    EXPECT_EQ(rcWriteFontDatabase(path_.c_str(), fonts, &bad), MAI_ERR_FAILED);
    EXPECT_EQ(bad, FONTDB_NO_ENTRY);
    EXPECT_FALSE(FileExists(path_));
}

TEST_F(FontDbWriterTest, FailedWritesAndAllocationsLeaveNothing) {
    const std::vector<FontDbEntry> fonts = ManyFonts();
    // Fails the first write, then the second, and so on until a run makes fewer writes than n and
    // succeeds. Every write of the writer has then failed once.
    for (long n = 1;; ++n) {
        PortableFailWriteAt(n);
        // The write count runs on across calls, so only the difference belongs to this run.
        long before = PortableWriteCount();
        WORD rc = rcWriteFontDatabase(path_.c_str(), fonts);
        long writes = PortableWriteCount() - before;
        PortableFailWriteAt(0);
        if (rc == MAI_OK) {
            EXPECT_GT(n, writes) << "the failing write was not reached";
            break;
        }
        EXPECT_EQ(rc, MAI_ERR_FAILED) << n;
        EXPECT_FALSE(FileExists(path_)) << n;
        // The folder must be empty, which also rules out a partly written file under another name.
        EXPECT_EQ(folder_.entries(), std::vector<std::string>{}) << n;
        EXPECT_EQ(PortableLiveBlocks(), baseline_) << n;
        // Ends the loop if the writer never succeeds.
        ASSERT_LT(n, 100);
    }
    // The same scheme for allocations. The loop above ended with a written file at path_, so only
    // the blocks and the return code are checked here.
    for (long n = 1;; ++n) {
        PortableFailAllocationAt(n);
        WORD rc = rcWriteFontDatabase(path_.c_str(), fonts);
        PortableFailAllocationAt(0);
        EXPECT_EQ(PortableLiveBlocks(), baseline_) << n;
        if (rc == MAI_OK) break;
        EXPECT_EQ(rc, MAI_ERR_MEMORY) << n;
        ASSERT_LT(n, 10);
    }
}

TEST_F(FontDbWriterTest, AFailedRewriteKeepsThePreviousFile) {
    const std::vector<FontDbEntry> fonts = ManyFonts();
    // The first file holds just three fonts, so its bytes differ from those of the full set and a
    // rewrite can be recognised.
    ASSERT_EQ(rcWriteFontDatabase(path_.c_str(), std::span(fonts).first(3)), MAI_OK);
    const std::vector<std::uint8_t> before = ReadFileBytes(path_);
    for (long n = 1; n < 100; ++n) {
        PortableFailWriteAt(n);
        WORD rc = rcWriteFontDatabase(path_.c_str(), fonts);
        PortableFailWriteAt(0);
        if (rc == MAI_OK) break;
        EXPECT_EQ(ReadFileBytes(path_), before) << n;
        // Only the old file may remain; a leftover from the failed attempt would appear as a
        // second entry.
        EXPECT_EQ(folder_.entries(), std::vector<std::string>{"fonts.dat"}) << n;
    }
    // The loop must have ended in a successful write that replaced the old contents.
    EXPECT_NE(ReadFileBytes(path_), before);
}

}  // namespace
