// Handle lists: creation, the lock flag, growth limits, insertion order,
// deletion, snapshots, and allocation failures at every point of growth.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/names.h"
#include "lists/handle_list.h"
#include "maihq7.h"
#include "platform/portable/portable.h"

namespace {

// A small element: a name and a tag that tells equal names apart.
struct Item {
    // Room for seven characters and the terminator, so a longer name is cut: "unchanged" is stored
    // as "unchang".
    char name[8];
    int tag;
};

Item item(const char *name, int tag = 0) {
    Item it{};
    vCopyName(it.name, name, sizeof it.name);
    it.tag = tag;
    return it;
}

// Compares the names alone, byte by byte, so case counts and two items that differ only in tag are
// equal. The sorted insertion cases rely on this to show on which side of an equal element the new
// one lands.
int compareItems(const void *a, const void *b) {
    return std::strcmp(static_cast<const Item *>(a)->name, static_cast<const Item *>(b)->name);
}

// Reads through vListGetCopy, which drops the lock, so on a list with elements a caller's own lock
// is gone afterwards. A nonzero tag is appended to the name: {"C", 1} reads as "C#1" and {"C", 0}
// as "C".
std::vector<std::string> names(HandleList *list) {
    std::vector<std::string> out;
    for (WORD i = 0; i < wListCount(list); ++i) {
        Item it{};
        vListGetCopy(list, i, &it);
        out.push_back(it.name + (it.tag ? "#" + std::to_string(it.tag) : std::string()));
    }
    return out;
}

// Compares the number of live blocks before and after a test. A test that creates further lists of
// its own has to free them itself, or TearDown reports their blocks as a leak.
struct HandleListTest : ::testing::Test {
    HandleList list{};
    long liveAtStart = 0;

    void SetUp() override { liveAtStart = PortableLiveBlocks(); }
    void TearDown() override {
        // Disarms a failure the test set but did not reach, so that it cannot strike an allocation
        // in the next test.
        PortableFailAllocationAt(0);
        vListFree(&list);
        EXPECT_EQ(PortableLiveBlocks(), liveAtStart) << "a block was leaked";
    }
    // An ASSERT in a helper returns from the helper only; the test that called it goes on.
    void make(WORD capacity) { ASSERT_EQ(wListCreate(&list, LIST_FONTS, sizeof(Item), capacity), capacity); }
    void fill(std::initializer_list<const char *> items) {
        // The cast binds the temporary from item() to a const reference so that its address can be
        // taken. The temporary dies with the expression, so the list has to copy the element
        // during the call.
        for (const char *n : items) ASSERT_NE(wListAppend(&list, &(const Item &)item(n)), NO_INDEX);
    }
};

TEST_F(HandleListTest, CreateSetsUpAnEmptyZeroFilledList) {
    // Stale values go in first; on a zeroed struct the checks below would pass even if creation
    // left these fields alone.
    list.modified = 7;
    list.count = 9;
    ASSERT_EQ(wListCreate(&list, LIST_SPELLINGS, 85, 3), 3);
    EXPECT_EQ(list.kind, LIST_SPELLINGS);
    EXPECT_EQ(list.elementSize, 85);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.capacity, 3);
    EXPECT_EQ(list.modified, 0u);
    EXPECT_EQ(list.lockedData, nullptr);
    EXPECT_EQ(list.snapshotBlock, nullptr);
    EXPECT_EQ(GlobalSize(list.block), 255u);
    BYTE *bytes = static_cast<BYTE *>(GlobalLock(list.block));
    ASSERT_NE(bytes, nullptr);
    for (int i = 0; i < 255; ++i) ASSERT_EQ(bytes[i], 0) << i;
    GlobalUnlock(list.block);
}

