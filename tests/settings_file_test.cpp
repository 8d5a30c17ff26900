// The settings file: its byte layout, the round trip, the files it refuses
// (and that a refused file never crashes or leaks), and saves that fail at
// any write without touching the previous file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "lists/exceptions.h"
#include "lists/spellings.h"
#include "maihq7.h"
#include "platform/portable/portable.h"
#include "settings/settings_file.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"
#include "support/session_peek.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The header takes 20 bytes and the preferences 136 (4 + 4 + 2 + 42 + 74 + 10), so the exceptions
// image starts at 156.
constexpr std::size_t EXC = 156;   // exceptions image in a defaults file
// An empty exceptions list still stores one slot: 156 + 32 + 85 = 273. The offsets here hold only
// for a file saved from defaults, because more exception capacity would push the spellings further
// back.
constexpr std::size_t SPELL = 273; // spellings image
constexpr std::size_t SLOTS = 32;  // slots follow the 32-byte list header

// A settings file as a session saves it from untouched defaults.
Bytes SaveDefaults(const std::string &path) {
    HGLOBAL session = nullptr;
    // No settings file exists at this path yet, so the open falls back to the defaults. The checks
    // are EXPECT because gtest's fatal assertions cannot be used in a function that returns a
    // value; SetUp asserts the size instead.
    EXPECT_EQ(rcMAIOpenMappingSession(&session, path.c_str(), nullptr, "Test System", nullptr, 0), MAI_OK);
    EXPECT_EQ(rcMAICloseMappingSession(session, MAI_CLOSE_SAVE), MAI_OK);
    return ReadFileBytes(path);
}

// Holds the settings block locked for one scope. The pointer is good only inside that scope, and
// the tests close it before they save or free the block. When the lock fails, s is null and
// nothing is unlocked.
struct Locked {
    explicit Locked(HGLOBAL h) : handle(h), s(static_cast<SessionSettings *>(GlobalLock(h))) {}
    ~Locked() {
        if (s) GlobalUnlock(handle);
    }
    HGLOBAL handle;
    SessionSettings *s;
};

// Zeroing the entry first gives the bytes after each name a known value, which matters because
// whole 85-byte slots are compared later. strcpy checks no length, so each name must fit its
// 42-byte field with the terminator.
ExceptionEntry MakeException(const char *missing, const char *substitute) {
    ExceptionEntry e = {};
    std::strcpy(e.missingName, missing);
    std::strcpy(e.substituteName, substitute);
    e.substituteKind = SUBST_NAMED;
    return e;
}

// Both tables of a record read from a file keep the invariants every
// other module relies on.
void ExpectSoundTables(SessionSettings *s) {
    // Each entry holds two 42-byte names, at 0 and 42, and one more byte, 85 in all. Only entries
    // below count are examined; spare slots may hold anything. Entries are fetched between
    // vListLock and vListUnlock.
    for (HandleList *list : {&s->exceptions, &s->spellings}) {
        EXPECT_EQ(list->elementSize, 85);
        EXPECT_LE(list->count, list->capacity);
        EXPECT_LE(list->capacity, 620);
        vListLock(list);
        for (WORD i = 0; i < list->count; ++i) {
            const char *entry = static_cast<const char *>(pListItem(list, i));
            ASSERT_NE(entry, nullptr);
            // memchr is bounded by the field, so a name with no terminator is reported without
            // reading on into the next field.
            EXPECT_NE(std::memchr(entry, 0, 42), nullptr);
            EXPECT_NE(std::memchr(entry + 42, 0, 42), nullptr);
        }
        vListUnlock(list);
    }
    EXPECT_NE(std::memchr(s->preferences.defaultFont.name, 0, 42), nullptr);
    EXPECT_NE(std::memchr(s->preferences.defaultFont.label, 0, 74), nullptr);
}

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        path = folder.file("vomr10.bin");
        // The baseline is taken after this full open and close, so blocks that stay for the life
        // of the process are already counted and do not look like leaks.
        defaults = SaveDefaults(path);
        ASSERT_EQ(defaults.size(), 1920u);
        liveBefore = PortableLiveBlocks();
    }
    void TearDown() override {
        // Failure injection is switched off first, because a test stopped by an ASSERT may leave
        // it armed for the next one. Every test must have freed its settings by this point.
        PortableFailAllocationAt(0);
        PortableFailWriteAt(0);
        EXPECT_EQ(PortableLiveBlocks(), liveBefore) << "blocks leaked";
    }

    ScratchFolder folder;
    std::string path;
    Bytes defaults;
    long liveBefore = 0;
};

