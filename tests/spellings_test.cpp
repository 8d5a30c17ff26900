// The alternate spellings table: the built-in rules, validation with the
// column that is tested first, editing, the renaming lookups, the sorted
// index and the 619-entry limit.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "session/datafiles.h"
#include "session/registry.h"
#include "base/resource_data.h"
#include "lists/spellings.h"
#include "maihq7.h"
#include "platform/portable/portable.h"
#include "settings/settings.h"

namespace {

// The braces zero the whole entry before the two copies, so whatever the names do not fill holds
// zero and not leftovers from the stack. Each copy is bounded by FONT_NAME_SIZE.
SpellingEntry rule(const char *mac, const char *windows) {
    SpellingEntry e{};
    vCopyName(e.macName, mac, FONT_NAME_SIZE);
    vCopyName(e.windowsName, windows, FONT_NAME_SIZE);
    return e;
}

// Kept in table order, because the defaults test compares it index by index. The order is not
// strictly alphabetical: "Trump Mediaeval" stands at 13, before "Times Roman" at 14. Other tests
// use positions directly, such as 0 for "American Typewriter" and 12 for "Souvenir".
const std::vector<std::pair<std::string, std::string>> builtInRules = {
    {"American Typewriter", "AmericanTypewriter"}, {"Brush Script", "BrushScript"},
    {"Century Old Style", "CenturyOldStyle"},      {"Cooper Black", "CooperBlack"},
    {"Freestyle Script", "FreestyleScript"},       {"Friz Quadrata", "FrizQuadrata"},
    {"H Franklin Gothic", "Heavy FrGothHeavy"},    {"Letter Gothic", "LetterGothic"},
    {"Lubalin Graph", "LubalinGraph"},             {"New Century Schlbk", "NewCenturySchlbk"},
    {"News Gothic", "NewsGothic"},                 {"Park Avenue", "ParkAvenue"},
    {"Souvenir", "Souvenir"},                      {"Trump Mediaeval", "TrumpMediaeval"},
    {"Times Roman", "TimesRoman"},                 {"Zapf Calligraphic", "ZapfCalligraphic"},
    {"Zapf Chancery", "ZapfChancery"},             {"Zapf Dingbats", "ZapfDingbats"},
};

struct SpellingsTest : ::testing::Test {
    std::unique_ptr<SessionSettings> settings{new SessionSettings{}};
    std::unique_ptr<MappingSession> session{new MappingSession{}};
    long liveAtStart = 0;

