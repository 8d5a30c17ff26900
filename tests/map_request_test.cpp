// Map requests: for each requested font, the font itself, an exception, the
// nearest PANOSE number, the default font or the system default font, in
// that order; and what a request leaves behind when it fails.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "session/registry.h"
#include "lists/exceptions.h"
#include "lists/font_list.h"
#include "platform/portable/portable.h"
#include "support/request_session.h"

namespace {

constexpr Panose NEAR12 = {2, 11, 6, 4, 2, 2, 2, 3, 2, 4};  // 12 from ARIAL
constexpr Panose NEAR20 = {2, 11, 5, 4, 2, 2, 2, 3, 2, 4};  // 20 from ARIAL
constexpr Panose TIMES = {2, 2, 6, 3, 5, 4, 5, 2, 3, 4};
// Only the fifth and sixth digits differ from TIMES, by one step each, and together they cost 7.
// That is well inside the fixture's tolerance of 50, so a request with this number lands on Times
// New Roman.
constexpr Panose PALATINO = {2, 2, 6, 3, 4, 5, 5, 2, 3, 4};  // 7 from TIMES
constexpr Panose SCRIPT = {3, 2, 6, 3, 4, 5, 5, 2, 3, 4};    // no family-3 font anywhere
constexpr Panose COURIER = {2, 7, 3, 9, 2, 2, 5, 2, 4, 4};
// Differs from COURIER in the last digit alone. Lists carry this number while the session's
// default font is set up with COURIER, so a test can tell which of the two a result row was filled
// from.
constexpr Panose COURIER_LISTED = {2, 7, 3, 9, 2, 2, 5, 2, 4, 3};
// Stands in substituteHostValue when the request fell back to the default or system font at the
// end of the search, instead of a host value taken from the available list.
constexpr DWORD NONE = 0xFFFFFFFFu;
// The distance of a row whose font was reached by that same fallback. It lies above every
// tolerance used here, so it can't be mistaken for a measured distance.
constexpr WORD FAR = 0xFFFF;

// One row for AddException. The substitute's text counts only for some kinds: the cases below pass
// an empty string with SUBST_PREF_DEFAULT, and a name that is no listed font with
// SUBST_SYSTEM_DEFAULT.
struct Exception {
    const char *missing;
    const char *substitute;
    BYTE kind;
};

// What one result row must hold. hostValue is the requested font's own value carried through,
// while substituteHostValue comes from the available font chosen. matchKind alone doesn't identify
// a system fallback, which also reports MATCH_BY_NAME; the distance and flags set it apart.
struct Expected {
    const char *name;
    DWORD hostValue;
    BYTE matchKind;
    WORD distance;
    DWORD substituteHostValue;
    DWORD flags;
};

// Opens a fresh session for each test, with Arial as its system font and Courier as its default
// font. Courier is only a candidate: a request falls back to it only when the available list also
// holds it.
class MapRequest : public ::testing::Test {
protected:
    void SetUp() override {
        session = OpenRequestSession(folder.file("vomr10.bin"), "Arial");
        ASSERT_NE(session, nullptr);
        ForceDefaultFont(session, "Courier", COURIER);
        // A wide starting tolerance, so that NEAR12, NEAR20 and PALATINO all count as matches
        // unless a case narrows it.
        setTolerance(50);
    }
    void TearDown() override {
        // Lists go first because freeing them needs the session handle, which is no longer usable
        // once the session is closed.
        for (HGLOBAL list : lists) rcMAIFreeList(session, list);
        rcMAICloseMappingSession(session, MAI_CLOSE_DISCARD);
    }
    // Takes ownership of a list until TearDown and passes the handle through, so calls can be
    // nested. Null is let through unrecorded, which allows a request expected to fail to be
    // wrapped as well. A handle must be kept only once, or it would be freed twice.
    HGLOBAL keep(HGLOBAL list) {
        if (list) lists.push_back(list);
        return list;
    }
    HGLOBAL pack(const std::vector<TestFont> &fonts) { return keep(PackFonts(session, fonts)); }
    // The defaults give the plain request: spelling 2 leaves names as they are, results 2 succeeds
    // without a screen, and availability 1 asks for the font itself before anything else.
    HGLOBAL map(HGLOBAL available, HGLOBAL requested, UINT spelling = 2, UINT results = 2, DWORD availability = 1) {
        return keep(hMAIMapRequest(session, available, requested, spelling, results, availability));
    }
    // An ASSERT in a helper returns from the helper only, so a test goes on after a failure here,
    // though it is still reported as failed.
    void setTolerance(WORD value) {
        ASSERT_EQ(rcMAISetPreferences(session, MAI_PREF_TOLERANCE, &value, MAI_TAG_END), MAI_OK);
    }
    void setShowResults(DWORD value) {
        ASSERT_EQ(rcMAISetPreferences(session, MAI_PREF_SHOW_RESULTS, &value, MAI_TAG_END), MAI_OK);
    }
    // The peek ends with this statement, so the pointer outlives it. The tests only compare it
    // with pCurrentSession() and never read through it.
    MappingSession *own() { return SessionPeek(session).session(); }