TEST_F(SettingsFile, DefaultsFileHasTheStoredLayout) {
    const Bytes &b = defaults;
    EXPECT_EQ(Get16(b, 0), 0x1204);
    EXPECT_EQ(Get16(b, 2), 2);
    EXPECT_EQ(Get16(b, 4), 0);
    EXPECT_EQ(Get16(b, 6), 0);
    EXPECT_EQ(Get32(b, 8), 20u);
    EXPECT_EQ(Get32(b, 12), 156u);
    EXPECT_EQ(Get32(b, 16), 273u);

    EXPECT_EQ(Get32(b, 20), 0x10000u);
    EXPECT_EQ(Get32(b, 24), 0x10000u);
    EXPECT_EQ(Get16(b, 28), 50);
    // The string constructor stops at the first NUL. The name field runs from 30 to 71 and the
    // label field from 72 to 145.
    std::string name(reinterpret_cast<const char *>(&b[30]));
    std::string label(reinterpret_cast<const char *>(&b[72]));
    // Either font is accepted as the default, but the label must be built from the same name that
    // was stored.
    EXPECT_TRUE(name == "Courier" || name == "Test System") << name;
    EXPECT_EQ(label, name + " (PANOSE default)");

    // kind, modified, elementSize, count, capacity of both images
    EXPECT_EQ(Get16(b, EXC + 0), 0);
    EXPECT_EQ(Get32(b, EXC + 4), 0u);
    EXPECT_EQ(Get16(b, EXC + 8), 85);
    EXPECT_EQ(Get16(b, EXC + 10), 0);
    // Capacity, not count, decides how much room a table takes in the file: no entries, yet one
    // slot is stored.
    EXPECT_EQ(Get16(b, EXC + 12), 1);
    EXPECT_EQ(Get16(b, SPELL + 0), 1);
    // The modified flag is saved along with the table, and the built-in spellings were marked
    // modified when the defaults were made.
    EXPECT_NE(Get32(b, SPELL + 4), 0u);
    EXPECT_EQ(Get16(b, SPELL + 8), 85);
    EXPECT_EQ(Get16(b, SPELL + 10), 18);
    // 18 entries in 19 slots: 273 + 32 + 19 * 85 = 1920, the size SetUp asserts.
    EXPECT_EQ(Get16(b, SPELL + 12), 19);
}

TEST_F(SettingsFile, DefaultsInMemoryCountAsChanged) {
    HGLOBAL h = hDefaultSettings(path.c_str());
    ASSERT_NE(h, nullptr);
    {
        Locked l(h);
        ASSERT_NE(l.s, nullptr);
        EXPECT_STREQ(l.s->path, path.c_str());
        EXPECT_EQ(l.s->header.magic, 0x1204);
        EXPECT_EQ(l.s->header.version, 2);
        // The offset is still zero in a record built in memory; the saved file has 20 there.
        EXPECT_EQ(l.s->header.preferencesOffset, 0u);
        EXPECT_EQ(l.s->preferences.mappingAllowed, 0x10000u);
        EXPECT_EQ(l.s->preferences.tolerance, 50);
        EXPECT_EQ(l.s->exceptions.count, 0);
        EXPECT_EQ(l.s->exceptions.capacity, 1);
        EXPECT_EQ(l.s->spellings.count, 18);
        EXPECT_EQ(l.s->changed, 0u);
        EXPECT_TRUE(bSettingsChanged(l.s));  // the built-in rules marked the spellings modified
    }
    FreeSettings(h);
}

