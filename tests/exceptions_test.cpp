// The matching exceptions table: validation and its order of tests, the
// pending messages it leaves, changing and storing entries, trimming, the
// name-pair reader, the sorted index and the 619-entry limit.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "session/registry.h"
#include "base/resource_data.h"
#include "lists/exceptions.h"
#include "maihq7.h"
#include "platform/portable/portable.h"
#include "settings/settings.h"

namespace {

// Builds a zeroed entry and copies both names with their spaces intact, so trimming is left to the
// function under test.
ExceptionEntry entry(const char *missing, const char *substitute, BYTE kind = SUBST_NAMED) {
    ExceptionEntry e{};
    vCopyName(e.missingName, missing, FONT_NAME_SIZE);
    vCopyName(e.substituteName, substitute, FONT_NAME_SIZE);
    e.substituteKind = kind;
    return e;
}

// Gives a test an empty exceptions table and a bound session. The binding matters because a
// refusal is reported through the session's pendingMessage, which the tests clear and read
// directly. Both objects outlive SetUp and TearDown, so they weigh equally in the two block
// counts.
struct ExceptionsTest : ::testing::Test {
    std::unique_ptr<SessionSettings> settings{new SessionSettings{}};
    std::unique_ptr<MappingSession> session{new MappingSession{}};
    long liveAtStart = 0;