    ScratchFolder folder;
    HGLOBAL session = nullptr;
    std::vector<HGLOBAL> lists;
};

// Tells whether a request left its own lock on a list. The GlobalLock here is just for reading the
// header and is undone before returning; the answer comes from the lockedData field, which is null
// once the list has been released.
bool IsListLocked(HGLOBAL list) {
    auto *header = static_cast<HandleList *>(GlobalLock(list));
    bool locked = header->lockedData != nullptr;
    GlobalUnlock(list);
    return locked;
}

Panose SystemPanose() {
    Panose p{};
    std::memcpy(p.data(), pGetSystemPanose(), 10);
    return p;
}

// Checks row i of an unpacked result. The handle is needed beside the rows because the flags are
// read from the list itself through FlagsOf. The bounds check comes first, so a short result ends
// this helper instead of reading past the vector.
void ExpectRow(HGLOBAL result, const std::vector<ResultRow> &rows, WORD i, const Expected &e, const char *what) {
    ASSERT_LT(i, rows.size()) << what;
    const ResultRow &row = rows[i];
    EXPECT_EQ(row.name, e.name) << what;
    EXPECT_EQ(row.hostValue, e.hostValue) << what;
    EXPECT_EQ(row.matchKind, e.matchKind) << what;
    EXPECT_EQ(row.distance, e.distance) << what;
    EXPECT_EQ(row.substituteHostValue, e.substituteHostValue) << what;
    EXPECT_EQ(FlagsOf(result, i), e.flags) << what;
    EXPECT_EQ(row.permanent, 0) << what;
}

// One request for a single font, with everything that can sway the decision: the available list,
// whether the font itself is asked for, the exceptions and the tolerance.
struct DecisionCase {
    const char *what;
    std::vector<TestFont> available;
    TestFont requested;
    DWORD availability;
    std::vector<Exception> exceptions;
    WORD tolerance;
    Expected expected;
};

// The cases come in pairs that differ in one condition, so that each step of the order is pinned
// from both sides. NEAR12 against ARIAL matches at tolerance 12 but not at 11. A default font
// named by an exception reports distance 0 and its listed host value 3, while the same font
// reached as a last resort reports FAR and NONE. The table is built on the first call and shared
// by reference after that.
const std::vector<DecisionCase> &DecisionCases() {
    static const std::vector<DecisionCase> cases = {
        {"the font itself when asked",
         {{"Arial", ARIAL, 1}, {"Times New Roman", TIMES, 2}}, {"arial", NEAR20, 8}, 1, {}, 50,
         {"Arial", 8, MATCH_BY_NAME, 0, 1, 0}},
        {"not asked: an earlier font at distance 0 wins over the font itself",
         {{"Alpha", ARIAL, 1}, {"Beta", ARIAL, 2}}, {"Beta", ARIAL, 8}, 0, {}, 50,
         {"Alpha", 8, MATCH_BY_PANOSE, 0, 1, 0}},
        {"asked: the font itself before an exception",
         {{"Alpha", ARIAL, 1}, {"Beta", ARIAL, 2}}, {"Beta", ARIAL, 8}, 1, {{"Beta", "Alpha", SUBST_NAMED}}, 50,
         {"Beta", 8, MATCH_BY_NAME, 0, 2, 0}},
        {"an exception before PANOSE",
         {{"Arial", ARIAL, 1}, {"Times New Roman", TIMES, 2}}, {"Helvetica", ARIAL, 5}, 1,
         {{"HELVETICA", "Times New Roman", SUBST_NAMED}}, 50,
         {"Times New Roman", 5, MATCH_BY_NAME, 0, 2, 0}},
        {"an exception whose substitute is missing is ignored",
         {{"Arial", ARIAL, 1}, {"Times New Roman", TIMES, 2}}, {"Helvetica", ARIAL, 5}, 1,
         {{"Helvetica", "Univers", SUBST_NAMED}}, 50,
         {"Arial", 5, MATCH_BY_PANOSE, 0, 1, 0}},
        {"a PANOSE-default exception takes the current default font",
         {{"Arial", ARIAL, 1}, {"Courier", COURIER_LISTED, 3}}, {"Helvetica", ARIAL, 5}, 1,
         {{"Helvetica", "", SUBST_PREF_DEFAULT}}, 50,
         {"Courier", 5, MATCH_BY_NAME, 0, 3, FR_PREF_DEFAULT}},
        {"a system-default exception takes the system font whatever its text",
         {{"Arial", ARIAL, 1}, {"Times New Roman", TIMES, 2}}, {"Helvetica", TIMES, 5}, 1,
         {{"Helvetica", "Times New Roman (system default)", SUBST_SYSTEM_DEFAULT}}, 50,
         {"Arial", 5, MATCH_BY_NAME, 0, 1, FR_SYSTEM_DEFAULT}},
        {"a default exception whose font is missing falls through to PANOSE",
         {{"Arial", ARIAL, 1}, {"Times New Roman", TIMES, 2}}, {"Helvetica", TIMES, 5}, 1,
         {{"Helvetica", "Courier", SUBST_PREF_DEFAULT}}, 50,
         {"Times New Roman", 5, MATCH_BY_PANOSE, 0, 2, 0}},
        {"the nearest number within the tolerance",
         {{"Near12", NEAR12, 1}, {"Near20", NEAR20, 2}}, {"Missing", ARIAL, 9}, 1, {}, 50,
         {"Near12", 9, MATCH_BY_PANOSE, 12, 1, 0}},
        {"a distance equal to the tolerance still matches",
         {{"Near12", NEAR12, 1}}, {"Missing", ARIAL, 9}, 1, {}, 12,
         {"Near12", 9, MATCH_BY_PANOSE, 12, 1, 0}},
        {"nothing in reach: the available default font",
         {{"Courier", COURIER_LISTED, 3}, {"Near12", NEAR12, 1}}, {"Missing", ARIAL, 9}, 1, {}, 11,
         {"Courier", 9, MATCH_DEFAULT_FONT, FAR, NONE, FR_PREF_DEFAULT}},
        {"another family kind never matches",
         {{"Courier", COURIER_LISTED, 3}, {"Times New Roman", TIMES, 2}}, {"Script", SCRIPT, 4}, 1, {}, 100,
         {"Courier", 4, MATCH_DEFAULT_FONT, FAR, NONE, FR_PREF_DEFAULT}},
        {"nothing in reach and no default font: the system font",
         {{"Near12", NEAR12, 1}}, {"Missing", ARIAL, 9}, 1, {}, 11,
         {"Arial", 9, MATCH_BY_NAME, FAR, NONE, FR_SYSTEM_DEFAULT}},
        {"tolerance 0 takes only an exact number",
         {{"Exact", ARIAL, 2}, {"Near12", NEAR12, 1}}, {"Missing", ARIAL, 9}, 1, {}, 0,
         {"Exact", 9, MATCH_BY_PANOSE, 0, 2, 0}},
        {"tolerance 0 with no exact number",
         {{"Near12", NEAR12, 1}, {"Near20", NEAR20, 2}}, {"Missing", ARIAL, 9}, 1, {}, 0,
         {"Arial", 9, MATCH_BY_NAME, FAR, NONE, FR_SYSTEM_DEFAULT}},
        {"equal non-zero distances: the later font",
         {{"TieA", NEAR12, 1}, {"TieB", NEAR12, 2}}, {"Missing", ARIAL, 9}, 1, {}, 50,
         {"TieB", 9, MATCH_BY_PANOSE, 12, 2, 0}},
        {"equal zero distances: the first font",
         {{"TieA", ARIAL, 1}, {"TieB", ARIAL, 2}}, {"Missing", ARIAL, 9}, 1, {}, 50,
         {"TieA", 9, MATCH_BY_PANOSE, 0, 1, 0}},
    };
    return cases;
}

// The cases share one session, so each sets its own tolerance and must leave no exceptions behind
// for the next.
TEST_F(MapRequest, DecidesInOrderNameExceptionPanoseDefaultSystem) {
    for (const DecisionCase &c : DecisionCases()) {
        // Exceptions go in before the request is made and match whatever their case: HELVETICA
        // serves a request for Helvetica.
        for (const Exception &e : c.exceptions) ASSERT_NE(AddException(session, e.missing, e.substitute, e.kind), 0xFFFF);
        setTolerance(c.tolerance);
        HGLOBAL result = map(pack(c.available), pack({c.requested}), 2, 2, c.availability);
        ASSERT_NE(result, nullptr) << c.what;
        std::vector<ResultRow> rows = UnpackAll(session, result);
        EXPECT_EQ(rows.size(), 1u) << c.what;
        ExpectRow(result, rows, 0, c.expected, c.what);
        // Empties the exception list from the front until the count is zero. Without this, an
        // exception for Helvetica would still redirect the later Helvetica cases. The peek is
        // local to the loop body, so it is gone before the next case calls AddException.
        SessionPeek locked(session);
        while (wExceptionCount(locked.settings()) > 0) vDeleteException(locked.settings(), 0);
    }
}

TEST_F(MapRequest, DefaultAndSystemResultsCarryTheirOwnNumbers) {
    HGLOBAL available = pack({{"Courier", COURIER_LISTED, 3}, {"Times New Roman", TIMES, 2}});
    // SCRIPT is of family kind 3 and both listed fonts are of kind 2, so no distance can match and
    // the request must fall back.
    HGLOBAL result = map(available, pack({{"Script", SCRIPT, 4}}));
    ASSERT_NE(result, nullptr);
    // The number is the one the session holds for its default font, ending in 4, and not
    // COURIER_LISTED from the available list, ending in 3.
    EXPECT_EQ(UnpackAll(session, result)[0].panose, COURIER);

    // With Courier gone from the list, the same request goes one step further, to the system font,
    // and carries that font's number even though Arial isn't listed either.
    HGLOBAL withoutDefault = pack({{"Times New Roman", TIMES, 2}});
    result = map(withoutDefault, pack({{"Script", SCRIPT, 4}}));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(UnpackAll(session, result)[0].panose, SystemPanose());
}

// Two fonts in one request, each decided by itself: Arial is found by name, and Palatino's outcome
// changes with its number while the first row stays the same.
TEST_F(MapRequest, WorkedExample) {
    struct Variant {
        const char *what;
        Panose palatino;
        Expected second;
    } variants[] = {
        {"Palatino within reach of Times New Roman", PALATINO, {"Times New Roman", 7, MATCH_BY_PANOSE, 7, 2, 0}},
        {"Palatino of another family kind", SCRIPT, {"Arial", 7, MATCH_BY_NAME, FAR, NONE, FR_SYSTEM_DEFAULT}},
    };
    for (const Variant &v : variants) {
        HGLOBAL available = pack({{"Arial", ARIAL, 1}, {"Times New Roman", TIMES, 2}});
        HGLOBAL requested = pack({{"Arial", ARIAL, 8}, {"Palatino", v.palatino, 7}});
        HGLOBAL result = map(available, requested, 2, 2, 1);
        ASSERT_NE(result, nullptr) << v.what;
        std::vector<ResultRow> rows = UnpackAll(session, result);
        ASSERT_EQ(rows.size(), 2u) << v.what;
        ExpectRow(result, rows, 0, {"Arial", 8, MATCH_BY_NAME, 0, 1, 0}, v.what);
        ExpectRow(result, rows, 1, v.second, v.what);
        // The row carries the number of the font that was chosen and not the one requested: TIMES
        // after a match at distance 7, the system font's number after the fallback.
        EXPECT_EQ(rows[1].panose, v.palatino == PALATINO ? TIMES : SystemPanose()) << v.what;
    }
}

TEST_F(MapRequest, KeepsTheRequestedOrderAndHostValues) {
    HGLOBAL available = pack({{"Arial", ARIAL, 1}, {"Times New Roman", TIMES, 2}});
    // Built unsorted because PackFonts would put the records in name order and hide any reordering
    // by the request. Zeta appears twice with different numbers, and each record gets its own
    // answer: Times New Roman for TIMES, Arial for ARIAL.
    HGLOBAL requested = keep(BuildUnsortedList(
        {{"Zeta", TIMES, 30}, {"Arial", ARIAL, 10}, {"Alpha", PALATINO, 20}, {"Zeta", ARIAL, 40}}));
    HGLOBAL result = map(available, requested);
    ASSERT_NE(result, nullptr);
    std::vector<ResultRow> rows = UnpackAll(session, result);
    ASSERT_EQ(rows.size(), 4u);
    const char *names[] = {"Times New Roman", "Arial", "Times New Roman", "Arial"};
    DWORD values[] = {30, 10, 20, 40};
    for (WORD i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i].name, names[i]) << i;
        EXPECT_EQ(rows[i].hostValue, values[i]) << i;
    }
}

