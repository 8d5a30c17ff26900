// Movable memory blocks: checked handles, lock counts, resizing, the
// allocation hook and the live- and locked-block counts.
#include "platform/portable/portable.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Tests movable blocks through their handles, from refusal of unusable handles to the counters and
// the forced allocation failure. Tests allocate and free what they use, and lock a block to reach
// its bytes. The counters and the failure hook are state shared by the whole process. Count tests
// therefore take a reading first and compare differences, and the hook is set just before the
// allocations it should hit.
HGLOBAL freedHandle() {
    HGLOBAL h = GlobalAlloc(GHND, 16);
    GlobalFree(h);
    return h;
}

TEST(Memory, UnusableHandlesFailCleanly) {
    HGLOBAL live = GlobalAlloc(GHND, 8);
    ASSERT_NE(live, nullptr);
    // The live block must stay allocated through the loop, so that the last handle really is one
    // past a valid one.
    const struct {
        const char *what;
        HGLOBAL handle;
    } cases[] = {
        {"null", nullptr},
        {"freed", freedHandle()},
        {"never issued", reinterpret_cast<HGLOBAL>(static_cast<UINT_PTR>(0x1234))},
        {"next to a live one", reinterpret_cast<HGLOBAL>(reinterpret_cast<UINT_PTR>(live) + 1)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GlobalLock(c.handle), nullptr);
        EXPECT_FALSE(GlobalUnlock(c.handle));
        EXPECT_EQ(GlobalSize(c.handle), 0u);
        EXPECT_EQ(GlobalReAlloc(c.handle, 64, GMEM_MOVEABLE), nullptr);
        // A refused free hands the handle back and a successful one returns null, so for a null
        // handle the two results would look the same.
        if (c.handle != nullptr) {
            EXPECT_EQ(GlobalFree(c.handle), c.handle);
        }
    }
    // Null here shows that the refused calls on the neighbouring handle did not disturb this
    // block.
    EXPECT_EQ(GlobalFree(live), nullptr);
}

TEST(Memory, HandlesAreNeverReused) {
    HGLOBAL first = freedHandle();
    HGLOBAL second = GlobalAlloc(GHND, 16);
    EXPECT_NE(first, second);
    // Checked while the second block is live, so a stale handle may not lead to the newer block
    // either.
    EXPECT_EQ(GlobalLock(first), nullptr);
    GlobalFree(second);
}

TEST(Memory, NewBlocksAreZeroAndSizedAsAsked) {
    HGLOBAL h = GlobalAlloc(GHND, 37);
    ASSERT_NE(h, nullptr);
    // 37 is no round size, so a size rounded up to some alignment would show here.
    EXPECT_EQ(GlobalSize(h), 37u);
    auto *p = static_cast<BYTE *>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 37; ++i) EXPECT_EQ(p[i], 0) << i;
    GlobalUnlock(h);
    GlobalFree(h);
}

TEST(Memory, LocksAreCounted) {
    HGLOBAL h = GlobalAlloc(GHND, 8);
    void *a = GlobalLock(h);
    void *b = GlobalLock(h);
    EXPECT_EQ(a, b);
    // The result says whether the block is still locked, so FALSE is no sign of failure: it also
    // marks the last proper unlock.
    EXPECT_TRUE(GlobalUnlock(h));   // still locked once
    EXPECT_FALSE(GlobalUnlock(h));  // now unlocked
    EXPECT_FALSE(GlobalUnlock(h));  // nothing left to unlock
    GlobalFree(h);
}

TEST(Memory, LockedBlockCannotGrowButKeepsItsBytes) {
    HGLOBAL h = GlobalAlloc(GHND, 8);
    auto *p = static_cast<BYTE *>(GlobalLock(h));
    std::memcpy(p, "abcdefg", 8);
    // Growing may need a new address, but p is still in use under the lock, so the call must
    // refuse.
    EXPECT_EQ(GlobalReAlloc(h, 4096, GMEM_MOVEABLE), nullptr);
    EXPECT_EQ(GlobalSize(h), 8u);
    EXPECT_STREQ(reinterpret_cast<char *>(p), "abcdefg");
    // Shrinking needs no move, so it works in place.
    EXPECT_EQ(GlobalReAlloc(h, 4, GMEM_MOVEABLE), h);
    EXPECT_EQ(GlobalSize(h), 4u);
    EXPECT_EQ(GlobalLock(h), p);
    // Two locks are open, the one that gave p and the one in the check above.
    GlobalUnlock(h);
    GlobalUnlock(h);
    GlobalFree(h);
}

