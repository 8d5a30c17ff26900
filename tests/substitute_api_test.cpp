// The substitution library's C API at its edges: handles that are no
// session are refused untouched, indexes out of range and bad arguments
// are result codes with a message, and every method has its two names.
#include <gtest/gtest.h>

#include <string>

#include "maihq7_substitute.h"
#include "support/request_session.h"

namespace {

class SubstituteApi : public ::testing::Test {
protected:
    void SetUp() override { session = OpenRequestSession(folder.file("settings.bin")); }
    void TearDown() override {
        if (session) rcMAICloseMappingSession(session, MAI_CLOSE_DISCARD);
    }
    ScratchFolder folder;
    HGLOBAL session = nullptr;
};

TEST_F(SubstituteApi, RefusesWhatIsNoSession) {
    ASSERT_NE(session, nullptr);
    HGLOBAL list = nullptr;
    ASSERT_EQ(rcMAIPackList(session, &list, MAI_TAG_NAME, "A List", MAI_TAG_END), MAI_OK);
    int made_up = 0;
    for (HGLOBAL notSession : {static_cast<HGLOBAL>(nullptr), list, static_cast<HGLOBAL>(&made_up)}) {
        size_t count = 0;
        EXPECT_EQ(MaiExceptionCount(notSession, &count), MAI_SUB_ERR_ARGUMENT);
        EXPECT_STREQ(MaiLastMessage(), "not an open mapping session");
        EXPECT_EQ(MaiAddSpelling(notSession, "A", "B"), MAI_SUB_ERR_ARGUMENT);
        MaiSubstituter *substituter = reinterpret_cast<MaiSubstituter *>(&made_up);
        EXPECT_EQ(MaiOpenSubstituter(notSession, nullptr, &substituter), MAI_SUB_ERR_ARGUMENT);
        EXPECT_EQ(substituter, nullptr);
    }
    rcMAIFreeList(session, list);
}

TEST_F(SubstituteApi, TablesRefuseBadIndexesAndKeepTheirEntries) {
    ASSERT_EQ(MaiAddException(session, "Missing Face", MAI_SUBSTITUTE_NAMED, "Arial"), MAI_SUB_OK);
    EXPECT_STREQ(MaiLastMessage(), "");
    size_t count = 0;
    ASSERT_EQ(MaiExceptionCount(session, &count), MAI_SUB_OK);
    MaiException entry{};
    EXPECT_EQ(MaiGetException(session, count, &entry), MAI_SUB_ERR_ARGUMENT);
    EXPECT_EQ(std::string(MaiLastMessage()), "no table entry at index " + std::to_string(count));
    EXPECT_EQ(MaiRemoveException(session, count), MAI_SUB_ERR_ARGUMENT);
    EXPECT_EQ(MaiChangeException(session, 0, 9, "Arial"), MAI_SUB_ERR_ARGUMENT) << "no such kind";
    EXPECT_EQ(MaiAddException(session, "Other Face", MAI_SUBSTITUTE_NAMED, nullptr), MAI_SUB_ERR_ARGUMENT);
    size_t after = 0;
    ASSERT_EQ(MaiExceptionCount(session, &after), MAI_SUB_OK);
    EXPECT_EQ(after, count);
    size_t at = 0;
    ASSERT_EQ(MaiFindException(session, "MISSING FACE", &at), MAI_SUB_OK);
    ASSERT_EQ(MaiGetException(session, at, &entry), MAI_SUB_OK);
    EXPECT_STREQ(entry.missing, "Missing Face");
    EXPECT_STREQ(entry.substitute, "Arial");
    EXPECT_EQ(MaiFindException(session, "Never There", &at), MAI_SUB_ERR_NOT_FOUND);
}

TEST_F(SubstituteApi, OptionsOutOfRangeAreRefused) {
    MaiSubstituter *substituter = nullptr;
    ASSERT_EQ(MaiOpenSubstituter(session, nullptr, &substituter), MAI_SUB_OK);
    const char *blank[] = {"Arial", ""};
    MaiRun *run = nullptr;
    struct Case {
        const char *what;
        int rc;
    } cases[] = {
        {"tolerance 101", MaiSetTolerance(substituter, 101)},
        {"tolerance -2", MaiSetTolerance(substituter, -2)},
        {"spelling 3", MaiSetSpelling(substituter, 3)},
        {"a blank available font", MaiSetAvailable(substituter, blank, 2)},
        {"a blank requested font", MaiSubstitute(substituter, blank, 2, &run)},
        {"no substituter", MaiSetExplain(nullptr, 1)},
    };
    for (const Case &c : cases) EXPECT_EQ(c.rc, MAI_SUB_ERR_ARGUMENT) << c.what;
    EXPECT_EQ(run, nullptr);
    EXPECT_EQ(MaiSetTolerance(substituter, -1), MAI_SUB_OK) << "the preference's";
    MaiCloseSubstituter(substituter);
}

TEST(SubstituteMethods, EachHasATokenAndWords) {
    for (int m = MAI_METHOD_NONE; m <= MAI_METHOD_CLONE_FAMILY; ++m) {
        ASSERT_NE(MaiMethodName(m, MAI_NAME_TOKEN), nullptr) << m;
        EXPECT_NE(std::string(MaiMethodName(m, MAI_NAME_WORDS)), "") << m;
    }
    EXPECT_STREQ(MaiMethodName(MAI_METHOD_METRIC_CLONE, MAI_NAME_TOKEN), "metric-clone");
    EXPECT_EQ(MaiMethodName(MAI_METHOD_CLONE_FAMILY + 1, MAI_NAME_TOKEN), nullptr);
    EXPECT_EQ(MaiMethodName(-1, MAI_NAME_WORDS), nullptr);
}

}  // namespace
