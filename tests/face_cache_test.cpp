// maimap's cache of the installed faces' numbers: the file's reader refuses
// anything but a whole cache of its version and configuration, a face is
// taken from it only while its file is unchanged, and writers racing each
// other leave one whole cache.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "face_cache.h"
#include "platform/portable/cache_file.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace {

// Stands for the font configuration. It is written into the cache and has to match on reading; its
// length also decides where the fields behind it lie.
const std::string KEY = "fonts.conf 1234 1700000000";

// Makes a face whose numbers expose a field stored too narrow or read without its sign. At index 0
// the times are -5 and -7; at index 3 the modification time is 20,999,999,995, beyond 32 bits, and
// the inode needs 64 bits.
CachedNumber Face(const std::string &path, int index, bool read, BYTE first) {
    CachedNumber face;
    face.stamp.path = path;
    face.stamp.index = index;
    face.stamp.size = 1000 + static_cast<std::uint64_t>(index);
    face.stamp.mtime = -5 + 7000000000LL * index;
    face.stamp.inode = 0x1122334455667788ull + static_cast<std::uint64_t>(index);
    face.stamp.ctime = -7 + 9000000000LL * index;
    face.read = read;
    // A face that was not read keeps the digits it was constructed with.
    if (read)
        for (int k = 0; k < 10; ++k) face.panose[k] = static_cast<BYTE>(first + k);
    return face;
}

// A face whose table gave nothing, its glyphs measured.
CachedNumber Measured(const std::string &path) {
    CachedNumber face = Face(path, 0, false, 0);
    face.measured = true;
    // Gives 2, 9, 8 and so on down to 1, falling where Face's digits rise, so mixing up the two
    // sets of digits would show.
    for (int k = 0; k < 10; ++k) face.measuredPanose[k] = static_cast<BYTE>(k == 0 ? 2 : 10 - k);
    return face;
}

// Covers a read face, one with an index above 0, one without any number and one that was measured.
// The count of four matters elsewhere: the row "one face more than written" uses 5.
const std::vector<CachedNumber> FACES = {
    Face("/usr/share/fonts/a.ttf", 0, true, 2),
    Face("/usr/share/fonts/b.ttc", 3, true, 5),
    Face("/usr/share/fonts/c.pfb", 0, false, 0),
    Measured("/usr/share/fonts/d.otf"),
};

void ExpectSame(const std::vector<CachedNumber> &got, const std::vector<CachedNumber> &want) {
    // Stops this helper on a size mismatch, before the loop can index past the shorter vector; the
    // calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].stamp.path, want[i].stamp.path);
        EXPECT_EQ(got[i].stamp.index, want[i].stamp.index);
        EXPECT_EQ(got[i].stamp.size, want[i].stamp.size);
        EXPECT_EQ(got[i].stamp.mtime, want[i].stamp.mtime);
        EXPECT_EQ(got[i].stamp.inode, want[i].stamp.inode);
        EXPECT_EQ(got[i].stamp.ctime, want[i].stamp.ctime);
        EXPECT_EQ(got[i].read, want[i].read);
        EXPECT_EQ(std::vector<BYTE>(got[i].panose, got[i].panose + 10),
                  std::vector<BYTE>(want[i].panose, want[i].panose + 10));
        EXPECT_EQ(got[i].measured, want[i].measured);
        EXPECT_EQ(std::vector<BYTE>(got[i].measuredPanose, got[i].measuredPanose + 10),
                  std::vector<BYTE>(want[i].measuredPanose, want[i].measuredPanose + 10));
    }
}

// Rewrites the closing hash, so that a change is judged by the reader's
// other checks alone.
void Rehash(std::vector<std::uint8_t> &bytes) {
    // The last four bytes hold the hash of everything before them. The position comes from the
    // current size, so this has to follow any insertion or resizing.
    Put32(bytes, bytes.size() - 4, CacheFileHash(bytes.data(), bytes.size() - 4));
}

}  // namespace

TEST(FaceCacheFormat, ReadsBackWhatWasWritten) {
    std::vector<CachedNumber> got;
    ASSERT_TRUE(bReadFaceCache(FaceCacheBytes(KEY, FACES), KEY, &got));
    ExpectSame(got, FACES);
    // The vector still holds the four faces from the first read, so the empty result shows that
    // the reader clears it.
    ASSERT_TRUE(bReadFaceCache(FaceCacheBytes(KEY, {}), KEY, &got));
    EXPECT_TRUE(got.empty());
}