    // The baseline is taken before the registry, the binding and the table can allocate. The
    // spelling calls receive only the settings, yet the tests read their messages from this
    // session, so it has to be bound before any of them runs.
    void SetUp() override {
        liveAtStart = PortableLiveBlocks();
        session->processId = dwProcessIdentity();
        ASSERT_EQ(rcInitSessionRegistry(), MAI_OK);
        ASSERT_EQ(rcBindSession(session.get()), MAI_OK);
        loadDefaults();
    }
    // The block count is compared last, once the session is released and the table freed; anything
    // still held at that point shows up as a difference from the baseline.
    void TearDown() override {
        PortableFailAllocationAt(0);
        rcReleaseSession(session.get());
        vListFree(&settings->spellings);
        EXPECT_EQ(PortableLiveBlocks(), liveAtStart);
    }
    // The table as the settings make it from the defaults.
    void loadDefaults() {
        // Tests call this again in mid-run, so the old table has to go first. On the first call
        // the list is still the zeroed one from the settings' construction.
        vListFree(&settings->spellings);
        DWORD size = 0;
        const BYTE *bytes = pLoadDataResource(IDR_DEFAULT_SPELLINGS, RCDATA_TYPE, &size);
        ASSERT_NE(bytes, nullptr);
        // The list is created with 1 and then takes the 18 built-in rules, in line with the 19
        // slots that the tests expect as its capacity.
        ASSERT_EQ(wListCreate(&settings->spellings, LIST_SPELLINGS, TABLE_ENTRY_SIZE, 1), 1);
        ASSERT_EQ(wAppendNamePairs(&settings->spellings, bytes, size, 0), 18);
    }
    SessionSettings *s() { return settings.get(); }
    // Works on a local entry, so trimming by the library never reaches the caller's strings.
    // Returns the new rule's index, or NO_INDEX when it is refused.
    WORD add(const char *mac, const char *windows) {
        SpellingEntry e = rule(mac, windows);
        return wAddSpelling(s(), &e);
    }
    // The "?" names are a marker: if the library leaves the entry unfilled, a comparison fails
    // visibly instead of reading an uninitialised buffer.
    SpellingEntry at(WORD i) {
        SpellingEntry e = rule("?", "?");
        vGetSpelling(s(), i, &e);
        return e;
    }
};

TEST_F(SpellingsTest, DefaultsAreTheEighteenRulesInNineteenSlots) {
    EXPECT_EQ(wSpellingCount(s()), 18);
    EXPECT_EQ(s()->spellings.capacity, 19);
    for (WORD i = 0; i < 18; ++i) {
        SpellingEntry e = at(i);
        EXPECT_EQ(e.macName, builtInRules[i].first) << i;
        EXPECT_EQ(e.windowsName, builtInRules[i].second) << i;
    }

    // The process id in the name keeps test processes that run at the same time from writing to
    // the same file.
    auto path = std::filesystem::temp_directory_path() / ("maihq7_spellings_" + std::to_string(::getpid()));
    HFILE f = hOpenFileMode(path.c_str(), OF_CREATE);
    ASSERT_NE(f, 0);
    // The byte count returned by the write has to equal the size on disk, which is read only after
    // the file is closed.
    EXPECT_EQ(wListWrite(&s()->spellings, f), 1647u);
    wCloseFile(f);
    EXPECT_EQ(std::filesystem::file_size(path), 1647u);
    std::filesystem::remove(path);
}

TEST_F(SpellingsTest, AddValidatesWindowsNameBeforeMacintoshName) {
    struct Case {
        const char *mac;
        const char *windows;
        WORD pending;  // 0: stored
    };
    // The entry numbers in the remarks count from one, so entry 15 is index 14. Together the rows
    // fix the search as rule by rule, with the Windows column first inside each rule. A pass over
    // one whole column before the other would report the Windows clash for "Brush Script" /
    // "ZapfCalligraphic".
    const Case cases[] = {
        {"Times Roman", "Times New Roman", PM_DUPLICATE_MAC_NAME},  // entry 15's Macintosh name
        {"Zapf Dingbats", "ZAPFDINGBATS", PM_DUPLICATE_WIN_NAME},   // entry 18: Windows tested first
        {"Brush Script", "ZapfCalligraphic", PM_DUPLICATE_MAC_NAME}, // entry 2 comes before entry 16
        {"Arial", "souvenir", PM_DUPLICATE_WIN_NAME},
        {"  ", "Arial", PM_BLANK_NAME},
        {"Arial", "   ", PM_BLANK_NAME},
        {"", "", PM_BLANK_NAME},
        {"   ", "Souvenir", PM_BLANK_NAME},  // blank is tested before duplicates
        {"  Helvetica ", " Arial  ", 0},
        {"TimesRoman", "Times Roman", 0},  // the columns are never compared with each other
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mac) + " / " + c.windows);
        // Fresh defaults keep a pair stored by one case from clashing with the next, and clearing
        // the message keeps an earlier refusal from being read as this case's.
        loadDefaults();
        session->pendingMessage = 0;
        WORD index = add(c.mac, c.windows);
        EXPECT_EQ(session->pendingMessage, c.pending);
        if (c.pending != 0) {
            EXPECT_EQ(index, NO_INDEX);
            EXPECT_EQ(wSpellingCount(s()), 18);
        } else {
            EXPECT_EQ(index, 18);
        }
    }
    // Reads what the last case left behind, since nothing reloads the table after the loop. A new
    // case placed at the end would change what is found here.
    SpellingEntry stored = at(18);
    EXPECT_STREQ(stored.macName, "TimesRoman");
    loadDefaults();
    ASSERT_EQ(add("  Helvetica ", " Arial  "), 18);
    stored = at(18);
    EXPECT_STREQ(stored.macName, "Helvetica");
    EXPECT_STREQ(stored.windowsName, "Arial");
}

