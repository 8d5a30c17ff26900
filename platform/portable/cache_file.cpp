// Cache files read and written whole, over POSIX.
#include "platform/portable/cache_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool bWriteAll(int fd, const std::vector<std::uint8_t> &bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void MakePrivateParents(const std::string &file) {
    for (std::size_t slash = file.find('/', 1); slash != std::string::npos; slash = file.find('/', slash + 1))
        ::mkdir(file.substr(0, slash).c_str(), 0700);
}

}  // namespace

bool bReadCacheFile(const std::string &path, std::size_t limit, std::vector<std::uint8_t> *bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
              static_cast<std::uint64_t>(st.st_size) <= limit;
    if (ok) bytes->resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (ok && done < bytes->size()) {
        const ssize_t n = ::read(fd, bytes->data() + done, bytes->size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return ok;
}

// Eight bytes a step: a cache is read whole at every start, and a byte at a
// time cost more than the rest of the reading.  Each step is one-to-one in
// the word it takes, so a change anywhere changes the whole state; the 32
// bits kept of it miss such a change once in four billion.
std::uint32_t CacheFileHash(const std::uint8_t *bytes, std::size_t n) {
    constexpr std::uint64_t MULTIPLIER = 0x9E3779B97F4A7C15u;  // odd: multiplying is one-to-one
    std::uint64_t hash = 0xCBF29CE484222325u ^ n;
    std::size_t i = 0;
    auto step = [&](std::uint64_t word) {
        hash = (hash ^ word) * MULTIPLIER;
        hash ^= hash >> 32;
    };
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;  // little-endian, as the files store their numbers
        std::memcpy(&word, bytes + i, sizeof word);
        if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
        step(word);
    }
    if (i < n) {
        std::uint64_t word = 0;
        for (std::size_t b = n; b > i; --b) word = (word << 8) | bytes[b - 1];
        step(word);
    }
    return static_cast<std::uint32_t>(hash) ^ static_cast<std::uint32_t>(hash >> 32);
}

bool bWriteCacheFile(const std::string &path, const std::vector<std::uint8_t> &bytes) {
    if (path.empty()) return false;
    MakePrivateParents(path);
    // A name of this process's own, made new: no other writer shares it.
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".%ld.%ld.tmp", static_cast<long>(::getpid()), static_cast<long>(std::rand()));
    const std::string temporary = path + suffix;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = bWriteAll(fd, bytes);
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}
