// Data-file paths beside the companion module, and the file primitives'
// results as their callers test them.
#include "session/datafiles.h"
#include "maihq7.h"
#include "platform/portable/portable.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Loads a companion module for as long as it lives.
class Companion {
public:
    explicit Companion(const std::string &path) : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
    ~Companion() {
        if (handle_) dlclose(handle_);
    }
    bool loaded() const { return handle_ != nullptr; }

private:
    void *handle_;
};

std::string folderOf(const std::string &path) { return path.substr(0, path.find_last_of('/') + 1); }

// A copy of the companion module in a folder whose path, separator
// included, is exactly `length` characters long.
std::string companionInFolderOfLength(const ScratchFolder &scratch, size_t length) {
    size_t pad = length - scratch.path().size() - 2;
    fs::path folder = fs::path(scratch.path()) / std::string(pad, 'd');
    fs::create_directory(folder);
    fs::path copy = folder / "libvomr10.so";
    fs::copy_file(MAIHQ7_COMPANION, copy);
    return copy.string();
}

// Without the companion module there is no folder for the data files: the
// file name alone would be a file in the root of the drive.
TEST(DataFilePath, WithoutTheCompanionThereIsNone) {
    for (UINT id : {UINT(IDS_SETTINGS_FILE_NAME), UINT(IDS_FONTDB_FILE_NAME)}) {
        char path[DATA_PATH_SIZE] = "stale";
        EXPECT_EQ(rcBuildDataFilePath(id, path), MAI_ERR_FAILED) << id;
        EXPECT_STREQ(path, "") << id;
    }
}

TEST(DataFilePath, AMissingStringGivesAnEmptyPath) {
    char path[DATA_PATH_SIZE] = "stale";
    EXPECT_EQ(rcBuildDataFilePath(105, path), MAI_ERR_FAILED);
    EXPECT_STREQ(path, "");
    EXPECT_EQ(rcBuildDataFilePath(IDS_SETTINGS_FILE_NAME, nullptr), MAI_ERR_FAILED);
}

TEST(DataFilePath, BesideTheCompanionHoldsTwoSeparatorsAndOpens) {
    Companion companion(MAIHQ7_COMPANION);
    ASSERT_TRUE(companion.loaded()) << dlerror();
    std::string folder = folderOf(MAIHQ7_COMPANION);
    char path[DATA_PATH_SIZE];
    ASSERT_EQ(rcBuildDataFilePath(IDS_SETTINGS_FILE_NAME, path), MAI_OK);
    EXPECT_EQ(std::string(path), folder + "\\vomr10.bin");
    ASSERT_EQ(rcBuildDataFilePath(IDS_FONTDB_FILE_NAME, path), MAI_OK);
    EXPECT_EQ(std::string(path), folder + "\\vomr10.dat");

    // The file calls take the doubled separator as one.
    HFILE file = hOpenFileMode(path, OF_CREATE);
    ASSERT_NE(file, 0);
    EXPECT_EQ(wWriteBytes(file, "db", 2), 0);
    EXPECT_EQ(wCloseFile(file), 0);
    EXPECT_TRUE(fs::exists(folder + "vomr10.dat"));
    EXPECT_NE(hProbeFile(path), 0);
    EXPECT_EQ(wDeleteFile(path), 0);
    EXPECT_FALSE(fs::exists(folder + "vomr10.dat"));
}

// The path field holds 143 characters and the terminator; a longer path
// would name another file once cut, so it is refused.
TEST(DataFilePath, APathThatDoesNotFitIsRefusedNotCut) {
    const struct {
        size_t folderLength;
        bool fits;
    } cases[] = {{DATA_PATH_SIZE - 1 - 11, true}, {DATA_PATH_SIZE - 11, false}, {250, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folderLength);
        ScratchFolder scratch;
        std::string module = companionInFolderOfLength(scratch, c.folderLength);
        Companion companion(module);
        ASSERT_TRUE(companion.loaded()) << dlerror();
        char path[DATA_PATH_SIZE + 1];
        path[DATA_PATH_SIZE] = 'Z';
        WORD rc = rcBuildDataFilePath(IDS_SETTINGS_FILE_NAME, path);
        if (c.fits) {
            EXPECT_EQ(rc, MAI_OK);
            EXPECT_EQ(std::string(path), folderOf(module) + "\\vomr10.bin");
            EXPECT_EQ(std::string(path).size(), static_cast<size_t>(DATA_PATH_SIZE - 1));
        } else {
            EXPECT_EQ(rc, MAI_ERR_FAILED);
            EXPECT_STREQ(path, "");
        }
        EXPECT_EQ(path[DATA_PATH_SIZE], 'Z');
    }
}

class FilePrimitives : public ::testing::Test {
protected:
    ScratchFolder folder;
    std::string path = folder.file("p.bin");
};

TEST_F(FilePrimitives, ProbeAndDelete) {
    EXPECT_EQ(hProbeFile(path.c_str()), 0);
    EXPECT_EQ(wDeleteFile(path.c_str()), 1);
    std::ofstream(path) << "x";
    EXPECT_NE(hProbeFile(path.c_str()), 0);
    EXPECT_EQ(wDeleteFile(path.c_str()), 0);
    EXPECT_EQ(hProbeFile(path.c_str()), 0);
    EXPECT_EQ(hProbeFile(nullptr), 0);
    EXPECT_EQ(wDeleteFile(nullptr), 1);
}

TEST_F(FilePrimitives, WriteReadSeekClose) {
    HFILE out = hOpenFileMode(path.c_str(), OF_CREATE);
    ASSERT_NE(out, 0);
    EXPECT_EQ(wWriteBytes(out, "abcdef", 6), 0);
    EXPECT_EQ(wCloseFile(out), 0);

    HFILE in = hOpenFileMode(path.c_str(), OF_READ);
    ASSERT_NE(in, 0);
    char buffer[16] = {};
    WORD got = 99;
    EXPECT_EQ(lSeekFile(in, 2, FILE_BEGIN), 2);
    EXPECT_EQ(wReadBytes(in, buffer, 3, &got), 0);
    EXPECT_EQ(got, 3);
    EXPECT_STREQ(buffer, "cde");
    // A short read at the end is not an error; the count tells.
    EXPECT_EQ(wReadBytes(in, buffer, sizeof buffer, &got), 0);
    EXPECT_EQ(got, 1);
    EXPECT_EQ(wReadBytes(in, buffer, sizeof buffer), 0);
    EXPECT_EQ(wCloseFile(in), 0);
    EXPECT_EQ(wCloseFile(in), 1);
}

TEST_F(FilePrimitives, FailuresAreReportedAsOne) {
    EXPECT_EQ(hOpenFileMode(folder.file("missing.bin").c_str(), OF_READ), 0);
    EXPECT_EQ(hOpenFileMode(nullptr, OF_READ), 0);

    HFILE out = hOpenFileMode(path.c_str(), OF_CREATE);
    ASSERT_NE(out, 0);
    PortableFailWriteAt(1);
    EXPECT_EQ(wWriteBytes(out, "abc", 3), 1);
    EXPECT_EQ(wWriteBytes(out, "abc", 3), 0);
    char buffer[4];
    WORD got = 99;
    EXPECT_EQ(wReadBytes(out, buffer, 3, &got), 1);  // opened for writing only
    EXPECT_EQ(got, 0);
    EXPECT_EQ(wCloseFile(out), 0);
}

}  // namespace
