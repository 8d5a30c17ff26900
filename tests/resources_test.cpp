// Resources: the library's own compiled resources through the resource
// calls, and the reader of compiled resource files on hand-made bytes,
// whole and damaged.
#include "base/resource_data.h"
#include "platform/portable/portable.h"
#include "platform/portable/resource_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Checks resource lookup from both ends. The first tests go through the Windows-style calls to the
// resources built into the library, with this made-up module handle standing for a module that
// must yield nothing. The later ones assemble resource files byte by byte with the put helpers,
// then feed them whole, cut short or damaged to the reader. String blocks and the conversion of
// UTF-16 units to Windows Latin bytes are tested last, without a file around them.
HMODULE const foreignModule = reinterpret_cast<HMODULE>(static_cast<UINT_PTR>(0x7000));

TEST(Resources, DefaultPreferencesAreFoundLoadedAndSized) {
    // A null module and the library's own handle must lead to the same data. The 18 bytes are 10
    // leading bytes, with 50 at index 8, plus "Courier" and its terminator, 8 more.
    for (HMODULE module : {static_cast<HMODULE>(nullptr), PortableSelfModule()}) {
        HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(101), RT_RCDATA);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(SizeofResource(module, found), 18u);
        auto *bytes = static_cast<const BYTE *>(LockResource(LoadResource(module, found)));
        ASSERT_NE(bytes, nullptr);
        const std::vector<BYTE> head(bytes, bytes + 10);
        EXPECT_EQ(head, (std::vector<BYTE>{0, 0, 1, 0, 0, 0, 1, 0, 50, 0}));
        EXPECT_STREQ(reinterpret_cast<const char *>(bytes + 10), "Courier");
    }
}

TEST(Resources, IntegerNamesMayBeWrittenWithAHash) {
    HRSRC byNumber = FindResourceA(nullptr, MAKEINTRESOURCEA(103), RT_RCDATA);
    EXPECT_NE(byNumber, nullptr);
    // RT_RCDATA is type 10, so "#10" names it as text. Equal handles show that both spellings
    // reach the same entry. The digits must fill the rest of the name, so a trailing letter or a
    // bare hash finds nothing.
    EXPECT_EQ(FindResourceA(nullptr, "#103", "#10"), byNumber);
    EXPECT_EQ(FindResourceA(nullptr, "#103x", RT_RCDATA), nullptr);
    EXPECT_EQ(FindResourceA(nullptr, "#", RT_RCDATA), nullptr);
}

TEST(Resources, VersionResourceIsPresent) {
    HRSRC version = FindResourceA(nullptr, MAKEINTRESOURCEA(1), RT_VERSION);
    ASSERT_NE(version, nullptr);
    EXPECT_GT(SizeofResource(nullptr, version), 0u);
}

TEST(Resources, WhatIsNotThereIsNotFound) {
    EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCEA(999), RT_RCDATA), nullptr);
    EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCEA(101), RT_DIALOG), nullptr);
    EXPECT_EQ(FindResourceA(nullptr, "NOSUCH", RT_RCDATA), nullptr);
    EXPECT_EQ(FindResourceA(nullptr, nullptr, RT_RCDATA), nullptr);
    EXPECT_EQ(FindResourceA(foreignModule, MAKEINTRESOURCEA(101), RT_RCDATA), nullptr);
}

TEST(Resources, ForeignHandlesAreRefused) {
    int notAResource = 0;
    // Points at readable memory, so only a check of the handle itself can turn it down, not a
    // failed read.
    HRSRC bogus = reinterpret_cast<HRSRC>(&notAResource);
    EXPECT_EQ(LoadResource(nullptr, bogus), nullptr);
    EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
    EXPECT_EQ(SizeofResource(nullptr, bogus), 0u);
    EXPECT_EQ(LockResource(&notAResource), nullptr);
    EXPECT_EQ(LockResource(nullptr), nullptr);
    HGLOBAL block = GlobalAlloc(GHND, 8);
    EXPECT_EQ(LockResource(block), nullptr);
    GlobalFree(block);
}

