// The OpenFile family over POSIX descriptors.  A backslash in a path is a
// directory separator; an HFILE is the descriptor itself, never 0.
//
// Temporary files for replacing a file are private (0600) while written;
// the rename that puts one in place gives it the replaced file's mode and
// owner (where permitted), or the usual mode of a new file.  Their creator
// holds an flock on each until it is renamed or deleted, so a temporary
// that is old and unlocked was left by a process that died during a save,
// and the next temporary made in its folder removes it.
#include "platform/portable/portable.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

long writeCalls = 0;
long failWriteAt = 0;
bool durableWrites = true;

std::string nativePath(LPCSTR path) {
    std::string p(path);
    for (char &c : p)
        if (c == '\\') c = '/';
    return p;
}

void recordPath(OFSTRUCT *info, const std::string &path, int error) {
    if (info == nullptr) return;
    std::memset(info, 0, sizeof *info);
    info->cBytes = sizeof *info;
    info->nErrCode = static_cast<WORD>(error);
    std::strncpy(info->szPathName, path.c_str(), OFS_MAXPATHNAME - 1);
}

// Callers take a file handle of 0 for a failure, so descriptor 0 (free when
// standard input is closed) is never handed out.
HFILE notZero(int fd) {
    if (fd != 0) return fd;
    int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 1);
    ::close(fd);
    return moved < 0 ? HFILE_ERROR : moved;
}

// An open that writes never follows a link: a link planted where the
// library writes must not send its bytes elsewhere.
int openFlags(UINT style) {
    int access = O_RDONLY;
    if (style & OF_READWRITE) access = O_RDWR;
    else if (style & OF_WRITE) access = O_WRONLY;
    if (style & OF_CREATE) {
        if (access == O_RDONLY) access = O_WRONLY;
        access |= O_CREAT | O_TRUNC;
    }
    if (access != O_RDONLY) access |= O_NOFOLLOW;
    return access | O_CLOEXEC;
}

// Numbers for temporary files start from the process and the clock, so
// that two processes (a forked one too) rarely try the same names; a name
// in use is skipped.
UINT nextTempNumber() {
    static UINT next = 0;
    static pid_t owner = 0;
    if (owner != ::getpid()) {
        owner = ::getpid();
        next = static_cast<UINT>(owner) * 2654435761u ^ static_cast<UINT>(::time(nullptr));
    }
    return next++;
}

// The temporaries this process made and still holds locked, by path.
std::map<std::string, int> &heldTemporaries() {
    static std::map<std::string, int> held;
    return held;
}

void releaseTemporary(const std::string &path) {
    auto it = heldTemporaries().find(path);
    if (it == heldTemporaries().end()) return;
    ::close(it->second);
    heldTemporaries().erase(it);
}

// Long enough that a temporary just created, not locked yet, is never
// taken for a dead process's.
constexpr time_t STALE_SECONDS = 60;

bool isTemporaryName(const char *name, const std::string &prefix) {
    size_t length = std::strlen(name);
    if (length <= prefix.size() + 4 || std::strncmp(name, prefix.c_str(), prefix.size()) != 0 ||
        std::strcmp(name + length - 4, ".TMP") != 0)
        return false;
    for (size_t i = prefix.size(); i < length - 4; ++i)
        if (!std::strchr("0123456789ABCDEF", name[i])) return false;
    return length - 4 - prefix.size() <= 4;
}

void removeStaleTemporaries(const std::string &dir, const std::string &prefix) {
    if (prefix.empty()) return;
    DIR *folder = ::opendir(dir.c_str());
    if (folder == nullptr) return;
    const time_t now = ::time(nullptr);
    while (dirent *entry = ::readdir(folder)) {
        if (!isTemporaryName(entry->d_name, prefix)) continue;
        std::string path = dir + entry->d_name;
        int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            now - st.st_mtime > STALE_SECONDS && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(folder);
}

// The mode a new file gets from this process, read without changing the
// umask (which other threads may be relying on).
mode_t newFileMode() {
    mode_t mask = 022;
    if (FILE *status = std::fopen("/proc/self/status", "re")) {
        char line[128];
        unsigned value = 0;
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "Umask: %o", &value) == 1) mask = static_cast<mode_t>(value);
        std::fclose(status);
    }
    return 0666 & ~mask;
}

// The replacement takes over the replaced file's mode and, where the
// process may, its owner; a file new to the folder gets the usual mode.
void takeOverMode(const std::string &replacement, const std::string &replaced) {
    struct stat st;
    if (::lstat(replaced.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        // Where that is not permitted this process stays the owner, with
        // the old group where it may.
        if (::chown(replacement.c_str(), st.st_uid, st.st_gid) != 0 &&
            ::chown(replacement.c_str(), static_cast<uid_t>(-1), st.st_gid) != 0)
            errno = 0;
        ::chmod(replacement.c_str(), st.st_mode & 07777);
    } else {
        ::chmod(replacement.c_str(), newFileMode());
    }
}

}  // namespace