// The first two loops leave the hash stale, so it can catch the damage; the extra byte at the end
// is hashed again and has to be caught by the reader's own accounting of the length.
TEST(FaceCacheFormat, RefusesEveryCutAndEveryChangedByte) {
    const std::vector<std::uint8_t> whole = FaceCacheBytes(KEY, FACES);
    std::vector<CachedNumber> got;
    for (size_t n = 0; n < whole.size(); ++n) {
        std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(n));
        EXPECT_FALSE(bReadFaceCache(cut, KEY, &got)) << "cut to " << n << " bytes";
        EXPECT_TRUE(got.empty());
    }
    for (size_t i = 0; i < whole.size(); ++i) {
        std::vector<std::uint8_t> changed = whole;
        // Flipping a bit makes sure that the byte differs, whatever it was.
        changed[i] ^= 0x40;
        EXPECT_FALSE(bReadFaceCache(changed, KEY, &got)) << "byte " << i << " changed";
    }
    std::vector<std::uint8_t> longer = whole;
    // Inserted in front of the hash, so the file still ends in four hash bytes.
    longer.insert(longer.end() - 4, 0);
    Rehash(longer);
    EXPECT_FALSE(bReadFaceCache(longer, KEY, &got)) << "a byte after the last face";
}

TEST(FaceCacheFormat, RefusesOtherVersionsConfigurationsAndImpossibleCounts) {
    const std::vector<std::uint8_t> whole = FaceCacheBytes(KEY, FACES);
    // The version lies at 8, the key's length at 12 and the key at 16. With the 26 bytes of KEY
    // the face count lies at 42 and the first path's length at 46.
    const size_t countAt = 16 + KEY.size();
    struct Case {
        const char *what;
        size_t at;
        std::uint32_t value;
    };
    // The version rows depend on the format: a cache written as version 8 would be accepted by "a
    // later version", so that row has to move when the version is raised.
    const Case cases[] = {
        {"an earlier version", 8, 1},
        {"the version before measured numbers", 8, 2},
        {"the version before the measured digits changed", 8, 3},
        {"the version before slanted serifs were measured along their lean", 8, 4},
        {"the version before proportion was told by even widths", 8, 5},
        {"the version before the hash took words", 8, 6},
        {"a later version", 8, 8},
        {"a key longer than the file", 12, 0x7FFFFFFF},
        {"more faces than bytes", countAt, 0x00FFFFFF},
        {"one face more than written", countAt, 5},
        {"an empty path", countAt + 4, 0},  // low half: the first path's length
    };
    for (const Case &c : cases) {
        std::vector<std::uint8_t> bytes = whole;
        // The path length is two bytes wide; a 32-bit write would also overwrite the first two
        // characters of the path.
        if (c.at == countAt + 4) Put16(bytes, c.at, static_cast<std::uint16_t>(c.value));
        else Put32(bytes, c.at, c.value);
        // Without this the stale hash would refuse the bytes, and the check named by the row would
        // not be reached.
        Rehash(bytes);
        std::vector<CachedNumber> got;
        EXPECT_FALSE(bReadFaceCache(bytes, KEY, &got)) << c.what;
        EXPECT_TRUE(got.empty()) << c.what;
    }
    std::vector<CachedNumber> got;
    // The bytes are intact here and the key asked for is the sole difference.
    EXPECT_FALSE(bReadFaceCache(whole, KEY + " changed", &got)) << "another configuration";
}