TEST_F(SettingsFile, RoundTripRestoresEverything) {
    HGLOBAL h = hDefaultSettings(path.c_str());
    ASSERT_NE(h, nullptr);
    PreferencesBlock written;
    {
        Locked l(h);
        SessionSettings *s = l.s;
        s->preferences.mappingAllowed = 1;
        s->preferences.showResults = 0;
        s->preferences.tolerance = 33;
        const BYTE digits[10] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        SetDefaultPanose(s, digits);
        // Fills bytes 20 to 40 and leaves byte 41, the last of the field, alone. With the name
        // then cut to "Q", the x bytes lie behind the terminator, and only a copy of the whole
        // block preserves them.
        std::memset(s->preferences.defaultFont.name + 20, 'x', 21);  // bytes after the NUL travel too
        s->preferences.defaultFont.name[0] = 'Q';
        s->preferences.defaultFont.name[1] = '\0';
        // The list starts with one slot, so the second append already has to make it grow. 0xFFFF
        // is the failure result of wListAppend.
        for (const char *n : {"Gamma", "Alpha", "Beta"}) {
            ExceptionEntry e = MakeException(n, "Arial");
            ASSERT_NE(wListAppend(&s->exceptions, &e), 0xFFFF);
        }
        // Clearing this flag while the appends leave the exceptions marked makes the two tables
        // differ, so a flag that was dropped or swapped would show up.
        vListSetModified(&s->spellings, 0);
        s->header.reserved4 = 0xBEEF;
        written = s->preferences;
    }
    ASSERT_EQ(rcWriteSettingsFile(h), MAI_OK);

    HGLOBAL back = hReadSettingsFile(path.c_str());
    ASSERT_NE(back, nullptr);
    {
        Locked a(h), b(back);
        EXPECT_EQ(std::memcmp(&a.s->preferences, &b.s->preferences, sizeof written), 0);
        // The copy was taken before the save, so this also catches a save that alters the
        // preferences in memory, which comparing the two live records would miss.
        EXPECT_EQ(std::memcmp(&written, &b.s->preferences, sizeof written), 0);
        EXPECT_EQ(b.s->header.reserved4, 0xBEEF);
        EXPECT_EQ(b.s->header.exceptionsOffset, 156u);
        EXPECT_EQ(b.s->changed, 0u);
        EXPECT_STREQ(b.s->path, path.c_str());
        for (auto lists : {std::pair{&a.s->exceptions, &b.s->exceptions}, std::pair{&a.s->spellings, &b.s->spellings}}) {
            HandleList *x = lists.first, *y = lists.second;
            EXPECT_EQ(x->kind, y->kind);
            EXPECT_EQ(x->count, y->count);
            EXPECT_EQ(x->capacity, y->capacity);
            // Only zero against nonzero matters for the flag, so the exact values are not
            // compared.
            EXPECT_EQ(x->modified != 0, y->modified != 0);
            EXPECT_EQ(y->snapshotBlock, nullptr);
            vListLock(x);
            vListLock(y);
            // Compares the used entries only; the content of spare slots is not part of the
            // promise.
            EXPECT_EQ(std::memcmp(x->lockedData, y->lockedData, 85u * x->count), 0);
            vListUnlock(x);
            vListUnlock(y);
        }
        EXPECT_EQ(b.s->exceptions.count, 3);
        EXPECT_NE(b.s->exceptions.modified, 0u);
        EXPECT_EQ(b.s->spellings.modified, 0u);
        ExpectSoundTables(b.s);
    }
    FreeSettings(back);
    FreeSettings(h);
}

TEST_F(SettingsFile, ReservedWordIsWrittenBackUnchanged) {
    Bytes b = defaults;
    Put16(b, 4, 0x7E57);
    ASSERT_TRUE(WriteFileBytes(path, b));
    HGLOBAL h = hReadSettingsFile(path.c_str());
    ASSERT_NE(h, nullptr);
    // The record keeps the path it was read from, so this save replaces the same file.
    ASSERT_EQ(rcWriteSettingsFile(h), MAI_OK);
    FreeSettings(h);
    Bytes again = ReadFileBytes(path);
    ASSERT_EQ(again.size(), b.size());
    EXPECT_EQ(Get16(again, 4), 0x7E57);
    EXPECT_TRUE(std::equal(b.begin(), b.begin() + EXC, again.begin()));  // header and preferences as read
}

struct Mutation {
    const char *what;
    std::function<void(Bytes &)> apply;
};

// Given a field's full width, this leaves no terminator in it, which is how the cases below make a
// name unsound.
void FillText(Bytes &b, std::size_t at, std::size_t n, char c) { std::memset(&b[at], c, n); }