extern "C" {

HFILE OpenFile(LPCSTR path, OFSTRUCT *info, UINT style) {
    if (path == nullptr) return HFILE_ERROR;
    std::string p = nativePath(path);
    if (style & OF_EXIST) {
        struct stat st;
        bool ok = ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
        recordPath(info, p, ok ? 0 : errno);
        return ok ? 1 : HFILE_ERROR;
    }
    if (style & OF_DELETE) {
        releaseTemporary(p);
        bool ok = ::unlink(p.c_str()) == 0;
        recordPath(info, p, ok ? 0 : errno);
        return ok ? 1 : HFILE_ERROR;
    }
    int fd = ::open(p.c_str(), openFlags(style), 0666);
    recordPath(info, p, fd < 0 ? errno : 0);
    if (fd < 0) return HFILE_ERROR;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {  // a folder or a device is no data file
        ::close(fd);
        recordPath(info, p, EISDIR);
        return HFILE_ERROR;
    }
    return notZero(fd);
}

UINT _lread(HFILE file, LPVOID buffer, UINT bytes) {
    BYTE *out = static_cast<BYTE *>(buffer);
    UINT done = 0;
    while (done < bytes) {
        ssize_t n = ::read(file, out + done, bytes - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return static_cast<UINT>(HFILE_ERROR);
        if (n == 0) break;
        done += static_cast<UINT>(n);
    }
    return done;
}

UINT _lwrite(HFILE file, LPCSTR buffer, UINT bytes) {
    ++writeCalls;
    if (failWriteAt > 0 && --failWriteAt == 0) return static_cast<UINT>(HFILE_ERROR);
    UINT done = 0;
    while (done < bytes) {
        ssize_t n = ::write(file, buffer + done, bytes - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return static_cast<UINT>(HFILE_ERROR);
        done += static_cast<UINT>(n);
    }
    return done;
}

LONG _llseek(HFILE file, LONG offset, int origin) {
    int whence = origin == FILE_CURRENT ? SEEK_CUR : origin == FILE_END ? SEEK_END : SEEK_SET;
    off_t at = ::lseek(file, offset, whence);
    return at < 0 || at > 0x7FFFFFFF ? -1 : static_cast<LONG>(at);
}

HFILE _lclose(HFILE file) { return ::close(file) == 0 ? 0 : HFILE_ERROR; }

BOOL FlushFileBuffers(HANDLE file) {
    if (!durableWrites) return TRUE;
    return ::fsync(static_cast<int>(reinterpret_cast<INT_PTR>(file))) == 0;
}

BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
    if (from == nullptr || to == nullptr) return FALSE;
    std::string src = nativePath(from), dst = nativePath(to);
    if (!(flags & MOVEFILE_REPLACE_EXISTING) && ::access(dst.c_str(), F_OK) == 0) return FALSE;
    if (heldTemporaries().count(src)) takeOverMode(src, dst);
    if (::rename(src.c_str(), dst.c_str()) != 0) return FALSE;
    releaseTemporary(src);
    if ((flags & MOVEFILE_WRITE_THROUGH) && durableWrites) {
        // The rename is durable only once the folder that holds it is.
        std::string dir = dst.substr(0, dst.find_last_of('/') + 1);
        int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
    return TRUE;
}

UINT GetTempFileNameA(LPCSTR folder, LPCSTR prefix, UINT unique, LPSTR name) {
    if (folder == nullptr || name == nullptr || unique != 0) return 0;
    std::string dir = nativePath(folder[0] != '\0' ? folder : ".");
    if (dir.back() != '/') dir += '/';
    std::string pre = prefix ? std::string(prefix).substr(0, 3) : std::string();
    removeStaleTemporaries(dir, pre);
    for (int attempt = 0; attempt < 0x10000; ++attempt) {
        UINT number = nextTempNumber() & 0xFFFF;
        if (number == 0) continue;
        char digits[8];
        std::snprintf(digits, sizeof digits, "%X", number);
        std::string candidate = dir + pre + digits + ".TMP";
        if (candidate.size() >= MAX_PATH) return 0;
        int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return 0;
        ::flock(fd, LOCK_EX | LOCK_NB);
        releaseTemporary(candidate);
        heldTemporaries()[candidate] = fd;
        std::memcpy(name, candidate.c_str(), candidate.size() + 1);
        return number;
    }
    return 0;
}

void PortableFailWriteAt(long n) { failWriteAt = n > 0 ? n : 0; }

long PortableWriteCount(void) { return writeCalls; }

void PortableSetDurableWrites(BOOL durable) { durableWrites = durable != FALSE; }

}  // extern "C"
