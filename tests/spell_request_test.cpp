// Spelling requests: renaming a font list's names through the alternate
// spellings table, in either direction, through the export.
#include <gtest/gtest.h>

#include "session/registry.h"
#include "platform/portable/portable.h"
#include "support/request_session.h"

namespace {

// Checks that a spelling request renames the entries of a font list in place and returns how many
// a rule was applied to. Tests build lists with listOf, send them through the export and read the
// names back, using the built-in rules or ones appended to the session's table. A request also
// binds its session in the process, and an empty list leaves none bound; bound and own are
// compared to see this.
class SpellRequest : public ::testing::Test {
protected:
    void SetUp() override {
        session = OpenRequestSession(folder.file("vomr10.bin"));
        ASSERT_NE(session, nullptr);
    }
    // The lists are freed through the session, so they go before it is closed.
    void TearDown() override {
        for (HGLOBAL list : lists) rcMAIFreeList(session, list);
        rcMAICloseMappingSession(session, MAI_CLOSE_DISCARD);
    }
    // The fixture owns the returned list, so tests must not free it. The names stay in the order
    // given.
    HGLOBAL listOf(const std::vector<std::string> &names) {
        std::vector<TestFont> fonts;
        for (const std::string &name : names) fonts.push_back({name, std::nullopt, 0});
        lists.push_back(BuildUnsortedList(fonts));
        return lists.back();
    }
    MappingSession *bound() { return pCurrentSession(); }
    // The peek is gone by the time the caller has the pointer, which is therefore used only for
    // comparing identity.
    MappingSession *own() { return SessionPeek(session).session(); }

