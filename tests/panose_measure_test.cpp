// PANOSE numbers measured from glyph outlines: fonts the test writes with
// letters of known shapes (straight strokes, so every ratio is known in
// advance), a regular, bold and italic of one design, and faces with no
// letters or no outlines at all.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "panose_measure.h"
#include "support/scratch_folder.h"
#include "support/letter_shapes.h"
#include "support/truetype_writer.h"

namespace {

MeasuredPanose MeasureFont(const std::string &path, TrueTypeFontSpec spec) {
    EXPECT_TRUE(WriteTrueTypeFont(path, spec));
    return MeasurePanose(path, 0);
}

TrueTypeFontSpec SpecOf(const LetterDesign &d, bool withOs2 = false) {
    TrueTypeFontSpec spec;
    spec.withOs2 = withOs2;
    spec.glyphs = LetterGlyphs(d);
    return spec;
}

TEST(PanoseMeasure, KnownShapesGiveTheirRatiosAndDigits) {
    ScratchFolder folder;
    struct Case {
        const char *name;
        LetterDesign design;
        double weight;        // cap height over stem, within 2 %
        BYTE serif, weightDigit, contrast, letterform;
    };
    LetterDesign bold;
    bold.stem = 180;
    LetterDesign slab;
    slab.serif = 60;
    LetterDesign bracketed = slab;
    bracketed.serifEnd = 20;  // a third as thick at its ends as beside the stem
    LetterDesign rounded;
    rounded.rounding = 10;
    LetterDesign leaning;
    leaning.lean = 0.2;
    // Slanted whole, a slab's ends lean with the stems (across half its
    // length at 22 degrees): still a slab.
    LetterDesign leaningSlab = slab;
    leaningSlab.lean = 0.4;
    LetterDesign leaningBracketed = bracketed;
    leaningBracketed.lean = 0.4;
    const Case cases[] = {
        {"regular sans", LetterDesign{}, 700.0 / 80, 11, 5, 2, 4},
        {"bold sans", bold, 700.0 / 180, 11, 8, 6, 4},  // 70 across, 180 down: contrast 0.39
        {"square serif", slab, 700.0 / 80, 6, 5, 2, 4},
        {"bracketed serif", bracketed, 700.0 / 80, 2, 5, 2, 4},
        {"rounded sans", rounded, 700.0 / 80, 15, 5, 2, 4},
        // A stroke 80 across, leaning 11.3 degrees: 78.4 thick.
        {"oblique sans", leaning, 700.0 / (80 * std::cos(std::atan(0.2))), 11, 5, 2, 11},
        {"oblique square serif", leaningSlab, 700.0 / (80 * std::cos(std::atan(0.4))), 6, 5, 2, 11},
        {"oblique bracketed serif", leaningBracketed, 700.0 / (80 * std::cos(std::atan(0.4))), 2, 5, 2, 11},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MeasuredPanose m = MeasureFont(folder.path() + "/font.ttf", SpecOf(c.design));
        ASSERT_TRUE(m.measured);
        ASSERT_TRUE(m.measures.latin);
        EXPECT_NEAR(m.measures.weight, c.weight, c.weight * 0.02);
        EXPECT_NEAR(m.measures.slant, std::atan(c.design.lean) * 180 / 3.14159265, 0.5);
        EXPECT_NEAR(m.measures.xHeight, 500.0 / 700, 0.01);
        EXPECT_NEAR(m.measures.midline, 0.5, 0.01);
        EXPECT_EQ(m.digits[0], 2);
        EXPECT_EQ(m.digits[1], c.serif);
        EXPECT_EQ(m.digits[2], c.weightDigit);
        EXPECT_EQ(m.digits[4], c.contrast) << m.measures.contrast;
        EXPECT_EQ(m.digits[7], c.letterform);
        EXPECT_EQ(m.digits[9], 4);  // x-height 0.71: large
        for (int k = 0; k < 10; ++k) EXPECT_LE(m.confidence[k], 100);
    }
}

// Proportion from how even the widths are: the E's and S's against the
// O's and H's (1060 together), the same for the letters slanted.
TEST(PanoseMeasure, EvenWidthsTellTheProportion) {
    ScratchFolder folder;
    const struct {
        const char *name;
        int eWidth;
        double lean;
        BYTE proportion;
    } cases[] = {
        {"narrow E and S: old style", 300, 0, 2},         // 0.57
        {"middling: modern", 420, 0, 3},                  // 0.79
        {"as wide as O and H: even width", 500, 0, 4},    // 0.94
        {"narrow and oblique", 300, 0.25, 2},
        {"middling and oblique", 420, 0.25, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LetterDesign d;
        d.eWidth = c.eWidth;
        d.lean = c.lean;
        MeasuredPanose m = MeasureFont(folder.path() + "/font.ttf", SpecOf(d));
        EXPECT_NEAR(m.measures.evenness, 2.0 * c.eWidth / 1060, 0.01);
        EXPECT_EQ(m.digits[3], c.proportion);
    }
}

// The post table's slant is taken only where the stems agree with it.
TEST(PanoseMeasure, TheTablesSlantIsBelievedWhenTheStemsAgree) {
    ScratchFolder folder;
    const struct {
        const char *name;
        double lean;
        bool italicTable;  // the post table says 12 degrees, else upright
        double slant;
        BYTE letterform;
    } cases[] = {
        {"italic stems and table", 0.2, true, 12, 11},      // 11.3 degrees drawn: the table's 12
        {"italic stems, upright table", 0.2, false, 11.31, 11},
        {"upright stems, italic table", 0, true, 0, 4},    // a table that says italic for upright letters
        {"leaning far from the table", 0.4, true, 21.8, 11},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LetterDesign d;
        d.lean = c.lean;
        TrueTypeFontSpec spec = SpecOf(d);
        spec.italic = c.italicTable;
        MeasuredPanose m = MeasureFont(folder.path() + "/font.ttf", spec);
        EXPECT_NEAR(m.measures.slant, c.slant, 0.05);
        EXPECT_EQ(m.digits[7], c.letterform);
    }
}

TEST(PanoseMeasure, ThinStrokesAcrossMakeContrast) {
    ScratchFolder folder;
    LetterDesign thin;
    thin.bar = 12;  // 12 across the O's top against 80 down its sides: 0.15
    MeasuredPanose m = MeasureFont(folder.path() + "/font.ttf", SpecOf(thin));
    EXPECT_NEAR(m.measures.contrast, 12.0 / 80, 0.01);
    EXPECT_GE(m.digits[4], 7);
}

TEST(PanoseMeasure, RegularBoldAndItalicOfOneDesignAreOrdered) {
    ScratchFolder folder;
    LetterDesign regular, bold, italic;
    bold.stem = 150;
    italic.lean = 0.25;
    MeasuredPanose r = MeasureFont(folder.path() + "/r.ttf", SpecOf(regular));
    MeasuredPanose b = MeasureFont(folder.path() + "/b.ttf", SpecOf(bold));
    MeasuredPanose i = MeasureFont(folder.path() + "/i.ttf", SpecOf(italic));
    EXPECT_GT(b.digits[2], r.digits[2]);
    EXPECT_EQ(i.digits[2], r.digits[2]);
    EXPECT_LT(r.digits[7], 9);
    EXPECT_LT(b.digits[7], 9);
    EXPECT_GE(i.digits[7], 9);
    EXPECT_EQ(std::vector<BYTE>(r.digits + 3, r.digits + 7), std::vector<BYTE>(i.digits + 3, i.digits + 7));
}

TEST(PanoseMeasure, OtherKindsGetNumbersTheLibraryTakes) {
    ScratchFolder folder;
    LetterDesign uneven, capitals;
    uneven.apex = 600;  // capitals of uneven heights, as a script's
    capitals.small = false;
    TrueTypeFontSpec capitalsOnly = SpecOf(capitals);
    capitalsOnly.cmapFirst = 'A';  // no other letter mapped, not even to the triangle
    capitalsOnly.cmapLast = 'Z';
    TrueTypeFontSpec symbols;  // a symbol character map only
    symbols.withOs2 = false;
    symbols.cmapFirst = 0xF020;
    symbols.cmapLast = 0xF0FF;
    const struct {
        const char *name;
        TrueTypeFontSpec spec;
        BYTE kind;
        bool verifies;
    } cases[] = {
        {"script", SpecOf(uneven), 3, true},
        {"capitals only", capitalsOnly, 4, true},
        // Nothing but the kind to measure: more unknown digits than a
        // number the library takes.
        {"symbols", symbols, 5, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MeasuredPanose m = MeasureFont(folder.path() + "/font.ttf", c.spec);
        ASSERT_TRUE(m.measured);
        EXPECT_EQ(m.digits[0], c.kind);
        EXPECT_EQ(bMAIVerifyPANOSENumber(m.digits) != 0, c.verifies);
    }
}

TEST(PanoseMeasure, FacesWithoutLettersOrOutlines) {
    ScratchFolder folder;
    // A face that maps no character: text of no letters measured, only
    // its family kind.
    TrueTypeFontSpec empty;
    empty.withOs2 = false;
    empty.cmapFirst = 0x41;
    empty.cmapLast = 0x40;
    MeasuredPanose m = MeasureFont(folder.path() + "/font.ttf", empty);
    ASSERT_TRUE(m.measured);
    EXPECT_FALSE(m.measures.latin);
    EXPECT_EQ(std::vector<BYTE>(m.digits, m.digits + 10), (std::vector<BYTE>{2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Every letter the same triangle: no stroke where one is looked for,
    // and still a number the library takes.
    TrueTypeFontSpec triangles = empty;
    triangles.cmapFirst = 0x20;
    triangles.cmapLast = 0x7E;
    MeasuredPanose t = MeasureFont(folder.path() + "/font.ttf", triangles);
    ASSERT_TRUE(t.measured);
    EXPECT_EQ(t.digits[0], 2);
    EXPECT_TRUE(bMAIVerifyPANOSENumber(t.digits));
    // Not a font: nothing measured, and no number.
    std::string junk = folder.path() + "/junk.ttf";
    std::FILE *f = std::fopen(junk.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("not a font", f);
    std::fclose(f);
    MeasuredPanose none = MeasurePanose(junk, 0);
    EXPECT_FALSE(none.measured);
    EXPECT_FALSE(MeasurePanose(folder.path() + "/missing.ttf", 0).measured);
    EXPECT_FALSE(MeasurePanose(folder.path() + "/font.ttf", 5).measured);  // no such face in the file
}

TEST(PanoseMeasure, TablesThatSayNothing) {
    const struct {
        std::array<BYTE, 10> digits;
        bool nothing;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, true},
        {{0, 1, 0, 1, 0, 0, 0, 0, 0, 1}, true},
        {{2, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {{0, 0, 5, 0, 0, 0, 0, 0, 0, 0}, false},
    };
    for (const auto &c : cases) EXPECT_EQ(bCarriesNoNumber(c.digits.data()), c.nothing);
}

}  // namespace