TEST(Resources, StringsLoadByIdentifier) {
    const struct {
        UINT id;
        const char *text;
    } cases[] = {
        {104, "\\vomr10.bin"}, {203, " (PANOSE default)"}, {206, "Temp"}, {207, "Perm"},
        {210, "\\vomr10.dat"}, {213, "Help file not found."}, {301, "Blank Font Name"},
        {308, "An alternate spelling rule for this Windows font name already exists."},
    };
    for (const auto &c : cases) {
        char buffer[128];
        // The returned length leaves out the terminator: "Temp" gives 4.
        EXPECT_EQ(LoadStringA(nullptr, c.id, buffer, sizeof buffer), static_cast<int>(std::strlen(c.text))) << c.id;
        EXPECT_STREQ(buffer, c.text) << c.id;
    }
}

TEST(Resources, StringsAreCutToTheBufferAndTerminated) {
    char buffer[8];
    std::memset(buffer, 'Z', sizeof buffer);
    // A size of 5 leaves room for 4 characters and the terminator, so index 5 must keep its 'Z'. A
    // size of 1 holds only the terminator and counts as 0 characters.
    EXPECT_EQ(LoadStringA(nullptr, 104, buffer, 5), 4);
    EXPECT_STREQ(buffer, "\\vom");
    EXPECT_EQ(buffer[5], 'Z');
    EXPECT_EQ(LoadStringA(nullptr, 104, buffer, 1), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(LoadStringA(nullptr, 104, buffer, 0), 0);
    EXPECT_EQ(LoadStringA(nullptr, 104, nullptr, 8), 0);
}

TEST(Resources, MissingStringsLoadAsNothing) {
    // 105 shares a block with 104; 5000 and 0x10000 have none.
    for (UINT id : {105u, 5000u, 0x10000u + 104}) {
        // Filled beforehand so that a failed load must empty the buffer, not just return 0. The
        // last identifier equals 104 in its low 16 bits, so cutting it to a WORD would wrongly
        // find a string.
        char buffer[16] = "stale";
        EXPECT_EQ(LoadStringA(nullptr, id, buffer, sizeof buffer), 0) << id;
        EXPECT_STREQ(buffer, "") << id;
    }
    char buffer[16];
    EXPECT_EQ(LoadStringA(foreignModule, 104, buffer, sizeof buffer), 0);
}

TEST(Resources, LibraryDataAndStringsComeFromItsOwnModule) {
    // Starts at a value neither call should leave: success must write 18 and failure must write 0.
    DWORD size = 99;
    const BYTE *bytes = pLoadDataResource(IDR_DEFAULT_PREFERENCES, 10, &size);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(size, 18u);
    EXPECT_EQ(bytes[8], 50);
    EXPECT_EQ(pLoadDataResource(999, 10, &size), nullptr);
    EXPECT_EQ(size, 0u);
    char text[16];
    EXPECT_EQ(iLoadLibraryString(206, text, sizeof text), 4);
    EXPECT_STREQ(text, "Temp");
    EXPECT_EQ(iLoadLibraryString(206, nullptr, 4), 0);
}

// ---- The reader on hand-made resource files ----

struct Key {
    // Selects which of the other two members counts: the text when true, the number when false.
    bool isString;
    WORD id;
    std::u16string text;
};

// Low byte first, whatever the host's byte order: 0x0409 becomes 09 04.
void putWord(std::vector<BYTE> &out, WORD v) {
    out.push_back(static_cast<BYTE>(v));
    out.push_back(static_cast<BYTE>(v >> 8));
}

void putDword(std::vector<BYTE> &out, DWORD v) {
    putWord(out, static_cast<WORD>(v));
    putWord(out, static_cast<WORD>(v >> 16));
}

// A number takes two words, 0xFFFF and then the identifier. A name is its UTF-16 units and a
// closing zero, so the reader tells them apart by the first word.
void putKey(std::vector<BYTE> &out, const Key &k) {
    if (!k.isString) {
        putWord(out, 0xFFFF);
        putWord(out, k.id);
        return;
    }
    for (char16_t c : k.text) putWord(out, c);
    putWord(out, 0);
}

void pad(std::vector<BYTE> &out) {
    while (out.size() % 4) out.push_back(0);
}

// One entry in the compiled resource format.
void putEntry(std::vector<BYTE> &out, const Key &type, const Key &name, const std::vector<BYTE> &data,
              WORD language = 0x409) {
    // Built apart because the header size, written before the keys, depends on their padded
    // length. Padding them alone still aligns them in the file, since each entry starts on a
    // multiple of 4 and only 8 bytes come before the keys.
    std::vector<BYTE> keys;
    putKey(keys, type);
    putKey(keys, name);
    pad(keys);
    // Counts the data without its closing padding, so the reader has to round up to find the next
    // entry.
    putDword(out, static_cast<DWORD>(data.size()));
    // 8 bytes for the two sizes, the keys, and 16 for the fixed fields below. Two numeric keys
    // take 8 bytes, which makes a header of 32.
    putDword(out, static_cast<DWORD>(8 + keys.size() + 16));
    out.insert(out.end(), keys.begin(), keys.end());
    putDword(out, 0);
    putWord(out, 0x1030);
    putWord(out, language);
    putDword(out, 0);
    putDword(out, 0);
    out.insert(out.end(), data.begin(), data.end());
    pad(out);
}

// The empty first entry fills bytes 0 to 31. The second has a 32-byte header and 3 data bytes,
// ending at 67 and padded to 68. The third has 28 bytes of keys, so a 52-byte header, and its 5
// data bytes end at 125, padded to 128. The tests below rely on these offsets.
std::vector<BYTE> sampleFile() {
    std::vector<BYTE> file;
    putEntry(file, {false, 0, {}}, {false, 0, {}}, {});
    putEntry(file, {false, 10, {}}, {false, 7, {}}, {1, 2, 3});
    putEntry(file, {true, 0, u"MYTYPE"}, {true, 0, u"SAMPLE"}, {9, 8, 7, 6, 5}, 0x407);
    return file;
}

TEST(ResourceFile, ReadsEntriesOfIdsAndNames) {
    std::vector<BYTE> file = sampleFile();
    std::vector<ResourceEntry> entries;
    ASSERT_TRUE(ReadResourceFile(file, entries));
    ASSERT_EQ(entries.size(), 3u);
    const ResourceEntry *byId = FindResourceEntry(entries, MAKEINTRESOURCEA(7), RT_RCDATA);
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(std::vector<BYTE>(byId->data.begin(), byId->data.end()), (std::vector<BYTE>{1, 2, 3}));
    // Names match without regard to case but must match in full, so one letter fewer or more finds
    // nothing.
    const ResourceEntry *byName = FindResourceEntry(entries, "Sample", "mytype");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->language, 0x407);
    EXPECT_EQ(byName->data.size(), 5u);
    EXPECT_EQ(FindResourceEntry(entries, "SAMPL", "MYTYPE"), nullptr);
    EXPECT_EQ(FindResourceEntry(entries, "SAMPLES", "MYTYPE"), nullptr);
    EXPECT_EQ(FindResourceEntry(entries, "SAMPLE", RT_RCDATA), nullptr);
}