// The last face is where a reader that stops at the first bad face ends
// exactly at the hash, so each fault is put there, behind faces with paths
// long enough that the count still fits the bytes.
TEST(FaceCacheFormat, RefusesAMalformedLastFace) {
    const std::vector<CachedNumber> faces = {
        Face("/fonts/" + std::string(300, 'a') + ".ttf", 0, true, 2),
        Face("/fonts/" + std::string(300, 'b') + ".ttf", 1, true, 3),
        Face("/fonts/c.ttf", 2, true, 4),
    };
    const std::vector<std::uint8_t> whole = FaceCacheBytes(KEY, faces);
    // A face takes 59 bytes plus its path: length, index, four 64-bit numbers, flags and two sets
    // of ten digits. The last path has 12 characters, so its record starts 71 bytes before the
    // hash. A new field in the format has to be added here and, if it follows the flags, in
    // flagsAt.
    const size_t lastAt = whole.size() - 4 - (2 + faces.back().stamp.path.size() + 4 + 8 * 4 + 1 + 10 + 10);
    const size_t flagsAt = whole.size() - 4 - 10 - 10 - 1;
    struct Case {
        const char *what;
        int flags;            // a value for the last face's flags, or -1
        int cutPathLength;    // a path length that ends the file, or -1
    };
    const Case cases[] = {
        {"an unknown flag bit", 0x05, -1},
        {"only unknown flag bits", 0x80, -1},
        {"an empty path", -1, 0},
        {"a path over 4,095 bytes", -1, 4096},
    };
    for (const Case &c : cases) {
        std::vector<std::uint8_t> bytes = whole;
        if (c.flags >= 0) bytes[flagsAt] = static_cast<std::uint8_t>(c.flags);
        if (c.cutPathLength >= 0) {
            // Keeps the two length bytes and four more, which Rehash turns into the hash, so the
            // file ends right behind the path length. The two long faces in front still leave 740
            // bytes, well over the 177 that three faces need without their paths.
            bytes.resize(lastAt + 2 + 4);
            Put16(bytes, lastAt, static_cast<std::uint16_t>(c.cutPathLength));
        }
        Rehash(bytes);
        std::vector<CachedNumber> got;
        EXPECT_FALSE(bReadFaceCache(bytes, KEY, &got)) << c.what;
        EXPECT_TRUE(got.empty()) << c.what;
    }
}

TEST(FaceCacheFile, FollowsTheCacheFolderOfTheEnvironment) {
    const char *savedCache = std::getenv("XDG_CACHE_HOME");
    const char *savedHome = std::getenv("HOME");
    // Copied at once, because the setenv calls below may invalidate the pointers that getenv
    // returned.
    const std::string keptCache = savedCache ? savedCache : "", keptHome = savedHome ? savedHome : "";
    setenv("HOME", "/home/someone", 1);
    setenv("XDG_CACHE_HOME", "/var/cache/someone", 1);
    EXPECT_EQ(FaceCacheFile(), "/var/cache/someone/maimap/faces.cache");
    setenv("XDG_CACHE_HOME", "relative/cache", 1);
    EXPECT_EQ(FaceCacheFile(), "/home/someone/.cache/maimap/faces.cache") << "a relative folder is ignored";
    unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(FaceCacheFile(), "/home/someone/.cache/maimap/faces.cache");
    unsetenv("HOME");
    EXPECT_EQ(FaceCacheFile(), "") << "no folder, no cache";
    // Both variables are unset by now, so one that was absent at the start needs no restoring. The
    // checks above are EXPECTs, so a failing one still gets here.
    if (savedCache) setenv("XDG_CACHE_HOME", keptCache.c_str(), 1);
    if (savedHome) setenv("HOME", keptHome.c_str(), 1);
}

