// Width ratios against a direct computation from the font files: each
// face's advances as cairo lays them out at 1000 units to the em with
// metrics unhinted, summed over the characters the document's font covers.
#include <gtest/gtest.h>

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "support/scratch_folder.h"
#include "support/shell_text.h"
#include "support/truetype_writer.h"
#include "width_compare.h"

namespace {

// The advance of each code's character in the face at path, by cairo.
double CairoAdvance(const std::string &path, unsigned code) {
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8 *>(path.c_str()));
    FcPatternAddInteger(pattern, FC_INDEX, 0);
    cairo_font_face_t *face = cairo_ft_font_face_create_for_pattern(pattern);
    FcPatternDestroy(pattern);
    cairo_matrix_t size, identity;
    cairo_matrix_init_scale(&size, 1000, 1000);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t *options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_scaled_font_t *font = cairo_scaled_font_create(face, &size, &identity, options);
    char text[8] = {};
    // Codes below 0x80 and from 0xA0 are their own Unicode characters.
    if (code < 0x80) text[0] = static_cast<char>(code);
    else text[0] = static_cast<char>(0xC0 | (code >> 6)), text[1] = static_cast<char>(0x80 | (code & 0x3F));
    // A character the face lacks is no advance of its own.
    cairo_glyph_t *glyphs = nullptr;
    int count = 0;
    cairo_text_extents_t extents{};
    if (cairo_scaled_font_text_to_glyphs(font, 0, 0, text, -1, &glyphs, &count, nullptr, nullptr, nullptr) ==
            CAIRO_STATUS_SUCCESS &&
        count == 1 && glyphs[0].index != 0)
        cairo_scaled_font_glyph_extents(font, glyphs, 1, &extents);
    cairo_glyph_free(glyphs);
    cairo_scaled_font_destroy(font);
    cairo_font_options_destroy(options);
    cairo_font_face_destroy(face);
    return extents.x_advance;
}

double DirectRatio(const DocumentWidths &document, const std::string &path, int *characters) {
    double substitute = 0, stored = 0;
    *characters = 0;
    for (size_t i = 0; i < document.widths.size(); ++i) {
        if (document.widths[i] <= 0) continue;
        double advance = CairoAdvance(path, document.firstChar + static_cast<unsigned>(i));
        if (advance <= 0) continue;
        substitute += advance;
        stored += document.widths[i];
        ++*characters;
    }
    return substitute / stored;
}

// The widths a document stores for a font made from spec.
DocumentWidths WidthsOf(const TrueTypeFontSpec &spec) {
    DocumentWidths d;
    d.firstChar = spec.cmapFirst;
    for (unsigned c = spec.cmapFirst; c <= spec.cmapLast; ++c)
        d.widths.push_back(spec.advances.empty() ? 500 : spec.advances[(c - spec.cmapFirst) % spec.advances.size()]);
    return d;
}

TEST(WidthCompare, RatiosOverTheTestFontsAgreeWithADirectComputation) {
    ScratchFolder folder;
    TrueTypeFontSpec narrow, wide, few;
    narrow.advances = {420, 560, 610, 300};
    wide.advances = {520, 640, 700, 330, 610};
    few.advances = {600};
    few.cmapFirst = 0x41, few.cmapLast = 0x5A;  // capitals only
    ASSERT_TRUE(WriteTrueTypeFont(folder.file("narrow.ttf"), narrow));
    ASSERT_TRUE(WriteTrueTypeFont(folder.file("wide.ttf"), wide));
    ASSERT_TRUE(WriteTrueTypeFont(folder.file("few.ttf"), few));
    DocumentWidths sparse = WidthsOf(narrow);
    for (size_t i = 0; i < sparse.widths.size(); i += 3) sparse.widths[i] = 0;  // codes the document never uses
    DocumentWidths beyond = WidthsOf(wide);
    beyond.firstChar = 0x60;  // runs past what the substitutes have
    struct Case {
        const char *what;
        DocumentWidths document;
        std::string face;
        bool reflows;
    } cases[] = {
        {"the same font", WidthsOf(narrow), "narrow.ttf", false},
        {"a wider substitute", WidthsOf(narrow), "wide.ttf", true},
        {"a narrower substitute", WidthsOf(wide), "narrow.ttf", true},
        {"codes left unused", sparse, "wide.ttf", true},
        {"codes past the substitute's", beyond, "narrow.ttf", true},
        {"a substitute of fewer characters", WidthsOf(narrow), "few.ttf", true},
    };
    for (const Case &c : cases) {
        WidthComparison measured = CompareWidths(c.document, folder.file(c.face), 0);
        int characters = 0;
        double direct = DirectRatio(c.document, folder.file(c.face), &characters);
        ASSERT_TRUE(measured.measured) << c.what;
        EXPECT_EQ(measured.characters, characters) << c.what;
        EXPECT_NEAR(measured.ratio / direct, 1.0, 0.005) << c.what << ": " << measured.ratio << " / " << direct;
        EXPECT_EQ(bReflows(measured), c.reflows) << c.what << ": " << measured.ratio;
    }
}

