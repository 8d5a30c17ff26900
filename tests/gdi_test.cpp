// The portable graphics layer: device contexts over a folder of fonts the
// test writes itself, and over the screen's real installed fonts.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/portable/gdi_fontset.h"
#include "platform/portable/gdi_sfnt.h"
#include "platform/portable/portable.h"
#include "support/bitmap_font_writer.h"
#include "support/cff_writer.h"
#include "support/file_bytes.h"
#include "support/fon_writer.h"
#include "support/scratch_folder.h"
#include "support/sfnt_tables.h"
#include "support/truetype_writer.h"

namespace {

using Panose = std::array<std::uint8_t, 10>;

// GetFontData takes a tag with its first character in the lowest byte, so 'O' (0x4F) comes last in
// the hex number. The SfntTables test below passes the same tag to SfntTableData the other way
// round, as 0x4F532F32; the two forms can't be swapped.
constexpr DWORD OS2 = 0x322F534F;   // 'O','S','/','2' as GetFontData takes it
constexpr DWORD KERN = 0x6E72656B;  // 'k','e','r','n'

// These ten bytes serve as a fingerprint of the file a face came from. The bold set differs from
// the regular one in its third byte (8 for 6) and the italic set in its eighth (9 for 2), so
// reading them back tells which of three files with the same family name was chosen.
const Panose REGULAR_PANOSE{2, 11, 6, 4, 2, 2, 2, 2, 2, 4};
const Panose BOLD_PANOSE{2, 11, 8, 4, 2, 2, 2, 2, 2, 4};
const Panose ITALIC_PANOSE{2, 11, 6, 4, 2, 2, 2, 9, 2, 4};

// Builds the description of one face. The family name is the same on each call, which is what
// makes the three files written from it one family; only weight, slant and panose tell them apart.
TrueTypeFontSpec sansFace(int weight, bool italic, const Panose &panose) {
    TrueTypeFontSpec spec;
    spec.family = "Maihq Sans";
    spec.weight = weight;
    spec.italic = italic;
    spec.panose = panose;
    return spec;
}

// A folder with one TrueType family of three faces, one bitmap family of
// two sizes, an OpenType font with CFF outlines and a bare CFF font.
class FolderFonts : public ::testing::Test {
protected:
    // The fonts are written before the context is made, because a context keeps the fonts it found
    // at that moment. A failed ASSERT leaves this function at once with dc_ still null, and gtest
    // then skips the test body but still runs TearDown.
    void SetUp() override {
        ASSERT_FALSE(folder_.path().empty());
        ASSERT_TRUE(WriteTrueTypeFont(folder_.file("sans.ttf"), sansFace(400, false, REGULAR_PANOSE)));
        ASSERT_TRUE(WriteTrueTypeFont(folder_.file("sans-bold.ttf"), sansFace(700, false, BOLD_PANOSE)));
        ASSERT_TRUE(WriteTrueTypeFont(folder_.file("sans-italic.ttf"), sansFace(400, true, ITALIC_PANOSE)));
        ASSERT_TRUE(WriteBdfFont(folder_.file("fixed8.bdf"), {"Maihq Fixed", 8}));
        ASSERT_TRUE(WriteBdfFont(folder_.file("fixed16.bdf"), {"Maihq Fixed", 16}));
        TrueTypeFontSpec open;
        open.family = "Maihq Open";
        open.cffOutlines = true;
        ASSERT_TRUE(WriteTrueTypeFont(folder_.file("open.otf"), open));
        ASSERT_TRUE(WriteBareCffFont(folder_.file("vector.cff"), "Maihq Vector"));
        // Counted before the context exists, so that TearDown expects the same number again only
        // once the context and each font made by a test are gone.
        baseline_ = PortableLiveGdiObjects();
        dc_ = PortableCreateFolderDC(folder_.path().c_str());
        ASSERT_NE(dc_, nullptr);
    }
    void TearDown() override {
        // dc_ is null if SetUp gave up early or if a test's callback has already deleted the
        // context and cleared the pointer.
        if (dc_) {
            EXPECT_TRUE(PortableDeleteDC(dc_));
        }
        EXPECT_EQ(PortableLiveGdiObjects(), baseline_) << "a device context or font was left behind";
    }

    // Selects a new font of that description and returns it (the caller deletes it).
    HFONT select(const char *face, LONG weight = 0, bool italic = false, LONG height = -24) {
        LOGFONTA lf{};
        lf.lfHeight = height;
        lf.lfWeight = weight;
        lf.lfItalic = italic;
        // Copies at most LF_FACESIZE - 1 characters into a zeroed structure, so the name stays
        // terminated even when a longer one is cut.
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
        HFONT font = CreateFontIndirectA(&lf);
        // Only one earlier object is remembered, so each select needs its unselect before the next
        // select. A second select in between would overwrite previous_ with the first test font,
        // and the context's original font would be lost.
        previous_ = SelectObject(dc_, font);
        return font;
    }
    // Puts the earlier font back before deleting, since DeleteObject refuses a font that is still
    // selected. That refusal would fail the expectation here and leave an extra object for
    // TearDown to count.
    void unselect(HFONT font) {
        SelectObject(dc_, previous_);
        EXPECT_TRUE(DeleteObject(font));
    }
    // The name of the face really in use, which may differ from the one requested. A failed call
    // returns 0 and becomes an empty string, so a comparison with an expected name fails instead
    // of reading an unset buffer.
    std::string chosenFace() {
        char face[LF_FACESIZE] = {};
        return GetTextFaceA(dc_, sizeof face, face) > 0 ? face : "";
    }
    // Reads the ten panose bytes, which start at offset 32 of the OS/2 table, through the context.
    // If the read fails, the expectation reports it and the result holds whatever the call left in
    // the zeroed array.
    Panose os2Panose() {
        Panose p{};
        EXPECT_EQ(GetFontData(dc_, OS2, 32, p.data(), 10), 10u);
        return p;
    }