TEST_F(MapRequest, MapsAFullRequestedList) {
    // Packed from the last name down, so the list grows one slot at a time
    // and reaches 620; record i has host value i.
    std::vector<TestFont> many;
    // The index is unsigned, so it is tested before being decremented; the loop runs from
    // MAX_LIST_ITEMS - 1 down to 0 and stops without wrapping round.
    for (DWORD i = MAX_LIST_ITEMS; i-- > 0;) {
        char name[16];
        // Three padded digits make name order equal to number order, which is what puts record i
        // at position i after packing.
        std::snprintf(name, sizeof name, "Font %03u", i);
        many.push_back({name, i % 2 ? ARIAL : SCRIPT, i});
    }
    HGLOBAL requested = pack(many);
    ASSERT_EQ(UnpackAll(session, requested).size(), static_cast<size_t>(MAX_LIST_ITEMS));
    HGLOBAL result = map(pack({{"Arial", ARIAL, 1}}), requested);
    ASSERT_NE(result, nullptr);
    std::vector<ResultRow> rows = UnpackAll(session, result);
    ASSERT_EQ(rows.size(), static_cast<size_t>(MAX_LIST_ITEMS));
    for (DWORD i = 0; i < MAX_LIST_ITEMS; ++i) {
        EXPECT_EQ(rows[i].hostValue, i);
        // Odd records carry ARIAL and match the one available font at distance 0. Even ones carry
        // SCRIPT, match nothing, and with no Courier listed end at the system font, which is
        // reported as a match by name.
        EXPECT_EQ(rows[i].matchKind, i % 2 ? MATCH_BY_PANOSE : MATCH_BY_NAME) << i;
    }
}

