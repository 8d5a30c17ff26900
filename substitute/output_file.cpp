// The temporary name is made by this process alone (O_EXCL, O_NOFOLLOW),
// in the target's folder so that the rename stays within one file system.
#include "output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int CreateTemporaryAt(int folder, const char *prefix, std::string *name) {
    // Only a name already taken is worth another draw; any other error ends the search at once,
    // and so do 100 clashes.
    for (int attempt = 0; attempt < 100; ++attempt) {
        char candidate[96];
        std::snprintf(candidate, sizeof candidate, ".%s-%ld-%d.tmp", prefix, static_cast<long>(::getpid()),
                      std::rand() & 0xFFFFFF);
        int fd = ::openat(folder, candidate, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            *name = candidate;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// One write may take only part of the bytes: of 10000, a first call taking 4096 leaves 5904 to
// send from offset 4096. An interrupted call is repeated; a return of 0 counts as failure, so the
// loop cannot spin.
bool WriteAllAndSync(int fd, const std::string &bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return ::fsync(fd) == 0;
}

const char *OutputResultText(OutputResult result) {
    switch (result) {
    case OutputResult::ok: return "written";
    case OutputResult::link: return "is a symbolic link";
    case OutputResult::notFile: return "is not a regular file";
    case OutputResult::noFolder: return "is in no folder that exists";
    case OutputResult::failed: return "cannot be written";
    }
    return "";
}

OutputResult ReplaceOutputFile(const std::string &path, const std::string &bytes) {
    size_t slash = path.find_last_of('/');
    // "out.db" gives ".", "a/out.db" gives "a", and "/out.db" needs its own case because the text
    // before its slash is empty.
    std::string folderPath = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // An empty path or one ending in a slash names no file.
    if (name.empty()) return OutputResult::notFile;
    // The check, the creation and the rename all go through this descriptor, so they act in one
    // folder even if its path changes meanwhile.
    int folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return OutputResult::noFolder;
    struct stat st;
    OutputResult result = OutputResult::ok;
    // A target that does not exist fails here and leaves the result ok, as a new file is allowed.
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        result = S_ISLNK(st.st_mode) ? OutputResult::link : S_ISREG(st.st_mode) ? OutputResult::ok : OutputResult::notFile;
    std::string temporary;
    int fd = result == OutputResult::ok ? CreateTemporaryAt(folder, "maimap-out", &temporary) : -1;
    if (result == OutputResult::ok && fd < 0) result = OutputResult::failed;
    if (fd >= 0) {
        bool written = WriteAllAndSync(fd, bytes);
        // close stands first so that it runs even after a failed write; its own error counts,
        // since some file systems report a lost write only then.
        written = ::close(fd) == 0 && written;
        // Until the rename succeeds the target is untouched, so a failure only has the temporary
        // file to remove.
        if (!written || ::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
            ::unlinkat(folder, temporary.c_str(), 0);
            result = OutputResult::failed;
        }
    }
    ::close(folder);
    return result;
}