    ScratchFolder folder_;
    HDC dc_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    long baseline_ = 0;
};

// What one enumeration callback was told. The face name is held as a string of its own, so an
// entry doesn't depend on the pointers handed to the callback.
struct Seen {
    std::string face;
    DWORD type;
    LONG weight;
    BYTE italic;
    BYTE pitch;
};

// The data argument must be the address of a vector of Seen, as it is used without a check. Some
// tests pass 0 with this callback on purpose, where the enumeration must fail before calling it.
// Returning 1 asks for the next font.
int CALLBACK collect(const LOGFONTA *lf, const TEXTMETRICA *tm, DWORD type, LPARAM data) {
    reinterpret_cast<std::vector<Seen> *>(data)->push_back(
        {lf->lfFaceName, type, lf->lfWeight, lf->lfItalic, tm->tmPitchAndFamily});
    return 1;
}

// Counts its calls in the int behind data and returns 0, which ends the enumeration and becomes
// the result of EnumFontFamiliesA.
int CALLBACK stopAtFirst(const LOGFONTA *, const TEXTMETRICA *, DWORD, LPARAM data) {
    ++*reinterpret_cast<int *>(data);
    return 0;
}

// Returns the first entry with exactly this spelling, or null. The pointer goes into the vector,
// so it holds only until the vector is changed or cleared.
const Seen *find(const std::vector<Seen> &seen, const std::string &face) {
    for (const Seen &s : seen)
        if (s.face == face) return &s;
    return nullptr;
}

}  // namespace

