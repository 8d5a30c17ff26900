// Opening and closing sessions: every failure path gives its code and
// leaks nothing, the close modes, and what two sessions in one process
// share.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/match_engine.h"
#include "session/registry.h"
#include "lists/handle_list.h"
#include "lists/spellings.h"
#include "maihq7.h"
#include "platform/portable/portable.h"
#include "settings/settings.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"
#include "support/session_peek.h"

namespace {

class Sessions : public ::testing::Test {
protected:
    void SetUp() override {
        path = folder.file("vomr10.bin");
        // A first open and close loads what stays for the process (the
        // built-in font database, strings), so later counts are stable.
        HGLOBAL warm = Open();
        rcMAICloseMappingSession(warm, MAI_CLOSE_DISCARD);
        liveBefore = PortableLiveBlocks();
    }
    void TearDown() override {
        PortableFailAllocationAt(0);
        PortableFailWriteAt(0);
        EXPECT_EQ(PortableLiveBlocks(), liveBefore) << "blocks leaked";
        EXPECT_EQ(pCurrentSession(), nullptr);
    }
    HGLOBAL Open(const char *system = "Test System", const std::string *at = nullptr) {
        HGLOBAL s = nullptr;
        EXPECT_EQ(rcMAIOpenMappingSession(&s, (at ? *at : path).c_str(), nullptr, system, nullptr, 0x5A5A), MAI_OK);
        return s;
    }