// Each case damages a fresh copy of the defaults in one respect, so a refusal points to one rule.
// A refusal must return null, report MAI_ERR_FAILED rather than a memory error, and free whatever
// the read had taken.
TEST_F(SettingsFile, UnsoundFilesAreRefused) {
    // Capacity 20 would need 273 + 32 + 20 * 85 = 2005 bytes of 1920. The capacity 0 case clears
    // the count too, so the count rule cannot be what refuses it. The exception name cases raise
    // the count to 1, since names in unused slots are not checked. Swapped tables are each sound,
    // and only their kinds, 0 and 1, are in the wrong place.
    const Mutation cases[] = {
        {"wrong magic", [](Bytes &b) { Put16(b, 0, 0x1205); }},
        {"version 3", [](Bytes &b) { Put16(b, 2, 3); }},
        {"version 1", [](Bytes &b) { Put16(b, 2, 1); }},
        {"exceptions element size 84", [](Bytes &b) { Put16(b, EXC + 8, 84); }},
        {"spellings element size 86", [](Bytes &b) { Put16(b, SPELL + 8, 86); }},
        {"exceptions count above capacity", [](Bytes &b) { Put16(b, EXC + 10, 2); }},
        {"spellings capacity 621", [](Bytes &b) { Put16(b, SPELL + 12, 621); }},
        {"spellings capacity 0", [](Bytes &b) { Put16(b, SPELL + 10, 0), Put16(b, SPELL + 12, 0); }},
        {"spellings slots beyond the end", [](Bytes &b) { Put16(b, SPELL + 12, 20); }},
        {"exceptions offset far away", [](Bytes &b) { Put32(b, 12, 0xFFFFFFFFu); }},
        {"spellings offset at the end", [](Bytes &b) { Put32(b, 16, 1920); }},
        {"spellings offset inside the file but garbage", [](Bytes &b) { Put32(b, 16, 40); }},
        {"default font name unterminated", [](Bytes &b) { FillText(b, 30, 42, 'A'); }},
        {"default font label unterminated", [](Bytes &b) { FillText(b, 72, 74, 'L'); }},
        {"exception missing name unterminated",
         [](Bytes &b) { Put16(b, EXC + 10, 1), FillText(b, EXC + SLOTS, 42, 'M'); }},
        {"exception substitute unterminated",
         [](Bytes &b) { Put16(b, EXC + 10, 1), FillText(b, EXC + SLOTS + 42, 42, 'S'); }},
        {"first spelling's Windows name unterminated", [](Bytes &b) { FillText(b, SPELL + SLOTS + 42, 42, 'W'); }},
        {"last spelling's Macintosh name unterminated",
         [](Bytes &b) { FillText(b, SPELL + SLOTS + 17 * 85, 42, 'm'); }},
        {"empty file", [](Bytes &b) { b.clear(); }},
        {"exceptions of kind 3", [](Bytes &b) { Put16(b, EXC, 3); }},
        {"spellings of kind 0xBEEF", [](Bytes &b) { Put16(b, SPELL, 0xBEEF); }},
        {"the two tables swapped",
         [](Bytes &b) { Put32(b, 12, std::uint32_t(SPELL)), Put32(b, 16, std::uint32_t(EXC)); }},
    };
    for (const Mutation &m : cases) {
        Bytes b = defaults;
        m.apply(b);
        ASSERT_TRUE(WriteFileBytes(path, b));
        // Starts at zero, so the code checked below must have been set by the read.
        WORD failure = 0;
        HGLOBAL h = hReadSettingsFile(path.c_str(), &failure);
        EXPECT_EQ(h, nullptr) << m.what;
        EXPECT_EQ(failure, MAI_ERR_FAILED) << m.what << ": no memory was short";
        // A correct refusal leaves h null, so FreeSettings has to accept null.
        FreeSettings(h);
        EXPECT_EQ(PortableLiveBlocks(), liveBefore) << m.what;
    }
}

