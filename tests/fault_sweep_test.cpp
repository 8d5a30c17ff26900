// Fault sweeps that compare: allocation 1, 2, 3, ... (and write 1, 2,
// 3, ...) of an operation fails, one at a time, until the operation no
// longer reaches the failing call.  Each run must either report its
// failure code with nothing changed, or give exactly what the run without
// a fault gave: never success with less.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "session/registry.h"
#include "lists/exceptions.h"
#include "maihq7.h"
#include "platform/portable/portable.h"
#include "settings/settings.h"
#include "support/file_bytes.h"
#include "support/request_session.h"
#include "support/scratch_folder.h"
#include "support/session_peek.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

enum class Fault { Allocation, Write };

// Runs `run` with fault n armed for n = 1, 2, ... until a run makes fewer
// calls of that kind than n; `run` checks for itself.  Every sweep here
// passes several faults, or it would prove nothing.
void Sweep(Fault fault, const std::function<void(long n)> &run) {
    for (long n = 1; n < 10000; ++n) {
        SCOPED_TRACE((fault == Fault::Allocation ? "allocation " : "write ") + std::to_string(n));
        long before = fault == Fault::Allocation ? PortableAllocationCount() : PortableWriteCount();
        if (fault == Fault::Allocation) PortableFailAllocationAt(n);
        else PortableFailWriteAt(n);
        run(n);
        PortableFailAllocationAt(0);
        PortableFailWriteAt(0);
        long used = (fault == Fault::Allocation ? PortableAllocationCount() : PortableWriteCount()) - before;
        if (used < n) {
            EXPECT_GT(n, 2) << "the operation made (almost) no calls to fail";
            return;
        }
    }
    ADD_FAILURE() << "the sweep never ended";
}

class FaultSweep : public ::testing::Test {
protected:
    void SetUp() override {
        // What stays for the process (the built-in table, strings) is
        // loaded by a first session, so the counts below are stable.
        HGLOBAL warm = OpenRequestSession(folder.file("warm.bin"), "Test System");
        rcMAICloseMappingSession(warm, MAI_CLOSE_DISCARD);
        liveBefore = PortableLiveBlocks();
    }
    void TearDown() override {
        PortableFailAllocationAt(0);
        PortableFailWriteAt(0);
        EXPECT_EQ(PortableLiveBlocks(), liveBefore) << "blocks leaked";
    }

    // Opens on `path` and, when the open succeeds, saves what it holds to
    // `out` and closes: the bytes saved stand for everything the session
    // got.  Empty when the open failed (its code in *rc).
    Bytes OpenAndSave(const std::string &path, WORD *rc) {
        HGLOBAL s = nullptr;
        *rc = rcMAIOpenMappingSession(&s, path.c_str(), nullptr, "Test System", nullptr, 0);
        if (*rc != MAI_OK) return {};
        {
            SessionPeek peek(s);
            vCopyName(peek.settings()->path, out.c_str(), DATA_PATH_SIZE);
        }
        PortableFailAllocationAt(0);
        EXPECT_EQ(rcMAICloseMappingSession(s, MAI_CLOSE_SAVE), MAI_OK);
        Bytes saved = ReadFileBytes(out);
        std::remove(out.c_str());
        return saved;
    }

    // An open either fails with a memory or failure code, holding nothing
    // and leaving the process as it was, or gives what the fault-free open
    // gave.
    void SweepOpen(const std::string &path) {
        WORD rc = 0;
        const Bytes expected = OpenAndSave(path, &rc);
        ASSERT_EQ(rc, MAI_OK);
        ASSERT_FALSE(expected.empty());
        const Bytes file = ReadFileBytes(path);
        Sweep(Fault::Allocation, [&](long) {
            Bytes got = OpenAndSave(path, &rc);
            if (rc == MAI_OK) {
                EXPECT_EQ(got, expected) << "an open that succeeds has everything";
            } else {
                EXPECT_TRUE(rc == MAI_ERR_MEMORY || rc == MAI_ERR_FAILED) << rc;
                EXPECT_EQ(pCurrentSession(), nullptr);
                EXPECT_STREQ(pGetSystemFont(), "Test System");
            }
            EXPECT_EQ(ReadFileBytes(path), file) << "an open writes nothing";
            EXPECT_EQ(PortableLiveBlocks(), liveBefore);
        });
    }