// The conversion rewrites the requested list in place, before the name and exception steps look at
// it. Zapf Chancery becomes ZapfChancery and so meets the exception for Times New Roman; left
// unconverted it misses that exception, and its ARIAL number leads to Arial.
TEST_F(MapRequest, ConvertsSpellingsBeforeMatchingAndKeepsTheNewNames) {
    ASSERT_NE(AddException(session, "ZapfChancery", "Times New Roman", SUBST_NAMED), 0xFFFF);
    HGLOBAL available = pack({{"Arial", ARIAL, 1}, {"Times New Roman", TIMES, 2}, {"Times Roman", TIMES, 3}});
    struct {
        const char *requested;
        UINT spelling;
        const char *renamed;
        const char *substitute;
    } cases[] = {
        {"Zapf Chancery", MAI_SPELL_TO_WINDOWS, "ZapfChancery", "Times New Roman"},
        {"zapf chancery", 0x101, "ZapfChancery", "Times New Roman"},
        {"TimesRoman", MAI_SPELL_TO_MACINTOSH, "Times Roman", "Times Roman"},
        {"Zapf Chancery", 2, "Zapf Chancery", "Arial"},
    };
    for (const auto &c : cases) {
        // Packed anew for each case because the request may change the names in it. Every case
        // carries the ARIAL number, so an answer other than Arial proves that the converted name
        // decided it.
        HGLOBAL requested = pack({{c.requested, ARIAL, 5}});
        HGLOBAL result = map(available, requested, c.spelling);
        ASSERT_NE(result, nullptr) << c.requested;
        EXPECT_EQ(ListNames(session, requested), std::vector<std::string>{c.renamed}) << c.requested;
        EXPECT_EQ(UnpackAll(session, result)[0].name, c.substitute) << c.requested;
    }
}