TEST(MulDiv, RoundsToNearestAwayFromZeroAndFailsAsWindowsDoes) {
    struct Case {
        int number, numerator, denominator, expected;
    };
    // Halves go away from zero on both sides: -5 * 2 / 4 is -2.5 and gives -3, while 7 / 3 gives 2
    // and 8 / 3 gives 3. A million times a million doesn't fit 32 bits, yet its quotient by 1000
    // does and must come out right. A zero denominator or a quotient out of range, as in INT_MIN *
    // -1 / 1, gives -1, which is also the proper answer for -1 * 1 / 2.
    const Case cases[] = {
        {18, 96, 72, 24},        {18, 120, 72, 30},     {1, 1, 2, 1},         {-1, 1, 2, -1},
        {3, 1, 2, 2},            {-5, 2, 4, -3},        {5, -2, 4, -3},       {5, 2, -4, -3},
        {-5, -2, -4, -3},        {7, 1, 3, 2},          {8, 1, 3, 3},         {0, 5, 7, 0},
        {1000000, 1000000, 1000, 1000000000},           {7, 1, 0, -1},        {INT_MAX, 2, 1, -1},
        {INT_MIN, 1, 1, INT_MIN}, {INT_MIN, -1, 1, -1}, {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}

TEST(FolderDC, NeedsAReadableFolder) {
    ScratchFolder folder;
    std::string file = folder.file("not-a-folder.ttf");
    ASSERT_TRUE(WriteTrueTypeFont(file, {}));
    EXPECT_EQ(PortableCreateFolderDC(nullptr), nullptr);
    EXPECT_EQ(PortableCreateFolderDC(folder.file("missing").c_str()), nullptr);
    // The path exists and holds a well-formed font, so the refusal here is about it not being a
    // folder, unlike the missing path above.
    EXPECT_EQ(PortableCreateFolderDC(file.c_str()), nullptr);
}

TEST(FolderDC, AnEmptyFolderHasNoFontsButFailsCleanly) {
    ScratchFolder folder;
    long baseline = PortableLiveGdiObjects();
    HDC dc = PortableCreateFolderDC(folder.path().c_str());
    ASSERT_NE(dc, nullptr);
    std::vector<Seen> seen;
    // With no fonts the enumeration still returns 1, as no callback asked it to stop. That sets a
    // live but empty context apart from a bad handle, for which the result is 0.
    EXPECT_EQ(EnumFontFamiliesA(dc, nullptr, collect, reinterpret_cast<LPARAM>(&seen)), 1);
    EXPECT_TRUE(seen.empty());
    LOGFONTA lf{};
    std::strcpy(lf.lfFaceName, "Anything");
    HFONT font = CreateFontIndirectA(&lf);
    // Selecting works even though no face can match, and hands back a non-null object, so a new
    // context already has something selected. The lack of fonts shows only in the calls that need
    // a face.
    HGDIOBJ previous = SelectObject(dc, font);
    EXPECT_NE(previous, nullptr);
    TEXTMETRICA tm{};
    char face[LF_FACESIZE] = "untouched";
    EXPECT_FALSE(GetTextMetricsA(dc, &tm));
    EXPECT_EQ(GetTextFaceA(dc, sizeof face, face), 0);
    EXPECT_EQ(GetFontData(dc, OS2, 0, nullptr, 0), GDI_ERROR);
    // The font must leave the context before it can be deleted, and both must be gone before the
    // count is compared with the baseline.
    SelectObject(dc, previous);
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_TRUE(PortableDeleteDC(dc));
    EXPECT_EQ(PortableLiveGdiObjects(), baseline);
}

TEST_F(FolderFonts, EnumeratesEachFamilyOnceWithItsType) {
    std::vector<Seen> seen;
    EnumFontFamiliesA(dc_, nullptr, collect, reinterpret_cast<LPARAM>(&seen));
    // Seven files make four families: three faces of Maihq Sans, two sizes of Maihq Fixed, and one
    // face each of Maihq Open and Maihq Vector.
    ASSERT_EQ(seen.size(), 4u);
    const Seen *sans = find(seen, "Maihq Sans");
    ASSERT_TRUE(sans);
    EXPECT_EQ(sans->weight, 400) << "a family shows its regular face";
    EXPECT_EQ(sans->italic, 0);

    struct Case {
        const char *family;
        DWORD type;
        BYTE pitch;  // TMPF_TRUETYPE and TMPF_VECTOR as they must be
        bool tables;
    };
    // Type and pitch bits are separate facts. The bare CFF font has outlines, so its vector bit is
    // set, but it isn't an sfnt, so it is neither of the TrueType type nor able to deliver tables.
    // Each row is checked twice, as enumerated and as selected, since both routes must agree.
    const Case cases[] = {
        {"Maihq Sans", TRUETYPE_FONTTYPE, TMPF_TRUETYPE | TMPF_VECTOR, true},
        {"Maihq Open", TRUETYPE_FONTTYPE, TMPF_TRUETYPE | TMPF_VECTOR, true},  // CFF outlines in an sfnt
        {"Maihq Vector", 0, TMPF_VECTOR, false},                               // outlines, but no sfnt
        {"Maihq Fixed", RASTER_FONTTYPE, 0, false},
    };
    for (const Case &c : cases) {
        const Seen *s = find(seen, c.family);
        ASSERT_TRUE(s) << c.family;
        EXPECT_EQ(s->type, c.type) << c.family;
        // The mask drops the other bits of tmPitchAndFamily, such as the fixed-pitch flag and the
        // family bits, about which this test says nothing.
        EXPECT_EQ(s->pitch & (TMPF_TRUETYPE | TMPF_VECTOR), c.pitch) << c.family;

        HFONT font = select(c.family, 0, false, 16);
        EXPECT_EQ(chosenFace(), c.family);
        TEXTMETRICA tm{};
        ASSERT_TRUE(GetTextMetricsA(dc_, &tm)) << c.family;
        EXPECT_EQ(tm.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR), c.pitch) << c.family;
        // Tag 0 with no buffer asks for the size of the whole font file, which makes it a cheap
        // probe for whether the face offers table data at all.
        EXPECT_EQ(GetFontData(dc_, 0, 0, nullptr, 0) != GDI_ERROR, c.tables) << c.family;
        unselect(font);
    }
}

// The raster test fonts as Windows font files (the Windows player installs
// them under Wine): the same kind of face as their BDF form.
TEST(FolderDC, AWindowsRasterFontFileIsARasterFaceOfItsFamily) {
    ScratchFolder folder;
    ASSERT_TRUE(WriteFonFont(folder.file("fixed.fon"), {"Maihq Fon", 13}));
    HDC dc = PortableCreateFolderDC(folder.path().c_str());
    ASSERT_NE(dc, nullptr);
    std::vector<Seen> seen;
    EnumFontFamiliesA(dc, nullptr, collect, reinterpret_cast<LPARAM>(&seen));
    // The test ends here if nothing was found, because front() on an empty vector is undefined.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.front().face, "Maihq Fon");
    EXPECT_EQ(seen.front().type, DWORD{RASTER_FONTTYPE});
    EXPECT_EQ(seen.front().weight, 400);
    EXPECT_TRUE(PortableDeleteDC(dc));
}

TEST(FolderDC, AFamilyWithOutlinesIsNotShownAsRaster) {
    ScratchFolder folder;
    ASSERT_TRUE(WriteBdfFont(folder.file("a.bdf"), {"Maihq Mixed", 16}));
    TrueTypeFontSpec outline;
    outline.family = "Maihq Mixed";
    outline.weight = 700;
    // The two files share a family name but differ in kind and weight, so the outline face must
    // win the family's single entry although the bitmap is the regular one.
    ASSERT_TRUE(WriteTrueTypeFont(folder.file("b.ttf"), outline));
    HDC dc = PortableCreateFolderDC(folder.path().c_str());
    std::vector<Seen> seen;
    EnumFontFamiliesA(dc, nullptr, collect, reinterpret_cast<LPARAM>(&seen));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.front().type, DWORD{TRUETYPE_FONTTYPE}) << "even a bold outline face before a regular bitmap";
    seen.clear();
    // Naming the family switches from one entry per family to one per face, so the bitmap hidden
    // in the listing above is reported again.
    EnumFontFamiliesA(dc, "Maihq Mixed", collect, reinterpret_cast<LPARAM>(&seen));
    EXPECT_EQ(seen.size(), 2u) << "by name, every face";
    EXPECT_TRUE(PortableDeleteDC(dc));
}

TEST_F(FolderFonts, EnumeratesTheFacesOfANamedFamilyIgnoringCase) {
    std::vector<Seen> seen;
    EXPECT_EQ(EnumFontFamiliesA(dc_, "MAIHQ sans", collect, reinterpret_cast<LPARAM>(&seen)), 1);
    ASSERT_EQ(seen.size(), 3u);
    // Three entries with one bold and one italic among them leave the regular face as the third,
    // without relying on the order in which they arrive.
    int bold = 0, italic = 0;
    for (const Seen &s : seen) {
        EXPECT_EQ(s.face, "Maihq Sans") << "the font's own spelling";
        EXPECT_EQ(s.type, DWORD{TRUETYPE_FONTTYPE});
        bold += s.weight == 700;
        italic += s.italic != 0;
    }
    EXPECT_EQ(bold, 1);
    EXPECT_EQ(italic, 1);

    // collect only appends, so the entries of the previous enumeration have to be removed before
    // the next count.
    seen.clear();
    EnumFontFamiliesA(dc_, "Maihq Fixed", collect, reinterpret_cast<LPARAM>(&seen));
    EXPECT_EQ(seen.size(), 2u) << "one callback per bitmap size";
    seen.clear();
    EXPECT_EQ(EnumFontFamiliesA(dc_, "Maihq", collect, reinterpret_cast<LPARAM>(&seen)), 1);
    EXPECT_TRUE(seen.empty()) << "a prefix of a family name is no family";
}

