// Taking values from a fuzzer's input one at a time: past the end every
// value is 0, so a harness never reads outside the input.
#ifndef MAIHQ7_FUZZ_FUZZ_BYTES_H
#define MAIHQ7_FUZZ_FUZZ_BYTES_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/portable/cache_file.h"

struct FuzzBytes {
    const std::uint8_t *data;
    std::size_t size;
    std::size_t at = 0;

    bool done() const { return at >= size; }
    std::uint8_t u8() { return at < size ? data[at++] : 0; }
    std::uint16_t u16() { return std::uint16_t(u8() | (u8() << 8)); }
    std::uint32_t u32() { return u16() | (std::uint32_t(u16()) << 16); }
    // Up to n bytes (fewer at the end of the input).
    std::span<const std::uint8_t> take(std::size_t n) {
        std::size_t k = at + n <= size ? n : size - at;
        std::span<const std::uint8_t> part(data + at, k);
        at += k;
        return part;
    }
};

// A harness found a broken promise: say which, and stop with a crash the
// fuzzer records.
[[noreturn]] inline void FuzzCheckFailed(const char *file, int line, const char *what) {
    std::fprintf(stderr, "%s:%d: broken: %s\n", file, line, what);
    std::abort();
}
#define FUZZ_CHECK(cond)                                           \
    do {                                                           \
        if (!(cond)) FuzzCheckFailed(__FILE__, __LINE__, #cond);   \
    } while (0)

// Runs check over the input, then over it with its last four bytes made the
// hash of the rest, as the library's cache files end: so the fuzzer
// reaches past a reader's hash check as well as into it.
template <typename Check>
void CheckWithTheHashMended(const std::uint8_t *data, std::size_t size, Check check) {
    std::vector<std::uint8_t> bytes(data, data + size);
    check(bytes);
    if (size < 4) return;
    const std::uint32_t hash = CacheFileHash(bytes.data(), size - 4);
    for (int i = 0; i < 4; ++i) bytes[size - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(hash >> (8 * i));
    check(bytes);
}

#endif