TEST(WidthCompare, NothingIsMeasuredWithoutAFaceOrASharedCharacter) {
    ScratchFolder folder;
    TrueTypeFontSpec few;
    few.cmapFirst = 0x41, few.cmapLast = 0x5A;
    ASSERT_TRUE(WriteTrueTypeFont(folder.file("few.ttf"), few));
    std::ofstream(folder.file("broken.ttf")) << "not a font";
    DocumentWidths digits{0x30, {556, 556, 556, 556, 556, 556, 556, 556, 556, 556}};
    DocumentWidths empty{0x41, {}};
    EXPECT_FALSE(CompareWidths(digits, folder.file("few.ttf"), 0).measured);
    EXPECT_FALSE(CompareWidths(empty, folder.file("few.ttf"), 0).measured);
    EXPECT_FALSE(CompareWidths(digits, folder.file("broken.ttf"), 0).measured);
    EXPECT_FALSE(CompareWidths(digits, folder.file("none.ttf"), 0).measured);
    EXPECT_FALSE(bReflows(CompareWidths(digits, folder.file("none.ttf"), 0)));
    EXPECT_EQ(WidthChangeText({true, 1.12, 3}), "+12.0 %");
    EXPECT_EQ(WidthChangeText({true, 0.966, 3}), "-3.4 %");
}

// Helvetica's widths as a document stores them, from the metrics of the
// URW face made to match them: printable ASCII but the two quotes whose
// codes differ between the AFM's encoding and WinAnsi.
DocumentWidths HelveticaWidths(const std::string &afm) {
    DocumentWidths d{32, std::vector<double>(95, 0)};
    std::ifstream in(afm);
    for (std::string line; std::getline(in, line);) {
        int code = -1;
        double width = 0;
        if (std::sscanf(line.c_str(), "C %d ; WX %lf", &code, &width) != 2) continue;
        if (code >= 32 && code <= 126 && code != 39 && code != 96) d.widths[static_cast<size_t>(code - 32)] = width;
    }
    return d;
}

TEST(WidthCompare, AMetricCloneKeepsTheLinesAndAnotherDesignReflowsThem) {
    const std::string afm = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.afm";
    const std::string clone = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
    const std::string other = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    for (const std::string &file : {afm, clone, other})
        if (!std::filesystem::exists(file)) GTEST_SKIP() << "not installed: " << file;
    DocumentWidths helvetica = HelveticaWidths(afm);
    struct Case {
        std::string face;
        bool reflows;
    } cases[] = {{clone, false}, {other, true}};
    for (const Case &c : cases) {
        WidthComparison measured = CompareWidths(helvetica, c.face, 0);
        int characters = 0;
        double direct = DirectRatio(helvetica, c.face, &characters);
        ASSERT_TRUE(measured.measured) << c.face;
        EXPECT_EQ(measured.characters, 93) << c.face;
        EXPECT_NEAR(measured.ratio / direct, 1.0, 0.005) << c.face;
        EXPECT_EQ(bReflows(measured), c.reflows) << c.face << ": " << measured.ratio;
    }
    EXPECT_NEAR(CompareWidths(helvetica, clone, 0).ratio, 1.0, 0.005);
}

// ---- The ratio on every row of maimap map ----

// maimap's command (map, exceptions add) with args over the fonts folder
// and the settings file: its output.
std::string Maimap(const ScratchFolder &folder, const std::string &settings, const std::string &command_,
                   const std::string &fonts, const std::string &args) {
    std::string command = std::string(MAIMAP_BINARY) + " --settings " + Quote(folder.file(settings)) + " " +
                          command_ + " --fonts-dir " + Quote(fonts) + " " + args + " >" + Quote(folder.file("out")) +
                          " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(folder.file("out"));
    return ReadFile(folder.file("out"));
}