// Every cut of a good file either ends on an entry boundary or is refused,
// and nothing read points outside the bytes kept.
TEST(ResourceFile, EveryTruncationIsCaught) {
    const std::vector<BYTE> whole = sampleFile();
    for (size_t n = 0; n < whole.size(); ++n) {
        std::vector<BYTE> cut(whole.begin(), whole.begin() + static_cast<long>(n));
        std::vector<ResourceEntry> entries;
        bool complete = ReadResourceFile(cut, entries);
        // Checked even when the read fails, because entries before the cut are still delivered.
        // Their data points into the buffer that was passed in, so that buffer must outlive them.
        for (const ResourceEntry &e : entries) {
            EXPECT_GE(e.data.data(), cut.data());
            EXPECT_LE(e.data.data() + e.data.size(), cut.data() + cut.size());
        }
        // Only whole entries, the last of which may lack its closing padding.
        if (complete) {
            EXPECT_TRUE(n == 0 || n == 32 || n == 67 || n == 68 || (n >= 125 && n <= 127)) << n;
        }
    }
}

TEST(ResourceFile, DamagedHeadersAreRefused) {
    const struct {
        const char *what;
        size_t offset;  // into the second entry
        DWORD value;
    } cases[] = {
        {"data runs past the end", 0, 0xFFFFFFF0u},
        {"header runs past the end", 4, 0xFFFFFFF0u},
        {"header shorter than its sizes", 4, 4},
        {"header too short for the fixed fields", 4, 20},
    };
    // The huge sizes would wrap in 32-bit sums: 0xFFFFFFF0 plus 32 gives 16, which looks small
    // enough to fit. A header of 4 cannot cover its own two sizes, and one of 20 falls short of
    // the 24 bytes needed even before any keys.
    for (const auto &c : cases) {
        std::vector<BYTE> file = sampleFile();
        size_t at = 32 + c.offset;
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<BYTE>(c.value >> (8 * i));
        std::vector<ResourceEntry> entries;
        EXPECT_FALSE(ReadResourceFile(file, entries)) << c.what;
        // The undamaged first entry is kept although the read as a whole fails.
        EXPECT_EQ(entries.size(), 1u) << c.what;
    }
}

