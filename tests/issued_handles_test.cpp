// Handles the library did not issue: blocks that are the library's own but
// were never given to the host (a list's storage, a session's settings),
// and the registry of issued handles itself.  The exports' refusal of
// everything else is the C host tests/hosts/handles.c, run in both builds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/issued_handles.h"
#include "lists/font_list.h"
#include "maihq7.h"
#include "platform/portable/portable.h"
#include "support/request_session.h"
#include "support/scratch_folder.h"

namespace {

class IssuedHandles : public ::testing::Test {
protected:
    void SetUp() override {
        HGLOBAL warm = OpenRequestSession(folder.file("warm.bin"));
        rcMAICloseMappingSession(warm, MAI_CLOSE_DISCARD);
        liveBefore = PortableLiveBlocks();
        session = OpenRequestSession(folder.file("vomr10.bin"));
        std::vector<TestFont> fonts;
        for (int i = 0; i < 30; ++i) fonts.push_back({"Font " + std::to_string(100 + i), std::nullopt, DWORD(i)});
        list = PackFonts(session, fonts);
    }
    void TearDown() override {
        EXPECT_EQ(rcMAIFreeList(session, list), MAI_OK);
        EXPECT_EQ(rcMAICloseMappingSession(session, MAI_CLOSE_DISCARD), MAI_OK);
        EXPECT_EQ(PortableLiveBlocks(), liveBefore) << "blocks leaked";
    }
    // The block that holds the list's records, which the host never sees.
    HGLOBAL storageOf(HGLOBAL header) {
        auto *h = static_cast<HandleList *>(GlobalLock(header));
        HGLOBAL block = h->block;
        GlobalUnlock(header);
        return block;
    }
    HGLOBAL settingsOf(HGLOBAL s) {
        auto *m = static_cast<MappingSession *>(GlobalLock(s));
        HGLOBAL block = m->hSettings;
        GlobalUnlock(s);
        return block;
    }

    ScratchFolder folder;
    HGLOBAL session = nullptr, list = nullptr;
    long liveBefore = 0;
};

// A block big enough to be a session was once taken for one: the help file
// path landed in the middle of a 30-font list and a close freed the block.
TEST_F(IssuedHandles, TheLibrarysOwnInnerBlocksAreNoSessions) {
    const std::vector<ResultRow> before = UnpackAll(session, list);
    ASSERT_EQ(before.size(), 30u);
    for (HGLOBAL inner : {storageOf(list), settingsOf(session)}) {
        const SIZE_T size = GlobalSize(inner);
        EXPECT_EQ(rcMAISetHelpFile(inner, std::string(254, 'H').c_str()), MAI_ERR_FAILED);
        WORD tolerance = 0;
        EXPECT_EQ(rcMAIGetPreferences(inner, unsigned(MAI_PREF_TOLERANCE), &tolerance, unsigned(MAI_TAG_END)),
                  MAI_ERR_FAILED);
        EXPECT_EQ(rcMAICloseMappingSession(inner, MAI_CLOSE_SAVE), MAI_ERR_FAILED);
        EXPECT_EQ(GlobalSize(inner), size) << "the block is still there";
        HGLOBAL variable = inner;
        EXPECT_EQ(rcMAIPackList(session, &variable, unsigned(MAI_TAG_NAME), "X", unsigned(MAI_TAG_END)),
                  MAI_ERR_FAILED);
        EXPECT_EQ(variable, inner);
        EXPECT_EQ(rcMAIFreeList(session, inner), MAI_ERR_FAILED);
        EXPECT_EQ(GlobalSize(inner), size);
    }
    const std::vector<ResultRow> after = UnpackAll(session, list);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].name, before[i].name) << i;
        EXPECT_EQ(after[i].hostValue, before[i].hostValue) << i;
    }
}

TEST_F(IssuedHandles, AMapRequestsResultIsAListOfTheLibrarys) {
    HGLOBAL result = hMAIMapRequest(session, list, list, 2, 2, 1);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(bIssuedHandle(result, HANDLE_FONT_LIST));
    EXPECT_FALSE(bIssuedHandle(result, HANDLE_SESSION));
    EXPECT_EQ(UnpackAll(session, result).size(), 30u);
    EXPECT_EQ(rcMAIFreeList(session, result), MAI_OK);
    EXPECT_FALSE(bIssuedHandle(result, HANDLE_FONT_LIST)) << "a freed list is forgotten";
}

// The registry grows past its first array and gives everything back once
// the last handle is retired.
TEST(IssuedHandleRegistry, GrowsAndEmptiesCompletely) {
    const long live = PortableLiveBlocks();
    std::vector<HGLOBAL> handles;
    for (int i = 0; i < 100; ++i) {
        handles.push_back(GlobalAlloc(GHND, 8));
        ASSERT_EQ(rcIssueHandle(handles.back(), i % 2 ? HANDLE_SESSION : HANDLE_FONT_LIST), MAI_OK);
    }
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(bIssuedHandle(handles[i], i % 2 ? HANDLE_SESSION : HANDLE_FONT_LIST)) << i;
        EXPECT_FALSE(bIssuedHandle(handles[i], i % 2 ? HANDLE_FONT_LIST : HANDLE_SESSION)) << i;
    }
    for (int i = 99; i >= 0; i -= 2) vRetireHandle(handles[i]);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(bIssuedHandle(handles[i], HANDLE_FONT_LIST), i % 2 == 0) << i;
    for (int i = 0; i < 100; i += 2) vRetireHandle(handles[i]);
    for (HGLOBAL h : handles) GlobalFree(h);
    EXPECT_EQ(PortableLiveBlocks(), live);
    EXPECT_FALSE(bIssuedHandle(nullptr, HANDLE_SESSION));
}

TEST(IssuedHandleRegistry, AFullRegistryThatCannotGrowRefusesTheHandle) {
    std::vector<HGLOBAL> handles;
    for (int i = 0; i < 16; ++i) {
        handles.push_back(GlobalAlloc(GHND, 8));
        ASSERT_EQ(rcIssueHandle(handles.back(), HANDLE_FONT_LIST), MAI_OK);
    }
    HGLOBAL one = GlobalAlloc(GHND, 8);
    PortableFailAllocationAt(1);
    EXPECT_EQ(rcIssueHandle(one, HANDLE_FONT_LIST), MAI_ERR_MEMORY);
    PortableFailAllocationAt(0);
    EXPECT_FALSE(bIssuedHandle(one, HANDLE_FONT_LIST));
    for (HGLOBAL h : handles) EXPECT_TRUE(bIssuedHandle(h, HANDLE_FONT_LIST));
    for (HGLOBAL h : handles) {
        vRetireHandle(h);
        GlobalFree(h);
    }
    GlobalFree(one);
}

}  // namespace