// A run over real files: the first reads and writes, the next takes every
// face from the cache and writes nothing, and a changed file is read again.
TEST(FaceCacheRuns, ANumberIsTakenOnlyWhileItsFileIsUnchanged) {
    ScratchFolder folder;
    // The test creates neither of the two folders in this path; saving has to make them.
    const std::string cacheFile = folder.file("cache/maimap/faces.cache");
    const std::string font = folder.file("face.ttf");
    ASSERT_TRUE(WriteFileBytes(font, {1, 2, 3}));
    FaceStamp stamp;
    ASSERT_TRUE(bStampFace(font, 0, &stamp));
    EXPECT_EQ(stamp.size, 3u);

    FaceCache first = LoadFaceCache(cacheFile, KEY);
    EXPECT_EQ(pCachedNumber(first, stamp), nullptr) << "no cache yet";
    CachedNumber number;
    number.stamp = stamp;
    number.read = true;
    number.panose[1] = 11;
    // A save writes the faces remembered in this run, not those that were loaded, so a face has to
    // be remembered even when its number came from the cache.
    RememberNumber(&first, number);
    ASSERT_TRUE(bSaveFaceCache(cacheFile, &first));
    struct stat written;
    ASSERT_EQ(::stat(cacheFile.c_str(), &written), 0);
    // Only the owner may read or write the cache.
    EXPECT_EQ(written.st_mode & 0777, 0600u);

    FaceCache second = LoadFaceCache(cacheFile, KEY);
    const CachedNumber *kept = pCachedNumber(second, stamp);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->read);
    EXPECT_EQ(kept->panose[1], 11);
    // Without this the face would count as no longer installed and the save would write a cache
    // lacking it.
    RememberNumber(&second, *kept);
    ASSERT_TRUE(bSaveFaceCache(cacheFile, &second));
    struct stat after;
    ASSERT_EQ(::stat(cacheFile.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, written.st_ino) << "an unchanged cache is not written again";

    // The size goes from 3 to 4 bytes, so the new stamp differs even if both writes fall within
    // one tick of the clock.
    ASSERT_TRUE(WriteFileBytes(font, {1, 2, 3, 4}));
    FaceStamp changed;
    ASSERT_TRUE(bStampFace(font, 0, &changed));
    EXPECT_EQ(pCachedNumber(second, changed), nullptr) << "a changed file is read again";
    // Numbers are looked up by path and index together, so face 0 does not answer for face 1.
    FaceStamp otherFace = stamp;
    otherFace.index = 1;
    EXPECT_EQ(pCachedNumber(second, otherFace), nullptr) << "another face of the file";
    EXPECT_TRUE(LoadFaceCache(cacheFile, KEY + "x").loaded.empty()) << "another configuration";

    // Nothing is remembered in this run, and the save has to notice that the loaded face is
    // missing even though no new number was added.
    FaceCache fewer = LoadFaceCache(cacheFile, KEY);
    ASSERT_TRUE(bSaveFaceCache(cacheFile, &fewer));
    EXPECT_TRUE(LoadFaceCache(cacheFile, KEY).loaded.empty()) << "a face no longer installed drops out";
}

// Rewritten in place with its size and modification time put back, a
// font file still has a new change time; replaced by another file, a new
// inode.
TEST(FaceCacheRuns, AFileRewrittenWithItsSizeAndTimeKeptIsReadAgain) {
    ScratchFolder folder;
    const std::string font = folder.file("face.ttf");
    ASSERT_TRUE(WriteFileBytes(font, {1, 2, 3}));
    FaceStamp before;
    ASSERT_TRUE(bStampFace(font, 0, &before));
    FaceCache cache;
    CachedNumber number;
    number.stamp = before;
    // Put straight into the loaded map under path and index, which is enough for a lookup and
    // needs no cache file.
    cache.loaded.emplace(std::make_pair(font, 0), number);
    ASSERT_NE(pCachedNumber(cache, before), nullptr);

    struct stat st;
    ASSERT_EQ(::stat(font.c_str(), &st), 0);
    // The change time moves only when the clock does; wait for it to.
    FaceStamp after;
    // Each pass writes three bytes again and puts the old times back with utimensat, which can
    // restore the modification time but not the change time. The loop ends once the clock has
    // moved far enough for the two change times to differ.
    do {
        ASSERT_TRUE(WriteFileBytes(font, {3, 2, 1}));
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, font.c_str(), times, 0), 0);
        ASSERT_TRUE(bStampFace(font, 0, &after));
    } while (after.ctime == before.ctime);
    // These make sure that the size and modification time cannot be what the lookup refuses.
    ASSERT_EQ(after.size, before.size);
    ASSERT_EQ(after.mtime, before.mtime);
    EXPECT_EQ(pCachedNumber(cache, after), nullptr) << "a new change time";

    FaceStamp otherInode = before;
    otherInode.inode += 1;
    EXPECT_EQ(pCachedNumber(cache, otherInode), nullptr) << "another file at the same path";
}