TEST_F(FolderFonts, StopsWhenTheCallbackReturnsZero) {
    // The cast gives the list a common element type, as a bare nullptr and string literals would
    // not agree on one. Each choice has more than one font to report (four families, three faces,
    // two sizes), so a count of 1 proves that the enumeration stopped early.
    for (const char *family : {static_cast<const char *>(nullptr), "Maihq Sans", "Maihq Fixed"}) {
        int calls = 0;
        EXPECT_EQ(EnumFontFamiliesA(dc_, family, stopAtFirst, reinterpret_cast<LPARAM>(&calls)), 0);
        EXPECT_EQ(calls, 1) << (family ? family : "all families");
    }
}

namespace {
// dc points at the owner's handle variable rather than holding a copy, so the callback can clear
// that variable once the context is deleted.
struct Deleting {
    HDC *dc;
    int calls;
};

int CALLBACK deleteContext(const LOGFONTA *lf, const TEXTMETRICA *, DWORD, LPARAM data) {
    auto *d = reinterpret_cast<Deleting *>(data);
    ++d->calls;
    EXPECT_STREQ(lf->lfFaceName, "Maihq Sans");
    // Only the first call finds a handle to delete. Later calls see null and just count, so the
    // context isn't deleted twice.
    if (*d->dc) {
        EXPECT_TRUE(PortableDeleteDC(*d->dc));
        *d->dc = nullptr;
    }
    return 1;
}
}  // namespace

TEST_F(FolderFonts, ACallbackMayDeleteTheContextItEnumerates) {
    // A copy of the handle is needed because the callback sets dc_ to null. The null also tells
    // TearDown that there is nothing left to delete, and the copy lets the last line try the dead
    // handle.
    HDC dc = dc_;
    Deleting d{&dc_, 0};
    EnumFontFamiliesA(dc, "Maihq Sans", deleteContext, reinterpret_cast<LPARAM>(&d));
    EXPECT_EQ(dc_, nullptr);
    EXPECT_EQ(d.calls, 3) << "the faces found before the first call are all shown";
    // The null data pointer is harmless only because collect must not be called for a dead
    // context.
    EXPECT_EQ(EnumFontFamiliesA(dc, nullptr, collect, 0), 0) << "the deleted context is gone";
}

TEST_F(FolderFonts, ChoosesTheFaceForWeightAndItalic) {
    struct Case {
        const char *request;
        LONG weight;
        bool italic;
        Panose panose;
    };
    // Weight 0 means no preference and lands on the regular face, as 400 does. The last row
    // repeats the bold request in other capitals, which must not change the choice.
    const Case cases[] = {
        {"Maihq Sans", 0, false, REGULAR_PANOSE},
        {"Maihq Sans", 400, false, REGULAR_PANOSE},
        {"Maihq Sans", 700, false, BOLD_PANOSE},
        {"Maihq Sans", 0, true, ITALIC_PANOSE},
        {"maihq SANS", 700, false, BOLD_PANOSE},
    };
    // Twice, the second time backwards: a face chosen once is kept, and
    // must be kept for exactly the request that chose it.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            // With five rows the first pass takes 0 to 4 and the second 4 to 0, so each request
            // follows a different one the second time, except where the passes meet at the last
            // row.
            const Case &c = cases[pass == 0 ? i : std::size(cases) - 1 - i];
            HFONT font = select(c.request, c.weight, c.italic);
            EXPECT_EQ(chosenFace(), "Maihq Sans") << c.request;
            // The three faces share one name, so the name check above can't tell them apart; only
            // the panose bytes show which file was picked.
            EXPECT_EQ(os2Panose(), c.panose)
                << c.request << " weight " << c.weight << " italic " << c.italic << " pass " << pass;
            TEXTMETRICA tm{};
            ASSERT_TRUE(GetTextMetricsA(dc_, &tm));
            EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_TRUETYPE);
            EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 24) << "a negative height is the em";
            EXPECT_EQ(tm.tmItalic != 0, c.italic);
            unselect(font);
        }
}

TEST_F(FolderFonts, HeightsFollowTheLogicalFontsSign) {
    // The test font's ascent and descent are 800 and 200 units of 1000, each
    // rounded outward to whole pixels: at 16 pixels, 13 + 4.
    struct Case {
        LONG height, cell, em;
    };
    // A negative height sets the em and a positive one the whole cell. At an em of 20, ascent 16
    // and descent 4 fill it exactly, so cell and em are equal; height 0 gives an em of 16 and a
    // cell of 17, leaving 1 pixel of internal leading. The first two heights come back after 0, so
    // a size left over from an earlier selection would show.
    const Case cases[] = {{-20, 20, 20}, {30, 30, 30}, {0, 17, 16}, {-20, 20, 20}, {30, 30, 30}};
    for (const Case &c : cases) {
        HFONT font = select("Maihq Sans", 0, false, c.height);
        TEXTMETRICA tm{};
        ASSERT_TRUE(GetTextMetricsA(dc_, &tm));
        EXPECT_EQ(tm.tmHeight, c.cell) << "height " << c.height;
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, c.em) << "height " << c.height;
        unselect(font);
    }
}

TEST_F(FolderFonts, ASubstitutedFaceShowsItsOwnName) {
    HFONT font = select("Times New Roman");
    std::string face = chosenFace();
    // Tests for a prefix, since rfind from position 0 can match only there. The test leaves open
    // which of the folder's faces stands in; it matters only that the face reports its own name
    // and not the one asked for.
    EXPECT_TRUE(face.rfind("Maihq ", 0) == 0) << face;
    unselect(font);
}