TEST_F(MapRequest, AFoundExceptionLeavesItsMessagePending) {
    ASSERT_NE(AddException(session, "Helvetica", "Arial", SUBST_NAMED), 0xFFFF);
    { SessionPeek(session).session()->pendingMessage = 0; }
    // The pending message was zeroed after AddException, so the value read next can only come from
    // this request.
    ASSERT_NE(map(pack({{"Arial", ARIAL, 1}}), pack({{"Helvetica", ARIAL, 2}})), nullptr);
    EXPECT_EQ(PendingMessage(session), 3);
}

// The same handle is passed twice, so the request has to cope with a list it already has in use
// and still leave it unlocked at the end.
TEST_F(MapRequest, OneListCanBeBothAvailableAndRequested) {
    HGLOBAL both = pack({{"Arial", ARIAL, 1}, {"Times New Roman", TIMES, 2}});
    HGLOBAL result = map(both, both);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(ListNames(session, result), (std::vector<std::string>{"Arial", "Times New Roman"}));
    EXPECT_FALSE(IsListLocked(both));
}

// Crosses the result modes with the show-results preference. 0x100 fails just as "show" does,
// while 0x101 and 0xFF go through even with a non-zero preference.
TEST_F(MapRequest, WithoutAScreenOnlyShowFails) {
    struct {
        UINT mode;
        DWORD showResults;
        bool fails;
    } cases[] = {
        {MAI_RESULTS_SHOW, 0, true},         {MAI_RESULTS_BY_PREFERENCE, 65536, false},
        {MAI_RESULTS_BY_PREFERENCE, 0, false}, {2, 65536, false},
        {0x100, 0, true},                    {0x101, 1, false},
        {0xFF, 65536, false},
    };
    HGLOBAL available = pack({{"Arial", ARIAL, 1}});
    HGLOBAL requested = pack({{"Arial", ARIAL, 2}});
    for (const auto &c : cases) {
        setShowResults(c.showResults);
        // Counted after the lists and preferences are in place, so only the request itself can
        // change the number.
        long live = PortableLiveBlocks();
        HGLOBAL result = map(available, requested, 2, c.mode);
        // Nobody is at the screen: "show" fails, "by preference" goes without.
        EXPECT_EQ(result == nullptr, c.fails) << c.mode << " " << c.showResults;
        if (c.fails) {
            EXPECT_EQ(pCurrentSession(), nullptr);
            // At most, not equal: a failed request also lets go of the current session, so the
            // count may end below where it began, but a leak would push it above.
            EXPECT_LE(PortableLiveBlocks(), live);
        } else {
            EXPECT_EQ(pCurrentSession(), own());
        }
        EXPECT_FALSE(IsListLocked(available));
        EXPECT_FALSE(IsListLocked(requested));
    }
}

