// The version text and the help file path of a session.
#include "base/issued_handles.h"
#include "session/session.h"
#include "maihq7.h"
#include "platform/portable/portable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The second check compares addresses, not text: both calls must return the same storage, so a
// caller may keep the pointer.
TEST(Version, IsOneConstantText) {
    const char *first = pMAIGetVersion();
    EXPECT_STREQ(first, "1.0.060");
    EXPECT_EQ(pMAIGetVersion(), first);
}

class HelpFile : public ::testing::Test {
protected:
    void SetUp() override {
        // GHND gives a movable block filled with zeros, so each test starts with an empty help
        // file path, and the session must be locked to be read.
        session = GlobalAlloc(GHND, sizeof(MappingSession));
        rcIssueHandle(session, HANDLE_SESSION);
    }
    void TearDown() override {
        // The handle is retired before its block is freed, so that the register never holds the
        // handle of a freed session.
        vRetireHandle(session);
        GlobalFree(session);
    }

    std::string stored() {
        // The text is copied into a string while the block is locked, because the pointer is only
        // good until the unlock.
        auto *s = static_cast<MappingSession *>(GlobalLock(session));
        std::string text(s->helpFile);
        GlobalUnlock(session);
        return text;
    }
    // True when no lock of the call is left behind.
    bool unlocked() {
        // GlobalUnlock returns nonzero while locks remain. This pair takes the count from 0 to 1
        // and back, giving FALSE; a lock left behind would make it 2 and then 1, giving TRUE.
        GlobalLock(session);
        return !GlobalUnlock(session);
    }
    HGLOBAL session = nullptr;
};

TEST_F(HelpFile, PathIsStoredAndTheSessionLeftUnlocked) {
    EXPECT_EQ(rcMAISetHelpFile(session, "C:\\APP\\MAIHQ7.HLP"), MAI_OK);
    EXPECT_EQ(stored(), "C:\\APP\\MAIHQ7.HLP");
    EXPECT_TRUE(unlocked());
}

TEST_F(HelpFile, LongPathKeepsItsFirst254CharactersAndStaysTerminated) {
    std::string path(300, 'p');
    // A running alphabet instead of one repeated letter makes a copy that starts at the wrong
    // place or drops characters differ from the expected text.
    for (size_t i = 0; i < path.size(); ++i) path[i] = static_cast<char>('a' + i % 26);
    EXPECT_EQ(rcMAISetHelpFile(session, path.c_str()), MAI_OK);
    EXPECT_EQ(stored(), path.substr(0, HELP_PATH_CHARS));
}

TEST_F(HelpFile, ShorterPathClearsTheRestOfTheField) {
    ASSERT_EQ(rcMAISetHelpFile(session, std::string(254, 'x').c_str()), MAI_OK);
    ASSERT_EQ(rcMAISetHelpFile(session, "a.hlp"), MAI_OK);
    auto *s = static_cast<MappingSession *>(GlobalLock(session));
    EXPECT_STREQ(s->helpFile, "a.hlp");
    // "a.hlp" fills indexes 0 to 4, so the zeros start at 5. The 254 x's stored before would show
    // here if only the new text and its terminator were written.
    for (int i = 5; i <= HELP_PATH_CHARS; ++i) EXPECT_EQ(s->helpFile[i], '\0') << i;
    GlobalUnlock(session);
}

TEST_F(HelpFile, EmptyPathLeavesTheHelpFileUnset) {
    ASSERT_EQ(rcMAISetHelpFile(session, "old.hlp"), MAI_OK);
    EXPECT_EQ(rcMAISetHelpFile(session, ""), MAI_OK);
    EXPECT_EQ(stored(), "");
}

TEST_F(HelpFile, UnusableArgumentsFailAndChangeNothing) {
    ASSERT_EQ(rcMAISetHelpFile(session, "kept.hlp"), MAI_OK);
    HGLOBAL freed = GlobalAlloc(GHND, sizeof(MappingSession));
    GlobalFree(freed);
    // A block too small for a session, such as a font list's header.
    HGLOBAL small = GlobalAlloc(GHND, 32);
    const struct {
        const char *what;
        HGLOBAL handle;
        const char *path;
    } cases[] = {
        {"null path", session, nullptr},
        {"null session", nullptr, "new.hlp"},
        {"freed session", freed, "new.hlp"},
        {"not a session", small, "new.hlp"},
    };
    for (const auto &c : cases) EXPECT_EQ(rcMAISetHelpFile(c.handle, c.path), MAI_ERR_FAILED) << c.what;
    EXPECT_EQ(stored(), "kept.hlp");
    EXPECT_TRUE(unlocked());
    // The small block was zero when allocated, so a nonzero byte would mean the refused call had
    // written to it.
    auto *bytes = static_cast<BYTE *>(GlobalLock(small));
    for (int i = 0; i < 32; ++i) EXPECT_EQ(bytes[i], 0);
    GlobalUnlock(small);
    GlobalFree(small);
}

}  // namespace