    ScratchFolder folder;
    HGLOBAL session = nullptr;
    std::vector<HGLOBAL> lists;
};

struct SpellCase {
    const char *what;
    std::vector<std::string> names;
    UINT direction;
    std::vector<std::string> expected;
    WORD replaced;
};

// Direction 1 looks a name up among the Macintosh spellings and writes the Windows one, and 0 does
// the reverse. For 0x101 the low 8 bits are 1. The count is of rules applied, so Souvenir gives 1
// though its name stays the same.
const SpellCase spellCases[] = {
    {"a Windows spelling has no Macintosh-to-Windows rule", {"AmericanTypewriter"}, 1, {"AmericanTypewriter"}, 0},
    {"Windows to Macintosh", {"AmericanTypewriter"}, 0, {"American Typewriter"}, 1},
    {"case does not matter", {"zapf chancery"}, 1, {"ZapfChancery"}, 1},
    {"times roman to Windows", {"times roman"}, 1, {"TimesRoman"}, 1},
    {"direction 2 changes nothing", {"Zapf Chancery", "ZapfChancery"}, 2, {"Zapf Chancery", "ZapfChancery"}, 0},
    {"only the low 8 bits of the direction count", {"Zapf Chancery"}, 0x101, {"ZapfChancery"}, 1},
    {"two of three have rules",
     {"Times Roman", "Arial", "Brush Script"},
     1,
     {"TimesRoman", "Arial", "BrushScript"},
     2},
    {"a rule naming the same font both ways still counts", {"Souvenir"}, 0, {"Souvenir"}, 1},
    {"a Macintosh spelling under the other direction", {"Zapf Dingbats"}, 0, {"Zapf Dingbats"}, 0},
};

TEST_F(SpellRequest, RenamesThroughTheBuiltInRules) {
    for (const SpellCase &c : spellCases) {
        HGLOBAL list = listOf(c.names);
        EXPECT_EQ(wMAISpellRequest(session, list, c.direction), c.replaced) << c.what;
        EXPECT_EQ(ListNames(session, list), c.expected) << c.what;
    }
}

// Alpha becomes Beta and is not looked up again, or it would end as Gamma. The built-in rule for
// Zapf Chancery stands ahead of the appended one and wins.
TEST_F(SpellRequest, LooksEachRecordUpOnceAndTakesTheFirstRule) {
    AppendRawSpelling(session, "Alpha", "Beta");
    AppendRawSpelling(session, "Beta", "Gamma");
    AppendRawSpelling(session, "Zapf Chancery", "Later Rule");
    HGLOBAL list = listOf({"Alpha", "Zapf Chancery"});
    EXPECT_EQ(wMAISpellRequest(session, list, MAI_SPELL_TO_WINDOWS), 2);
    EXPECT_EQ(ListNames(session, list), (std::vector<std::string>{"Beta", "ZapfChancery"}));
}

// The blank is once the replacement and once the name to match, and both directions are tried so
// that each rule is met from either side.
TEST_F(SpellRequest, ARuleWithABlankColumnNeverBlanksAName) {
    AppendRawSpelling(session, "Foo", "");
    AppendRawSpelling(session, "", "Qux");
    HGLOBAL list = listOf({"Bar"});
    EXPECT_EQ(wMAISpellRequest(session, list, MAI_SPELL_TO_WINDOWS), 0);
    EXPECT_EQ(wMAISpellRequest(session, list, MAI_SPELL_TO_MACINTOSH), 0);
    EXPECT_EQ(ListNames(session, list), std::vector<std::string>{"Bar"});
}

// ZapfA packs last because a space sorts before a letter. After renaming it would belong ahead of
// ZapfChancery, but the list is not sorted again.
TEST_F(SpellRequest, RenamingKeepsThePackedOrder) {
    lists.push_back(PackFonts(session, {{"Arial", std::nullopt, 1}, {"Zapf Chancery", std::nullopt, 2},
                                        {"Zapf Dingbats", std::nullopt, 3}, {"ZapfA", std::nullopt, 4}}));
    EXPECT_EQ(wMAISpellRequest(session, lists.back(), MAI_SPELL_TO_WINDOWS), 2);
    EXPECT_EQ(ListNames(session, lists.back()),
              (std::vector<std::string>{"Arial", "ZapfChancery", "ZapfDingbats", "ZapfA"}));
}

TEST_F(SpellRequest, LeavesTheLookupsMessagePendingAndTheSessionBound) {
    HGLOBAL list = listOf({"AmericanTypewriter"});
    ASSERT_EQ(wMAISpellRequest(session, list, MAI_SPELL_TO_MACINTOSH), 1);
    EXPECT_EQ(PendingMessage(session), 7);
    EXPECT_EQ(bound(), own());
    // This works on the name the first request wrote, and the pending number differs by direction:
    // 7 to Macintosh, 5 to Windows.
    ASSERT_EQ(wMAISpellRequest(session, list, MAI_SPELL_TO_WINDOWS), 1);
    EXPECT_EQ(PendingMessage(session), 5);
}

TEST_F(SpellRequest, RefusesNullAndForeignHandles) {
    HGLOBAL list = listOf({"Zapf Chancery"});
    // A handle that was once real, as opposed to null, tried both as session and as list.
    HGLOBAL freed = GlobalAlloc(GHND, 64);
    GlobalFree(freed);
    EXPECT_EQ(wMAISpellRequest(nullptr, list, 1), 0);
    EXPECT_EQ(wMAISpellRequest(session, nullptr, 1), 0);
    EXPECT_EQ(wMAISpellRequest(freed, list, 1), 0);
    EXPECT_EQ(wMAISpellRequest(session, freed, 1), 0);
    EXPECT_EQ(ListNames(session, list), std::vector<std::string>{"Zapf Chancery"});
}

TEST_F(SpellRequest, AnEmptyListReleasesTheSessionUntilTheNextBind) {
    HGLOBAL empty = listOf({});
    EXPECT_EQ(wMAISpellRequest(session, empty, MAI_SPELL_TO_WINDOWS), 0);
    EXPECT_EQ(bound(), nullptr);
    // No separate step is needed to bind the session again; the next request with a name in its
    // list does it.
    EXPECT_EQ(wMAISpellRequest(session, listOf({"Zapf Chancery"}), MAI_SPELL_TO_WINDOWS), 1);
    EXPECT_EQ(bound(), own());
}

TEST_F(SpellRequest, AFailedBindChangesNothingAndLeaksNothing) {
    EXPECT_EQ(wMAISpellRequest(session, listOf({}), MAI_SPELL_TO_WINDOWS), 0);  // no registry entry now
    HGLOBAL list = listOf({"Zapf Chancery"});
    // Counted after the list is built, since the list takes memory itself. The armed failure then
    // hits the first allocation of the request.
    long live = PortableLiveBlocks();
    PortableFailAllocationAt(1);
    EXPECT_EQ(wMAISpellRequest(session, list, MAI_SPELL_TO_WINDOWS), 0);
    PortableFailAllocationAt(0);
    EXPECT_EQ(PortableLiveBlocks(), live);
    EXPECT_EQ(bound(), nullptr);
    EXPECT_EQ(ListNames(session, list), std::vector<std::string>{"Zapf Chancery"});
    // The same list and session work once memory is available, so the failed attempt left nothing
    // behind that blocks a retry.
    EXPECT_EQ(wMAISpellRequest(session, list, MAI_SPELL_TO_WINDOWS), 1);
}

}  // namespace