TEST(ResourceFile, NameWithoutTerminatorInsideItsHeaderIsRefused) {
    std::vector<BYTE> file;
    putDword(file, 0);
    // The file is exactly these 28 bytes long, so nothing is cut off. The refusal must come from
    // the name running on into the fixed fields.
    putDword(file, 8 + 16 + 4);  // room for the fixed fields and two units
    for (int i = 0; i < 10; ++i) putWord(file, 'A');  // a name with no end in sight
    pad(file);
    std::vector<ResourceEntry> entries;
    EXPECT_FALSE(ReadResourceFile(file, entries));
    EXPECT_TRUE(entries.empty());
}

// Strings are stored as a length word and then the units, with no terminator, so reaching one
// means stepping over those before it.
std::vector<BYTE> stringBlock(const std::vector<std::u16string> &strings) {
    std::vector<BYTE> block;
    for (const auto &s : strings) {
        putWord(block, static_cast<WORD>(s.size()));
        for (char16_t c : s) putWord(block, c);
    }
    return block;
}

TEST(ResourceFile, StringsBecomeWindowsLatin) {
    const std::vector<BYTE> block = stringBlock({u"", u"Caf\u00e9", u"\u20ac\u2122\u0178", u"\u03a9\U0001F600x"});
    const struct {
        UINT index;
        std::string text;
    } cases[] = {
        {1, "Caf\xe9"},
        {2, "\x80\x99\x9f"},
        {3, "??x"},  // no byte for omega; a character beyond 16 bits is one '?'
    };
    for (const auto &c : cases) {
        char buffer[16];
        // The result counts bytes written, not units stored: the last string has 4 units, two of
        // them a surrogate pair, and gives 3.
        EXPECT_EQ(ReadStringFromBlock(block, c.index, buffer, sizeof buffer), static_cast<int>(c.text.size()));
        EXPECT_EQ(std::string(buffer), c.text) << c.index;
    }
    char buffer[16] = "stale";
    EXPECT_EQ(ReadStringFromBlock(block, 0, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(ReadStringFromBlock(block, 4, buffer, sizeof buffer), 0);  // past the strings present
    EXPECT_EQ(ReadStringFromBlock(block, 16, buffer, sizeof buffer), 0);
}

TEST(ResourceFile, StringLongerThanItsBlockIsRefused) {
    std::vector<BYTE> block = stringBlock({u"abc"});
    // Overwrites the low byte of the length word. 40 units would need 80 bytes where only 6
    // follow, and the string is refused whole, not cut to what is there.
    block[0] = 40;  // claims 40 units, holds 3
    char buffer[64] = "stale";
    EXPECT_EQ(ReadStringFromBlock(block, 0, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

TEST(ResourceFile, WindowsLatinBytes) {
    const struct {
        WORD unit;
        BYTE byte;
    } cases[] = {{'A', 'A'}, {0x7F, 0x7F}, {0xA0, 0xA0}, {0xFF, 0xFF}, {0x20AC, 0x80}, {0x201C, 0x93},
                 {0x0081, 0x81}, {0x0080, '?'}, {0x0100, '?'}, {0xFFFD, '?'}};
    // Byte 0x80 belongs to the euro sign, so unit 0x0080 has no byte of its own and becomes '?',
    // while 0x0081, whose byte has no character assigned, passes through unchanged.
    for (const auto &c : cases) EXPECT_EQ(WindowsLatinByte(c.unit), c.byte) << std::hex << c.unit;
}

}  // namespace
