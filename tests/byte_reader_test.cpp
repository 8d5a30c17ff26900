// The byte reader: both byte orders, and a failure that sticks, so that a
// reader of a format may check it once at the end.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "platform/byte_reader.h"

namespace {

// Reads one array of ten bytes, each holding its position plus one, so that a value shows which
// bytes it came from and in which order. The tests take the reader through plain reads, overruns,
// the end position, sub-spans and alignment, and a last function repeats a few reads in a constant
// expression. Each test makes its own readers, so no place or failure carries over.
constexpr std::array<std::uint8_t, 10> BYTES = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};

TEST(ByteReader, ReadsEachWidthInBothOrders) {
    ByteReader r{BYTES};
    EXPECT_EQ(r.u8(), 0x01);
    EXPECT_EQ(r.u16le(), 0x0302);
    EXPECT_EQ(r.u16be(), 0x0405);
    // One, two and two bytes are read: 10 - 5 = 5 are left.
    EXPECT_EQ(r.left(), 5u);
    ByteReader w{BYTES};
    EXPECT_EQ(w.u32le(), 0x04030201u);
    EXPECT_EQ(w.u32be(), 0x05060708u);
    ByteReader q{BYTES};
    EXPECT_EQ(q.u64le(), 0x0807060504030201u);
    ByteReader p{BYTES};
    EXPECT_EQ(p.u64be(), 0x0102030405060708u);
    EXPECT_FALSE(q.failed || p.failed || w.failed || r.failed);
}

// Each way of running past the end, after which every read is zero and
// the place no longer moves.
TEST(ByteReader, AnyReadPastTheEndFailsEveryLaterRead) {
    struct Case {
        const char *what;
        void (*overrun)(ByteReader &);
    } cases[] = {
        {"a number", [](ByteReader &r) { r.skip(8), r.u32le(); }},
        {"a skip", [](ByteReader &r) { r.skip(11); }},
        {"a seek", [](ByteReader &r) { r.seek(11); }},
        {"a span", [](ByteReader &r) { EXPECT_TRUE(r.take(11).empty()); }},
        {"a sub-span", [](ByteReader &r) { EXPECT_EQ(r.sub(11).left(), 0u); }},
    };
    for (const Case &c : cases) {
        ByteReader r{BYTES};
        // Each overrun starts at offset 1. In the first case skip(8) then leaves one byte where
        // u32le needs four; the others ask for 11, more than the whole array holds.
        r.u8();
        c.overrun(r);
        EXPECT_TRUE(r.failed) << c.what;
        r.seek(0);
        EXPECT_EQ(r.u8(), 0) << c.what << ": a seek back does not clear the failure";
        EXPECT_EQ(r.u64be(), 0u) << c.what;
        EXPECT_EQ(r.left(), 0u) << c.what;
        // Filled beforehand, so that a copy that writes zeros can be told from one that writes
        // nothing.
        std::array<std::uint8_t, 3> out = {0xAA, 0xAA, 0xAA};
        r.copy(out.data(), out.size());
        EXPECT_EQ(out, (std::array<std::uint8_t, 3>{})) << c.what;
    }
}

TEST(ByteReader, TheEndItselfIsAPlaceButNotAByte) {
    ByteReader r{BYTES};
    r.seek(BYTES.size());
    EXPECT_FALSE(r.failed);
    EXPECT_TRUE(r.take(0).empty());
    EXPECT_FALSE(r.failed);
    r.u8();
    EXPECT_TRUE(r.failed);
}

TEST(ByteReader, ASubSpanReadsOnlyItsOwnBytes) {
    ByteReader r{BYTES};
    r.skip(2);
    ByteReader part = r.sub(3);
    // skip(2) and sub(3) have moved r to offset 5, where the byte is 0x06.
    EXPECT_EQ(r.u8(), 0x06) << "the sub-span was stepped over";
    EXPECT_EQ(part.u16be(), 0x0304);
    EXPECT_EQ(part.u16be(), 0) << "the third and fourth byte of the part are not its own";
    EXPECT_TRUE(part.failed);
    EXPECT_FALSE(r.failed) << "a sub-span's failure is its own";

    ByteReader at = r.from(8);
    EXPECT_EQ(at.u16le(), 0x0A09);
    EXPECT_EQ(r.offset, 6u) << "from leaves the reader where it was";
}

TEST(ByteReader, AlignStopsAtTheEnd) {
    // The place goes up to the next multiple of the step: 1 goes to 4, and 4 stays. From 9 it
    // would be 12, which is held at the end, 10, without a failure.
    struct Case {
        std::size_t at, step, expected;
    } cases[] = {{0, 4, 0}, {1, 4, 4}, {4, 4, 4}, {9, 4, 10}, {3, 2, 4}};
    for (const Case &c : cases) {
        ByteReader r{BYTES};
        r.seek(c.at);
        r.align(c.step);
        EXPECT_EQ(r.offset, c.expected) << c.at << " to " << c.step;
        EXPECT_FALSE(r.failed);
    }
}

// The penalty tables are checked at compile time through this reader.
constexpr bool bReadsAtCompileTime() {
    ByteReader r{BYTES};
    return r.u16le() == 0x0201 && r.from(8).u16be() == 0x090A && !r.failed;
}
static_assert(bReadsAtCompileTime());

}  // namespace
