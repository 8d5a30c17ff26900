// The one reader of stored and untrusted bytes.
//
// A ByteReader is a span of the bytes actually held and a place in it.
// Every read is bounded by that span: a read, skip or seek that does not
// fit sets `failed`, and from then on every read yields zero and every
// span is empty.  A reader of a format therefore reads its fields plainly
// and checks `failed` once, at the end; what it built before failing is
// thrown away, never used.  Everything is constexpr, so that tables built
// at compile time are checked by the same reads the library makes.
#ifndef MAIHQ7_PLATFORM_BYTE_READER_H
#define MAIHQ7_PLATFORM_BYTE_READER_H

#include <cstddef>
#include <cstdint>
#include <span>

struct ByteReader {
    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
    bool failed = false;

    constexpr std::size_t left() const { return failed ? 0 : bytes.size() - offset; }

    // The next n bytes, stepped over; empty (and failed) when fewer are left.
    constexpr std::span<const std::uint8_t> take(std::size_t n) {
        if (failed || n > bytes.size() - offset) {
            failed = true;
            return {};
        }
        offset += n;
        return bytes.subspan(offset - n, n);
    }
    constexpr void skip(std::size_t n) { take(n); }

    // The place `to` from the start of the span; the end itself is a place.
    constexpr void seek(std::size_t to) {
        if (to > bytes.size()) failed = true;
        if (!failed) offset = to;
    }
    // A copy of this reader at `to`, this one left where it is.
    constexpr ByteReader from(std::size_t to) const {
        ByteReader r = *this;
        r.seek(to);
        return r;
    }
    // The next n bytes as a reader of their own, which cannot read past them.
    constexpr ByteReader sub(std::size_t n) {
        std::span<const std::uint8_t> part = take(n);
        return ByteReader{part, 0, failed};
    }
    // Up to the next multiple of n from the start; a last field may end
    // unpadded, so this stops at the end instead of failing.
    constexpr void align(std::size_t n) {
        std::size_t to = (offset + n - 1) / n * n;
        if (!failed) offset = to < bytes.size() ? to : bytes.size();
    }

    // n bytes into out; zeros when they are not all there.
    constexpr void copy(void *out, std::size_t n) {
        std::span<const std::uint8_t> part = take(n);
        auto *to = static_cast<std::uint8_t *>(out);
        for (std::size_t i = 0; i < n; ++i) to[i] = part.empty() ? 0 : part[i];
    }

    constexpr std::uint8_t u8() { return static_cast<std::uint8_t>(number(1, false)); }
    constexpr std::uint16_t u16le() { return static_cast<std::uint16_t>(number(2, false)); }
    constexpr std::uint32_t u32le() { return static_cast<std::uint32_t>(number(4, false)); }
    constexpr std::uint64_t u64le() { return number(8, false); }
    constexpr std::uint16_t u16be() { return static_cast<std::uint16_t>(number(2, true)); }
    constexpr std::uint32_t u32be() { return static_cast<std::uint32_t>(number(4, true)); }
    constexpr std::uint64_t u64be() { return number(8, true); }

    constexpr std::uint64_t number(std::size_t n, bool bigEndian) {
        std::span<const std::uint8_t> part = take(n);
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < part.size(); ++i)
            v |= static_cast<std::uint64_t>(part[i]) << (8 * (bigEndian ? part.size() - 1 - i : i));
        return v;
    }
};

#endif
