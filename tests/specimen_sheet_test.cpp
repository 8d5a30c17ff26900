// Specimen sheets: valid files of each format with one row per request,
// and maimap map --sheet as a person runs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "specimen_sheet.h"
#include "support/scratch_folder.h"
#include "support/shell_text.h"
#include "support/truetype_writer.h"

namespace fs = std::filesystem;

namespace {

// The text of each <text class="row"> element, its tags dropped.
std::vector<std::string> RowTexts(const std::string &svg) {
    std::vector<std::string> rows;
    const std::string open = "<text class=\"row\">";
    // Entities are left escaped, so callers compare against &amp; and not against a bare
    // ampersand.
    for (size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at + 1)) {
        size_t end = svg.find("</text>", at);
        std::string text;
        bool inTag = false;
        for (size_t i = at + open.size(); i < end; ++i) {
            if (svg[i] == '<') inTag = true;
            else if (svg[i] == '>') inTag = false, text += '|';
            else if (!inTag) text += svg[i];
        }
        rows.push_back(text);
    }
    return rows;
}

// The width and height in a PNG's header.
std::pair<unsigned, unsigned> PngSize(const std::string &png) {
    auto be32 = [&png](size_t at) {
        unsigned v = 0;
        // Without the cast a byte of 0x80 or more could be sign-extended and set all the higher
        // bits.
        for (size_t k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(png[at + k]);
        return v;
    };
    // The 8-byte signature, the chunk length and the chunk type take 16 bytes, so the width is at
    // 16 and the height at 20. Fewer than 24 bytes give 0 by 0.
    return png.size() < 24 ? std::make_pair(0u, 0u) : std::make_pair(be32(16), be32(20));
}

// Supplies one font that can be read, both as a file and as bytes in memory, and one file that is
// no font, so the sheets are drawn with good and bad input side by side.
class SpecimenSheet : public ::testing::Test {
protected:
    void SetUp() override {
        TrueTypeFontSpec sans;
        sans.family = "Maihq Sans";
        ASSERT_TRUE(WriteTrueTypeFont(folder.file("sans.ttf"), sans));
        embedded = BuildTrueTypeFont(sans);
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before a test reads it.
        std::ofstream(folder.file("broken.ttf")) << "not a font";
    }
    // Covers an ordinary substitute, a name with markup characters, a name that is not valid UTF-8
    // and has no substitute, and a font that cannot be read from file or from bytes. The literal
    // is split after \xff because the B of Byte would otherwise be read as another hex digit.
    std::vector<SpecimenRow> Rows() const {
        return {
            {"Helvetica", "Maihq Sans Regular", "PANOSE, distance 0", folder.file("sans.ttf"), 0, {}},
            {"Fish & <Chips>", "Maihq Sans Regular", "exception", folder.file("sans.ttf"), 0, embedded},
            {"Bad\xff" "Byte", "", "", "", 0, {}},
            {"Unreadable", "Broken Regular", "available", folder.file("broken.ttf"), 0, {1, 2, 3}},
        };
    }
    ScratchFolder folder;
    std::vector<std::uint8_t> embedded;
};

TEST_F(SpecimenSheet, AnSvgHoldsOneTextElementPerRequest) {
    std::string svg;
    ASSERT_TRUE(DrawSpecimenSheet(Rows(), SheetFormat::svg, &svg));
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    std::vector<std::string> rows = RowTexts(svg);
    ASSERT_EQ(rows.size(), 4u) << svg.substr(svg.size() - 2000);
    EXPECT_EQ(rows[0], "|Helvetica||Maihq Sans Regular \xE2\x80\x94 PANOSE, distance 0|");
    EXPECT_EQ(rows[1], "|Fish &amp; &lt;Chips&gt;||Maihq Sans Regular \xE2\x80\x94 exception|");
    // The byte 0xFF is replaced by U+FFFD, written here as its three UTF-8 bytes, which keeps the
    // XML well formed.
    EXPECT_EQ(rows[2], "|Bad\xEF\xBF\xBD" "Byte||nothing stands in|");
    EXPECT_EQ(rows[3].rfind("|Unreadable|", 0), 0u);
    // The samples are outlines: glyphs drawn from the faces.
    EXPECT_NE(svg.find("<use xlink:href=\"#glyph"), std::string::npos);
}

TEST_F(SpecimenSheet, PngAndPdfAreValidByTheirSignatureAndGrowWithTheRows) {
    struct Case {
        SheetFormat format;
        std::string signature;
    } cases[] = {{SheetFormat::png, "\x89PNG\r\n\x1a\n"}, {SheetFormat::pdf, "%PDF-"}, {SheetFormat::svg, "<?xml"}};
    // The rows include the unreadable font, so a bad face must not fail the sheet in any of the
    // formats.
    for (const Case &c : cases) {
        std::string bytes;
        ASSERT_TRUE(DrawSpecimenSheet(Rows(), c.format, &bytes));
        EXPECT_EQ(bytes.rfind(c.signature, 0), 0u) << static_cast<int>(c.format);
        if (c.format == SheetFormat::pdf) {
            EXPECT_NE(bytes.find("%%EOF"), std::string::npos);
        }
    }
    std::string one, four, plain;
    // The single row carries no embedded bytes while two of the four do, so both height and width
    // should differ.
    ASSERT_TRUE(DrawSpecimenSheet({Rows()[0]}, SheetFormat::png, &one));
    ASSERT_TRUE(DrawSpecimenSheet(Rows(), SheetFormat::png, &four));
    EXPECT_LT(PngSize(one).second, PngSize(four).second);
    // The embedded fonts' column is there only when a row has one.
    EXPECT_LT(PngSize(one).first, PngSize(four).first);
}

// Case is ignored and only the last path component counts, so the dot in dir.png/sheet does not. A
// bare .png is accepted, although std::filesystem would give it no extension.
TEST(SheetFormat, IsTakenFromTheExtension) {
    struct Case {
        const char *path;
        SheetFormat format;
    } cases[] = {{"a.png", SheetFormat::png}, {"A.SVG", SheetFormat::svg}, {"dir.v/sheet.Pdf", SheetFormat::pdf},
                 {"sheet", SheetFormat::unknown}, {"dir.png/sheet", SheetFormat::unknown},
                 {"sheet.jpeg", SheetFormat::unknown}, {".png", SheetFormat::png}};
    for (const Case &c : cases) EXPECT_EQ(SheetFormatOf(c.path), c.format) << c.path;
}

class MapSheet : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(folder.file("fonts"));
        ASSERT_TRUE(WriteSansAndSerifFonts(folder.file("fonts")));
    }
    // Runs the built program through the shell with settings and fonts from the scratch folder.
    // Arguments are put in single quotes, so they may hold spaces but no single quote. Standard
    // error goes to a file that each run overwrites. The result is the exit code, or -1 if the
    // shell did not exit normally.
    int map(const std::vector<std::string> &args, std::string *err = nullptr) {
        std::string command = std::string(MAIMAP_BINARY) + " --settings '" + folder.file("vomr10.bin") +
                              "' map --fonts-dir '" + folder.file("fonts") + "'";
        for (const std::string &a : args) command += " '" + a + "'";
        command += " >/dev/null 2>'" + folder.file("err") + "'";
        int status = std::system(command.c_str());
        if (err) *err = ReadFile(folder.file("err"));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ScratchFolder folder;
};