TEST_F(HandleListTest, CreateRefusesWhatItCannotAllocate) {
    EXPECT_EQ(wListCreate(nullptr, LIST_FONTS, 4, 1), 0);

    // Arms the very next allocation to fail. Creation then reports capacity 0 and leaves no handle
    // behind.
    PortableFailAllocationAt(1);
    EXPECT_EQ(wListCreate(&list, LIST_FONTS, 4, 5), 0);
    EXPECT_EQ(list.block, nullptr);
    EXPECT_EQ(list.capacity, 0);

    // More than a block may hold.
    EXPECT_EQ(wListCreate(&list, LIST_FONTS, 200, 400), 0);
    // 400 elements of 200 bytes come to 80,000 bytes. Held in 16 bits that product would wrap to
    // 14,464 and look small enough to allocate.
    EXPECT_EQ(list.block, nullptr);
    EXPECT_EQ(list.capacity, 0);
}

TEST_F(HandleListTest, LockIsAFlagNotACount) {
    make(2);
    fill({"a"});
    EXPECT_EQ(pListItem(&list, 0), nullptr) << "unlocked";
    vListLock(&list);
    EXPECT_NE(pListItem(&list, 0), nullptr);
    // The block has two slots but one counted element, so index 1 is refused although its memory
    // exists.
    EXPECT_EQ(pListItem(&list, 1), nullptr) << "index at count";
    vListLock(&list);
    vListUnlock(&list);
    EXPECT_EQ(pListItem(&list, 0), nullptr) << "one unlock releases it";
    EXPECT_EQ(list.lockedData, nullptr);
    EXPECT_EQ(pListItem(nullptr, 0), nullptr);
}

TEST_F(HandleListTest, PutBeyondCountWritesTheSlotButDoesNotCountIt) {
    make(4);
    fill({"a"});
    // The append in fill has set the flag; clearing it makes the 1 below the work of vListPut
    // alone.
    vListSetModified(&list, 0);
    Item z = item("z");
    vListPut(&list, 3, &z);
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(bListModified(&list), 1u);
    vListLock(&list);
    EXPECT_EQ(pListItem(&list, 3), nullptr);
    // pListItem stops at the count, so the uncounted slot is reached by computing its address from
    // the locked data.
    EXPECT_STREQ(reinterpret_cast<Item *>(list.lockedData + 3 * sizeof(Item))->name, "z");
    vListUnlock(&list);

    vListSetModified(&list, 0);
    vListPut(&list, 4, &z);  // at capacity: ignored
    EXPECT_EQ(bListModified(&list), 0u);
    Item out = item("unchanged");
    vListGetCopy(&list, 1, &out);  // at count: ignored
    EXPECT_STREQ(out.name, "unchang");
}

TEST_F(HandleListTest, CopyingOperationsLeaveTheListUnlocked) {
    make(2);
    fill({"a"});
    Item buffer{};
    Item b = item("b");
    using Op = void (*)(HandleList *, Item *);
    // The reading operation must stay first: the loop compares with ops[0] to hand it the scratch
    // buffer. Given b instead, it would overwrite the item that the later operations store.
    const Op ops[] = {
        [](HandleList *l, Item *x) { vListGetCopy(l, 0, x); },
        [](HandleList *l, Item *x) { vListPut(l, 0, x); },
        [](HandleList *l, Item *x) { wListAppend(l, x); },
        [](HandleList *l, Item *x) { wListInsertAt(l, 0, x); },
        [](HandleList *l, Item *x) { wListInsertSorted(l, x, compareItems); },
    };
    for (Op op : ops) {
        // Locked afresh for each operation, so a null lockedData afterwards shows that the
        // operation itself let go. The two insertions find the list full, so they also have to
        // grow it from a locked state.
        vListLock(&list);
        op(&list, op == ops[0] ? &buffer : &b);
        EXPECT_EQ(list.lockedData, nullptr);
    }
}