    void SetUp() override {
        // Counted before the list is created, so TearDown also catches a list, lock or snapshot
        // block that a test leaves behind.
        liveAtStart = PortableLiveBlocks();
        ASSERT_EQ(wListCreate(&settings->exceptions, LIST_EXCEPTIONS, TABLE_ENTRY_SIZE, 1), 1);
        session->processId = dwProcessIdentity();
        ASSERT_EQ(rcInitSessionRegistry(), MAI_OK);
        ASSERT_EQ(rcBindSession(session.get()), MAI_OK);
    }
    void TearDown() override {
        // DeleteSortAndSnapshot ends with an allocation failure still requested; setting 0 keeps
        // it from reaching the cleanup or the next test.
        PortableFailAllocationAt(0);
        // The session has to be released while the object still exists, since the unique_ptr
        // destroys it after TearDown.
        rcReleaseSession(session.get());
        vListFree(&settings->exceptions);
        EXPECT_EQ(PortableLiveBlocks(), liveAtStart);
    }
    SessionSettings *s() { return settings.get(); }
    // Works on a local entry, so trimming done in the caller's buffer is lost here; a test that
    // wants to see it calls the table function itself.
    WORD add(const char *missing, const char *substitute, BYTE kind = SUBST_NAMED) {
        ExceptionEntry e = entry(missing, substitute, kind);
        return wAddException(s(), &e);
    }
    std::string missingAt(WORD i) {
        // vGetException copies nothing for an index out of range, so "?" comes back in that case
        // instead of an uninitialised name.
        ExceptionEntry e = entry("?", "?");
        vGetException(s(), i, &e);
        return e.missingName;
    }
};

// Each row is added behind a lone "Helvetica" entry. The rows fix the order: trim, test for blank,
// then look for a conflict. " helvetica " is therefore trimmed first and then matched without
// regard to case, while "Helvetica Narrow" passes because whole names are compared.
TEST_F(ExceptionsTest, AddValidatesInOrder) {
    struct Case {
        const char *missing;
        const char *substitute;
        BYTE kind;
        bool stored;
        WORD pending;
        const char *storedMissing;
        const char *storedSubstitute;
    };
    const Case cases[] = {
        {"  Arial  ", "  Times ", SUBST_NAMED, true, 0, "Arial", "Times"},
        {"   ", "Times", SUBST_NAMED, false, PM_BLANK_NAME, "", ""},
        {"", "Times", SUBST_NAMED, false, PM_BLANK_NAME, "", ""},
        {"Arial", "", SUBST_PREF_DEFAULT, true, 0, "Arial", ""},
        {"Arial", "   ", SUBST_NAMED, false, PM_BLANK_NAME, "", ""},
        {"Arial", "  x ", SUBST_SYSTEM_DEFAULT, true, 0, "Arial", "  x "},  // not trimmed for default kinds
        {"\tArial", "Times", SUBST_NAMED, true, 0, "\tArial", "Times"},     // only spaces are trimmed
        {"HELVETICA", "Times", SUBST_NAMED, false, PM_EXCEPTION_CONFLICT, "", ""},
        {" helvetica ", "Times", SUBST_PREF_DEFAULT, false, PM_EXCEPTION_CONFLICT, "", ""},
        {"Helvetica", " ", SUBST_NAMED, false, PM_BLANK_NAME, "", ""},  // blank is tested before conflict
        {"Helvetica Narrow", "Arial", SUBST_NAMED, true, 0, "Helvetica Narrow", "Arial"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.missing);
        // The table is rebuilt for each row; otherwise the second row storing "Arial" would
        // conflict with the first, and a stored entry would not land at index 1.
        vListFree(&s()->exceptions);
        ASSERT_EQ(wListCreate(&s()->exceptions, LIST_EXCEPTIONS, TABLE_ENTRY_SIZE, 1), 1);
        ASSERT_EQ(add("Helvetica", "Arial"), 0);
        // Cleared after the seed entry, so a message found below comes from this row.
        session->pendingMessage = 0;
        WORD index = add(c.missing, c.substitute, c.kind);
        EXPECT_EQ(session->pendingMessage, c.pending);
        if (!c.stored) {
            EXPECT_EQ(index, NO_INDEX);
            EXPECT_EQ(wExceptionCount(s()), 1);
            continue;
        }
        ASSERT_EQ(index, 1);
        ExceptionEntry got{};
        vGetException(s(), 1, &got);
        EXPECT_STREQ(got.missingName, c.storedMissing);
        EXPECT_STREQ(got.substituteName, c.storedSubstitute);
        EXPECT_EQ(got.substituteKind, c.kind);
    }
}

// A change looks for the new name in the whole table except at the index being changed, so an
// entry may take a new spelling of its own name but not the name of another.
TEST_F(ExceptionsTest, ChangeSkipsOnlyTheEntryItself) {
    for (const char *n : {"Helvetica", "Times", "Courier", "Symbol", "Garamond", "Futura"})
        ASSERT_NE(add(n, "Arial"), NO_INDEX);
    // Cleared after the adds, so the flag checked below reflects the changes alone.
    vSetExceptionsModified(s(), 0);

    // Trimmed, this is "FUTURA", which matches "Futura" at index 5 while index 2 is the one
    // skipped, so the change is refused.
    ExceptionEntry e = entry("  FUTURA ", "Arial");
    session->pendingMessage = 0;
    EXPECT_EQ(wChangeException(s(), 2, &e), NO_INDEX);
    EXPECT_EQ(session->pendingMessage, PM_EXCEPTION_CONFLICT);
    EXPECT_EQ(missingAt(2), "Courier") << "the entry is left as it was";
    EXPECT_STREQ(e.missingName, "FUTURA") << "the caller's buffer has been trimmed";
    EXPECT_EQ(bExceptionsModified(s()), 0u);

    // The one match for this name is index 0, the entry being changed, so the new spelling is
    // stored.
    ExceptionEntry upper = entry("HELVETICA", "Univers");
    session->pendingMessage = 0;
    EXPECT_EQ(wChangeException(s(), 0, &upper), 0);
    EXPECT_EQ(session->pendingMessage, 0);
    EXPECT_EQ(missingAt(0), "HELVETICA");
    EXPECT_EQ(bExceptionsModified(s()), 1u);

    // The six entries have indexes 0 to 5, which makes 6 the first one out of range; a change does
    // not append.
    ExceptionEntry any = entry("Nowhere", "Arial");
    EXPECT_EQ(wChangeException(s(), 6, &any), NO_INDEX) << "past the last entry";
    EXPECT_EQ(wExceptionCount(s()), 6);
}

// Storing looks the name up without regard to case. A match is overwritten whole, including its
// spelling and kind; without a match the entry goes through the same validation as an add.
TEST_F(ExceptionsTest, StoreReplacesInPlaceOrAppends) {
    ASSERT_EQ(add("Helvetica", "Arial"), 0);
    ASSERT_EQ(add("Times", "Times New Roman"), 1);
    vSetExceptionsModified(s(), 0);

    ExceptionEntry again = entry("TIMES", "Georgia", SUBST_PREF_DEFAULT);
    vStoreException(s(), &again);
    EXPECT_EQ(wExceptionCount(s()), 2);
    ExceptionEntry got{};
    vGetException(s(), 1, &got);
    EXPECT_STREQ(got.missingName, "TIMES");
    EXPECT_STREQ(got.substituteName, "Georgia");
    EXPECT_EQ(got.substituteKind, SUBST_PREF_DEFAULT);
    EXPECT_EQ(bExceptionsModified(s()), 1u);

    ExceptionEntry fresh = entry("Courier", "Courier New");
    vStoreException(s(), &fresh);
    EXPECT_EQ(wExceptionCount(s()), 3);
    EXPECT_EQ(missingAt(2), "Courier");

    ExceptionEntry blank = entry("  ", "Arial");
    vStoreException(s(), &blank);
    EXPECT_EQ(wExceptionCount(s()), 3) << "a new entry is validated";
    // The last store was refused, so this shows that the table is left unlocked on that path too.
    EXPECT_EQ(s()->exceptions.lockedData, nullptr);
}

// A lookup returns a pointer into the locked table and also leaves a conflict message when it
// matches. Code that uses it for a plain search therefore has to deal with that message.
TEST_F(ExceptionsTest, FindLeavesAConflictPendingAndHonoursTheLock) {
    ASSERT_EQ(add("Helvetica", "Arial"), 0);
    session->pendingMessage = 0;
    // The name is in the table, yet the result is null: without the lock, null does not mean that
    // the name is free.
    EXPECT_EQ(pFindException(s(), "helvetica", NO_INDEX), nullptr) << "unlocked table";
    ASSERT_NE(pLockExceptions(s()), nullptr);
    // A leading part of a name is no match, and a miss leaves no message.
    EXPECT_EQ(pFindException(s(), "Helv", NO_INDEX), nullptr);
    EXPECT_EQ(session->pendingMessage, 0);
    EXPECT_EQ(pFindException(s(), "helvetica", 0), nullptr) << "skipped";
    ExceptionEntry *found = pFindException(s(), "HELVETICA", NO_INDEX);
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->substituteName, "Arial");
    EXPECT_EQ(session->pendingMessage, PM_EXCEPTION_CONFLICT);
    // From here on the pointer in found must not be used; even index 0, which exists, gives null
    // while the table is unlocked.
    vUnlockExceptions(s());
    EXPECT_EQ(pExceptionItem(s(), 0), nullptr);
}