    ScratchFolder folder;
    std::string path;
    long liveBefore = 0;
};

TEST_F(Sessions, NullOutputAllocatesNothing) {
    EXPECT_EQ(rcMAIOpenMappingSession(nullptr, path.c_str(), nullptr, nullptr, nullptr, 0), MAI_ERR_FAILED);
    EXPECT_EQ(PortableLiveBlocks(), liveBefore);
}

TEST_F(Sessions, OpenSessionIsBoundAndReady) {
    HGLOBAL s = Open();
    ASSERT_NE(s, nullptr);
    {
        SessionPeek peek(s);
        ASSERT_NE(peek.settings(), nullptr);
        MappingSession *m = peek.session();
        EXPECT_EQ(pCurrentSession(), m);
        EXPECT_EQ(m->hostWord, 0x5A5A);
        EXPECT_EQ(m->ownerWindow, nullptr);
        EXPECT_EQ(m->deviceContext, nullptr);
        EXPECT_EQ(m->processId, dwProcessIdentity());
        EXPECT_STREQ(m->helpFile, "");
        MatchEngine engine;
        std::memcpy(&engine, m->engine, sizeof engine);
        EXPECT_EQ(engine.signature, ENGINE_SIGNATURE);
        EXPECT_EQ(peek.settings()->changed, 0u);
        EXPECT_STREQ(peek.settings()->path, path.c_str());
    }
    // Nothing stays locked between calls: one lock and one unlock leave it free.
    EXPECT_FALSE(GlobalUnlock(s));
    EXPECT_STREQ(pGetTempLabel(), "Temp");
    EXPECT_STREQ(pGetPermLabel(), "Perm");
    EXPECT_EQ(rcMAICloseMappingSession(s, MAI_CLOSE_DISCARD), MAI_OK);
    EXPECT_FALSE(FileExists(path));
}

TEST_F(Sessions, CloseModes) {
    struct Case {
        UINT mode;
        bool writes;
    };
    // Defaults count as changed (the built-in spellings), so 17 writes too.
    const Case cases[] = {{16, true}, {0x110, true}, {17, true}, {0x211, true},
                          {18, false}, {0, false}, {19, false}, {0x1FF, false}};
    for (const Case &c : cases) {
        std::remove(path.c_str());
        HGLOBAL s = Open();
        EXPECT_EQ(rcMAICloseMappingSession(s, c.mode), MAI_OK) << c.mode;
        EXPECT_EQ(FileExists(path), c.writes) << "mode " << c.mode;
        EXPECT_EQ(PortableLiveBlocks(), liveBefore) << c.mode;
    }
}

TEST_F(Sessions, SaveIfChangedWritesOnlyWhenSomethingChanged) {
    HGLOBAL s = Open();
    {
        SessionPeek peek(s);
        vSetSpellingsModified(peek.settings(), 0);
    }
    ASSERT_EQ(rcMAICloseMappingSession(s, MAI_CLOSE_SAVE), MAI_OK);

    // Read back with every flag clear: preferences set through the export
    // do not count as a change.
    s = Open();
    std::remove(path.c_str());
    WORD tolerance = 70;
    EXPECT_EQ(rcMAISetPreferences(s, MAI_PREF_TOLERANCE, &tolerance, MAI_TAG_END), MAI_OK);
    EXPECT_EQ(rcMAICloseMappingSession(s, MAI_CLOSE_SAVE_CHANGED), MAI_OK);
    EXPECT_FALSE(FileExists(path));

    // A dialog's change does.
    s = Open();
    {
        SessionPeek peek(s);
        SetSettingsChanged(peek.settings(), 1);
    }
    EXPECT_EQ(rcMAICloseMappingSession(s, MAI_CLOSE_SAVE_CHANGED), MAI_OK);
    EXPECT_TRUE(FileExists(path));
}

TEST_F(Sessions, UnwritableFileReportsSaveErrorAndStillCloses) {
    std::string nowhere = folder.file("no/such/folder/vomr10.bin");
    HGLOBAL s = Open("Test System", &nowhere);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(rcMAICloseMappingSession(s, MAI_CLOSE_SAVE), MAI_ERR_SAVE);
    EXPECT_EQ(PortableLiveBlocks(), liveBefore);
    EXPECT_EQ(rcMAICloseMappingSession(s, MAI_CLOSE_SAVE), MAI_ERR_FAILED);  // already released
}

TEST_F(Sessions, FailedSaveAtCloseKeepsThePreviousFile) {
    HGLOBAL s = Open();
    ASSERT_EQ(rcMAICloseMappingSession(s, MAI_CLOSE_SAVE), MAI_OK);
    std::vector<std::uint8_t> old = ReadFileBytes(path);
    ASSERT_EQ(old.size(), 1920u);

    s = Open();
    WORD tolerance = 5;
    ASSERT_EQ(rcMAISetPreferences(s, MAI_PREF_TOLERANCE, &tolerance, MAI_TAG_END), MAI_OK);
    PortableFailWriteAt(3);
    EXPECT_EQ(rcMAICloseMappingSession(s, MAI_CLOSE_SAVE), MAI_ERR_SAVE);
    PortableFailWriteAt(0);
    EXPECT_EQ(ReadFileBytes(path), old);
}

TEST_F(Sessions, BadHandlesAtClose) {
    EXPECT_EQ(rcMAICloseMappingSession(nullptr, MAI_CLOSE_SAVE), MAI_ERR_FAILED);
    HGLOBAL s = Open();
    EXPECT_EQ(rcMAICloseMappingSession(s, MAI_CLOSE_DISCARD), MAI_OK);
    EXPECT_EQ(rcMAICloseMappingSession(s, MAI_CLOSE_DISCARD), MAI_ERR_FAILED);
}

TEST_F(Sessions, SettingsThatCannotBeLockedAtCloseStillFreeTheSession) {
    HGLOBAL s = Open();
    HGLOBAL settings;
    {
        SessionPeek peek(s);
        settings = peek.session()->hSettings;
    }
    // Make the settings block unlockable by shrinking it to nothing (its
    // tables first, which the close could no longer reach).
    {
        SessionPeek peek(s);
        vListFree(&peek.settings()->exceptions);
        vListFree(&peek.settings()->spellings);
    }
    ASSERT_NE(GlobalReAlloc(settings, 0, GMEM_MOVEABLE), nullptr);
    EXPECT_EQ(rcMAICloseMappingSession(s, MAI_CLOSE_SAVE), MAI_ERR_FAILED);
    EXPECT_FALSE(FileExists(path));
    EXPECT_EQ(pCurrentSession(), nullptr);
}

// Fails allocation 1, 2, 3, ... of an open until an open no longer reaches
// the failing allocation; every failed open has its code, frees all it
// took and leaves no registry entry behind.  Returns the allocations swept.
long SweepOpenAllocations(const std::string &path, long liveBefore) {
    long n = 1;
    for (;; ++n) {
        PortableFailAllocationAt(n);
        HGLOBAL s = reinterpret_cast<HGLOBAL>(1);
        WORD rc = rcMAIOpenMappingSession(&s, path.c_str(), nullptr, "Test System", nullptr, 0);
        PortableFailAllocationAt(0);
        if (rc == MAI_OK) {
            EXPECT_NE(s, nullptr);
            {
                SessionPeek peek(s);
                EXPECT_NE(peek.settings(), nullptr) << "allocation " << n;
            }
            EXPECT_EQ(rcMAICloseMappingSession(s, MAI_CLOSE_DISCARD), MAI_OK);
        } else {
            EXPECT_TRUE(rc == MAI_ERR_MEMORY || rc == MAI_ERR_FAILED) << "allocation " << n << ": " << rc;
            EXPECT_EQ(s, nullptr) << "allocation " << n;
            EXPECT_EQ(pCurrentSession(), nullptr) << "allocation " << n;
        }
        EXPECT_EQ(PortableLiveBlocks(), liveBefore) << "allocation " << n;

        long before = PortableAllocationCount();
        HGLOBAL probe = nullptr;
        EXPECT_EQ(rcMAIOpenMappingSession(&probe, path.c_str(), nullptr, "Test System", nullptr, 0), MAI_OK);
        long used = PortableAllocationCount() - before;
        rcMAICloseMappingSession(probe, MAI_CLOSE_DISCARD);
        if (n > used || n > 500) return n;
    }
}

TEST_F(Sessions, AllocationFailureAtEveryStepOfAnOpenFromDefaults) {
    EXPECT_GT(SweepOpenAllocations(path, liveBefore), 5);
    EXPECT_FALSE(FileExists(path));
}

TEST_F(Sessions, AllocationFailureAtEveryStepOfAnOpenFromAFile) {
    HGLOBAL s = Open();
    ASSERT_EQ(rcMAICloseMappingSession(s, MAI_CLOSE_SAVE), MAI_OK);
    std::vector<std::uint8_t> saved = ReadFileBytes(path);
    // A failed read of the file falls back to the defaults; the file stays.
    EXPECT_GT(SweepOpenAllocations(path, liveBefore), 5);
    EXPECT_EQ(ReadFileBytes(path), saved);
}

TEST_F(Sessions, FirstAllocationsGiveMemoryErrors) {
    // With an empty registry the first allocation is its entry, the next
    // the session block.
    ASSERT_EQ(pCurrentSession(), nullptr);
    for (long n : {1L, 2L}) {
        PortableFailAllocationAt(n);
        HGLOBAL s = nullptr;
        EXPECT_EQ(rcMAIOpenMappingSession(&s, path.c_str(), nullptr, "Test System", nullptr, 0), MAI_ERR_MEMORY) << n;
        PortableFailAllocationAt(0);
        EXPECT_EQ(s, nullptr);
    }
}

TEST_F(Sessions, TwoSessionsShareTheSystemFontAndTheLatestBinding) {
    HGLOBAL a = Open("Alpha System");
    std::string otherPath = folder.file("other.bin");
    HGLOBAL b = Open("Beta System", &otherPath);
    EXPECT_STREQ(pGetSystemFont(), "Beta System");  // the last open's, for every session
    EXPECT_STREQ(pGetSystemFontLabel(), "Beta System (system default)");
    {
        SessionPeek pb(b);
        EXPECT_EQ(pCurrentSession(), pb.session());
    }
    // A non-binding call on A leaves B bound.
    WORD tolerance = 0;
    EXPECT_EQ(rcMAIGetPreferences(a, MAI_PREF_TOLERANCE, &tolerance, MAI_TAG_END), MAI_OK);
    {
        SessionPeek pb(b);
        EXPECT_EQ(pCurrentSession(), pb.session());
    }
    // Closing B rebinds it and removes the process's entry; A goes on.
    EXPECT_EQ(rcMAICloseMappingSession(b, MAI_CLOSE_SAVE), MAI_OK);
    EXPECT_EQ(pCurrentSession(), nullptr);
    EXPECT_EQ(bMAIMappingEnabled(a), 0x10000);
    EXPECT_EQ(rcMAICloseMappingSession(a, MAI_CLOSE_SAVE), MAI_OK);
    EXPECT_TRUE(FileExists(path));
    EXPECT_TRUE(FileExists(otherPath));
}

TEST_F(Sessions, LongSystemFontNameIsCut) {
    std::string longName(60, 'N');
    HGLOBAL s = Open(longName.c_str());
    EXPECT_EQ(std::string(pGetSystemFont()), std::string(41, 'N'));
    EXPECT_EQ(std::string(pGetSystemFontLabel()), std::string(41, 'N') + " (system default)");
    rcMAICloseMappingSession(s, MAI_CLOSE_DISCARD);
}

TEST_F(Sessions, NullSystemFontIsTheStockFace) {
    HGLOBAL s = Open(nullptr);
    HGDIOBJ stock = GetStockObject(ANSI_VAR_FONT);
    LOGFONTA font = {};
    ASSERT_GT(GetObjectA(stock, sizeof font, &font), 0);
    EXPECT_STREQ(pGetSystemFont(), font.lfFaceName);
    EXPECT_STRNE(pGetSystemFont(), "");
    rcMAICloseMappingSession(s, MAI_CLOSE_DISCARD);
}

TEST_F(Sessions, RefusedFileOpensWithDefaultsAndIsReplacedOnSave) {
    HGLOBAL s = Open();
    ASSERT_EQ(rcMAICloseMappingSession(s, MAI_CLOSE_SAVE), MAI_OK);
    std::vector<std::uint8_t> b = ReadFileBytes(path);
    Put16(b, 2, 3);       // version 3
    Put16(b, 28, 99);     // a tolerance that must not be taken
    ASSERT_TRUE(WriteFileBytes(path, b));

    s = Open();
    WORD tolerance = 0;
    EXPECT_EQ(rcMAIGetPreferences(s, MAI_PREF_TOLERANCE, &tolerance, MAI_TAG_END), MAI_OK);
    EXPECT_EQ(tolerance, 50);
    EXPECT_EQ(rcMAICloseMappingSession(s, MAI_CLOSE_SAVE), MAI_OK);
    b = ReadFileBytes(path);
    ASSERT_EQ(b.size(), 1920u);
    EXPECT_EQ(Get16(b, 2), 2);
}

TEST_F(Sessions, SettingsPathTooLongFailsTheOpen) {
    std::string tooLong = folder.path() + "/" + std::string(200, 'x');
    HGLOBAL s = reinterpret_cast<HGLOBAL>(1);
    EXPECT_EQ(rcMAIOpenMappingSession(&s, tooLong.c_str(), nullptr, "Test System", nullptr, 0), MAI_ERR_FAILED);
    EXPECT_EQ(s, nullptr);
}

}  // namespace
