// The session registry: binding, rebinding, release, the free head entry,
// owner capture and allocation failure, with no entry left behind.
#include "session/registry.h"
#include "maihq7.h"
#include "platform/portable/portable.h"

#include <gtest/gtest.h>

namespace {

MappingSession sessionOfThisProcess() {
    MappingSession s{};
    s.processId = dwProcessIdentity();
    return s;
}

class Registry : public ::testing::Test {
protected:
    void SetUp() override { liveBefore = PortableLiveBlocks(); }
    void TearDown() override {
        // Whatever a test left bound is released, so no entry leaks.
        MappingSession any = sessionOfThisProcess();
        while (rcReleaseSession(&any) == MAI_OK) {
        }
        PortableFailAllocationAt(0);
        EXPECT_EQ(PortableLiveBlocks(), liveBefore);
    }
    long liveBefore = 0;
};

// 0 marks a free entry, so the process's own identity must never be 0.
TEST_F(Registry, ProcessIdentityIsStableAndNeverFree) {
    EXPECT_NE(dwProcessIdentity(), 0u);
    EXPECT_EQ(dwProcessIdentity(), dwProcessIdentity());
    EXPECT_EQ(GetCurrentProcess(), GetCurrentProcess());
}

TEST_F(Registry, EmptyRegistryFindsNothingAndReleasesNothing) {
    MappingSession a = sessionOfThisProcess();
    EXPECT_EQ(pCurrentSession(), nullptr);
    EXPECT_EQ(rcReleaseSession(&a), MAI_ERR_FAILED);
}

TEST_F(Registry, TheLatestBindingWins) {
    MappingSession a = sessionOfThisProcess();
    MappingSession b = sessionOfThisProcess();
    ASSERT_EQ(rcBindSession(&a), MAI_OK);
    EXPECT_EQ(pCurrentSession(), &a);
    long live = PortableLiveBlocks();
    ASSERT_EQ(rcBindSession(&b), MAI_OK);
    EXPECT_EQ(pCurrentSession(), &b);
    EXPECT_EQ(PortableLiveBlocks(), live);  // the one entry is rebound, not added to
    ASSERT_EQ(rcBindSession(&a), MAI_OK);
    EXPECT_EQ(pCurrentSession(), &a);
}

// Release goes by process identity, not by session: releasing B removes
// the entry bound to A, and the next bind creates one again.
TEST_F(Registry, ReleaseRemovesTheProcessEntryWhateverItsSession) {
    MappingSession a = sessionOfThisProcess();
    MappingSession b = sessionOfThisProcess();
    ASSERT_EQ(rcBindSession(&a), MAI_OK);
    EXPECT_EQ(rcReleaseSession(&b), MAI_OK);
    EXPECT_EQ(pCurrentSession(), nullptr);
    EXPECT_EQ(rcReleaseSession(&a), MAI_ERR_FAILED);
    ASSERT_EQ(rcBindSession(&b), MAI_OK);
    EXPECT_EQ(pCurrentSession(), &b);
}

TEST_F(Registry, InitialisedHeadIsTakenWithoutAllocating) {
    ASSERT_EQ(rcInitSessionRegistry(), MAI_OK);
    EXPECT_EQ(pCurrentSession(), nullptr);  // a free entry binds nobody
    long allocations = PortableAllocationCount();
    EXPECT_EQ(rcInitSessionRegistry(), MAI_OK);  // already has an entry
    MappingSession a = sessionOfThisProcess();
    ASSERT_EQ(rcBindSession(&a), MAI_OK);
    EXPECT_EQ(PortableAllocationCount(), allocations);
    EXPECT_EQ(pCurrentSession(), &a);
}

TEST_F(Registry, AllocationFailuresAreReported) {
    PortableFailAllocationAt(1);
    EXPECT_EQ(rcInitSessionRegistry(), MAI_ERR_FAILED);
    MappingSession a = sessionOfThisProcess();
    PortableFailAllocationAt(1);
    EXPECT_EQ(rcBindSession(&a), MAI_ERR_FAILED);
    EXPECT_EQ(pCurrentSession(), nullptr);
    // Once memory is there again the bind works.
    EXPECT_EQ(rcBindSession(&a), MAI_OK);
    EXPECT_EQ(pCurrentSession(), &a);
}

TEST_F(Registry, SessionsOfAnotherProcessIdentityAreKeptApart) {
    MappingSession mine = sessionOfThisProcess();
    MappingSession other{};
    other.processId = dwProcessIdentity() ^ 0x5A5A;
    ASSERT_EQ(rcBindSession(&mine), MAI_OK);
    ASSERT_EQ(rcBindSession(&other), MAI_OK);  // a second entry after the first
    EXPECT_EQ(pCurrentSession(), &mine);
    EXPECT_EQ(rcReleaseSession(&other), MAI_OK);
    EXPECT_EQ(pCurrentSession(), &mine);
    EXPECT_EQ(rcReleaseSession(&other), MAI_ERR_FAILED);
}

TEST_F(Registry, BindKeepsAGivenOwnerAndCapturesTheActiveWindowOtherwise) {
    HWND owner = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x4242));
    MappingSession a = sessionOfThisProcess();
    a.ownerWindow = owner;
    ASSERT_EQ(rcBindSession(&a), MAI_OK);
    EXPECT_EQ(a.ownerWindow, owner);
    MappingSession b = sessionOfThisProcess();
    ASSERT_EQ(rcBindSession(&b), MAI_OK);
    EXPECT_EQ(b.ownerWindow, GetActiveWindow());
}

TEST_F(Registry, ForgettingASessionRemovesEveryEntryThatPointsAtIt) {
    MappingSession a = sessionOfThisProcess();
    MappingSession other{};
    other.processId = dwProcessIdentity() ^ 0x5A5A;
    ASSERT_EQ(rcBindSession(&other), MAI_OK);
    ASSERT_EQ(rcBindSession(&a), MAI_OK);
    vForgetSession(&a);
    EXPECT_EQ(pCurrentSession(), nullptr);
    EXPECT_EQ(rcReleaseSession(&other), MAI_OK);
}

}  // namespace