// Counterpart of the refusals: these files must still load with all 18 spellings. The spare slot
// is number 18, at 273 + 32 + 18 * 85 = 1835. Unlike a table offset, a preferences offset past the
// end does not refuse the file.
TEST_F(SettingsFile, HarmlessOddities) {
    const Mutation cases[] = {
        {"unused spelling slot with unterminated names", [](Bytes &b) { FillText(b, SPELL + SLOTS + 18 * 85, 84, 'u'); }},
        {"any reserved word", [](Bytes &b) { Put16(b, 4, 0xFFFF); }},
        {"trailing bytes", [](Bytes &b) { b.resize(b.size() + 100, 0xAB); }},
        {"preferences beyond the end read as zero", [](Bytes &b) { Put32(b, 8, 5000); }},
    };
    for (const Mutation &m : cases) {
        Bytes b = defaults;
        m.apply(b);
        ASSERT_TRUE(WriteFileBytes(path, b));
        HGLOBAL h = hReadSettingsFile(path.c_str());
        ASSERT_NE(h, nullptr) << m.what;
        {
            Locked l(h);
            ExpectSoundTables(l.s);
            EXPECT_EQ(l.s->spellings.count, 18) << m.what;
        }
        FreeSettings(h);
    }
    // Repeats the last case to look at the values: the preferences come back as zeros, not as the
    // defaults 0x10000 and 50.
    Bytes b = defaults;
    Put32(b, 8, 5000);
    ASSERT_TRUE(WriteFileBytes(path, b));
    HGLOBAL h = hReadSettingsFile(path.c_str());
    ASSERT_NE(h, nullptr);
    {
        Locked l(h);
        EXPECT_EQ(l.s->preferences.mappingAllowed, 0u);
        EXPECT_EQ(l.s->preferences.tolerance, 0);
        EXPECT_STREQ(l.s->preferences.defaultFont.name, "");
    }
    FreeSettings(h);
}

TEST_F(SettingsFile, EveryTruncationIsRefused) {
    // Covers lengths 0 to 1919. The last 85 bytes are the spare spelling slot, so even a slot no
    // entry uses must be present in full.
    for (std::size_t n = 0; n < defaults.size(); ++n) {
        ASSERT_TRUE(WriteFileBytes(path, Bytes(defaults.begin(), defaults.begin() + static_cast<long>(n))));
        HGLOBAL h = hReadSettingsFile(path.c_str());
        EXPECT_EQ(h, nullptr) << "truncated to " << n;
        FreeSettings(h);
    }
    EXPECT_EQ(PortableLiveBlocks(), liveBefore);
}

TEST_F(SettingsFile, RandomDamageNeverCrashes) {
    // The fixed seed makes every run damage the same bytes, so a failure can be repeated.
    std::mt19937 random(20261220);
    for (int round = 0; round < 600; ++round) {
        Bytes b = defaults;
        int flips = 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < flips; ++i) {
            // Mostly the header, the preferences and the two list headers.
            std::size_t at = random() % 3 == 0 ? random() % b.size() : random() % 320;
            // Two times in three the position is below 320, which reaches just past the spellings
            // header, ending at 305. The new byte may equal the old one, so a round can leave the
            // file sound; either outcome is accepted, provided a loaded record passes the table
            // checks.
            b[at] = static_cast<std::uint8_t>(random());
        }
        ASSERT_TRUE(WriteFileBytes(path, b));
        HGLOBAL h = hReadSettingsFile(path.c_str());
        if (h) {
            Locked l(h);
            ExpectSoundTables(l.s);
        }
        FreeSettings(h);
    }
    EXPECT_EQ(PortableLiveBlocks(), liveBefore);
}

TEST_F(SettingsFile, AllocationFailureWhileReadingGivesNothing) {
    // Fails allocation 1, then 2, and so on, until a read succeeds because it needs fewer than n.
    // The file is sound, so each failure must be reported as a memory error, unlike the refusals
    // above. The limit of 20 ends the loop if no read ever succeeds.
    for (long n = 1;; ++n) {
        PortableFailAllocationAt(n);
        WORD failure = 0;
        HGLOBAL h = hReadSettingsFile(path.c_str(), &failure);
        PortableFailAllocationAt(0);
        if (h) {
            FreeSettings(h);
            break;
        }
        EXPECT_EQ(failure, MAI_ERR_MEMORY) << "a sound file; allocation " << n;
        EXPECT_EQ(PortableLiveBlocks(), liveBefore) << "allocation " << n;
        ASSERT_LT(n, 20);
    }
}