TEST_F(MapRequest, RefusesNullEmptyAndForeignLists) {
    HGLOBAL fonts = pack({{"Arial", ARIAL, 1}});
    HGLOBAL empty = keep(BuildUnsortedList({}));
    // Allocated after the two lists, so its stale handle can't be the same as either of theirs.
    HGLOBAL freed = GlobalAlloc(GHND, 64);
    GlobalFree(freed);
    struct {
        const char *what;
        HGLOBAL session, available, requested;
    } cases[] = {
        {"null session", nullptr, fonts, fonts},  {"null available", session, nullptr, fonts},
        {"null requested", session, fonts, nullptr}, {"empty available", session, empty, fonts},
        {"empty requested", session, fonts, empty}, {"freed session", freed, fonts, fonts},
        {"freed list", session, fonts, freed},      {"a list as the session", fonts, fonts, fonts},
    };
    for (const auto &c : cases) {
        // Called directly because map() always passes the fixture's session. An unexpected result
        // is still kept, so that TearDown frees it.
        EXPECT_EQ(keep(hMAIMapRequest(c.session, c.available, c.requested, 2, 2, 1)), nullptr) << c.what;
        EXPECT_FALSE(IsListLocked(fonts)) << c.what;
    }
}

// After a failure no session is current. Both a spelling request and a map request have to bind it
// again by themselves, with no call to reopen it.
TEST_F(MapRequest, AFailureReleasesTheSessionUntilTheNextBind) {
    HGLOBAL fonts = pack({{"Zapf Chancery", ARIAL, 1}});
    EXPECT_EQ(map(fonts, keep(BuildUnsortedList({}))), nullptr);
    EXPECT_EQ(pCurrentSession(), nullptr);
    EXPECT_EQ(wMAISpellRequest(session, fonts, MAI_SPELL_TO_WINDOWS), 1);
    EXPECT_EQ(pCurrentSession(), own());
    EXPECT_NE(map(fonts, fonts), nullptr);
    EXPECT_EQ(pCurrentSession(), own());
}

