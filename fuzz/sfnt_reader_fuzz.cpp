// The sfnt reader over any bytes as a font file: whatever the directory
// says, a read delivers at most what was asked and what the table has from
// the offset on, a table's bytes are bytes of the file, and the whole file
// (tag 0) is the file itself.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_bytes.h"
#include "platform/portable/gdi_sfnt.h"

namespace {

// One memory file for every input, named through /proc, so that the reader
// opens it as it opens a font file.
int MemoryFile() {
    static int fd = memfd_create("sfnt-fuzz", MFD_CLOEXEC);
    return fd;
}

bool Within(const std::vector<std::uint8_t> &got, DWORD n, const std::uint8_t *file, std::size_t size) {
    if (n == 0) return true;
    for (std::size_t at = 0; at + n <= size; ++at)
        if (std::memcmp(file + at, got.data(), n) == 0) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 6 || size > (1u << 16)) return 0;
    // The first bytes choose the call; the rest is the file.
    FuzzBytes choice{data, 6};
    const int face = choice.u8() % 4;
    const DWORD offset = choice.u8() % 64;
    const DWORD want = choice.u16() % 512;
    const std::uint8_t *file = data + 6;
    const std::size_t fileSize = size - 6;
    const int fd = MemoryFile();
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, file, fileSize, 0) != static_cast<ssize_t>(fileSize)) return 0;
    const std::string path = "/proc/self/fd/" + std::to_string(fd);

    const DWORD tags[] = {0, 0x4F532F32 /* OS/2 */, 0x68656164 /* head */, 0x6E616D65 /* name */,
                          0x636D6170 /* cmap */, static_cast<DWORD>(data[4]) << 24 | data[5] << 16 | 0x2020};
    for (DWORD tag : tags) {
        std::vector<std::uint8_t> buffer(want + 1, 0xA5);
        DWORD delivered = 0xFFFFFFFF;
        const SfntRead read = SfntTableData(path, face, tag, offset, buffer.data(), want, &delivered);
        if (read != SfntRead::done) continue;
        FUZZ_CHECK(delivered <= want);
        FUZZ_CHECK(buffer[want] == 0xA5);
        if (tag == 0 && face == 0) {
            const std::size_t expected = offset < fileSize ? std::min<std::size_t>(want, fileSize - offset) : 0;
            FUZZ_CHECK(delivered == expected);
            FUZZ_CHECK(std::memcmp(buffer.data(), file + offset, delivered) == 0);
        } else if (fileSize <= 4096) {  // a search that stays cheap
            FUZZ_CHECK(Within(buffer, delivered, file, fileSize));
        }
        // Without a buffer: the whole length from offset on, of which the
        // read above delivered what fitted.
        DWORD counted = 0xFFFFFFFF;
        FUZZ_CHECK(SfntTableData(path, face, tag, offset, nullptr, want, &counted) == SfntRead::done);
        FUZZ_CHECK(delivered == std::min(counted, want));
        FUZZ_CHECK(counted <= fileSize);
    }
    return 0;
}
