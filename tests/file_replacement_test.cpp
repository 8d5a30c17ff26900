// Saving by replacement: the settings file and the font database file are
// written under a fresh, exclusively created name beside the target and
// renamed over it.  A link planted where a save once wrote (the fixed name
// "<path>.new") sends nothing elsewhere, and savers in several processes at
// once each leave a complete file that a reader can take at any moment.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fontinfo/font_db_writer.h"
#include "session/datafiles.h"
#include "maihq7.h"
#include "settings/settings_file.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

bool IsRegularFile(const std::string &path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

WORD SaveWithTolerance(const std::string &path, WORD tolerance) {
    HGLOBAL s = nullptr;
    WORD rc = rcMAIOpenMappingSession(&s, path.c_str(), nullptr, "Test System", nullptr, 0);
    if (rc != MAI_OK) return rc;
    rcMAISetPreferences(s, MAI_PREF_TOLERANCE, &tolerance, MAI_TAG_END);
    return rcMAICloseMappingSession(s, MAI_CLOSE_SAVE);
}

std::vector<FontDbEntry> OneFont(const char *name) {
    FontDbEntry e{};
    vCopyName(e.name, name, FONT_NAME_SIZE);
    e.panose[0] = 2;
    return {e};
}

TEST(FileReplacement, APlantedLinkIsNeverWrittenThrough) {
    ScratchFolder folder, victimFolder;
    const std::string victim = victimFolder.file("victim");
    const Bytes secret = {'k', 'e', 'e', 'p'};
    ASSERT_TRUE(WriteFileBytes(victim, secret));
    struct Case {
        const char *what;
        std::string target;
        WORD (*save)(const std::string &path);
    };
    const Case cases[] = {
        {"settings", folder.file("shared.bin"), [](const std::string &p) { return SaveWithTolerance(p, 40); }},
        {"font database", folder.file("fonts.dat"),
         [](const std::string &p) {
             std::vector<FontDbEntry> fonts = OneFont("Planted");
             return rcWriteFontDatabase(p.c_str(), fonts);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(::symlink(victim.c_str(), (c.target + ".new").c_str()), 0);
        EXPECT_EQ(c.save(c.target), MAI_OK);
        EXPECT_EQ(ReadFileBytes(victim), secret) << "the link's target is untouched";
        EXPECT_TRUE(IsRegularFile(c.target)) << "the saved file is a file, not a link";
        EXPECT_NE(ReadFileBytes(c.target), secret);
    }
    // A link in place of the settings file itself is replaced, not followed.
    const std::string linked = folder.file("linked.bin");
    ASSERT_EQ(::symlink(victim.c_str(), linked.c_str()), 0);
    EXPECT_EQ(SaveWithTolerance(linked, 41), MAI_OK);
    EXPECT_EQ(ReadFileBytes(victim), secret);
    EXPECT_TRUE(IsRegularFile(linked));
}

TEST(FileReplacement, EachTemporaryNameIsNewAndCreatedExclusively) {
    ScratchFolder folder;
    std::set<std::string> names;
    for (int i = 0; i < 50; ++i) {
        char name[MAX_PATH] = "";
        ASSERT_NE(GetTempFileNameA(folder.path().c_str(), "mai", 0, name), 0u);
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_TRUE(IsRegularFile(name));
        EXPECT_TRUE(ReadFileBytes(name).empty());
    }
    char name[MAX_PATH] = "";
    EXPECT_EQ(GetTempFileNameA(folder.file("missing").c_str(), "mai", 0, name), 0u);
    EXPECT_EQ(GetTempFileNameA(nullptr, "mai", 0, name), 0u);
}

struct stat StatOf(const std::string &path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st;
}

// A save puts the new bytes in place with the old file's mode and owner;
// a file saved for the first time gets the mode the umask gives.
TEST(FileReplacement, ASaveKeepsTheFilesModeAndOwner) {
    ScratchFolder folder;
    const std::string path = folder.file("settings.bin");
    const mode_t oldMask = ::umask(022);
    ASSERT_EQ(SaveWithTolerance(path, 30), MAI_OK);
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0644u) << "a new file";
    for (mode_t mode : {0600u, 0640u, 0444u}) {
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_EQ(SaveWithTolerance(path, WORD(31 + mode % 7)), MAI_OK);
        EXPECT_EQ(StatOf(path).st_mode & 07777, mode);
    }
    if (::geteuid() == 0) {  // only root may give a file away
        ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
        ASSERT_EQ(SaveWithTolerance(path, 40), MAI_OK);
        EXPECT_EQ(StatOf(path).st_uid, 4321u);
        EXPECT_EQ(StatOf(path).st_gid, 4322u);
    }
    const std::string database = folder.file("fonts.dat");
    std::vector<FontDbEntry> fonts = OneFont("Kept");
    ASSERT_EQ(rcWriteFontDatabase(database.c_str(), fonts), MAI_OK);
    ASSERT_EQ(::chmod(database.c_str(), 0600), 0);
    ASSERT_EQ(rcWriteFontDatabase(database.c_str(), fonts), MAI_OK);
    EXPECT_EQ(StatOf(database).st_mode & 07777, 0600u) << "the font database too";
    ::umask(oldMask);
}

// A process killed during a save leaves its temporary file; the next save
// in the folder removes every one that is old and that no live process
// holds, and nothing else.
TEST(FileReplacement, TemporariesOfDeadSaversAreRemovedByTheNextSave) {
    ScratchFolder folder;
    const std::string path = folder.file("settings.bin");
    ASSERT_EQ(SaveWithTolerance(path, 1), MAI_OK);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {  // dies between making its temporary and renaming it
        char name[MAX_PATH] = "";
        ::_exit(GetTempFileNameA(folder.path().c_str(), "mai", 0, name) == 0 ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<std::string> left = folder.entries();
    ASSERT_EQ(left.size(), 2u) << "the dead saver's temporary";
    const std::string dead = left[0] == "settings.bin" ? left[1] : left[0];

    struct Planted {
        const char *name;
        bool old;
        bool removed;
    };
    const Planted planted[] = {
        {"mai1F2E.TMP", true, true},     // an old temporary of ours
        {"mai9.TMP", false, false},      // one being made right now
        {"maiBEEF.TMP", true, false},    // old, but a live saver holds it
        {"mai12G.TMP", true, false},     // not our pattern
        {"other1.TMP", true, false},
        {"mai12.tmp", true, false},
    };
    for (const Planted &p : planted) ASSERT_TRUE(WriteFileBytes(folder.file(p.name), {}));
    const int holder = ::open(folder.file("maiBEEF.TMP").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    const struct timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    for (const Planted &p : planted) {
        if (p.old) {
            ASSERT_EQ(::utimensat(AT_FDCWD, folder.file(p.name).c_str(), hourAgo, 0), 0);
        }
    }
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.file(dead).c_str(), hourAgo, 0), 0);

    ASSERT_EQ(SaveWithTolerance(path, 2), MAI_OK);
    for (const Planted &p : planted) EXPECT_EQ(::access(folder.file(p.name).c_str(), F_OK) != 0, p.removed) << p.name;
    EXPECT_NE(::access(folder.file(dead).c_str(), F_OK), 0) << "the dead saver's temporary is gone";
    ::close(holder);
}

// 24 processes save at once while this one reads: every save succeeds,
// every read finds a whole settings file, and the last file standing is one
// that some saver wrote.
TEST(FileReplacement, ConcurrentSaversEachLeaveACompleteFile) {
    ScratchFolder folder;
    const std::string path = folder.file("shared.bin");
    ASSERT_EQ(SaveWithTolerance(path, 1), MAI_OK);
    constexpr int SAVERS = 24;
    std::vector<pid_t> children;
    for (int i = 0; i < SAVERS; ++i) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int failures = 0;
            for (int round = 0; round < 5; ++round)
                if (SaveWithTolerance(path, WORD(10 + i)) != MAI_OK) ++failures;
            ::_exit(failures);
        }
        children.push_back(pid);
    }
    int incomplete = 0, reads = 0;
    for (size_t done = 0; done < children.size();) {
        HGLOBAL h = hReadSettingsFile(path.c_str());
        ++reads;
        if (h == nullptr) ++incomplete;
        FreeSettings(h);
        done = 0;
        for (pid_t &pid : children) {
            int status = 0;
            if (pid == 0) {
                ++done;
                continue;
            }
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a saver failed";
                pid = 0;
                ++done;
            }
        }
    }
    EXPECT_EQ(incomplete, 0) << "of " << reads << " reads";
    HGLOBAL s = nullptr;
    ASSERT_EQ(rcMAIOpenMappingSession(&s, path.c_str(), nullptr, "Test System", nullptr, 0), MAI_OK);
    WORD tolerance = 0;
    rcMAIGetPreferences(s, MAI_PREF_TOLERANCE, &tolerance, MAI_TAG_END);
    EXPECT_GE(tolerance, 10);
    EXPECT_LT(tolerance, 10 + SAVERS);
    rcMAICloseMappingSession(s, MAI_CLOSE_DISCARD);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"shared.bin"}) << "no temporary file is left";
}

}  // namespace
