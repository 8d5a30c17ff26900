// Font lists through the host's exports and the library's own font-list
// operations: packing order and case, PANOSE completion, the tag errors
// and what they leave behind, the unpack walk, foreign handles, the record
// limit and allocation failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fontinfo/installed_panose.h"
#include "base/issued_handles.h"
#include "lists/font_list.h"
#include "maihq7.h"
#include "platform/portable/portable.h"

namespace {

using Panose = std::array<BYTE, 10>;

// The list exports read nothing of the session but insist on a live one:
// a session block issued for each test stands in for an open session.
HGLOBAL session = nullptr;
// The tag calls take a varying number of arguments, so tags are passed as unsigned explicitly
// instead of leaving their type to the constant's definition.
constexpr unsigned END = MAI_TAG_END;

// The first byte is not PANOSE_NOT_GIVEN, so a record packed with this number keeps it as it
// stands and no lookup by name replaces it.
const Panose givenPanose = {2, 11, 6, 4, 2, 2, 2, 2, 2, 4};

// Packs one font with a name, a number and a host value. When *list is null the call makes a new
// list and stores its handle there; otherwise the font joins the list already held. The export's
// code is handed back so that a test can assert success or compare a failure.
WORD pack(HGLOBAL *list, const char *name, DWORD hostValue = 0) {
    return rcMAIPackList(session, list, unsigned(MAI_TAG_NAME), name, unsigned(MAI_TAG_PANOSE), givenPanose.data(),
                         unsigned(MAI_TAG_HOSTVALUE), &hostValue, END);
}

// Follows the returned indexes as a host would. NO_INDEX comes back both for the last record and
// for a failure, so the return value alone cannot tell them apart; the name buffer does. It is
// emptied before each call, and if it is still empty nothing was unpacked and the walk ends. With
// three fonts the calls use 0, 1 and 2, and the third name is stored before NO_INDEX ends the
// loop.
std::vector<std::string> walkNames(HGLOBAL list) {
    std::vector<std::string> out;
    WORD index = 0;
    do {
        char name[FONT_NAME_SIZE] = "";
        WORD next = wMAIUnpackList(session, list, index, unsigned(MAI_TAG_NAME), name, END);
        if (name[0] == '\0') break;
        out.push_back(name);
        index = next;
    } while (index != NO_INDEX);
    return out;
}

// Direct access to a list's header for setting fields no pack tag sets.
struct LockedList {
    // A list is two blocks, the header that the handle names and the records it refers to, and
    // both must be locked before a record can be reached. Tests keep this object in a scope of its
    // own so that both locks are gone before the next export call.
    HGLOBAL handle;
    HandleList *header;
    // The handle must be that of a live list: the locked pointer goes to vListLock without a test
    // for null.
    explicit LockedList(HGLOBAL h) : handle(h), header(static_cast<HandleList *>(GlobalLock(h))) {
        vListLock(header);
    }
    // The records are unlocked first because vListUnlock works through the header, whose pointer
    // must not be used after GlobalUnlock.
    ~LockedList() {
        vListUnlock(header);
        GlobalUnlock(handle);
    }
    // The pointer is good for the life of this object, since the destructor gives up the lock it
    // depends on.
    FontRecord *record(WORD i) { return static_cast<FontRecord *>(pListItem(header, i)); }
};

// Gives each test an issued session and one list that is freed at the end, and compares the number
// of live blocks before and after, so a leak in a test body fails that test.
struct FontListTest : ::testing::Test {
    HGLOBAL list = nullptr;
    long liveAtStart = 0;
    void SetUp() override {
        session = GlobalAlloc(GHND, sizeof(MappingSession));
        rcIssueHandle(session, HANDLE_SESSION);
        // Counted after the session block exists, so the figure includes it; the comparison in
        // TearDown therefore has to come before the session is freed.
        liveAtStart = PortableLiveBlocks();
    }
    void TearDown() override {
        // An assertion may have left the test while a failure was still armed, and that would then
        // strike during the clean-up.
        PortableFailAllocationAt(0);
        if (list) {
            EXPECT_EQ(rcMAIFreeList(session, list), MAI_OK);
        }
        EXPECT_EQ(PortableLiveBlocks(), liveAtStart) << "a block was leaked";
        // The handle is withdrawn while its block still exists, so it is never on issue for a
        // freed block.
        vRetireHandle(session);
        GlobalFree(session);
    }
};

TEST_F(FontListTest, PackedListsStayInNameOrderIgnoringCase) {
    struct Case {
        std::vector<const char *> packed;
        std::vector<std::string> order;
    };
    // In the third case "arial" equals "Arial" once case is ignored, so it goes in at index 0
    // directly before it, and "Arial Black" stays last.
    const Case cases[] = {
        {{"Times", "arial", "Courier"}, {"arial", "Courier", "Times"}},
        {{"Arial", "ARIAL"}, {"ARIAL", "Arial"}},  // an equal name goes directly before
        {{"Arial", "Arial Black", "arial"}, {"arial", "Arial", "Arial Black"}},
        {{"b", "_x", "A"}, {"_x", "A", "b"}},
    };
    for (const Case &c : cases) {
        // A list local to the loop starts each case from a null handle; the fixture's list would
        // carry fonts from one case to the next.
        HGLOBAL l = nullptr;
        for (const char *n : c.packed) ASSERT_EQ(pack(&l, n), MAI_OK);
        EXPECT_EQ(walkNames(l), c.order);
        EXPECT_EQ(rcMAIFreeList(session, l), MAI_OK);
    }
}

TEST_F(FontListTest, UnpackWalkReturnsTheNextIndexThenNone) {
    for (const char *n : {"Times", "arial", "Courier"}) ASSERT_EQ(pack(&list, n), MAI_OK);
    char name[FONT_NAME_SIZE];
    // Of three records, index 0 is answered with 1 and index 1 with 2; index 2 has no successor,
    // so the answer is NO_INDEX although its record was unpacked.
    EXPECT_EQ(wMAIUnpackList(session, list, 0, unsigned(MAI_TAG_NAME), name, END), 1);
    EXPECT_EQ(wMAIUnpackList(session, list, 1, unsigned(MAI_TAG_NAME), name, END), 2);
    EXPECT_EQ(wMAIUnpackList(session, list, 2, unsigned(MAI_TAG_NAME), name, END), NO_INDEX);
    EXPECT_STREQ(name, "Times") << "the last call still fills its pointers";

    // Index 3 equals the count, one past the last record. The return value is the same as for
    // index 2, and the untouched buffer is what tells the two apart.
    std::strcpy(name, "untouched");
    EXPECT_EQ(wMAIUnpackList(session, list, 3, unsigned(MAI_TAG_NAME), name, END), NO_INDEX);
    EXPECT_STREQ(name, "untouched");
}

TEST_F(FontListTest, UnpackGivesEveryField) {
    ASSERT_EQ(pack(&list, "Arial", 0xCAFEF00D), MAI_OK);
    {
        LockedList l(list);
        FontRecord *r = l.record(0);
        ASSERT_NE(r, nullptr);
        // Two other flags are set beside FR_PERMANENT, so the expected 1 shows that the tag gives
        // a yes or no and not the flag word.
        r->flags = FR_PERMANENT | FR_CHANGED | FR_SYSTEM_DEFAULT;
        r->distance = 0x1234;
        r->substituteHostValue = 0xFFFFFFFF;
        r->matchKind = MATCH_BY_PANOSE;
    }
    char name[FONT_NAME_SIZE] = "";
    Panose panose{};
    DWORD host = 0, subst = 0;
    // The filler bytes would show a write wider than the one BYTE this tag delivers.
    std::array<BYTE, 4> permanent = {0xEE, 0xEE, 0xEE, 0xEE};
    WORD distance = 0;
    BYTE kind = 0;
    EXPECT_EQ(wMAIUnpackList(session, list, 0, unsigned(MAI_TAG_NAME), name, unsigned(MAI_TAG_PANOSE), panose.data(),
                             unsigned(MAI_TAG_HOSTVALUE), &host, unsigned(MAI_TAG_PERMANENT), permanent.data(),
                             unsigned(MAI_TAG_DISTANCE), &distance, unsigned(MAI_TAG_MATCHKIND), &kind,
                             unsigned(MAI_TAG_SUBSTVALUE), &subst, END),
              NO_INDEX);
    EXPECT_STREQ(name, "Arial");
    EXPECT_EQ(panose, givenPanose);
    EXPECT_EQ(host, 0xCAFEF00Du);
    EXPECT_EQ(permanent, (std::array<BYTE, 4>{1, 0xEE, 0xEE, 0xEE})) << "exactly one byte";
    EXPECT_EQ(distance, 0x1234);
    EXPECT_EQ(kind, MATCH_BY_PANOSE);
    EXPECT_EQ(subst, 0xFFFFFFFFu);

    {
        LockedList l(list);
        // FR_PERMANENT is now clear while other flags are set, so the byte must turn 0 and not
        // merely reflect that some flag is present.
        l.record(0)->flags = FR_CHANGED | FR_PREF_DEFAULT;
    }
    EXPECT_EQ(wMAIUnpackList(session, list, 0, unsigned(MAI_TAG_PERMANENT), permanent.data(), END), NO_INDEX);
    EXPECT_EQ(permanent[0], 0);
}

TEST_F(FontListTest, UnpackStopsAtAnUnknownTagKeepingWhatItWrote) {
    ASSERT_EQ(pack(&list, "Arial"), MAI_OK);
    // With a second font present, a successful call at index 0 would return 1. NO_INDEX therefore
    // proves the error below and cannot be mistaken for the end of the list.
    ASSERT_EQ(pack(&list, "Times"), MAI_OK);
    struct Case {
        unsigned secondTag;
        const char *why;
    };
    for (Case c : {Case{3, "unused tag"}, Case{8, "preference tag"}, Case{0, "zero"}, Case{255, "past the end tag"}}) {
        SCOPED_TRACE(c.why);
        char name[FONT_NAME_SIZE] = "";
        // The record's host value is 0, as pack's default, so 77 can survive only if nothing was
        // written to host. The valid tag after the bad one checks that reading really stops there.
        DWORD host = 77;
        EXPECT_EQ(wMAIUnpackList(session, list, 0, unsigned(MAI_TAG_NAME), name, c.secondTag, &host,
                                 unsigned(MAI_TAG_HOSTVALUE), &host, END),
                  NO_INDEX);
        EXPECT_STREQ(name, "Arial");
        EXPECT_EQ(host, 77u);
    }
    EXPECT_EQ(wMAIUnpackList(session, list, 0, END), NO_INDEX) << "no tags";
    char name[FONT_NAME_SIZE] = "";
    EXPECT_EQ(wMAIUnpackList(session, list, 0, unsigned(MAI_TAG_NAME), nullptr, END), NO_INDEX) << "null pointer";
    // A null handle ends the walk like any other failure, so a host's loop
    // that runs until 0xFFFF stops.
    EXPECT_EQ(wMAIUnpackList(nullptr, list, 0, unsigned(MAI_TAG_NAME), name, END), NO_INDEX);
    EXPECT_EQ(wMAIUnpackList(session, nullptr, 0, unsigned(MAI_TAG_NAME), name, END), NO_INDEX);
    EXPECT_EQ(walkNames(list), (std::vector<std::string>{"Arial", "Times"})) << "the list is intact";
}

// A malformed pack call discards the whole list and clears the variable.
TEST_F(FontListTest, TagErrorsDiscardTheList) {
    DWORD host = 1;
    struct Case {
        const char *why;
        WORD expected;
        WORD (*call)(HGLOBAL *, DWORD *);
    };
    // The calls are captureless lambdas because the table holds plain function pointers; session
    // and END are reachable as names of the enclosing namespace.
    const Case cases[] = {
        {"only the end tag", MAI_ERR_NO_TAGS, [](HGLOBAL *l, DWORD *) { return rcMAIPackList(session, l, END); }},
        {"tag 5, valid only for unpacking", MAI_ERR_BAD_TAG,
         [](HGLOBAL *l, DWORD *h) {
             // The bad tag comes after two good ones, so the error turns up when part of the
             // record has already been given.
             BYTE b = 1;
             return rcMAIPackList(session, l, unsigned(MAI_TAG_NAME), "X", unsigned(MAI_TAG_HOSTVALUE), h,
                                  unsigned(MAI_TAG_PERMANENT), &b, END);
         }},
        {"tag 12", MAI_ERR_BAD_TAG,
         [](HGLOBAL *l, DWORD *h) { return rcMAIPackList(session, l, unsigned(MAI_TAG_SUBSTVALUE), h, END); }},
        {"tag 3", MAI_ERR_BAD_TAG, [](HGLOBAL *l, DWORD *h) { return rcMAIPackList(session, l, 3u, h, END); }},
        {"null value", MAI_ERR_BAD_TAG,
         [](HGLOBAL *l, DWORD *) { return rcMAIPackList(session, l, unsigned(MAI_TAG_NAME), (const char *)nullptr, END); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // Ten existing fonts show that records packed earlier go as well; with none, the variable
        // is null on entry and the failed call must not leave a half-made list in it.
        for (int existing : {10, 0}) {
            HGLOBAL l = nullptr;
            char name[16];
            for (int i = 0; i < existing; ++i) {
                std::snprintf(name, sizeof name, "F%d", i);
                ASSERT_EQ(pack(&l, name), MAI_OK);
            }
            EXPECT_EQ(c.call(&l, &host), c.expected);
            EXPECT_EQ(l, nullptr);
            // Checked inside the loop so that a leak is reported with the case and list size that
            // caused it, not at TearDown.
            EXPECT_EQ(PortableLiveBlocks(), liveAtStart) << "list of " << existing;
        }
    }
}

TEST_F(FontListTest, PackNeedsASessionAndAVariable) {
    ASSERT_EQ(pack(&list, "Arial"), MAI_OK);
    // The handle is kept for comparison because a missing session, unlike a malformed tag list,
    // must leave the variable and its list as they were.
    HGLOBAL kept = list;
    EXPECT_EQ(rcMAIPackList(nullptr, &list, unsigned(MAI_TAG_NAME), "Times", END), MAI_ERR_FAILED);
    EXPECT_EQ(list, kept);
    EXPECT_EQ(rcMAIPackList(session, nullptr, unsigned(MAI_TAG_NAME), "Times", END), MAI_ERR_FAILED);
    EXPECT_EQ(walkNames(list), std::vector<std::string>{"Arial"});
}

// A freed list handle, or a host's block that cannot be locked, is refused
// and left alone: never freed (again), and the variable keeps it.
TEST_F(FontListTest, AHandleThatCannotBeLockedIsRefusedAndLeftAlone) {
    HGLOBAL stale = nullptr;
    ASSERT_EQ(pack(&stale, "Arial"), MAI_OK);
    // Freeing takes the handle by value, so afterwards both stale and copy still hold the freed
    // handle. The variable must also keep it when the pack is refused.
    HGLOBAL copy = stale;
    ASSERT_EQ(rcMAIFreeList(session, copy), MAI_OK);
    EXPECT_EQ(pack(&stale, "Times"), MAI_ERR_FAILED);
    EXPECT_EQ(stale, copy);
    char name[FONT_NAME_SIZE];
    EXPECT_EQ(wMAIUnpackList(session, copy, 0, unsigned(MAI_TAG_NAME), name, END), NO_INDEX);
    EXPECT_EQ(rcMAIFreeList(session, copy), MAI_ERR_FAILED);
    EXPECT_EQ(rcMAIFreeList(nullptr, copy), MAI_ERR_FAILED);
    EXPECT_EQ(rcMAIFreeList(session, nullptr), MAI_ERR_FAILED);

    HGLOBAL empty = GlobalAlloc(GHND, 0);  // a host's block that no lock can take
    HGLOBAL variable = empty;
    EXPECT_EQ(pack(&variable, "Times"), MAI_ERR_FAILED);
    EXPECT_EQ(variable, empty);
    // GlobalFree answers null on success, so this passes only if the refused pack did not free the
    // block.
    EXPECT_EQ(GlobalFree(empty), nullptr) << "the host's block was still its own to free";
}

// A block that holds no font list is refused and left to its owner.
TEST_F(FontListTest, AForeignBlockIsRefusedNotWrittenThrough) {
    struct Case {
        const char *why;
        SIZE_T size;
        void (*shape)(HandleList *);
    };
    const Case cases[] = {
        {"too small for a header", 8, [](HandleList *) {}},
        {"zeroed header", sizeof(HandleList), [](HandleList *) {}},
        {"not a font list", sizeof(HandleList),
         [](HandleList *h) { wListCreate(h, LIST_EXCEPTIONS, 85, 2); }},
        {"count above capacity", sizeof(HandleList),
         [](HandleList *h) {
             wListCreate(h, LIST_FONTS, sizeof(FontRecord), 2);
             // Kind and record size are those of a real font list, so the count of 3 in a list
             // made for 2 is what gives this block away.
             h->count = 3;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        HGLOBAL foreign = GlobalAlloc(GHND, c.size);
        auto *h = static_cast<HandleList *>(GlobalLock(foreign));
        // The 8-byte block is left unshaped, since writing header fields would run past its end.
        if (c.size >= sizeof(HandleList)) c.shape(h);
        GlobalUnlock(foreign);
        HGLOBAL variable = foreign;
        EXPECT_EQ(pack(&variable, "Arial"), MAI_ERR_FAILED);
        EXPECT_EQ(variable, foreign);
        char name[FONT_NAME_SIZE] = "";
        EXPECT_EQ(wMAIUnpackList(session, foreign, 0, unsigned(MAI_TAG_NAME), name, END), NO_INDEX);
        EXPECT_EQ(rcMAIFreeList(session, foreign), MAI_ERR_FAILED);
        // A freed handle would have size 0, so this shows that none of the three refused calls
        // released the block.
        EXPECT_NE(GlobalSize(foreign), 0u) << "still the owner's";
        h = static_cast<HandleList *>(GlobalLock(foreign));
        if (c.size >= sizeof(HandleList)) {
            // The count is put back in range before vListFree releases any record block the shape
            // function made. The header block is not part of that and is freed separately below.
            h->count = 0;
            vListFree(h);
        }
        GlobalUnlock(foreign);
        GlobalFree(foreign);
    }
}

TEST_F(FontListTest, NamesAreCutToTheirField) {
    // Sixty characters against a field of FONT_NAME_SIZE, which is 42: 41 characters and the
    // terminator remain.
    const std::string longName(60, 'N');
    ASSERT_EQ(pack(&list, longName.c_str()), MAI_OK);
    // Eight spare bytes filled with 'x' follow the field, so a write past it lands inside the
    // array and can be seen.
    char name[FONT_NAME_SIZE + 8];
    std::memset(name, 'x', sizeof name);
    wMAIUnpackList(session, list, 0, unsigned(MAI_TAG_NAME), name, END);
    EXPECT_EQ(std::string(name), std::string(41, 'N'));
    EXPECT_EQ(name[FONT_NAME_SIZE], 'x') << "no more than 42 bytes are written";
}

TEST_F(FontListTest, PackWithoutANumberLooksTheNameUp) {
    DWORD host = 5;
    // A first byte of 255 marks the whole number as not given, so the nine bytes after it are
    // ignored and the font is looked up as if the tag were absent.
    Panose notGiven = {255, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    ASSERT_EQ(rcMAIPackList(session, &list, unsigned(MAI_TAG_NAME), "Courier", unsigned(MAI_TAG_HOSTVALUE), &host, END),
              MAI_OK);
    ASSERT_EQ(rcMAIPackList(session, &list, unsigned(MAI_TAG_NAME), "Times", unsigned(MAI_TAG_PANOSE), notGiven.data(),
                            END),
              MAI_OK);
    // The number comes before the name here, so this also shows that tags may come in any order:
    // the record is completed and sorted under its final name, "Arial".
    ASSERT_EQ(rcMAIPackList(session, &list, unsigned(MAI_TAG_PANOSE), givenPanose.data(), unsigned(MAI_TAG_NAME),
                            "Zed", unsigned(MAI_TAG_NAME), "Arial", END),
              MAI_OK);  // the last name given wins
    struct Case {
        WORD index;
        const char *name;
        bool lookedUp;
    };
    for (Case c : {Case{0, "Arial", false}, Case{1, "Courier", true}, Case{2, "Times", true}}) {
        SCOPED_TRACE(c.name);
        char name[FONT_NAME_SIZE] = "";
        Panose got{};
        wMAIUnpackList(session, list, c.index, unsigned(MAI_TAG_NAME), name, unsigned(MAI_TAG_PANOSE), got.data(), END);
        EXPECT_STREQ(name, c.name);
        // The expected number comes from the same lookup that packing relies on, so the test holds
        // whatever that lookup gives for a name. "Arial" was packed with its own number and keeps
        // it.
        Panose expected = givenPanose;
        if (c.lookedUp) {
            ASSERT_NE(pGetFontPanose(c.name, 0, 0xFFFF, expected.data()), nullptr);
        }
        EXPECT_EQ(got, expected);
        EXPECT_NE(got[0], PANOSE_NOT_GIVEN);
    }
}

// Sorted insertion appends at the end (two slots at a time) and inserts
// elsewhere (one slot), so the order of packing decides whether the list
// stops at 619 or 620; past that, packing succeeds and drops the font.
TEST_F(FontListTest, PackingStopsQuietlyAtTheRecordLimit) {
    struct Case {
        bool ascending;
        WORD limit;
    };
    for (Case c : {Case{true, 619}, Case{false, 620}}) {
        SCOPED_TRACE(c.ascending);
        HGLOBAL l = nullptr;
        char name[16];
        // 625 fonts go past both limits, so the last few packs of each case are the ones that must
        // succeed without adding anything.
        for (int i = 0; i < 625; ++i) {
            // Four padded digits make text order the same as number order; unpadded, F10 would
            // sort before F9. Ascending names F0000 to F0624 each go at the end, descending ones
            // from F1000 down to F0376 each go at the front.
            std::snprintf(name, sizeof name, "F%04d", c.ascending ? i : 1000 - i);
            ASSERT_EQ(pack(&l, name), MAI_OK) << i;
        }
        {
            LockedList locked(l);
            EXPECT_EQ(locked.header->count, c.limit);
            EXPECT_EQ(wFontCount(locked.header), c.limit);
        }
        EXPECT_EQ(walkNames(l).size(), c.limit);
        EXPECT_EQ(rcMAIFreeList(session, l), MAI_OK);
    }
}

TEST_F(FontListTest, AllocationFailuresWhilePacking) {
    // Each pass arms the failure one allocation later, so the three packs are cut short at a
    // different point every time. The loop has no bound of its own and ends by the test of used at
    // the bottom.
    for (long failAt = 1;; ++failAt) {
        SCOPED_TRACE(failAt);
        HGLOBAL l = nullptr;
        // Packed before the failure is armed, so each pass starts from a sound list of one font.
        ASSERT_EQ(pack(&l, "B"), MAI_OK);
        PortableFailAllocationAt(failAt);
        long before = PortableAllocationCount();
        WORD rc = pack(&l, "A");      // insertion: grows by one
        WORD rc2 = pack(&l, "C");     // append: grows by two
        HGLOBAL fresh = nullptr;
        WORD rc3 = pack(&fresh, "D");  // a new list: header block, then slots
        long used = PortableAllocationCount() - before;
        PortableFailAllocationAt(0);
        // Each pack either took its font or said it could not.
        std::vector<std::string> expected = {"B"};
        // "A" sorts before "B", so it is expected at the front if it was taken. If not, the walk
        // must show the list exactly as it was before the call.
        if (rc == MAI_OK) expected.insert(expected.begin(), "A");
        else EXPECT_EQ(rc, MAI_ERR_MEMORY);
        if (rc2 == MAI_OK) expected.push_back("C");
        else EXPECT_EQ(rc2, MAI_ERR_MEMORY);
        EXPECT_EQ(walkNames(l), expected);
        if (rc3 == MAI_OK) {
            EXPECT_EQ(walkNames(fresh), std::vector<std::string>{"D"});
            EXPECT_EQ(rcMAIFreeList(session, fresh), MAI_OK);
        } else {
            EXPECT_EQ(rc3, MAI_ERR_MEMORY);
            // A new list takes two allocations; if the second fails, the first block must be
            // released and the variable left null. The count of live blocks below confirms the
            // release.
            EXPECT_EQ(fresh, nullptr);
        }
        EXPECT_EQ(rcMAIFreeList(session, l), MAI_OK);
        EXPECT_EQ(PortableLiveBlocks(), liveAtStart);
        // If the packs make n allocations when nothing fails, pass n + 1 arms a point that is
        // never reached: used is n, which is below failAt.
        if (used < failAt) break;  // nothing failed: every point has been tried
    }
}

// Locking once more and unlocking tells whether a lock was left behind.
bool leftLocked(HGLOBAL block) {
    // GlobalUnlock returns nonzero while locks remain. The extra lock is taken off again, so a
    // nonzero answer means one was there before, and the count ends as it began. A block that
    // cannot be locked counts as unlocked.
    if (GlobalLock(block) == nullptr) return false;
    return GlobalUnlock(block) != FALSE;
}

TEST_F(FontListTest, NothingStaysLockedBetweenCalls) {
    ASSERT_EQ(pack(&list, "Arial"), MAI_OK);
    ASSERT_EQ(pack(&list, "Times"), MAI_OK);
    char name[FONT_NAME_SIZE];
    DWORD host;
    // These four calls leave the export by different ways: success, an error after a field was
    // written, an index past the end and an empty tag list. Each must release both blocks.
    wMAIUnpackList(session, list, 0, unsigned(MAI_TAG_NAME), name, END);
    wMAIUnpackList(session, list, 1, unsigned(MAI_TAG_NAME), name, 3u, &host, END);  // fails midway
    wMAIUnpackList(session, list, 5, unsigned(MAI_TAG_NAME), name, END);             // out of range
    wMAIUnpackList(session, list, 0, END);                                          // no tags
    EXPECT_FALSE(leftLocked(list));
    // This lock is the test's own, taken to reach the record block, so the header block had to be
    // checked before it.
    auto *header = static_cast<HandleList *>(GlobalLock(list));
    EXPECT_EQ(header->lockedData, nullptr);
    EXPECT_FALSE(leftLocked(header->block));
    GlobalUnlock(list);
}

TEST_F(FontListTest, FindByNameNeedsALockedList) {
    for (const char *n : {"Times", "Arial", "Times New Roman"}) ASSERT_EQ(pack(&list, n), MAI_OK);
    auto *header = static_cast<HandleList *>(GlobalLock(list));
    // The header is locked here but the records are not, and the search needs the pointer that
    // pFontListLock sets up.
    EXPECT_EQ(pFindFontByName(header, "Times"), nullptr) << "unlocked";
    FontRecord *first = pFontListLock(header);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->name, "Arial");
    // Matching ignores case but takes the whole name: "Times New Roman" also begins with these
    // letters, and further down "Time" finds nothing.
    FontRecord *found = pFindFontByName(header, "TIMES");
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->name, "Times");
    EXPECT_EQ(pFindFontByName(header, "Time"), nullptr);
    EXPECT_EQ(pFindFontByName(header, ""), nullptr);
    vFontListUnlock(header);
    EXPECT_EQ(header->lockedData, nullptr);
    GlobalUnlock(list);
}

TEST_F(FontListTest, SortedIndexOfAResultLikeList) {
    // The header is a local variable and only the records are allocated, so vListFree is the whole
    // clean-up. wListAppend keeps the order given and does not sort, unlike packing.
    HandleList l{};
    ASSERT_EQ(wListCreate(&l, LIST_FONTS, sizeof(FontRecord), 3), 3);
    for (const char *n : {"b", "A", "c"}) {
        FontRecord r{};
        vCopyName(r.name, n, FONT_NAME_SIZE);
        wListAppend(&l, &r);
    }
    // vSortFontIndex is told no length, so the buffer has room for the largest list there can be.
    std::vector<WORD> index(MAX_LIST_ITEMS);
    vSortFontIndex(&l, index.data());
    // The records stay at b = 0, A = 1, c = 2; in name order that is A, b, c, hence 1, 0, 2.
    EXPECT_EQ(std::vector<WORD>(index.begin(), index.begin() + 3), (std::vector<WORD>{1, 0, 2}));
    vListFree(&l);
}

TEST(FontNames, CompareFoldsOnlyAsciiCapitals) {
    struct Case {
        const char *a;
        const char *b;
        int sign;
    };
    // In "Arial" against "Arial Black" the terminator, 0, meets a space, 32, so the shorter name
    // comes first.
    const Case cases[] = {
        {"a", "B", -1},
        {"_", "A", -1},  // 95 is below the folded 97
        {"Arial", "ARIAL", 0},
        {"Arial", "Arial Black", -1},
        {"", "a", -1},
        {"\xC4", "\xE4", -1},  // capital and small A with diaeresis stay different
        {"\xE4", "a", 1},      // bytes compare unsigned
        {"Times", "times", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        int r = iCompareNames(c.a, c.b);
        // Reduced to -1, 0 or 1, because the sign of the comparison matters and not its size.
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
        // The same pairs go through the record comparison, which must order fonts just as the
        // plain name comparison does.
        FontRecord x{}, y{};
        vCopyName(x.name, c.a, FONT_NAME_SIZE);
        vCopyName(y.name, c.b, FONT_NAME_SIZE);
        int f = iCompareFontNames(&x, &y);
        EXPECT_EQ((f > 0) - (f < 0), c.sign);
    }
}

TEST(FontRecords, CompleteOnlyFillsAMissingNumber) {
    FontRecord given{};
    vCopyName(given.name, "Arial", FONT_NAME_SIZE);
    std::memcpy(given.panose, givenPanose.data(), 10);
    // The name is one that could be looked up, so unchanged bytes show that a number already
    // present takes precedence.
    vCompleteFontRecord(&given);
    EXPECT_EQ(0, std::memcmp(given.panose, givenPanose.data(), 10));

    FontRecord missing{};
    vCopyName(missing.name, "No Such Font At All", FONT_NAME_SIZE);
    missing.panose[0] = PANOSE_NOT_GIVEN;
    vCompleteFontRecord(&missing);
    Panose expected{};
    // Even a name nobody knows gets an answer from the lookup, so a completed record does not keep
    // the not-given mark.
    ASSERT_NE(pGetFontPanose(missing.name, 0, 0xFFFF, expected.data()), nullptr);
    EXPECT_EQ(0, std::memcmp(missing.panose, expected.data(), 10));
    EXPECT_NE(missing.panose[0], PANOSE_NOT_GIVEN);
}

}  // namespace
