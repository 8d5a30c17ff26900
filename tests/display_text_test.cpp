// Untrusted text made safe for a terminal: what Shown, the JSON filter and
// the dialog picture's cells turn each kind of character into.
#include <gtest/gtest.h>

#include <string>

#include "display_text.h"

namespace {

TEST(DisplayText, ShownEscapesWhatWouldActOrHide) {
    struct Case {
        const char *what;
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"plain", "Times New Roman", "Times New Roman"},
        {"accented letters", "Caf\xC3\xA9", "Caf\xC3\xA9"},
        {"escape and bell", "\x1B[2J\x07", "\\x1B[2J\\x07"},
        {"carriage return", "a\rb", "a\\x0Db"},
        {"a C1 control", "a\xC2\x9B" "b", "a\\xC2\\x9Bb"},
        {"broken UTF-8", "a\xFF\xC3", "a\\xFF\\xC3"},
        {"right-to-left override", "txt\xE2\x80\xAE" "exe", "txt\\u202Eexe"},
        {"isolates", "\xE2\x81\xA6" "a\xE2\x81\xA9", "\\u2066a\\u2069"},
        {"zero-width space and joiner", "a\xE2\x80\x8B" "b\xE2\x80\x8D", "a\\u200Bb\\u200D"},
        {"left-to-right and right-to-left marks", "\xE2\x80\x8E\xE2\x80\x8F", "\\u200E\\u200F"},
        {"byte-order mark", "\xEF\xBB\xBFname", "\\uFEFFname"},
        {"soft hyphen", "Ari\xC2\xAD" "al", "Ari\\u00ADal"},
        {"Arabic letter mark", "a\xD8\x9C", "a\\u061C"},
    };
    for (const Case &c : cases) EXPECT_EQ(Shown(c.text), c.shown) << c.what;
    EXPECT_EQ(Shown(std::string(10, '\xE2') + "x", 12), "\\xE2\\xE2...") << "escapes count their width when cut";
    EXPECT_EQ(Shown("\xE2\x80\xAE" + std::string(100, 'a'), 10), "\\u202Ea...");
    // Cut to the columns: plain ASCII, and a wide character among it, alike.
    struct Cut {
        std::string text;
        size_t columns;
        std::string shown;
    };
    const Cut cuts[] = {
        {"Helvetica", 9, "Helvetica"},
        {"Helvetica", 8, "Helve..."},
        {"Helvetica", 3, "..."},
        {"Helvetica", 2, "..."},
        {"", 0, ""},
        {"\xE6\x98\x8E\xE6\x9C\x9D Mincho", 11, "\xE6\x98\x8E\xE6\x9C\x9D Mincho"},
        {"\xE6\x98\x8E\xE6\x9C\x9D Mincho", 10, "\xE6\x98\x8E\xE6\x9C\x9D Mi..."},
    };
    for (const Cut &c : cuts) EXPECT_EQ(Shown(c.text, c.columns), c.shown) << c.text << " in " << c.columns;
    EXPECT_EQ(DisplayWidth("Times New Roman"), 15u);
    EXPECT_EQ(DisplayWidth("\xE6\x98\x8E\xE6\x9C\x9D Mincho"), 11u) << "two wide characters";
}

TEST(DisplayText, JsonKeepsItsMeaningWithNothingATerminalSwallows) {
    struct Case {
        std::string json;
        std::string safe;
    };
    const Case cases[] = {
        {"{\"a\": \"x\xC2\x80y\xC2\x9F\"}", "{\"a\": \"x\\u0080y\\u009F\"}"},
        {"[\"\xE2\x80\xAE\", \"\xEF\xBB\xBF\"]", "[\"\\u202E\", \"\\uFEFF\"]"},
        {"[\"Caf\xC3\xA9 \xC2\xA0\"]", "[\"Caf\xC3\xA9 \xC2\xA0\"]"},  // printable, kept
        {"{\"n\": 1}", "{\"n\": 1}"},
    };
    for (const Case &c : cases) EXPECT_EQ(TerminalSafeJson(c.json), c.safe) << c.json;
}

// Each byte of the picture is one cell: whatever a terminal would draw as
// two cells (^X), as none (a broken byte, a hidden character) or act on
// becomes one '?' a byte, so the frame after it stays in its column.
TEST(DisplayText, APictureLineKeepsOneCellPerByte) {
    struct Case {
        const char *what;
        std::string line;
        std::string cells;
    };
    const Case cases[] = {
        {"plain", "| [ OK ] |", "| [ OK ] |"},
        {"controls", "|\x01\x1B\x7F|", "|???|"},
        {"broken UTF-8", "|a\xFF\xC3|", "|a??|"},
        {"a C1 control", "|\xC2\x85|", "|??|"},
        {"an override", "|\xE2\x80\xAE|", "|???|"},
        {"a printable letter", "|\xC3\xA9|", "|\xC3\xA9|"},
    };
    for (const Case &c : cases) EXPECT_EQ(TerminalCells(c.line), c.cells) << c.what;
}

}  // namespace