// Appends grow by two slots from the starting capacity, never past 620;
// an insertion grows by one, so it can still take slot 620 after 619 appends.
TEST_F(HandleListTest, AppendStopsAtTheItemLimit) {
    struct Case {
        WORD start;
        int accepted;
        bool insertionFits;
    };
    // From 1 the capacity runs 1, 3, 5 ... 619; two more would make 621, so the next append is
    // refused with one slot still allowed. From 2 it runs 2, 4 ... 620 and ends exactly on the
    // limit.
    for (Case c : {Case{1, 619, true}, Case{2, 620, false}}) {
        SCOPED_TRACE(c.start);
        HandleList l{};
        ASSERT_EQ(wListCreate(&l, LIST_FONTS, sizeof(Item), c.start), c.start);
        // Append returns the index of the new element, here equal to i. Using i as the tag as well
        // lets the last element be recognised below.
        for (int i = 0; i < c.accepted; ++i) ASSERT_EQ(wListAppend(&l, &(const Item &)item("x", i)), i);
        WORD capacity = l.capacity;
        SIZE_T size = GlobalSize(l.block);
        Item extra = item("extra", 9999);
        EXPECT_EQ(wListAppend(&l, &extra), NO_INDEX);
        EXPECT_EQ(l.count, c.accepted);
        EXPECT_EQ(l.capacity, capacity);
        EXPECT_EQ(GlobalSize(l.block), size);
        Item last{};
        vListGetCopy(&l, WORD(c.accepted - 1), &last);
        EXPECT_EQ(last.tag, c.accepted - 1);

        // Insertion reports 0 for success and 1 for failure, unlike append with its index or
        // NO_INDEX.
        EXPECT_EQ(wListInsertAt(&l, 0, &extra), c.insertionFits ? 0 : 1);
        EXPECT_EQ(l.count, MAX_LIST_ITEMS);
        EXPECT_EQ(l.capacity, MAX_LIST_ITEMS);
        EXPECT_EQ(wListInsertAt(&l, 0, &extra), 1);
        EXPECT_EQ(l.count, MAX_LIST_ITEMS);
        vListFree(&l);
    }
}

TEST_F(HandleListTest, GrowthLimits) {
    make(600);
    // wListGrow returns the number of slots added. 600 + 21 would pass 620 and is refused whole,
    // not cut down to the 20 that fit.
    EXPECT_EQ(wListGrow(&list, 0), 0);
    EXPECT_EQ(wListGrow(&list, 21), 0);
    EXPECT_EQ(list.capacity, 600);
    EXPECT_EQ(wListGrow(&list, 20), 20);
    EXPECT_EQ(list.capacity, 620);
    EXPECT_EQ(GlobalSize(list.block), 620 * sizeof(Item));

    // The block limit binds before the item limit for large elements.
    HandleList big{};
    ASSERT_EQ(wListCreate(&big, LIST_FONTS, 200, 327), 327);  // 65,400 bytes
    // One more element would make 328 * 200 = 65,600 bytes, although 328 is far below the limit of
    // 620 items.
    EXPECT_EQ(wListGrow(&big, 1), 0);
    EXPECT_EQ(big.capacity, 327);
    vListFree(&big);
}

TEST_F(HandleListTest, GrowthThatTheMemoryManagerRefusesChangesNothing) {
    make(1);
    fill({"a"});
    HGLOBAL block = list.block;
    // Set after make and fill, so the allocation that fails is the one asked for by the growth
    // from a single slot.
    PortableFailAllocationAt(1);
    EXPECT_EQ(wListAppend(&list, &(const Item &)item("b")), NO_INDEX);
    EXPECT_EQ(list.block, block);
    EXPECT_EQ(list.capacity, 1);
    EXPECT_EQ(names(&list), std::vector<std::string>{"a"});
}

TEST_F(HandleListTest, InsertAtMovesTheTailUpAndGrowsByOne) {
    make(3);
    fill({"a", "b", "c"});
    ASSERT_EQ(wListInsertAt(&list, 1, &(const Item &)item("x")), 0);
    EXPECT_EQ(list.capacity, 4);
    EXPECT_EQ(names(&list), (std::vector<std::string>{"a", "x", "b", "c"}));
    // Index 9 is beyond the count of 4, so the element is appended and the step of two takes the
    // capacity from 4 to 6. The result is still insertion's 0 and not an index.
    ASSERT_EQ(wListInsertAt(&list, 9, &(const Item &)item("end")), 0) << "past the end appends";
    EXPECT_EQ(list.capacity, 6);
    EXPECT_EQ(names(&list), (std::vector<std::string>{"a", "x", "b", "c", "end"}));
}