TEST_F(SettingsFile, FailedSaveLeavesThePreviousFileIntact) {
    Bytes old = defaults;
    Put16(old, 28, 77);  // a tolerance the new save will change
    ASSERT_TRUE(WriteFileBytes(path, old));
    HGLOBAL h = hReadSettingsFile(path.c_str());
    ASSERT_NE(h, nullptr);
    {
        Locked l(h);
        // Memory now differs from the file in both the preferences and a table, so a partly
        // written save could not pass for the old bytes.
        wSetTolerance(l.s, 12);
        ExceptionEntry e = MakeException("Helv", "Arial");
        ASSERT_NE(wListAppend(&l.s->exceptions, &e), 0xFFFF);
    }
    long failures = 0;
    for (long n = 1;; ++n) {
        PortableFailWriteAt(n);
        // The same record is saved again after each failure, so a failed save must also leave the
        // memory side fit for another try.
        WORD rc = rcWriteSettingsFile(h);
        PortableFailWriteAt(0);
        if (rc == MAI_OK) break;
        ++failures;
        EXPECT_EQ(rc, MAI_ERR_FAILED);
        EXPECT_EQ(ReadFileBytes(path), old) << "write " << n;
        // The folder may hold nothing but the settings file, so a failed save has to remove any
        // temporary file it made.
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"vomr10.bin"}) << "write " << n;
        ASSERT_LT(n, 50);
    }
    EXPECT_GE(failures, 5);  // header, preferences, two images, header again
    FreeSettings(h);

    HGLOBAL back = hReadSettingsFile(path.c_str());
    ASSERT_NE(back, nullptr);
    {
        Locked l(back);
        EXPECT_EQ(wGetTolerance(l.s), 12);
        EXPECT_EQ(l.s->exceptions.count, 1);
    }
    FreeSettings(back);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"vomr10.bin"}) << "no temporary file is left";
}

TEST_F(SettingsFile, SaveIntoAMissingFolderFails) {
    std::string nowhere = folder.file("missing/vomr10.bin");
    // Building the defaults succeeds even though the folder is missing; only the save reports it.
    HGLOBAL h = hDefaultSettings(nowhere.c_str());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(rcWriteSettingsFile(h), MAI_ERR_FAILED);
    EXPECT_FALSE(FileExists(nowhere));
    FreeSettings(h);
    EXPECT_EQ(rcWriteSettingsFile(nullptr), MAI_ERR_FAILED);
}

TEST_F(SettingsFile, PathsThatDoNotFitAreRefusedNotCut) {
    std::string fits = folder.path() + "/";
    // The subtraction is unsigned, so the scratch folder's path must be shorter than 143
    // characters for this to work. 143 is the longest path accepted.
    fits += std::string(143 - fits.size(), 'p');
    ASSERT_EQ(fits.size(), 143u);
    std::string tooLong = fits + "q";

    HGLOBAL h = hDefaultSettings(fits.c_str());
    ASSERT_NE(h, nullptr);
    {
        Locked l(h);
        EXPECT_EQ(std::string(l.s->path), fits);
    }
    FreeSettings(h);
    EXPECT_EQ(hDefaultSettings(tooLong.c_str()), nullptr);
    // A sound file really exists under the long name, so the null result below comes from the
    // length and not from a missing file.
    ASSERT_TRUE(WriteFileBytes(tooLong, defaults));
    EXPECT_EQ(hReadSettingsFile(tooLong.c_str()), nullptr);
    EXPECT_EQ(hReadSettingsFile(""), nullptr);
}

// A null path without the companion module names no file: the defaults
// hold no path, and a save writes nothing anywhere and says so.
TEST_F(SettingsFile, NullPathWithoutTheCompanionModuleIsNoFile) {
    EXPECT_EQ(hReadSettingsFile(nullptr), nullptr);
    HGLOBAL h = hDefaultSettings(nullptr);
    ASSERT_NE(h, nullptr);
    {
        Locked l(h);
        EXPECT_STREQ(l.s->path, "");
    }
    EXPECT_EQ(rcWriteSettingsFile(h), MAI_ERR_FAILED);
    // The root and the current folder are where a bare file name would land if the missing path
    // were treated as an empty folder.
    EXPECT_FALSE(std::filesystem::exists("/vomr10.bin"));
    EXPECT_FALSE(std::filesystem::exists("vomr10.bin"));
    FreeSettings(h);
}

TEST_F(SettingsFile, MissingFileGivesNothing) {
    EXPECT_EQ(hReadSettingsFile(folder.file("absent.bin").c_str()), nullptr);
    EXPECT_EQ(hReadSettingsFile(folder.path().c_str()), nullptr);  // a folder is no settings file
}

}  // namespace