TEST_F(SpellingsTest, AWindowsNameMayBeAnotherRulesMacintoshName) {
    ASSERT_EQ(add("Helvetica", "Helv"), 18);
    EXPECT_EQ(add("Arial", "Helvetica"), 19);
}

TEST_F(SpellingsTest, ChangeSkipsOnlyTheRuleItself) {
    // Index 12 already holds exactly this pair, so both columns would clash with the rule's own
    // entry if the check did not skip it.
    SpellingEntry souvenir = rule("Souvenir", "Souvenir");
    session->pendingMessage = 0;
    EXPECT_EQ(wChangeSpelling(s(), 12, &souvenir), 12);
    EXPECT_EQ(session->pendingMessage, 0);

    // The Macintosh name is rule 0's own and is skipped, but "brushscript " matches rule 1 once
    // its trailing blank is gone and case is ignored. The change is refused and the stored rule
    // stays as it was, although trimming has already altered the caller's entry.
    SpellingEntry clash = rule(" American Typewriter", "brushscript ");
    EXPECT_EQ(wChangeSpelling(s(), 0, &clash), NO_INDEX);
    EXPECT_EQ(session->pendingMessage, PM_DUPLICATE_WIN_NAME);
    EXPECT_STREQ(at(0).windowsName, "AmericanTypewriter");
    EXPECT_STREQ(clash.macName, "American Typewriter") << "the caller's buffer is trimmed";

    SpellingEntry renamed = rule("American Typewriter", "AmTypewriter");
    EXPECT_EQ(wChangeSpelling(s(), 0, &renamed), 0);
    EXPECT_STREQ(at(0).windowsName, "AmTypewriter");
    // With 18 rules the valid indexes are 0 to 17, so 18 is the first one refused.
    EXPECT_EQ(wChangeSpelling(s(), 18, &renamed), NO_INDEX);
}

TEST_F(SpellingsTest, RenamingLookups) {
    struct Case {
        const char *name;
        bool toWindows;
        const char *expected;  // null: no rule
        WORD pending;
    };
    // A successful lookup also leaves a pending message, the duplicate code of the column that
    // matched; only a miss leaves it at 0. "Souvenir" is spelled alike in both columns, so there
    // the code alone tells the two directions apart.
    const Case cases[] = {
        {"times roman", true, "TimesRoman", PM_DUPLICATE_MAC_NAME},
        {"Souvenir", true, "Souvenir", PM_DUPLICATE_MAC_NAME},
        {"Souvenir", false, "Souvenir", PM_DUPLICATE_WIN_NAME},
        {"ZAPFCHANCERY", false, "Zapf Chancery", PM_DUPLICATE_WIN_NAME},
        {"TimesRoman", true, nullptr, 0},  // a Windows name is not a Macintosh name
        {"Arial", false, nullptr, 0},
        {"", true, nullptr, 0},
    };
    ASSERT_NE(pLockSpellings(s()), nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        session->pendingMessage = 0;
        const char *got = c.toWindows ? pWindowsSpelling(s(), c.name) : pMacintoshSpelling(s(), c.name);
        if (c.expected) {
            ASSERT_NE(got, nullptr);
            EXPECT_STREQ(got, c.expected);
        } else {
            EXPECT_EQ(got, nullptr);
        }
        EXPECT_EQ(session->pendingMessage, c.pending);
        // The lookup through the general find agrees on the built-in rules.
        const SpellingEntry *found =
            c.toWindows ? pFindSpelling(s(), "", c.name, NO_INDEX) : pFindSpelling(s(), c.name, "", NO_INDEX);
        // The general find takes the Windows name before the Macintosh name, the reverse of
        // rule(), and the column not searched is passed blank.
        EXPECT_EQ(found != nullptr, c.expected != nullptr);
    }
    vUnlockSpellings(s());
    EXPECT_EQ(pWindowsSpelling(s(), "Times Roman"), nullptr) << "the table must be locked";
}