TEST_F(MapSheet, DrawsOneRowPerRequestAndNeverWritesThroughALink) {
    std::string sheet = folder.file("sheet.svg");
    ASSERT_EQ(map({"--sheet", sheet, "Times New Roman", "Helvetica", "Maihq Sans"}), 0);
    std::vector<std::string> rows = RowTexts(ReadFile(sheet));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].rfind("|Times New Roman||Maihq Serif Regular", 0), 0u) << rows[0];
    // Written again over its own file; a link planted at the name stays.
    ASSERT_EQ(map({"--sheet", sheet, "Helvetica"}), 0);
    // One row instead of three shows that the second run replaced the sheet.
    EXPECT_EQ(RowTexts(ReadFile(sheet)).size(), 1u);
    // The known text behind the link reveals whether the program wrote through it.
    std::ofstream(folder.file("elsewhere")) << "kept";
    fs::create_symlink(folder.file("elsewhere"), folder.file("link.png"));
    std::string err;
    EXPECT_EQ(map({"--sheet", folder.file("link.png"), "Helvetica"}, &err), 1);
    EXPECT_NE(err.find("is a symbolic link"), std::string::npos) << err;
    EXPECT_EQ(ReadFile(folder.file("elsewhere")), "kept");
    // A wrong extension exits with 2, a refused link with 1.
    EXPECT_EQ(map({"--sheet", folder.file("sheet.txt"), "Helvetica"}, &err), 2);
    EXPECT_NE(err.find("must end in .png, .svg or .pdf"), std::string::npos) << err;
    // No temporary file may remain in the folder, whether the run succeeded or was refused.
    for (const auto &entry : fs::directory_iterator(folder.path())) EXPECT_NE(entry.path().extension(), ".tmp");
}