// A real PDF: text in the face at font, which cairo embeds with its widths.
void WritePdf(const std::string &path, const std::string &font, const std::string &text) {
    cairo_surface_t *surface = cairo_pdf_surface_create(path.c_str(), 600, 200);
    cairo_t *cr = cairo_create(surface);
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8 *>(font.c_str()));
    FcPatternAddInteger(pattern, FC_INDEX, 0);
    cairo_font_face_t *face = cairo_ft_font_face_create_for_pattern(pattern);
    FcPatternDestroy(pattern);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, 12);
    cairo_move_to(cr, 10, 50);
    cairo_show_text(cr, text.c_str());
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    cairo_font_face_destroy(face);
}

// The substitute's advances over the document font's, by cairo from the
// two files, over each character of text once.
double FilesRatio(const std::string &document, const std::string &substitute, const std::string &text) {
    double a = 0, b = 0;
    for (unsigned char c : std::set<unsigned char>(text.begin(), text.end())) {
        a += CairoAdvance(substitute, c);
        b += CairoAdvance(document, c);
    }
    return a / b;
}

TEST(RowWidths, APdfMadeHereGivesTheRatioOfTheFontFilesAndWarnsBeyondFivePercent) {
    ScratchFolder folder;
    TrueTypeFontSpec document, wide, near;
    document.family = "Maihq Document";
    document.advances = {420, 560, 610, 300, 480};
    wide.family = "Maihq Wide";
    wide.advances = {520, 640, 700, 330, 610};
    near.family = "Maihq Near";  // 2 % wider
    for (int a : document.advances) near.advances.push_back(a * 102 / 100);
    std::filesystem::create_directories(folder.file("wide"));
    std::filesystem::create_directories(folder.file("near"));
    std::filesystem::create_directories(folder.file("self"));
    ASSERT_TRUE(WriteTrueTypeFont(folder.file("document.ttf"), document));
    ASSERT_TRUE(WriteTrueTypeFont(folder.file("wide/wide.ttf"), wide));
    ASSERT_TRUE(WriteTrueTypeFont(folder.file("near/near.ttf"), near));
    ASSERT_TRUE(WriteTrueTypeFont(folder.file("self/document.ttf"), document));
    const std::string text = "Sphinx of black quartz, judge my vow: 0123456789!";
    WritePdf(folder.file("text.pdf"), folder.file("document.ttf"), text);
    struct Case {
        const char *fonts;
        std::string family, substitute;
        bool reflows;
    } cases[] = {
        {"wide", "Maihq Wide", folder.file("wide/wide.ttf"), true},
        {"near", "Maihq Near", folder.file("near/near.ttf"), false},
        {"self", "Maihq Document", folder.file("self/document.ttf"), false},
    };
    for (const Case &c : cases) {
        // The document's font has no number to be matched by: the user's
        // exception names the substitute.
        std::string settings = std::string(c.fonts) + ".bin", fonts = folder.file(c.fonts);
        Maimap(folder, settings, "exceptions add", fonts, "MaihqDocument " + Quote(c.family));
        auto map = [&](const std::string &args) { return Maimap(folder, settings, "map", fonts, args); };
        std::string args = "--all --document " + Quote(folder.file("text.pdf"));
        nlohmann::json json = nlohmann::json::parse(map("--json " + args));
        const nlohmann::json &font = json["documents"][0]["fonts"][0];
        ASSERT_TRUE(font["result"].contains("widths")) << c.fonts << ": " << font.dump();
        const nlohmann::json &widths = font["result"]["widths"];
        double direct = FilesRatio(folder.file("document.ttf"), c.substitute, text);
        EXPECT_EQ(widths["from"], "document") << c.fonts;
        EXPECT_EQ(widths["characters"], std::set<char>(text.begin(), text.end()).size()) << c.fonts;
        EXPECT_NEAR(widths["ratio"].get<double>() / direct, 1.0, 0.005) << c.fonts << ": " << widths.dump();
        EXPECT_EQ(widths["reflows"], c.reflows) << c.fonts << ": " << widths.dump();
        std::string table = map(args);
        EXPECT_EQ(table.find("text will reflow") != std::string::npos, c.reflows) << table;
        EXPECT_NE(table.find("Width"), std::string::npos) << table;
    }
}