TEST_F(ExceptionsTest, FullTableRefusesWithoutAMessage) {
    // The longest name, "Font 618", needs nine bytes with its NUL.
    char name[16];
    for (int i = 0; i < 619; ++i) {
        std::snprintf(name, sizeof name, "Font %d", i);
        ASSERT_EQ(add(name, "Arial"), i);
    }
    // The list started with room for one entry, and its growth stops exactly at the limit.
    EXPECT_EQ(s()->exceptions.capacity, 619);
    // Set to a nonzero value beforehand, so the check also fails if the refusal clears a message
    // that was already waiting.
    session->pendingMessage = PM_EXCEPTION_CONFLICT;
    EXPECT_EQ(add("One Too Many", "Arial"), NO_INDEX);
    EXPECT_EQ(session->pendingMessage, PM_EXCEPTION_CONFLICT);
    EXPECT_EQ(wExceptionCount(s()), 619);
}

// The sort fills an array of table positions and leaves the table as it is: "b", "A", "c" gives 1,
// 0, 2, and deleting index 0 afterwards still removes "b".
TEST_F(ExceptionsTest, DeleteSortAndSnapshot) {
    for (const char *n : {"b", "A", "c"}) ASSERT_NE(add(n, "x"), NO_INDEX);
    std::vector<WORD> index(MAX_LIST_ITEMS);
    vSortExceptionIndex(s(), index.data());
    EXPECT_EQ(std::vector<WORD>(index.begin(), index.begin() + 3), (std::vector<WORD>{1, 0, 2}));

    ASSERT_EQ(rcSnapshotExceptions(s()), MAI_OK);
    vDeleteException(s(), 0);
    vDeleteException(s(), 7);  // out of range: nothing
    // This brings the count back to three, with "A", "c", "d" in the table, so after the restore
    // it is the name at index 0 that proves the old contents returned.
    ASSERT_NE(add("d", "x"), NO_INDEX);
    EXPECT_EQ(missingAt(0), "A");
    vRestoreExceptions(s());
    EXPECT_EQ(wExceptionCount(s()), 3);
    EXPECT_EQ(missingAt(0), "b");
    EXPECT_EQ(bExceptionsModified(s()), 0u);

    ASSERT_EQ(rcSnapshotExceptions(s()), MAI_OK);
    vDeleteException(s(), 2);
    // Dropping the snapshot keeps the edits made since it was taken, and the modified flag stays
    // set.
    vDropExceptionsSnapshot(s());
    EXPECT_EQ(wExceptionCount(s()), 2);
    EXPECT_EQ(bExceptionsModified(s()), 1u);

    // With the first allocation failing, the snapshot reports the error and the table keeps its
    // two entries.
    PortableFailAllocationAt(1);
    EXPECT_EQ(rcSnapshotExceptions(s()), MAI_ERR_MEMORY);
    EXPECT_EQ(wExceptionCount(s()), 2);
}