TEST_F(FolderFonts, ABitmapFaceIsRasterAndHasNoTables) {
    HFONT font = select("Maihq Fixed", 0, false, 16);
    EXPECT_EQ(chosenFace(), "Maihq Fixed");
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(dc_, &tm));
    EXPECT_FALSE(tm.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR));
    // The family has strikes of 8 and 16 pixels, so the result also shows that the second size was
    // taken and not just the family's first file.
    EXPECT_EQ(tm.tmHeight, 16) << "the strike nearest the height asked for";
    BYTE bytes[4];
    EXPECT_EQ(GetFontData(dc_, OS2, 0, bytes, sizeof bytes), GDI_ERROR);
    EXPECT_EQ(GetFontData(dc_, 0, 0, bytes, sizeof bytes), GDI_ERROR);
    unselect(font);
}

TEST_F(FolderFonts, ReadsRealTableBytes) {
    HFONT font = select("Maihq Sans");
    const std::vector<std::uint8_t> file = ReadFileBytes(folder_.file("sans.ttf"));
    const std::vector<std::uint8_t> os2 = SfntTable(file, "OS/2");
    ASSERT_EQ(os2.size(), 86u);

    EXPECT_EQ(GetFontData(dc_, OS2, 0, nullptr, 0), 86u) << "no buffer: the size";
    EXPECT_EQ(GetFontData(dc_, OS2, 80, nullptr, 0), 6u) << "no buffer: what is left from the offset";
    // The filler 0xEE makes writes visible: index 86 is the first byte after the table and must
    // still hold it.
    std::vector<BYTE> whole(200, 0xEE);
    EXPECT_EQ(GetFontData(dc_, OS2, 0, whole.data(), 200), 86u) << "a larger buffer gets the whole table";
    EXPECT_TRUE(std::equal(os2.begin(), os2.end(), whole.begin()));
    EXPECT_EQ(whole[86], 0xEE) << "nothing written past the table";
    BYTE tail[10] = {};
    // Ten bytes are asked for but only 86 - 82 = 4 remain. An offset exactly at the end is valid
    // and yields 0 bytes; one past it, 87, is an error. Callers therefore have to tell 0 from
    // GDI_ERROR.
    EXPECT_EQ(GetFontData(dc_, OS2, 82, tail, 10), 4u);
    EXPECT_EQ(GetFontData(dc_, OS2, 86, tail, 10), 0u);
    EXPECT_EQ(GetFontData(dc_, OS2, 87, tail, 10), GDI_ERROR);
    EXPECT_EQ(GetFontData(dc_, KERN, 0, tail, 10), GDI_ERROR) << "a table the font does not have";

    // Eight bytes larger than the file, so the returned count has to come from the file's length
    // and not from the buffer's.
    std::vector<BYTE> all(file.size() + 8, 0);
    EXPECT_EQ(GetFontData(dc_, 0, 0, all.data(), static_cast<DWORD>(all.size())), file.size()) << "table 0 is the file";
    EXPECT_TRUE(std::equal(file.begin(), file.end(), all.begin()));
    unselect(font);
}

TEST_F(FolderFonts, ReadsItsFontsOnce) {
    TrueTypeFontSpec late;
    late.family = "Maihq Late";
    ASSERT_TRUE(WriteTrueTypeFont(folder_.file("late.ttf"), late));
    std::vector<Seen> seen;
    EnumFontFamiliesA(dc_, "Maihq Late", collect, reinterpret_cast<LPARAM>(&seen));
    EXPECT_TRUE(seen.empty()) << "a context keeps the fonts it found when it was made";

    // A second context on the same folder does see the new file, which shows that the empty result
    // above comes from when the first one was made and not from a font that can't be read.
    HDC fresh = PortableCreateFolderDC(folder_.path().c_str());
    EnumFontFamiliesA(fresh, "Maihq Late", collect, reinterpret_cast<LPARAM>(&seen));
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_TRUE(PortableDeleteDC(fresh));
}

namespace {
// Lines of /proc/self/maps and targets of /proc/self/fd that name a path under folder.
std::vector<std::string> openFilesUnder(const std::string &folder) {
    std::vector<std::string> found;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(folder) != std::string::npos) found.push_back(line);
    for (int fd = 0; fd < 1024; ++fd) {
        char target[4096] = {};
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        // readlink adds no terminator and returns -1 for a descriptor that isn't open, so the
        // string is built from the returned length and only when that is positive.
        const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
        if (n > 0 && std::string(target, static_cast<size_t>(n)).find(folder) != std::string::npos)
            found.push_back(link + " -> " + target);
    }
    return found;
}
}  // namespace

TEST_F(FolderFonts, NoFontFileStaysOpenOrMappedAfterACall) {
    HFONT font = select("Maihq Sans", 700);
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(dc_, &tm));
    EXPECT_EQ(os2Panose(), BOLD_PANOSE);
    // Comparing with an empty vector rather than testing empty() makes a failure print the paths
    // that were still held.
    EXPECT_EQ(openFilesUnder(folder_.path()), std::vector<std::string>{}) << "with the font still selected";
    unselect(font);
}

namespace {
// sfnt files are big-endian.
std::uint32_t getBE(const std::vector<std::uint8_t> &b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | b.at(at + i);
    return v;
}
// Writes from the last byte back to the first, taking the low eight bits of v each time. Bits that
// don't fit in the given number of bytes are dropped.
void putBE(std::vector<std::uint8_t> &b, std::size_t at, int bytes, std::uint32_t v) {
    for (int i = bytes - 1; i >= 0; --i, v >>= 8) b.at(at + i) = static_cast<std::uint8_t>(v & 0xFF);
}

// The font's bytes as the first face of a collection, and again as its second.
std::vector<std::uint8_t> asCollection(const std::vector<std::uint8_t> &font) {
    constexpr std::uint32_t HEADER = 20;  // tag, version, count, two offsets
    std::vector<std::uint8_t> ttc(HEADER, 0);
    putBE(ttc, 0, 4, 0x74746366);
    putBE(ttc, 4, 4, 0x00010000);
    putBE(ttc, 8, 4, 2);
    // Both face offsets name the same place, so the two faces share one table directory and one
    // copy of the data.
    putBE(ttc, 12, 4, HEADER);
    putBE(ttc, 16, 4, HEADER);
    ttc.insert(ttc.end(), font.begin(), font.end());
    // Table offsets count from the start of the file, not from the face, so each must grow by the
    // 20 bytes put in front. The directory follows a 12-byte font header with 16 bytes per table,
    // and the offset sits 8 bytes into a record: for the first table that is 20 + 12 + 8 = 40.
    for (std::uint32_t i = 0; i < getBE(font, 4, 2); ++i) {
        const std::size_t record = HEADER + 12 + 16 * i;
        putBE(ttc, record + 8, 4, getBE(ttc, record + 8, 4) + HEADER);
    }
    return ttc;
}
}  // namespace

