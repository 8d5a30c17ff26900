// Fitting names into list columns and the columns' widths.  Text extents
// use the system font's fixed metrics, 8 pixels a character, and the
// dialog base units follow them, so the widths below are exact.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "dialogs/font_names.h"

namespace {

// `width` is in pixels, at 8 a character; `what` names the row in failure messages.
struct FitCase {
    const char *what;
    const char *source;
    const char *ellipsis;
    int width;
    const char *fitted;
};

// A text fits only when it is narrower than the column. "Garamond" is 8 * 8 = 64 pixels, so it
// fits in 65 but not in 64, where "Gara..." (56) is the longest that does. At 49, "Gar..." takes
// 48. The ellipsis alone is kept even where it is too wide, as 24 pixels in a column of 10.
const FitCase FIT_CASES[] = {
    {"fits with room to spare", "Garamond", "...", 65, "Garamond"},
    {"exactly as wide as the column is shortened", "Garamond", "...", 64, "Gara..."},
    {"each step removes the character before the ellipsis", "Garamond", "...", 49, "Gar..."},
    {"runs of spaces become one even when the name fits", "Times   New  Roman", "...", 400, "Times New Roman"},
    {"single leading and trailing spaces stay", "   Lead and trail   ", "...", 400, " Lead and trail "},
    {"spaces are collapsed before measuring", "A     B", "...", 25, "A B"},
    {"collapsed and shortened", "Century    Old Style", "...", 97, "Century O..."},
    {"stops when only the ellipsis is left", "Garamond", "...", 10, "..."},
    {"a name no longer than the ellipsis stays as it is", "Ab", "...", 8, "Ab"},
    {"a one-character ellipsis", "Garamond", "~", 64, "Garamo~"},
    {"without an ellipsis the end is cut", "Garamond", "", 20, "Ga"},
    {"an empty name", "", "...", 0, ""},
};

// GoogleTest finds this overload by argument type and prints the row's name instead of its raw
// bytes.
void PrintTo(const FitCase &c, std::ostream *os) { *os << c.what; }

class FitTextToWidthTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTextToWidthTable, WritesTheFittedCopy) {
    const FitCase &c = GetParam();
    HDC dc = GetDC(nullptr);
    ASSERT_NE(dc, nullptr);
    char dest[80];
    // The filler exposes a missing terminator.
    std::memset(dest, 'x', sizeof dest);
    FitTextToWidth(dc, c.source, dest, c.ellipsis, c.width);
    EXPECT_STREQ(dest, c.fitted) << c.what;

    // Shortening in place needs a writable copy, since the table's strings are literals.
    char inPlace[80];
    std::strcpy(inPlace, c.source);
    FitTextToWidth(dc, inPlace, inPlace, c.ellipsis, c.width);
    EXPECT_STREQ(inPlace, c.fitted) << c.what << " (source and destination the same buffer)";
    ReleaseDC(nullptr, dc);
}

INSTANTIATE_TEST_SUITE_P(Names, FitTextToWidthTable, ::testing::ValuesIn(FIT_CASES));

TEST(ColumnWidth, IsNinetyPercentOfTheColumnRoundedToNearest) {
    // Base width 8: b * d / 4 truncates, MulDiv rounds.
    struct {
        // For 104 units: 104 * 8 / 4 = 208 pixels, 90 percent is 187.2, so 187. For 92: 184, then
        // 165.6, which rounds up to 166.
        int units, pixels;
    } const cases[] = {{104, 187}, {92, 166}, {196, 353}, {1, 2}, {3, 5}, {0, 0}};
    for (const auto &c : cases) EXPECT_EQ(iColumnWidth(c.units), c.pixels) << c.units << " template units";
}

TEST(Ellipsis, ComesFromTheStringTable) {
    char ellipsis[ELLIPSIS_SIZE];
    // Filled so that the text and its terminator must both come from the load.
    std::memset(ellipsis, 'x', sizeof ellipsis);
    vLoadEllipsis(ellipsis);
    EXPECT_STREQ(ellipsis, "...");
}

}  // namespace