TEST_F(ExceptionsTest, CopyOutOfRangeCopiesNothing) {
    ASSERT_EQ(add("Helvetica", "Arial"), 0);
    ExceptionEntry e = entry("keep", "keep");
    // One entry is stored, so index 1 is just past the end.
    vGetException(s(), 1, &e);
    EXPECT_STREQ(e.missingName, "keep");
}

// The two trims treat a name of nothing but spaces differently: the leading trim leaves it alone
// and the trailing trim empties it. A test for a blank name therefore depends on the trailing
// trim.
TEST(TableNames, TrimmingOnlyTouchesSpaces) {
    struct Case {
        const char *name;
        const char *leading;
        const char *trailing;
        const char *both;
    };
    const Case cases[] = {
        {"  Arial  ", "Arial  ", "  Arial", "Arial"},
        {"   ", "   ", "", ""},
        {"", "", "", ""},
        {"Arial", "Arial", "Arial", "Arial"},
        {" \tArial\t ", "\tArial\t ", " \tArial\t", "\tArial\t"},
        {"Times New Roman ", "Times New Roman ", "Times New Roman", "Times New Roman"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        char buffer[FONT_NAME_SIZE];
        vCopyName(buffer, c.name, sizeof buffer);
        vTrimLeadingSpaces(buffer);
        EXPECT_STREQ(buffer, c.leading);
        // The trims work in place, so the buffer is filled again before the second one.
        vCopyName(buffer, c.name, sizeof buffer);
        vTrimTrailingSpaces(buffer);
        EXPECT_STREQ(buffer, c.trailing);
        // This continues from the trailing trim's result: " \tArial\t " has become " \tArial\t"
        // and now becomes "\tArial\t", where the tabs stop both trims.
        vTrimLeadingSpaces(buffer);
        vTrimTrailingSpaces(buffer);
        EXPECT_STREQ(buffer, c.both);
    }
}

TEST(TableNames, PendingMessageNeedsABoundSession) {
    MappingSession *bound = pCurrentSession();
    if (bound) GTEST_SKIP() << "a session is bound in this process";
    vSetPendingMessage(PM_BLANK_NAME);  // nobody to tell: nothing happens
    EXPECT_EQ(pCurrentSession(), nullptr);
}

TEST(TableNames, NamePairsUpToTheClosingEmptyName) {
    struct Case {
        // Built with an explicit length, because a plain literal would end at its first NUL.
        std::string bytes;
        std::vector<std::string> pairs;  // first/second, joined by '>'
    };
    // Fifty characters are stored as the first 41, yet the reader steps over the full name, since
    // "x" is still found as its partner.
    const std::string longName(50, 'L');
    const Case cases[] = {
        {std::string("A\0B\0C\0D\0\0", 9), {"A>B", "C>D"}},
        {std::string("\0", 1), {}},
        {std::string(), {}},
        {std::string("A\0B\0\0C\0D\0\0", 11), {"A>B"}},         // the empty name closes the table
        {std::string("A\0B\0C\0", 6), {"A>B"}},                 // a pair cut short is dropped
        {std::string("A\0B", 3), {}},                          // a name without its NUL is dropped
        {std::string("A\0\0", 3), {"A>"}},                      // an empty second name still pairs
        {longName + std::string("\0x\0\0", 4), {std::string(41, 'L') + ">x"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        HandleList l{};
        ASSERT_EQ(wListCreate(&l, LIST_EXCEPTIONS, TABLE_ENTRY_SIZE, 1), 1);
        WORD added = wAppendNamePairs(&l, reinterpret_cast<const BYTE *>(c.bytes.data()), DWORD(c.bytes.size()),
                                      SUBST_NAMED);
        ASSERT_EQ(added, c.pairs.size());
        ASSERT_EQ(wListCount(&l), c.pairs.size());
        for (WORD i = 0; i < added; ++i) {
            ExceptionEntry e{};
            vListGetCopy(&l, i, &e);
            EXPECT_EQ(std::string(e.missingName) + ">" + e.substituteName, c.pairs[i]);
            EXPECT_EQ(e.substituteKind, SUBST_NAMED);
        }
        vListFree(&l);
    }
}

TEST(TableNames, TheLibraryHasNoBuiltInExceptions) {
    DWORD size = 0;
    const BYTE *bytes = pLoadDataResource(IDR_DEFAULT_EXCEPTIONS, RCDATA_TYPE, &size);
    // Tells a table that loads and holds no pair from one that could not be loaded.
    ASSERT_NE(bytes, nullptr);
    HandleList l{};
    ASSERT_EQ(wListCreate(&l, LIST_EXCEPTIONS, TABLE_ENTRY_SIZE, 1), 1);
    EXPECT_EQ(wAppendNamePairs(&l, bytes, size, SUBST_NAMED), 0);
    EXPECT_EQ(wListCount(&l), 0);
    EXPECT_EQ(l.capacity, 1);
    vListFree(&l);
}

TEST(TableNames, NamePairsStopAtAFailingAppend) {
    long live = PortableLiveBlocks();
    HandleList l{};
    ASSERT_EQ(wListCreate(&l, LIST_SPELLINGS, TABLE_ENTRY_SIZE, 1), 1);
    // Three pairs in 13 bytes. The first fits the list's initial room for one entry, so the first
    // allocation comes with the second pair; its failure ends the reading with one pair kept and
    // counted.
    const std::string bytes("a\0b\0c\0d\0e\0f\0\0", 13);
    PortableFailAllocationAt(1);  // the growth after the first pair
    EXPECT_EQ(wAppendNamePairs(&l, reinterpret_cast<const BYTE *>(bytes.data()), DWORD(bytes.size()), 0), 1);
    PortableFailAllocationAt(0);
    EXPECT_EQ(wListCount(&l), 1);
    vListFree(&l);

    // Items of four bytes cannot hold an exception entry, so the reader adds nothing from bytes
    // that hold three pairs.
    HandleList wrongSize{};
    ASSERT_EQ(wListCreate(&wrongSize, LIST_FONTS, 4, 1), 1);
    EXPECT_EQ(wAppendNamePairs(&wrongSize, reinterpret_cast<const BYTE *>(bytes.data()), DWORD(bytes.size()), 0), 0);
    vListFree(&wrongSize);
    EXPECT_EQ(PortableLiveBlocks(), live);
}

}  // namespace