TEST(SfntTables, ReadsOnlyWhatTheFileHolds) {
    ScratchFolder folder;
    const std::vector<std::uint8_t> font = BuildTrueTypeFont(sansFace(400, false, REGULAR_PANOSE));
    const std::vector<std::uint8_t> os2 = SfntTable(font, "OS/2");
    ASSERT_FALSE(os2.empty());
    // Keeps the font header and the full directory but none of the table data, so the directory
    // points at bytes beyond the end of the file.
    std::vector<std::uint8_t> cut(font.begin(), font.begin() + 12 + 16 * getBE(font, 4, 2));
    std::vector<std::uint8_t> lying = font;
    putBE(lying, 4, 2, 0xFFFF);  // a table count far beyond the directory
    struct Case {
        const char *what;
        std::vector<std::uint8_t> bytes;
        int face;
        DWORD tag;
        SfntRead expected;
        std::vector<std::uint8_t> table;
    };
    // Tags here have their first character in the highest byte, as in the file itself. Face
    // 0x10000 has zero in its low 16 bits, so it means face 0. Damaged, short or foreign data
    // counts as missing, while the two WOFF signatures get a result of their own, as their tables
    // are packed.
    const Case cases[] = {
        {"a plain font", font, 0, 0x4F532F32, SfntRead::done, os2},
        {"the whole file", font, 0, 0, SfntRead::done, font},
        {"a table it lacks", font, 0, 0x6B65726E, SfntRead::missing, {}},
        {"a second face of a plain font", font, 1, 0x4F532F32, SfntRead::missing, {}},
        {"named-instance bits ignored", font, 0x10000, 0x4F532F32, SfntRead::done, os2},
        {"tables cut off after the directory", cut, 0, 0x4F532F32, SfntRead::missing, {}},
        {"a table count past the end", lying, 0, 0x6B65726E, SfntRead::missing, {}},
        {"a collection's first face", asCollection(font), 0, 0x4F532F32, SfntRead::done, os2},
        {"a collection's second face", asCollection(font), 1, 0x4F532F32, SfntRead::done, os2},
        {"a face past the collection", asCollection(font), 2, 0x4F532F32, SfntRead::missing, {}},
        {"no sfnt at all", {'S', 'T', 'A', 'R', 'T'}, 0, 0x4F532F32, SfntRead::missing, {}},
        {"two bytes", {0, 1}, 0, 0x4F532F32, SfntRead::missing, {}},
        {"WOFF, for FreeType to unwrap", {'w', 'O', 'F', 'F', 0, 1, 0, 0}, 0, 0x4F532F32, SfntRead::wrapped, {}},
        {"WOFF2", {'w', 'O', 'F', '2', 0, 1, 0, 0}, 0, 0x4F532F32, SfntRead::wrapped, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.file("font.bin");
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        // Four bytes more than the table, so a count that merely echoed the buffer size would be
        // wrong. The odd starting value of delivered shows that a failed read sets it to 0 instead
        // of leaving it alone.
        std::vector<std::uint8_t> got(c.table.size() + 4, 0xEE);
        DWORD delivered = 0xBEEF;
        EXPECT_EQ(SfntTableData(path, c.face, c.tag, 0, got.data(), static_cast<DWORD>(got.size()), &delivered),
                  c.expected);
        if (c.expected != SfntRead::done) {
            EXPECT_EQ(delivered, 0u);
            continue;
        }
        ASSERT_EQ(delivered, c.table.size());
        EXPECT_TRUE(std::equal(c.table.begin(), c.table.end(), got.begin()));
        // Offset 2 is within each table that reaches this line. Rows without data have already
        // moved on, so the subtraction below can't wrap around.
        EXPECT_EQ(SfntTableData(path, c.face, c.tag, 2, nullptr, 0, &delivered), SfntRead::done);
        EXPECT_EQ(delivered, c.table.size() - 2) << "without a buffer: what is left from the offset";
    }
}

TEST_F(FolderFonts, ReadsAFilesTablesWithoutSelectingItsFace) {
    Panose p{};
    // The path and face index replace the selected font, while the tag keeps GetFontData's byte
    // order. Nothing is selected by this test, so the bold bytes can only come from the named
    // file.
    EXPECT_EQ(PortableFaceTableData(folder_.file("sans-bold.ttf").c_str(), 0, OS2, 32, p.data(), 10), 10u);
    EXPECT_EQ(p, BOLD_PANOSE);
    EXPECT_EQ(PortableFaceTableData(folder_.file("sans.ttf").c_str(), 0, OS2, 0, nullptr, 0), 86u);
    EXPECT_EQ(PortableFaceTableData(folder_.file("sans.ttf").c_str(), 1, OS2, 0, p.data(), 10), GDI_ERROR)
        << "no second face";
    EXPECT_EQ(PortableFaceTableData(folder_.file("vector.cff").c_str(), 0, OS2, 0, p.data(), 10), GDI_ERROR)
        << "a bare CFF font has no tables";
    EXPECT_EQ(PortableFaceTableData(folder_.file("fixed8.bdf").c_str(), 0, OS2, 0, p.data(), 10), GDI_ERROR);
    EXPECT_EQ(PortableFaceTableData(folder_.file("missing.ttf").c_str(), 0, OS2, 0, p.data(), 10), GDI_ERROR);
    EXPECT_EQ(PortableFaceTableData(nullptr, 0, OS2, 0, p.data(), 10), GDI_ERROR);
    // Checked after the failing calls as well as the good ones, so an early return that kept a
    // file open would be noticed.
    EXPECT_EQ(openFilesUnder(folder_.path()), std::vector<std::string>{});
}

TEST_F(FolderFonts, ItsFontconfigConfigurationHoldsTheFolderAlone) {
    // The configuration is only looked at here and not destroyed; the context it was asked from is
    // still in use and is deleted in TearDown.
    auto *config = static_cast<FcConfig *>(PortableFontConfig(dc_));
    ASSERT_NE(config, nullptr);
    FcFontSet *fonts = FcConfigGetFonts(config, FcSetApplication);
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(fonts->nfont, 7) << "the seven faces written, nothing of the system";
    EXPECT_EQ(FcConfigGetFonts(config, FcSetSystem), nullptr);
    EXPECT_EQ(PortableFontConfig(nullptr), nullptr);
    EXPECT_EQ(PortableFontConfig(reinterpret_cast<HDC>(GetStockObject(ANSI_VAR_FONT))), nullptr)
        << "a font is no device context";
}

TEST_F(FolderFonts, ASelectedFontCannotBeDeleted) {
    HFONT font = select("Maihq Sans");
    EXPECT_FALSE(DeleteObject(font)) << "still selected";
    // Getting the font back as the previous selection shows that the refused deletion left it in
    // place and usable.
    EXPECT_EQ(SelectObject(dc_, previous_), font);
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_FALSE(DeleteObject(font)) << "already deleted";
    EXPECT_EQ(SelectObject(dc_, font), nullptr) << "a deleted font cannot be selected";
}

TEST_F(FolderFonts, ForeignAndFreedHandlesFailCleanly) {
    HDC freed = PortableCreateFolderDC(folder_.path().c_str());
    ASSERT_TRUE(PortableDeleteDC(freed));
    HGLOBAL block = GlobalAlloc(GHND, 64);
    LOGFONTA lf{};
    HFONT font = CreateFontIndirectA(&lf);
    // Four ways to be wrong: a context already deleted, a memory block, a live object of another
    // kind, and a number that was never a handle. Each call must report its own kind of failure
    // for all of them.
    const std::vector<HDC> bad{freed, static_cast<HDC>(block), static_cast<HDC>(font),
                               reinterpret_cast<HDC>(static_cast<UINT_PTR>(0x1234))};
    for (HDC dc : bad) {
        TEXTMETRICA tm{};
        char face[LF_FACESIZE] = "";
        EXPECT_EQ(EnumFontFamiliesA(dc, nullptr, collect, 0), 0);
        EXPECT_EQ(SelectObject(dc, font), nullptr);
        EXPECT_FALSE(GetTextMetricsA(dc, &tm));
        EXPECT_EQ(GetTextFaceA(dc, sizeof face, face), 0);
        EXPECT_EQ(GetFontData(dc, OS2, 0, nullptr, 0), GDI_ERROR);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 0);
        EXPECT_EQ(ReleaseDC(nullptr, dc), 0);
        // One of the handles is the live font. Refusing it must leave it intact, as DeleteObject
        // still has to succeed on it after the loop.
        EXPECT_FALSE(PortableDeleteDC(dc));
    }
    EXPECT_EQ(SelectObject(dc_, static_cast<HGDIOBJ>(dc_)), nullptr) << "a context is no font";
    EXPECT_EQ(SelectObject(dc_, static_cast<HGDIOBJ>(block)), nullptr);
    EXPECT_FALSE(DeleteObject(static_cast<HGDIOBJ>(block)));
    EXPECT_EQ(GetObjectA(static_cast<HGDIOBJ>(dc_), sizeof lf, &lf), 0);
    EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);
    EXPECT_EQ(ReleaseDC(nullptr, dc_), 0) << "a folder context is deleted, not released";
    // This works without a SelectObject first because each attempt to select the font failed, so
    // no context holds it.
    EXPECT_TRUE(DeleteObject(font));
    GlobalFree(block);
}

