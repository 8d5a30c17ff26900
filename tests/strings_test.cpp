// wsprintfA: the conversions, flags and widths the library formats with,
// and the 1024-byte limit of its output.
#include "platform/portable/win32.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>

namespace {

// The calls differ in the number and type of their arguments, so each is wrapped in a function
// that needs only the output buffer.
struct Case {
    const char *expected;
    std::function<int(char *)> format;
};

TEST(Wsprintf, Conversions) {
    // INT_MIN is the edge case for the sign, as its magnitude does not fit in an int. The "%ld"
    // and "%lu" row passes 32-bit values, the size of a Windows long, and a null string prints as
    // "(null)".
    const Case cases[] = {
        {"42", [](char *o) { return wsprintfA(o, "%d", 42); }},
        {"-5", [](char *o) { return wsprintfA(o, "%i", -5); }},
        {"-2147483648", [](char *o) { return wsprintfA(o, "%d", INT_MIN); }},
        {"4294967295", [](char *o) { return wsprintfA(o, "%u", 4294967295u); }},
        {"ff", [](char *o) { return wsprintfA(o, "%x", 255); }},
        {"ABC", [](char *o) { return wsprintfA(o, "%X", 0xABCu); }},
        {"-7 7", [](char *o) { return wsprintfA(o, "%ld %lu", -7, 7u); }},
        {"A", [](char *o) { return wsprintfA(o, "%c", 'A'); }},
        {"name", [](char *o) { return wsprintfA(o, "%s", "name"); }},
        {"(null)", [](char *o) { return wsprintfA(o, "%s", static_cast<const char *>(nullptr)); }},
        {"100%", [](char *o) { return wsprintfA(o, "%d%%", 100); }},
        {"a 1 b", [](char *o) { return wsprintfA(o, "a %u b", 1u); }},
        {"", [](char *o) { return wsprintfA(o, ""); }},
    };
    for (const auto &c : cases) {
        char out[64];
        // This call fills the buffer that the next check reads. The result is the length without
        // the terminator.
        EXPECT_EQ(c.format(out), static_cast<int>(std::strlen(c.expected))) << c.expected;
        EXPECT_STREQ(out, c.expected);
    }
}

TEST(Wsprintf, WidthsAndFlags) {
    // A width is a minimum and never cuts: 123456 with "%3d" keeps its six digits. The sign counts
    // towards it and goes before the zeros, so -42 in five places is "-0042", and "-" overrides
    // "0". A precision cuts a string but sets the fewest digits of a number.
    const Case cases[] = {
        {"   42", [](char *o) { return wsprintfA(o, "%5d", 42); }},
        {"42   |", [](char *o) { return wsprintfA(o, "%-5d|", 42); }},
        {"00042", [](char *o) { return wsprintfA(o, "%05d", 42); }},
        {"-0042", [](char *o) { return wsprintfA(o, "%05d", -42); }},
        {"-42  |", [](char *o) { return wsprintfA(o, "%-05d|", -42); }},
        {"000000FF", [](char *o) { return wsprintfA(o, "%08X", 255u); }},
        {"123456", [](char *o) { return wsprintfA(o, "%3d", 123456); }},
        {"  ab|ab  |", [](char *o) { return wsprintfA(o, "%4s|%-4s|", "ab", "ab"); }},
        {"  x", [](char *o) { return wsprintfA(o, "%3c", 'x'); }},
        {"ab", [](char *o) { return wsprintfA(o, "%.2s", "abc"); }},
        {"007", [](char *o) { return wsprintfA(o, "%.3d", 7); }},
    };
    for (const auto &c : cases) {
        char out[64];
        EXPECT_EQ(c.format(out), static_cast<int>(std::strlen(c.expected))) << c.expected;
        EXPECT_STREQ(out, c.expected);
    }
}

TEST(Wsprintf, WhatIsNotAConversionIsCopied) {
    // An unknown letter, a lone "%" at the end and a conversion cut off before its letter all come
    // out as written.
    const Case cases[] = {
        {"%q", [](char *o) { return wsprintfA(o, "%q"); }},
        {"50%", [](char *o) { return wsprintfA(o, "50%"); }},
        {"%-3", [](char *o) { return wsprintfA(o, "%-3"); }},
    };
    for (const auto &c : cases) {
        char out[64];
        EXPECT_EQ(c.format(out), static_cast<int>(std::strlen(c.expected))) << c.expected;
        EXPECT_STREQ(out, c.expected);
    }
}

TEST(Wsprintf, OutputStopsAt1024BytesWithTheTerminator) {
    std::string longText(2000, 'x');
    char out[1100];
    std::memset(out, 'Z', sizeof out);
    // The full text would be 2001 characters. 1023 of them and the terminator fill the 1024 bytes,
    // and the "Z" at index 1024 shows that nothing was written beyond. The buffer is larger than
    // the limit so that an overrun would land inside it.
    EXPECT_EQ(wsprintfA(out, "%s%d", longText.c_str(), 5), 1023);
    EXPECT_EQ(std::string(out), std::string(1023, 'x'));
    EXPECT_EQ(out[1024], 'Z');

    // Padding counts against the limit too.
    std::memset(out, 'Z', sizeof out);
    EXPECT_EQ(wsprintfA(out, "%5000d", 1), 1023);
    EXPECT_EQ(out[1023], '\0');
    EXPECT_EQ(out[1024], 'Z');
}

}  // namespace