// A FIFO, or a link to one, where the cache should be is no cache: the run
// goes on at once.  The check runs in a child so that a reader that blocks
// ends the child (alarm) instead of hanging the suite.
TEST(FaceCacheRuns, AFifoInTheCachesPlaceIsRefusedWithoutWaiting) {
    ScratchFolder folder;
    const std::string fifo = folder.file("faces.cache"), link = folder.file("link.cache");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::symlink(fifo.c_str(), link.c_str()), 0);
    // The link is tried as well, because a check of the path that does not follow links would see
    // a link and not the FIFO behind it.
    for (const std::string &file : {fifo, link}) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::alarm(20);
            // _exit skips destructors, so the child does not run the ScratchFolder cleanup while
            // the parent still uses the folder.
            _exit(LoadFaceCache(file, KEY).loaded.empty() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // A child ended by the alarm died from a signal, so WIFEXITED is false and the check
        // fails.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << file << " blocked or was taken for a cache";
    }
}

TEST(FaceCacheRuns, ADamagedOrUnreadableCacheIsAnEmptyOne) {
    ScratchFolder folder;
    const std::string cacheFile = folder.file("faces.cache");
    EXPECT_TRUE(LoadFaceCache(cacheFile, KEY).loaded.empty()) << "missing";
    // Six bytes are too few even for the fields in front of the key, which take 16.
    ASSERT_TRUE(WriteFileBytes(cacheFile, {'m', 'a', 'i', 'm', 'a', 'p'}));
    FaceCache damaged = LoadFaceCache(cacheFile, KEY);
    EXPECT_TRUE(damaged.loaded.empty()) << "damaged";
    // A save may skip writing when nothing changed, so the flag is what gets the damaged file
    // replaced even if the run has nothing new.
    EXPECT_TRUE(damaged.changed) << "so the run writes a whole one";
    ASSERT_EQ(::mkdir(folder.file("folder.cache").c_str(), 0700), 0);
    EXPECT_TRUE(LoadFaceCache(folder.file("folder.cache"), KEY).loaded.empty()) << "a folder";
    // An empty name still loads as a usable empty cache, so the caller needs no special case; only
    // the save reports that nothing was written.
    FaceCache none = LoadFaceCache("", KEY);
    EXPECT_FALSE(bSaveFaceCache("", &none)) << "no cache file: nothing written, nothing broken";
}

// Processes writing at once, each its own cache many times over: whatever
// is left is one whole cache written by one of them.
TEST(FaceCacheRuns, WritersAtOnceLeaveOneWholeCache) {
    // Writer w saves w + 1 faces that share the path "/fonts/w", so the path of any face in the
    // final file tells how many faces there must be. A mixture of two writers' caches would break
    // either the count or the paths.
    ScratchFolder folder;
    const std::string cacheFile = folder.file("maimap/faces.cache");
    constexpr int WRITERS = 6;
    std::vector<pid_t> children;
    for (int w = 0; w < WRITERS; ++w) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            bool ok = true;
            for (int round = 0; round < 40; ++round) {
                FaceCache cache = LoadFaceCache(cacheFile, KEY);
                // Forces a write in each round; otherwise a writer that loads its own last cache
                // could skip the save.
                cache.changed = true;
                // Faces loaded from another writer are not remembered, so they are not carried
                // into this writer's file.
                for (int f = 0; f <= w; ++f) RememberNumber(&cache, Face("/fonts/" + std::to_string(w), f, true, 2));
                // The save stands first so that it still runs after an earlier round has failed.
                ok = bSaveFaceCache(cacheFile, &cache) && ok;
            }
            _exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    // The children are waited for before the file is read, so no write is under way during the
    // checks below.
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "every write succeeded";
    }
    std::vector<CachedNumber> got;
    ASSERT_TRUE(bReadFaceCache(ReadFileBytes(cacheFile), KEY, &got));
    ASSERT_FALSE(got.empty());
    const std::string writer = got.front().stamp.path;
    // Dropping the seven characters of "/fonts/" leaves the writer's number: "/fonts/3" gives 3,
    // and so four faces.
    EXPECT_EQ(got.size(), static_cast<size_t>(std::stoi(writer.substr(7)) + 1));
    for (const CachedNumber &face : got) EXPECT_EQ(face.stamp.path, writer) << "one writer's cache, whole";
    int files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(folder.file("maimap"))) files += entry.exists();
    EXPECT_EQ(files, 1) << "no temporary file is left behind";
}