// The shipped widths are those of the installed clone faces: a face of
// every printable character is compared with them as with the clone's file.
TEST(RowWidths, AWellKnownNameIsComparedWithItsMetricCloneAsInstalled) {
    ScratchFolder folder;
    // A sans and a serif of one set of widths, so that every name has a
    // face of its class within the widest tolerance.
    TrueTypeFontSpec sans, serif;
    sans.family = "Maihq Wide";
    sans.advances = {520, 640, 700, 330, 610, 575};
    serif = sans;
    serif.family = "Maihq Wide Serif";
    serif.panose = {2, 2, 6, 3, 5, 4, 5, 2, 3, 4};
    std::filesystem::create_directories(folder.file("fonts"));
    ASSERT_TRUE(WriteTrueTypeFont(folder.file("fonts/sans.ttf"), sans));
    ASSERT_TRUE(WriteTrueTypeFont(folder.file("fonts/serif.ttf"), serif));
    std::string all;
    for (char c = 0x20; c <= 0x7E; ++c) all += c;
    struct Case {
        const char *name;
        std::string clone;  // empty: no widths are shipped
    } cases[] = {
        {"Helvetica", "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf"},
        {"Times-BoldItalic", "/usr/share/fonts/opentype/urw-base35/NimbusRoman-BoldItalic.otf"},
        {"Bookman-Light", "/usr/share/fonts/opentype/urw-base35/URWBookman-Light.otf"},
        {"Arial Narrow", "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf"},
        {"Calibri Bold", "/usr/share/fonts/truetype/crosextra/Carlito-Bold.ttf"},
        {"Helvetica Neue", ""},
    };
    for (const Case &c : cases) {
        if (!c.clone.empty() && !std::filesystem::exists(c.clone)) {
            std::cout << "skipped " << c.name << ": " << c.clone << " is not installed\n";
            continue;
        }
        // The one face is within the widest tolerance of every name.
        std::string out = Maimap(folder, "settings.bin", "map", folder.file("fonts"), "--tolerance 100 --json " + Quote(c.name));
        nlohmann::json result = nlohmann::json::parse(out)["results"][0];
        ASSERT_EQ(result["substitute"].get<std::string>().rfind("Maihq Wide", 0), 0u) << c.name << ": " << out;
        std::string face = folder.file(result["substitute"] == "Maihq Wide" ? "fonts/sans.ttf" : "fonts/serif.ttf");
        ASSERT_EQ(result.contains("widths"), !c.clone.empty()) << c.name << ": " << result.dump();
        if (c.clone.empty()) continue;
        EXPECT_EQ(result["widths"]["from"], "shipped") << c.name;
        double direct = FilesRatio(c.clone, face, all);
        EXPECT_NEAR(result["widths"]["ratio"].get<double>() / direct, 1.0, 0.005) << c.name;
    }
}

// Two faces of one number, one of Helvetica's widths and one of Courier's:
// where the request's widths are known the nearer in width wins, else the
// tie goes as it always did.  A document's own widths come before the
// shipped ones.
TEST(RowWidths, TheNearestWidthWinsAmongFacesOfNearlyTheSameNumber) {
    ScratchFolder folder;
    TrueTypeFontSpec wide, narrow;
    wide.family = "Maihq Alpha";
    wide.advances = {600};
    wide.panose = {2, 11, 5, 4, 2, 2, 2, 2, 2, 4};
    narrow = wide;
    narrow.family = "Maihq Beta";
    narrow.advances = {527};
    std::filesystem::create_directories(folder.file("fonts"));
    ASSERT_TRUE(WriteTrueTypeFont(folder.file("fonts/alpha.ttf"), wide));
    ASSERT_TRUE(WriteTrueTypeFont(folder.file("fonts/beta.ttf"), narrow));
    // A document that asks for Helvetica with Courier's widths.
    TrueTypeFontSpec document = wide;
    document.family = "Helvetica";
    ASSERT_TRUE(WriteTrueTypeFont(folder.file("helvetica.ttf"), document));
    WritePdf(folder.file("text.pdf"), folder.file("helvetica.ttf"), "Sphinx of black quartz, judge my vow.");
    std::string general = nlohmann::json::parse(Maimap(folder, "settings.bin", "map", folder.file("fonts"),
                                                       "--json 'Helvetica Neue'"))["results"][0]["substitute"];
    // By name without widths, so that Helvetica's answer is the width's.
    ASSERT_EQ(general, "Maihq Alpha");
    struct Case {
        std::string args, substitute;
    } cases[] = {
        {"Helvetica", "Maihq Beta"},
        {"--tolerance 100 Courier", "Maihq Alpha"},
        {"'Helvetica Neue'", general},  // no widths known: the tie as before
        {"--all --document " + Quote(folder.file("text.pdf")), "Maihq Alpha"},
    };
    for (const Case &c : cases) {
        nlohmann::json json = nlohmann::json::parse(Maimap(folder, "settings.bin", "map", folder.file("fonts"), "--json " + c.args));
        const nlohmann::json &result =
            json.contains("documents") ? json["documents"][0]["fonts"][0]["result"] : json["results"][0];
        EXPECT_EQ(result["substitute"], c.substitute) << c.args << ": " << result.dump();
    }
}

}  // namespace