TEST_F(MapRequest, EveryAllocationFailureIsCleanAndTheRetrySucceeds) {
    HGLOBAL available = pack({{"Arial", ARIAL, 1}, {"Times New Roman", TIMES, 2}});
    HGLOBAL requested = pack({{"Helvetica", ARIAL, 3}, {"Palatino", PALATINO, 4}, {"Zapf Chancery", ARIAL, 5}});
    HGLOBAL empty = keep(BuildUnsortedList({}));
    bool succeeded = false;
    // Fails the first allocation, then the second, and so on, until a request makes fewer than n
    // allocations and gets through. A request needing 19 or more would run out of attempts and
    // fail the final check.
    for (long n = 1; n < 20 && !succeeded; ++n) {
        ASSERT_EQ(map(available, empty), nullptr);  // starts each attempt unbound
        // Taken once the session is unbound, so both ends of the comparison start from the same
        // state and the counts must be exactly equal.
        long live = PortableLiveBlocks();
        PortableFailAllocationAt(n);
        HGLOBAL result = map(available, requested, MAI_SPELL_TO_WINDOWS);
        // Disarms the failure before the checks, which must not trip over it themselves.
        PortableFailAllocationAt(0);
        EXPECT_FALSE(IsListLocked(available)) << n;
        EXPECT_FALSE(IsListLocked(requested)) << n;
        if (result == nullptr) {
            EXPECT_EQ(PortableLiveBlocks(), live) << n;
            EXPECT_EQ(pCurrentSession(), nullptr) << n;
            continue;
        }
        succeeded = true;
        // Helvetica and the renamed Zapf Chancery match Arial at distance 0, and Palatino matches
        // Times New Roman at 7. The earlier failed attempts must have left the lists and the
        // session fit to give this answer.
        EXPECT_EQ(ListNames(session, result),
                  (std::vector<std::string>{"Arial", "Times New Roman", "Arial"}));
    }
    EXPECT_TRUE(succeeded);
}

}  // namespace