TEST(ScreenDC, EveryWindowSeesTheScreenAt96Dpi) {
    long baseline = PortableLiveGdiObjects();
    for (HWND window : {static_cast<HWND>(nullptr), GetDesktopWindow()}) {
        HDC dc = GetDC(window);
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
        EXPECT_EQ(GetDeviceCaps(dc, 12345), 0);
        // The refusal must leave the context valid, because the release on the next line still has
        // to return 1.
        EXPECT_FALSE(PortableDeleteDC(dc)) << "a screen context is released, not deleted";
        EXPECT_EQ(ReleaseDC(window, dc), 1);
        EXPECT_EQ(ReleaseDC(window, dc), 0) << "released twice";
    }
    EXPECT_EQ(PortableLiveGdiObjects(), baseline);
}

namespace {
// What fontconfig itself chooses for sans-serif with the system configuration.
std::string fontconfigSansSerif() {
    FcConfig *config = FcInitLoadConfigAndFonts();
    FcPattern *p = FcNameParse(reinterpret_cast<const FcChar8 *>("sans-serif"));
    FcConfigSubstitute(config, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult result;
    FcPattern *m = FcFontMatch(config, p, &result);
    FcPatternDestroy(p);
    FcChar8 *family = nullptr;
    // The family string belongs to the matched pattern, so it is copied into name before that
    // pattern is destroyed. No match or no family gives an empty name.
    std::string name = m && FcPatternGetString(m, FC_FAMILY, 0, &family) == FcResultMatch
                           ? reinterpret_cast<const char *>(family) : "";
    if (m) FcPatternDestroy(m);
    FcConfigDestroy(config);
    return name;
}
}  // namespace

TEST(ScreenDC, TheStockVariableFontIsTheSansSerifChoice) {
    HGDIOBJ stock = GetStockObject(ANSI_VAR_FONT);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(GetStockObject(ANSI_VAR_FONT), stock);
    EXPECT_EQ(GetStockObject(9999), nullptr);
    // Without a buffer the call returns the size needed; with one it returns the number of bytes
    // copied.
    EXPECT_EQ(GetObjectA(stock, 0, nullptr), static_cast<int>(sizeof(LOGFONTA)));
    LOGFONTA lf{};
    ASSERT_EQ(GetObjectA(stock, sizeof lf, &lf), static_cast<int>(sizeof(LOGFONTA)));
    EXPECT_EQ(std::string(lf.lfFaceName), fontconfigSansSerif());
    EXPECT_NE(lf.lfFaceName[0], '\0');

    LOGFONTA part{};
    EXPECT_EQ(GetObjectA(stock, 8, &part), 8) << "a short buffer gets what fits";
    EXPECT_EQ(part.lfHeight, lf.lfHeight);
    EXPECT_EQ(part.lfEscapement, 0);
    EXPECT_TRUE(DeleteObject(stock)) << "deleting a stock object does nothing";
    // The handle still answers in full after the deletion that reported success, so a stock object
    // stays usable for other holders.
    EXPECT_EQ(GetObjectA(stock, sizeof lf, &lf), static_cast<int>(sizeof(LOGFONTA)));
}

// The choice among a name's faces is fontconfig's choice over the whole
// set, for every installed family and every logical font the installed-font
// lookup describes (any weight or bold, upright or italic, at 18 points).
TEST(ScreenDC, ChoosesAmongAFamilysFacesAsFontconfigDoesAmongAllFaces) {
    FontSet *screen = pScreenFontSet();
    ASSERT_NE(screen, nullptr);
    std::vector<std::string> families;
    // A face can carry several family names and many faces share one, so each name is added only
    // if it isn't in the list yet.
    for (const FaceInfo &face : FontSetFaces(screen))
        for (const std::string &family : face.families)
            if (std::find(families.begin(), families.end(), family) == families.end()) families.push_back(family);
    ASSERT_FALSE(families.empty());
    for (const std::string &family : families)
        for (LONG weight : {0, 700})
            for (BYTE italic : {0, 1}) {
                LOGFONTA lf{};
                // 18 points at 96 dpi are 18 * 96 / 72 = 24 pixels, negative because the em is
                // meant.
                lf.lfHeight = -24;
                lf.lfWeight = weight;
                lf.lfItalic = italic;
                lf.lfCharSet = DEFAULT_CHARSET;
                // A name longer than LF_FACESIZE - 1 characters is cut here, but both lookups
                // receive the same structure, so they are still compared on equal terms.
                std::strncpy(lf.lfFaceName, family.c_str(), LF_FACESIZE - 1);
                FaceInfo among, whole;
                ASSERT_TRUE(bMatchFace(screen, lf, among)) << family;
                ASSERT_TRUE(bMatchFaceInWholeSet(screen, lf, whole)) << family;
                // One file can hold several faces, so the file name alone doesn't identify the
                // choice; the index is joined to it.
                EXPECT_EQ(among.file + "#" + std::to_string(among.index), whole.file + "#" + std::to_string(whole.index))
                    << family << ", weight " << weight << ", italic " << int{italic};
            }
}

TEST(ScreenDC, ReadsTheRealOs2TableOfAnInstalledFont) {
    const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The expected bytes are parsed straight from the file, so the comparison at the end doesn't
    // depend on the context's own reading. An empty result stops the test early, for example when
    // the font isn't installed.
    const auto expected = Os2Panose(ReadFileBytes(path));
    ASSERT_TRUE(expected.has_value()) << "the test command installs fonts-dejavu-core: " << path;

    HDC dc = GetDC(nullptr);
    ASSERT_NE(dc, nullptr);
    std::vector<Seen> seen;
    EnumFontFamiliesA(dc, "DejaVu Sans", collect, reinterpret_cast<LPARAM>(&seen));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().type, DWORD{TRUETYPE_FONTTYPE});