// A rule with a blank name can only come from a damaged settings file; the
// renaming lookups must neither match it nor stop at it.
TEST_F(SpellingsTest, RenamingIgnoresARuleWithABlankOtherColumn) {
    // Inserted through the list itself, because wAddSpelling refuses blank names. At index 0 it
    // comes ahead of the rule for "Times Roman" that the lookup has to reach.
    SpellingEntry blank = rule("Optima", "");
    ASSERT_EQ(wListInsertAt(&s()->spellings, 0, &blank), 0);
    ASSERT_NE(pLockSpellings(s()), nullptr);
    const char *windows = pWindowsSpelling(s(), "Times Roman");
    ASSERT_NE(windows, nullptr);
    EXPECT_STREQ(windows, "TimesRoman");
    // An empty name equals the blank Windows name of the inserted rule, and still must not return
    // "Optima".
    EXPECT_EQ(pMacintoshSpelling(s(), ""), nullptr);
    vUnlockSpellings(s());
}

TEST_F(SpellingsTest, SortedIndexByWindowsName) {
    vListFree(&s()->spellings);
    ASSERT_EQ(wListCreate(&s()->spellings, LIST_SPELLINGS, TABLE_ENTRY_SIZE, 1), 1);
    for (const char *w : {"b", "A", "c"}) ASSERT_NE(add((std::string("mac ") + w).c_str(), w), NO_INDEX);
    // The sort is given no buffer size, so the index has room for the largest list. Only the
    // leading entries, one per rule, are compared.
    std::vector<WORD> index(MAX_LIST_ITEMS);
    vSortSpellingIndex(s(), index.data());
    // The rules stay where they were added, "b" at 0, "A" at 1 and "c" at 2; the index lists them
    // in the order A, b, c, hence 1, 0, 2.
    EXPECT_EQ(std::vector<WORD>(index.begin(), index.begin() + 3), (std::vector<WORD>{1, 0, 2}));

    loadDefaults();
    vSortSpellingIndex(s(), index.data());
    for (int i = 1; i < 18; ++i)
        EXPECT_LE(iCompareNames(at(index[i - 1]).windowsName, at(index[i]).windowsName), 0) << i;
}

TEST_F(SpellingsTest, SnapshotRestoreAndDelete) {
    ASSERT_EQ(rcSnapshotSpellings(s()), MAI_OK);
    // One deletion and one addition bring the count back to 18, so the count alone could not show
    // that the restore worked; the first rule's name and the capacity do.
    vDeleteSpelling(s(), 0);
    ASSERT_NE(add("Optima", "OptimaW"), NO_INDEX);
    EXPECT_TRUE(bSpellingsModified(s()));
    vRestoreSpellings(s());
    EXPECT_EQ(wSpellingCount(s()), 18);
    EXPECT_EQ(s()->spellings.capacity, 19);
    EXPECT_STREQ(at(0).macName, "American Typewriter");
    EXPECT_EQ(bSpellingsModified(s()), 0u);

    // Dropping the snapshot is the other way out: the deletion stays, leaving 17 rules.
    ASSERT_EQ(rcSnapshotSpellings(s()), MAI_OK);
    vDeleteSpelling(s(), 17);
    vDropSpellingsSnapshot(s());
    EXPECT_EQ(wSpellingCount(s()), 17);
    vSetSpellingsModified(s(), 0);
    EXPECT_EQ(bSpellingsModified(s()), 0u);
}

TEST_F(SpellingsTest, FullTableRefusesWithoutAMessage) {
    char mac[24], windows[24];
    // Adds 601 rules with names of their own to the 18 built-in ones, giving 619. Indexes count
    // from zero, so the last one stored is 618.
    for (int i = 18; i < 619; ++i) {
        std::snprintf(mac, sizeof mac, "Mac %d", i);
        std::snprintf(windows, sizeof windows, "Win %d", i);
        ASSERT_EQ(add(mac, windows), i);
    }
    // Both names are new and not blank, so only the lack of room can refuse them. NO_INDEX with a
    // message still at 0 sets a full table apart from a blank or duplicate name.
    session->pendingMessage = 0;
    EXPECT_EQ(add("Last Mac", "Last Win"), NO_INDEX);
    EXPECT_EQ(session->pendingMessage, 0);
    EXPECT_EQ(wSpellingCount(s()), 619);
}

}  // namespace