// The x of each glyph cairo draws in an SVG sheet at or right of x.
size_t GlyphsFrom(const std::string &svg, double x) {
    size_t count = 0;
    const std::string use = "<use xlink:href=\"#glyph";
    for (size_t at = svg.find(use); at != std::string::npos; at = svg.find(use, at + 1)) {
        // The first x attribute after the reference is taken as the glyph's own. Adding 3 skips
        // past the opening quote, and atof stops at the closing one.
        size_t open = svg.find("x=\"", at);
        if (open != std::string::npos && std::atof(svg.c_str() + open + 3) >= x) ++count;
    }
    return count;
}

// A PDF that embeds its fonts (a sheet maimap drew) mapped with --all: each
// row's sample is drawn again in the font the PDF embeds, in a column of
// its own; a sheet of names has no such column.
TEST_F(MapSheet, APdfsEmbeddedFontsDrawTheSampleBesideTheSubstitutes) {
    // The first sheet is drawn only to obtain a PDF with embedded fonts, which the third run takes
    // as its document.
    std::string pdf = folder.file("first.pdf"), names = folder.file("names.svg"), again = folder.file("again.svg");
    ASSERT_EQ(map({"--sheet", pdf, "Maihq Sans"}), 0);
    ASSERT_EQ(map({"--sheet", names, "Maihq Sans"}), 0);
    ASSERT_EQ(map({"--all", "--document", pdf, "--sheet", again}), 0);
    const std::string header = "In the embedded font";
    EXPECT_EQ(ReadFile(names).find(header), std::string::npos);
    std::string svg = ReadFile(again);
    // The bracket ties the match to the start of an element's text; searching back from there
    // finds the x of that element, which is the column's left edge.
    size_t at = svg.find(">" + header);
    ASSERT_NE(at, std::string::npos) << svg.substr(0, 2000);
    size_t x = svg.rfind("x=\"", at);
    double column = std::atof(svg.c_str() + x + 3);
    std::vector<std::string> rows = RowTexts(svg);
    bool sans = std::any_of(rows.begin(), rows.end(), [](const std::string &r) { return r.find("MaihqSans") != std::string::npos; });
    EXPECT_TRUE(sans) << rows.size();
    // Every row draws its sample there: at least one glyph a letter of it.
    std::string sample = SHEET_SAMPLE;
    // Spaces are not counted, as they need not be drawn as glyphs.
    size_t letters = static_cast<size_t>(std::count_if(sample.begin(), sample.end(), [](char c) { return c != ' '; }));
    EXPECT_GE(GlyphsFrom(svg, column), rows.size() * letters) << column;
    // The plain sheet has no glyph that far right, so those counted above belong to the added
    // column and not to a wide substitute sample.
    EXPECT_EQ(GlyphsFrom(ReadFile(names), column), 0u);
}

}  // namespace