    ScratchFolder folder;
    std::string out = folder.file("saved.bin");
    long liveBefore = 0;
};

// From the defaults: a memory failure once gave a session with part of the
// 18 built-in spellings, which a save then made permanent.
TEST_F(FaultSweep, OpenFromTheDefaults) { SweepOpen(folder.file("absent.bin")); }

// From a file: a memory failure once gave the defaults instead of the
// user's settings, and the next save overwrote the file with them.
TEST_F(FaultSweep, OpenFromAFile) {
    const std::string path = folder.file("vomr10.bin");
    HGLOBAL s = OpenRequestSession(path, "Test System");
    WORD tolerance = 33;
    ASSERT_EQ(rcMAISetPreferences(s, MAI_PREF_TOLERANCE, &tolerance, MAI_TAG_END), MAI_OK);
    AppendRawSpelling(s, "Mac Only", "Win Only");
    {
        SessionPeek peek(s);
        ExceptionEntry entry{};
        vCopyName(entry.missingName, "Missing Face", FONT_NAME_SIZE);
        vCopyName(entry.substituteName, "Test System", FONT_NAME_SIZE);
        wListAppend(&peek.settings()->exceptions, &entry);
    }
    ASSERT_EQ(rcMAICloseMappingSession(s, MAI_CLOSE_SAVE), MAI_OK);
    SweepOpen(path);
}

// A second session's open shares the process: a failed one must leave the
// first bound, with its system default font.
TEST_F(FaultSweep, AFailedOpenLeavesTheOtherSessionBound) {
    HGLOBAL first = OpenRequestSession(folder.file("first.bin"), "First System");
    MappingSession *bound = pCurrentSession();
    ASSERT_NE(bound, nullptr);
    const long live = PortableLiveBlocks();
    Sweep(Fault::Allocation, [&](long) {
        HGLOBAL s = nullptr;
        WORD rc = rcMAIOpenMappingSession(&s, folder.file("second.bin").c_str(), nullptr, "Second System", nullptr, 0);
        PortableFailAllocationAt(0);
        if (rc == MAI_OK) {
            rcMAICloseMappingSession(s, MAI_CLOSE_DISCARD);
            return;
        }
        EXPECT_EQ(pCurrentSession(), bound);
        EXPECT_STREQ(pGetSystemFont(), "First System");
        EXPECT_EQ(PortableLiveBlocks(), live);
    });
    rcMAICloseMappingSession(first, MAI_CLOSE_DISCARD);
}

// A save at close: the previous file stays whole, or the new one is
// exactly the fault-free one.
TEST_F(FaultSweep, SaveAtClose) {
    const std::string path = folder.file("vomr10.bin");
    HGLOBAL s = OpenRequestSession(path, "Test System");
    ASSERT_EQ(rcMAICloseMappingSession(s, MAI_CLOSE_SAVE), MAI_OK);
    const Bytes previous = ReadFileBytes(path);
    auto openChanged = [&] {
        HGLOBAL h = OpenRequestSession(path, "Test System");
        WORD tolerance = 71;
        rcMAISetPreferences(h, MAI_PREF_TOLERANCE, &tolerance, MAI_TAG_END);
        return h;
    };
    s = openChanged();
    ASSERT_EQ(rcMAICloseMappingSession(s, MAI_CLOSE_SAVE), MAI_OK);
    const Bytes expected = ReadFileBytes(path);
    ASSERT_NE(expected, previous);
    for (Fault fault : {Fault::Write, Fault::Allocation}) {
        Sweep(fault, [&](long n) {
            ASSERT_TRUE(WriteFileBytes(path, previous));
            PortableFailAllocationAt(0);
            PortableFailWriteAt(0);
            HGLOBAL h = openChanged();
            if (fault == Fault::Allocation) {
                // As after a failed map request: the close's bind must
                // allocate the registry entry again.
                SessionPeek peek(h);
                rcReleaseSession(peek.session());
            }
            if (fault == Fault::Allocation) PortableFailAllocationAt(n);
            else PortableFailWriteAt(n);
            WORD rc = rcMAICloseMappingSession(h, MAI_CLOSE_SAVE);
            if (rc == MAI_OK) {
                EXPECT_EQ(ReadFileBytes(path), expected);
            } else {
                EXPECT_EQ(ReadFileBytes(path), previous) << rc;
            }
            EXPECT_EQ(pCurrentSession(), nullptr);
        });
    }
    std::vector<std::string> left;
    for (const auto &entry : std::filesystem::directory_iterator(folder.path()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"vomr10.bin"}) << "no temporary file stays behind";
}