TEST(Memory, UnlockedBlockGrowsKeepingItsBytesAndZeroingTheRest) {
    HGLOBAL h = GlobalAlloc(GHND, 4);
    std::memcpy(GlobalLock(h), "xyz", 4);
    GlobalUnlock(h);
    // The handle stays the same although the address may change, so callers keep the handle and
    // lock again.
    ASSERT_EQ(GlobalReAlloc(h, 64, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
    EXPECT_EQ(GlobalSize(h), 64u);
    auto *p = static_cast<BYTE *>(GlobalLock(h));
    EXPECT_STREQ(reinterpret_cast<char *>(p), "xyz");
    // Bytes 0 to 3 hold the letters and their terminator, so byte 4 is the first added one.
    for (int i = 4; i < 64; ++i) EXPECT_EQ(p[i], 0) << i;
    GlobalUnlock(h);
    GlobalFree(h);
}

// An address kept across a reallocation is stale at once, not by luck.
TEST(Memory, ResizingAnUnlockedBlockMovesIt) {
    HGLOBAL h = GlobalAlloc(GHND, 16);
    void *before = GlobalLock(h);
    GlobalUnlock(h);
    // The size stays at 16, so nothing but the rule itself calls for a new address.
    ASSERT_EQ(GlobalReAlloc(h, 16, GMEM_MOVEABLE), h);
    EXPECT_NE(GlobalLock(h), before);
    GlobalUnlock(h);
    GlobalFree(h);
}

TEST(Memory, AllocationHookFailsTheNthAllocationOnce) {
    // The countdown starts here and is shared by both allocators: a is attempt 1, b is attempt 2
    // and fails, c passes.
    PortableFailAllocationAt(2);
    HGLOBAL a = GlobalAlloc(GHND, 8);
    HLOCAL b = LocalAlloc(LPTR, 8);
    HGLOBAL c = GlobalAlloc(GHND, 8);
    EXPECT_NE(a, nullptr);
    EXPECT_EQ(b, nullptr);
    EXPECT_NE(c, nullptr);

    // A failed reallocation leaves the block as it was.
    PortableFailAllocationAt(1);
    EXPECT_EQ(GlobalReAlloc(a, 128, GMEM_MOVEABLE), nullptr);
    EXPECT_EQ(GlobalSize(a), 8u);
    EXPECT_NE(GlobalLock(a), nullptr);
    GlobalUnlock(a);

    PortableFailAllocationAt(3);
    PortableFailAllocationAt(0);  // switched off before it fires
    // Three allocations are needed, since the cancelled failure would have hit only the third.
    HLOCAL d = LocalAlloc(LPTR, 8);
    HLOCAL e = LocalAlloc(LPTR, 8);
    HLOCAL f = LocalAlloc(LPTR, 8);
    EXPECT_TRUE(d && e && f);
    for (HLOCAL l : {d, e, f}) LocalFree(l);
    GlobalFree(a);
    GlobalFree(c);
}

TEST(Memory, AllocationCountCountsEveryAttempt) {
    long before = PortableAllocationCount();
    HGLOBAL h = GlobalAlloc(GHND, 8);
    GlobalReAlloc(h, 16, GMEM_MOVEABLE);
    LocalFree(LocalAlloc(LPTR, 4));
    // One allocation, one reallocation and one local allocation make 3; the LocalFree between the
    // readings adds nothing.
    EXPECT_EQ(PortableAllocationCount() - before, 3);
    GlobalFree(h);
}

TEST(Memory, LiveBlocksCountsGlobalAndLocalBlocks) {
    long before = PortableLiveBlocks();
    HGLOBAL g = GlobalAlloc(GHND, 8);
    HLOCAL l = LocalAlloc(LPTR, 8);
    EXPECT_EQ(PortableLiveBlocks(), before + 2);
    GlobalFree(g);
    EXPECT_EQ(LocalFree(l), nullptr);
    EXPECT_EQ(PortableLiveBlocks(), before);
}

// Counted per block, not per lock; a block freed while locked, a lock that
// gave nothing and a saturated lock count leave the count right.
TEST(Memory, LockedBlocksCountsBlocksStillLocked) {
    const long before = PortableLockedBlocks();
    HGLOBAL a = GlobalAlloc(GHND, 8), b = GlobalAlloc(GHND, 8), empty = GlobalAlloc(GMEM_MOVEABLE, 0);
    GlobalLock(a);
    GlobalLock(a);
    GlobalLock(b);
    EXPECT_EQ(GlobalLock(empty), nullptr);
    EXPECT_EQ(PortableLockedBlocks(), before + 2);
    GlobalUnlock(a);
    EXPECT_EQ(PortableLockedBlocks(), before + 2);
    GlobalUnlock(a);
    // One unlock too many: the block already left the count, which must not drop a second time.
    GlobalUnlock(a);
    EXPECT_EQ(PortableLockedBlocks(), before + 1);
    GlobalFree(b);
    EXPECT_EQ(PortableLockedBlocks(), before);
    for (int i = 0; i < 300; ++i) GlobalLock(a);
    // Runs until FALSE instead of 300 times, because a saturated count needs fewer unlocks than
    // there were locks.
    while (GlobalUnlock(a)) {
    }
    EXPECT_EQ(PortableLockedBlocks(), before);
    GlobalFree(a);
    GlobalFree(empty);
}

TEST(Memory, LocalFreeRefusesWhatItDidNotAllocate) {
    int notOurs = 0;
    long before = PortableLiveBlocks();
    // Getting the pointer back means refusal. For null, refusal and success look alike, so the
    // live count is compared too.
    EXPECT_EQ(LocalFree(&notOurs), &notOurs);
    EXPECT_EQ(LocalFree(nullptr), nullptr);
    EXPECT_EQ(PortableLiveBlocks(), before);
}

}  // namespace
