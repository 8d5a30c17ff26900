// The OpenFile family: the open styles, backslashes as separators, the
// record of the path, and the write hook.
#include "platform/portable/portable.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The stream is a temporary, so it is flushed and closed when the statement ends, before a test
// opens the same path. An existing file is replaced, not appended to.
void writeText(const std::string &path, const std::string &text) { std::ofstream(path, std::ios::binary) << text; }

// A file that can't be opened reads as an empty string, so a comparison with expected text fails
// instead of throwing.
std::string readText(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string withBackslashes(std::string path) {
    for (char &c : path)
        if (c == '/') c = '\\';
    return path;
}

// GoogleTest builds a new fixture for each test, so files and the record in `info` never carry
// over from one test to the next.
class Files : public ::testing::Test {
protected:
    ScratchFolder folder;
    OFSTRUCT info{};
};

TEST_F(Files, ExistReportsOnlyRegularFiles) {
    writeText(folder.file("there.bin"), "x");
    std::filesystem::create_directory(folder.file("sub"));
    EXPECT_NE(OpenFile(folder.file("there.bin").c_str(), &info, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, 0);
    EXPECT_EQ(OpenFile(folder.file("missing.bin").c_str(), &info, OF_EXIST), HFILE_ERROR);
    // Checked before the next call, which reuses the same record.
    EXPECT_NE(info.nErrCode, 0);
    EXPECT_EQ(OpenFile(folder.file("sub").c_str(), &info, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(OpenFile(nullptr, &info, OF_EXIST), HFILE_ERROR);
}

TEST_F(Files, DeleteRemovesTheFileOnce) {
    writeText(folder.file("gone.bin"), "x");
    EXPECT_NE(OpenFile(folder.file("gone.bin").c_str(), &info, OF_DELETE), HFILE_ERROR);
    EXPECT_FALSE(std::filesystem::exists(folder.file("gone.bin")));
    EXPECT_EQ(OpenFile(folder.file("gone.bin").c_str(), &info, OF_DELETE), HFILE_ERROR);
}

TEST_F(Files, CreateTruncatesAndReadReadsBack) {
    std::string path = folder.file("data.bin");
    // The old content is longer than "new", so a tail of it would show up below if OF_CREATE kept
    // the file's length.
    writeText(path, "a much longer old content");
    HFILE out = OpenFile(path.c_str(), &info, OF_CREATE);
    ASSERT_NE(out, HFILE_ERROR);
    EXPECT_EQ(_lwrite(out, "new", 3), 3u);
    EXPECT_EQ(_lclose(out), 0);
    EXPECT_EQ(readText(path), "new");

    HFILE in = OpenFile(path.c_str(), &info, OF_READ);
    ASSERT_NE(in, HFILE_ERROR);
    // Zeroed and larger than the file: the three bytes read are followed by a terminator, which
    // EXPECT_STREQ needs.
    char buffer[8] = {};
    EXPECT_EQ(_lread(in, buffer, sizeof buffer), 3u);  // a short read at the end is no error
    EXPECT_STREQ(buffer, "new");
    EXPECT_EQ(_lread(in, buffer, sizeof buffer), 0u);
    // A seek returns the new position counted from the start, so offset 0 from the end of this
    // three-byte file gives 3.
    EXPECT_EQ(_llseek(in, 1, FILE_BEGIN), 1);
    EXPECT_EQ(_llseek(in, 0, FILE_END), 3);
    EXPECT_EQ(_lclose(in), 0);
}

TEST_F(Files, ReadOfAMissingFileOrAFolderFails) {
    std::filesystem::create_directory(folder.file("sub"));
    EXPECT_EQ(OpenFile(folder.file("missing.bin").c_str(), &info, OF_READ), HFILE_ERROR);
    EXPECT_EQ(OpenFile(folder.file("sub").c_str(), &info, OF_READ), HFILE_ERROR);
    EXPECT_EQ(OpenFile(folder.file("sub").c_str(), &info, OF_CREATE), HFILE_ERROR);
    // OF_CREATE makes the file but not the folders above it.
    EXPECT_EQ(OpenFile(folder.file("no/such/folder.bin").c_str(), &info, OF_CREATE), HFILE_ERROR);
}

TEST_F(Files, BackslashesAndDoubledSeparatorsNameTheSameFile) {
    std::filesystem::create_directory(folder.file("sub"));
    // After C++ escaping the tail is \sub\\f.bin: one single separator and one doubled.
    std::string path = withBackslashes(folder.path()) + "\\sub\\\\f.bin";
    HFILE out = OpenFile(path.c_str(), &info, OF_CREATE);
    ASSERT_NE(out, HFILE_ERROR);
    _lwrite(out, "ok", 2);
    _lclose(out);
    // Read back through the forward-slash path, which proves the file landed inside sub and not
    // under a name that contains backslashes.
    EXPECT_EQ(readText(folder.file("sub/f.bin")), "ok");
    EXPECT_NE(OpenFile(path.c_str(), &info, OF_EXIST), HFILE_ERROR);
    EXPECT_NE(OpenFile(path.c_str(), &info, OF_DELETE), HFILE_ERROR);
    EXPECT_FALSE(std::filesystem::exists(folder.file("sub/f.bin")));
}

TEST_F(Files, TheOpenedPathIsRecordedCutAndTerminated) {
    std::string path = folder.file("data.bin");
    // No such file exists here, so the open fails, yet the path is still recorded.
    OpenFile(path.c_str(), &info, OF_EXIST);
    EXPECT_EQ(std::string(info.szPathName), path);

    std::string longPath = folder.path() + "/" + std::string(200, 'n');
    // With every byte set to Z, a record left without its terminator would read on into the filler
    // and fail the comparison. The expected text is OFS_MAXPATHNAME - 1 characters, leaving the
    // last byte for the terminator.
    std::memset(&info, 'Z', sizeof info);
    OpenFile(longPath.c_str(), &info, OF_EXIST);
    EXPECT_EQ(std::string(info.szPathName), longPath.substr(0, OFS_MAXPATHNAME - 1));
}

TEST_F(Files, WriteHookFailsTheNthWriteOnce) {
    HFILE out = OpenFile(folder.file("w.bin").c_str(), &info, OF_CREATE);
    ASSERT_NE(out, HFILE_ERROR);
    long before = PortableWriteCount();
    // The 2 counts from this call: "1" is written, "2" fails, and "3" is written again because the
    // fault fires once.
    PortableFailWriteAt(2);
    EXPECT_EQ(_lwrite(out, "1", 1), 1u);
    EXPECT_EQ(_lwrite(out, "2", 1), static_cast<UINT>(HFILE_ERROR));
    EXPECT_EQ(_lwrite(out, "3", 1), 1u);
    // The failed write is counted too: three attempts, though only two bytes reach the file.
    EXPECT_EQ(PortableWriteCount() - before, 3);
    _lclose(out);
    EXPECT_EQ(readText(folder.file("w.bin")), "13");
}

TEST_F(Files, ClosedOrUnknownHandlesFail) {
    HFILE out = OpenFile(folder.file("c.bin").c_str(), &info, OF_CREATE);
    ASSERT_NE(out, HFILE_ERROR);
    EXPECT_EQ(_lclose(out), 0);
    char b;
    // Nothing is opened after the first close, so the descriptor number can't have been reused by
    // another file.
    EXPECT_EQ(_lclose(out), HFILE_ERROR);
    EXPECT_EQ(_lread(out, &b, 1), static_cast<UINT>(HFILE_ERROR));
    EXPECT_EQ(_lwrite(out, "x", 1), static_cast<UINT>(HFILE_ERROR));
    EXPECT_EQ(_llseek(out, 0, FILE_BEGIN), -1);
}

// Callers take 0 for a failed open, so a free descriptor 0 is not handed out.
TEST_F(Files, NoFileGetsHandleZero) {
    writeText(folder.file("z.bin"), "z");
    // Keeps standard input under a number of 3 or higher, so that 0 becomes the lowest free
    // descriptor, the one POSIX hands out next. The result is negative if 0 was already closed,
    // and then there is nothing to restore.
    int savedInput = ::fcntl(0, F_DUPFD_CLOEXEC, 3);
    ::close(0);
    HFILE file = OpenFile(folder.file("z.bin").c_str(), &info, OF_READ);
    EXPECT_NE(file, 0);
    EXPECT_NE(file, HFILE_ERROR);
    char b = 0;
    // Shows that the handle really reads the file, not just that it differs from 0.
    EXPECT_EQ(_lread(file, &b, 1), 1u);
    EXPECT_EQ(b, 'z');
    _lclose(file);
    if (savedInput >= 0) {
        ::dup2(savedInput, 0);
        ::close(savedInput);
    }
}

}  // namespace
