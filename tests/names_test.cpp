// Font-name comparison and bounded name copies.
#include "base/names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

int sign(int v) { return (v > 0) - (v < 0); }

TEST(Names, CompareFoldsOnlyAsciiCapitals) {
    const struct {
        const char *a;
        const char *b;
        int order;
    } cases[] = {
        {"a", "B", -1},             // capitals count as small letters
        {"Arial", "arial", 0},
        {"ARIAL", "arial", 0},
        {"_", "A", -1},             // underscore (95) sorts before a (97)
        {"Z", "_", 1},
        {"\xc4", "\xe4", -1},       // A and a with diaeresis stay different
        {"Times", "Times New Roman", -1},  // a prefix comes first
        {"", "A", -1},
        {"", "", 0},
        {"\xff", "z", 1},           // bytes compare unsigned
        {"[", "a", -1},             // '[' is 91, after 'Z' but before 'a'
    };
    for (const auto &c : cases) {
        EXPECT_EQ(sign(iCompareNames(c.a, c.b)), c.order) << c.a << " / " << c.b;
        EXPECT_EQ(sign(iCompareNames(c.b, c.a)), -c.order) << c.b << " / " << c.a;
    }
}

TEST(Names, CopyCutsToTheFieldAndTerminates) {
    char field[FONT_NAME_SIZE + 1];
    std::memset(field, 'Z', sizeof field);
    std::string longName(60, 'n');
    vCopyName(field, longName.c_str(), FONT_NAME_SIZE);
    EXPECT_EQ(std::string(field), std::string(FONT_NAME_SIZE - 1, 'n'));
    EXPECT_EQ(field[FONT_NAME_SIZE], 'Z');

    vCopyName(field, "Arial", FONT_NAME_SIZE);
    EXPECT_STREQ(field, "Arial");
    vCopyName(field, nullptr, FONT_NAME_SIZE);
    EXPECT_STREQ(field, "");
    field[0] = 'Q';
    vCopyName(field, "Arial", 0);  // no room at all: nothing written
    EXPECT_EQ(field[0], 'Q');
    vCopyName(field, "Arial", 1);
    EXPECT_STREQ(field, "");
}

}  // namespace