// Packing into a list of three, and packing a new list.
TEST_F(FaultSweep, Pack) {
    HGLOBAL s = OpenRequestSession(folder.file("vomr10.bin"), "Test System");
    const long live = PortableLiveBlocks();
    for (const char *name : {"Aaa", "Mmm", "Zzz"}) {  // before, between and after
        Sweep(Fault::Allocation, [&](long n) {
            PortableFailAllocationAt(0);
            HGLOBAL list = PackFonts(s, {{"Bbb"}, {"Nnn"}, {"Yyy"}});
            PortableFailAllocationAt(n);
            WORD rc = rcMAIPackList(s, &list, MAI_TAG_NAME, name, MAI_TAG_END);
            PortableFailAllocationAt(0);
            std::vector<std::string> expected = {"Bbb", "Nnn", "Yyy"};
            if (rc == MAI_OK) {
                expected.push_back(name);
                std::sort(expected.begin(), expected.end());
            } else {
                EXPECT_EQ(rc, MAI_ERR_MEMORY);
            }
            EXPECT_EQ(ListNames(s, list), expected);
            rcMAIFreeList(s, list);

            HGLOBAL fresh = nullptr;
            PortableFailAllocationAt(n);
            rc = rcMAIPackList(s, &fresh, MAI_TAG_NAME, name, MAI_TAG_END);
            PortableFailAllocationAt(0);
            if (rc == MAI_OK) {
                EXPECT_EQ(ListNames(s, fresh), std::vector<std::string>{name});
            } else {
                EXPECT_EQ(fresh, nullptr);
            }
            if (fresh) rcMAIFreeList(s, fresh);
            EXPECT_EQ(PortableLiveBlocks(), live);
        });
    }
    rcMAICloseMappingSession(s, MAI_CLOSE_DISCARD);
}

std::string Rows(const std::vector<ResultRow> &rows) {
    std::string text;
    for (const ResultRow &r : rows)
        text += r.name + "/" + std::to_string(r.matchKind) + "/" + std::to_string(r.distance) + "/" +
                std::to_string(r.substituteHostValue) + ";";
    return text;
}

TEST_F(FaultSweep, MapRequest) {
    HGLOBAL s = OpenRequestSession(folder.file("vomr10.bin"), "Test System");
    HGLOBAL available = PackFonts(s, {{"Times New Roman", std::nullopt, 1}, {"Arial", std::nullopt, 2},
                                      {"Courier New", std::nullopt, 3}});
    HGLOBAL requested = PackFonts(s, {{"Helvetica", std::nullopt, 10}, {"Arial", std::nullopt, 11},
                                      {"Tms Rmn", std::nullopt, 12}, {"Unknown Face", std::nullopt, 13}});
    const std::string availableBefore = Rows(UnpackAll(s, available));
    const std::string requestedBefore = Rows(UnpackAll(s, requested));
    HGLOBAL first = hMAIMapRequest(s, available, requested, 2, 2, 1);
    ASSERT_NE(first, nullptr);
    const std::string expected = Rows(UnpackAll(s, first));
    rcMAIFreeList(s, first);
    const long live = PortableLiveBlocks();
    Sweep(Fault::Allocation, [&](long) {
        HGLOBAL result = hMAIMapRequest(s, available, requested, 2, 2, 1);
        PortableFailAllocationAt(0);
        if (result != nullptr) {
            EXPECT_EQ(Rows(UnpackAll(s, result)), expected);
            rcMAIFreeList(s, result);
        }
        EXPECT_EQ(Rows(UnpackAll(s, available)), availableBefore);
        EXPECT_EQ(Rows(UnpackAll(s, requested)), requestedBefore);
        EXPECT_EQ(PortableLiveBlocks(), live - (pCurrentSession() == nullptr ? 1 : 0))
            << "a failed request releases the registry entry, nothing else";
        // Bind again (a request that succeeds does) for the next run.
        HGLOBAL again = hMAIMapRequest(s, available, requested, 2, 2, 1);
        rcMAIFreeList(s, again);
    });
    rcMAIFreeList(s, available);
    rcMAIFreeList(s, requested);
    rcMAICloseMappingSession(s, MAI_CLOSE_DISCARD);
}

}  // namespace