TEST_F(HandleListTest, SortedInsertionPositions) {
    struct Case {
        const char *name;
        std::vector<std::string> expected;
    };
    // Tag 1 marks the inserted item, which tells "C#1" from the "C" already there. "BB" lands
    // after "B" because strcmp ranks a string after its own prefix.
    const Case cases[] = {
        {"C", {"A", "B", "C#1", "C", "D", "E"}},  // before the equal element
        {"0", {"0#1", "A", "B", "C", "D", "E"}},
        {"Z", {"A", "B", "C", "D", "E", "Z#1"}},
        {"BB", {"A", "B", "BB#1", "C", "D", "E"}},
        {"A", {"A#1", "A", "B", "C", "D", "E"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HandleList l{};
        // Exactly five slots for five elements, so the insertion must grow and the new capacity
        // tells which path it took.
        ASSERT_EQ(wListCreate(&l, LIST_FONTS, sizeof(Item), 5), 5);
        for (const char *n : {"A", "B", "C", "D", "E"}) wListAppend(&l, &(const Item &)item(n));
        ASSERT_EQ(wListInsertSorted(&l, &(const Item &)item(c.name, 1), compareItems), 0);
        EXPECT_EQ(names(&l), c.expected);
        // Past the end goes through the append path (two slots), inside through insertion (one).
        EXPECT_EQ(l.capacity, c.expected.back() == "Z#1" ? 7 : 6);
        vListFree(&l);
    }
    EXPECT_EQ(wListInsertSorted(nullptr, &(const Item &)item("a"), compareItems), 1);
}

TEST_F(HandleListTest, SortedInsertionIntoAnEmptyListAppends) {
    make(1);
    ASSERT_EQ(wListInsertSorted(&list, &(const Item &)item("m"), compareItems), 0);
    EXPECT_EQ(names(&list), std::vector<std::string>{"m"});
    EXPECT_EQ(list.capacity, 1);
}

TEST_F(HandleListTest, DeleteMovesLaterElementsDown) {
    struct Case {
        WORD index;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {2, {"a", "b"}},
        {0, {"b", "c"}},
        {1, {"a", "c"}},
        {3, {"a", "b", "c"}},  // out of range: nothing
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        HandleList l{};
        ASSERT_EQ(wListCreate(&l, LIST_FONTS, sizeof(Item), 3), 3);
        for (const char *n : {"a", "b", "c"}) wListAppend(&l, &(const Item &)item(n));
        // Cleared because the appends set it; index 3 equals the count, removes nothing and must
        // leave it at 0.
        vListSetModified(&l, 0);
        vListDelete(&l, c.index);
        EXPECT_EQ(names(&l), c.expected);
        EXPECT_EQ(l.capacity, 3);
        EXPECT_EQ(bListModified(&l), c.index < 3 ? 1u : 0u);
        EXPECT_EQ(l.lockedData, nullptr) << "an unlocked list stays unlocked";
        vListFree(&l);
    }
}

TEST_F(HandleListTest, RestoreBringsBackTheListAsItWasAtTheSnapshot) {
    make(1);
    fill({"a", "b"});
    // The second append grew the list from 1 to 3 slots, so count and capacity differ and the
    // snapshot has to record both.
    ASSERT_EQ(list.capacity, 3);
    ASSERT_EQ(bListModified(&list), 1u);
    ASSERT_EQ(rcListSnapshot(&list), MAI_OK);
    EXPECT_EQ(list.snapshotCount, 2);
    EXPECT_EQ(list.snapshotCapacity, 3);
    // "c" takes the third slot and "d" forces growth to 5, so restoring has to bring back the
    // smaller capacity along with the elements.
    fill({"c", "d", "e"});
    vListDelete(&list, 0);
    ASSERT_EQ(list.capacity, 5);
    vListLock(&list);
    vListRestoreSnapshot(&list);
    EXPECT_EQ(list.lockedData, nullptr);
    EXPECT_EQ(list.count, 2);
    EXPECT_EQ(list.capacity, 3);
    // The flag was 1 just before the snapshot, yet a restored list counts as unmodified.
    EXPECT_EQ(bListModified(&list), 0u);
    EXPECT_EQ(list.snapshotBlock, nullptr);
    EXPECT_EQ(names(&list), (std::vector<std::string>{"a", "b"}));
    fill({"c", "d"});  // the restored list works as any other
    EXPECT_EQ(names(&list), (std::vector<std::string>{"a", "b", "c", "d"}));

    vListRestoreSnapshot(&list);  // no snapshot: nothing
    EXPECT_EQ(list.count, 4);
}

TEST_F(HandleListTest, SnapshotReplacesAnOlderOneAndDropKeepsTheElements) {
    make(4);
    fill({"a"});
    ASSERT_EQ(rcListSnapshot(&list), MAI_OK);
    // Counted while one snapshot is held, so the same number after the next snapshot means one
    // block replaced the other.
    long live = PortableLiveBlocks();
    fill({"b"});
    ASSERT_EQ(rcListSnapshot(&list), MAI_OK);
    EXPECT_EQ(PortableLiveBlocks(), live) << "the old snapshot is freed";
    EXPECT_EQ(list.snapshotCount, 2);
    fill({"c"});
    vListRestoreSnapshot(&list);
    EXPECT_EQ(names(&list), (std::vector<std::string>{"a", "b"}));

    ASSERT_EQ(rcListSnapshot(&list), MAI_OK);
    fill({"z"});
    vListDropSnapshot(&list);
    EXPECT_EQ(list.snapshotBlock, nullptr);
    EXPECT_EQ(list.snapshotCount, 0);
    EXPECT_EQ(list.snapshotCapacity, 0);
    EXPECT_EQ(bListModified(&list), 1u);
    EXPECT_EQ(names(&list), (std::vector<std::string>{"a", "b", "z"}));

    list.snapshotCount = 5;
    list.snapshotCapacity = 6;
    vListDropSnapshot(&list);  // none to drop: only the counts are cleared
    EXPECT_EQ(list.snapshotCount, 0);
    EXPECT_EQ(list.snapshotCapacity, 0);
}

TEST_F(HandleListTest, FailedSnapshotLeavesTheListAsItWas) {
    make(2);
    fill({"a", "b"});
    HGLOBAL block = list.block;
    PortableFailAllocationAt(1);
    EXPECT_EQ(rcListSnapshot(&list), MAI_ERR_MEMORY);
    EXPECT_EQ(list.snapshotBlock, nullptr);
    EXPECT_EQ(list.block, block);
    EXPECT_EQ(list.lockedData, nullptr);
    EXPECT_EQ(names(&list), (std::vector<std::string>{"a", "b"}));
}

// Fails allocation 1, 2, 3 ... of a sequence of growths and snapshots until
// it runs through; each time the operation that failed has left the list as
// it was, and nothing is leaked.
TEST_F(HandleListTest, EveryAllocationFailureInGrowthAndSnapshotIsHarmless) {
    using Step = bool (*)(HandleList *);  // true when the step succeeded
    const Step steps[] = {
        [](HandleList *l) { return wListAppend(l, &(const Item &)item("p")) != NO_INDEX; },
        [](HandleList *l) { return rcListSnapshot(l) == MAI_OK; },
        [](HandleList *l) { return wListInsertAt(l, 0, &(const Item &)item("q")) == 0; },
        [](HandleList *l) { return wListGrow(l, 3) == 3; },
        [](HandleList *l) { return wListInsertSorted(l, &(const Item &)item("r"), compareItems) == 0; },
        [](HandleList *l) { return rcListSnapshot(l) == MAI_OK; },
    };
    for (long failAt = 1;; ++failAt) {
        SCOPED_TRACE(failAt);
        long live = PortableLiveBlocks();
        HandleList l{};
        ASSERT_EQ(wListCreate(&l, LIST_FONTS, sizeof(Item), 1), 1);
        wListAppend(&l, &(const Item &)item("a"));
        // The counter is a running total, so the steps are measured from this base.
        long before = PortableAllocationCount();
        PortableFailAllocationAt(failAt);
        bool fired = false;
        for (Step step : steps) {
            // A shallow copy that keeps the handle and counts for comparison; it owns nothing and
            // must not be freed. The elements are saved separately in wasNames, since they could
            // change behind an unchanged handle.
            HandleList was = l;
            std::vector<std::string> wasNames = names(&l);
            long calls = PortableAllocationCount();
            bool ok = step(&l);
            // The failure fell in this step if fewer than failAt allocations had been asked for
            // before it and at least failAt after it. With failAt 2, that is a step entered after
            // one allocation and left after two.
            bool failedHere = !fired && PortableAllocationCount() - before >= failAt &&
                              calls - before < failAt;
            if (failedHere) {
                fired = true;
                EXPECT_FALSE(ok);
                EXPECT_EQ(l.block, was.block);
                EXPECT_EQ(l.count, was.count);
                EXPECT_EQ(l.capacity, was.capacity);
                EXPECT_EQ(names(&l), wasNames);
            } else {
                // The failure strikes once, so the steps after it must succeed even on a list that
                // lacks the failed step's change.
                EXPECT_TRUE(ok);
            }
        }
        PortableFailAllocationAt(0);
        vListFree(&l);
        EXPECT_EQ(PortableLiveBlocks(), live);
        // No step reached the armed allocation, so the failures have covered the whole sequence.
        if (!fired) break;
    }
}

TEST_F(HandleListTest, FreeReleasesBothBlocksOnce) {
    make(2);
    fill({"a"});
    ASSERT_EQ(rcListSnapshot(&list), MAI_OK);
    vListLock(&list);
    vListFree(&list);
    EXPECT_EQ(PortableLiveBlocks(), liveAtStart);
    EXPECT_EQ(list.block, nullptr);
    EXPECT_EQ(list.snapshotBlock, nullptr);
    EXPECT_EQ(list.lockedData, nullptr);
    // TearDown frees this list once more, so vListFree has to accept a struct whose handles are
    // already null.
    vListFree(&list);  // a second free has nothing left to release
    EXPECT_EQ(PortableLiveBlocks(), liveAtStart);
}

TEST_F(HandleListTest, SortedIndexOrdersByNameAtAnOffset) {
    // The leading pad puts the name at a nonzero offset, so a sort that ignored the offset would
    // compare the wrong bytes.
    struct Named {
        int pad;
        char name[12];
    };
    struct Case {
        std::vector<const char *> names;
        std::vector<WORD> expected;
    };
    // The index lists element numbers in name order, ignoring case, and the elements stay where
    // they are. In d C b A e a, "A" is element 3 and "a" element 5, so the result starts 3, 5 and
    // goes on 2, 1, 0, 4.
    const Case cases[] = {
        {{"b", "A", "c"}, {1, 0, 2}},
        {{}, {}},
        {{"x"}, {0}},
        {{"d", "C", "b", "A", "e", "a"}, {3, 5, 2, 1, 0, 4}},
    };
    for (const Case &c : cases) {
        HandleList l{};
        ASSERT_NE(wListCreate(&l, LIST_FONTS, sizeof(Named), 8), 0);
        for (const char *n : c.names) {
            Named e{};
            // Copies at most 11 characters; the zero-filled struct supplies the terminator.
            std::strncpy(e.name, n, sizeof e.name - 1);
            wListAppend(&l, &e);
        }
        // 0xEEEE is far above any index below 620, so an entry that was not written stands out.
        // For the empty list that is already entry 0.
        std::vector<WORD> index(MAX_LIST_ITEMS, 0xEEEE);
        vSortIndexByName(&l, index.data(), offsetof(Named, name));
        EXPECT_EQ(std::vector<WORD>(index.begin(), index.begin() + c.expected.size()), c.expected);
        EXPECT_EQ(index[c.expected.size()], 0xEEEE) << "nothing written past the count";
        EXPECT_EQ(l.lockedData, nullptr);
        vListFree(&l);
    }
}

}  // namespace