    LOGFONTA lf{};
    lf.lfHeight = -MulDiv(18, GetDeviceCaps(dc, LOGPIXELSY), 72);
    lf.lfWeight = FW_NORMAL;
    std::strcpy(lf.lfFaceName, "DejaVu Sans");
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ previous = SelectObject(dc, font);
    ASSERT_NE(previous, nullptr);
    char face[LF_FACESIZE] = {};
    // The count leaves out the terminator when there is a buffer, 11 for this name, but includes
    // it when there is none, 12. A buffer of 5 gets 4 characters and a terminator, and the count
    // is what was copied, not the full length.
    EXPECT_EQ(GetTextFaceA(dc, sizeof face, face), 11);
    EXPECT_STREQ(face, "DejaVu Sans");
    EXPECT_EQ(GetTextFaceA(dc, 0, nullptr), 12) << "no buffer: the size with its terminator";
    char small[5] = "xxxx";
    EXPECT_EQ(GetTextFaceA(dc, sizeof small, small), 4);
    EXPECT_STREQ(small, "Deja");
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(dc, &tm));
    EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_TRUETYPE);
    EXPECT_EQ(tm.tmWeight, 400);
    Panose panose{};
    EXPECT_EQ(GetFontData(dc, OS2, 32, panose.data(), 10), 10u);
    EXPECT_EQ(panose, *expected);
    // The same order as in the fixture's unselect: the earlier object goes back first, then the
    // font can be deleted. The context came from GetDC, so it is released rather than deleted.
    SelectObject(dc, previous);
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_EQ(ReleaseDC(nullptr, dc), 1);
}
