// The document readers over documents made here by real writers: cairo
// (PDF, PostScript, SVG) with the test fonts, libzip for OpenDocument and
// Office Open XML, and small texts written as their formats are.
#include <gtest/gtest.h>

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo-svg.h>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include "document_fonts.h"
#include "support/scratch_folder.h"
#include "support/truetype_writer.h"

namespace {

// The defaults describe a font that is merely named: not embedded, no face, not generic. That is
// why {"Georgia"} is a complete expectation.
struct Expected {
    std::string name;
    Embedding embedded = Embedding::none;
    std::string face = "";
    bool generic = false;
};

// Binary mode keeps line ends and PDF offsets exactly as given. The temporary stream closes at the
// end of the statement, so the file is complete before a test reads or resizes it.
void WriteText(const std::string &path, const std::string &text) { std::ofstream(path, std::ios::binary) << text; }

// Uses EXPECT because a function that returns a value cannot use ASSERT. After a failed read the
// test goes on with whatever the reader left in the result.
DocumentFonts Read(const std::string &path) {
    DocumentFonts fonts;
    std::string error;
    EXPECT_TRUE(ReadDocumentFonts(path, &fonts, &error)) << path << ": " << error;
    return fonts;
}

// The counterpart of Read for files that must be refused. It also checks that the message holds no
// line break, so every case that passes through here tests the one-line rule.
std::string ErrorOf(const std::string &path) {
    DocumentFonts fonts;
    std::string error;
    EXPECT_FALSE(ReadDocumentFonts(path, &fonts, &error)) << path;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    return error;
}

// Compares by position, so the order in which the reader lists fonts is part of each expectation.
// The size assertion keeps the indexing below in range, but it leaves only this helper, not the
// calling test.
void ExpectFonts(const DocumentFonts &read, const std::vector<Expected> &expected, const std::string &what) {
    ASSERT_EQ(read.fonts.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(read.fonts[i].name, expected[i].name) << what;
        EXPECT_EQ(read.fonts[i].embedded, expected[i].embedded) << what << ": " << expected[i].name;
        EXPECT_EQ(read.fonts[i].face, expected[i].face) << what << ": " << expected[i].name;
        EXPECT_EQ(read.fonts[i].generic, expected[i].generic) << what << ": " << expected[i].name;
    }
}

// A PDF of the given objects (1 is the catalog), with a correct
// cross-reference table; a null object is the page's content stream.
std::string BuildPdf(const std::vector<std::string> &objects, const std::string &trailerExtra = "") {
    std::string pdf = "%PDF-1.4\n", content = "BT /F1 12 Tf (A) Tj ET";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        // The offset is taken before the object is written, so it points at its "N 0 obj" line.
        // The header is 9 bytes long, so object 1 is recorded at 9.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n";
        // The length is that of the content alone, 22 bytes for the text above; the line break
        // before endstream is not counted.
        pdf += objects[i].empty() ? "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                                        "\nendstream"
                                  : objects[i];
        pdf += "\nendobj\n";
    }
    size_t xref = pdf.size();
    // The table has one entry more than there are objects, because entry 0 is the head of the free
    // list. The trailer's /Size counts it too.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t at : offsets) {
        // A cross-reference entry must be exactly 20 bytes: ten digits, a space, five digits, a
        // space, n, a space and the line break. With the closing null that makes 21, which fits
        // the buffer.
        char line[24];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", at);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R " + trailerExtra +
           " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

// A page using the fonts given as objects 5 on; object 4 is its content.
std::string PdfWithFonts(const std::vector<std::string> &fonts, const std::string &trailerExtra = "") {
    std::string resources;
    // Objects 1 to 4 are the catalog, page tree, page and content, so the first font becomes "/F1
    // 5 0 R". Each string passed in gets such an entry, even when it is a descriptor that a font
    // refers to.
    for (size_t i = 0; i < fonts.size(); ++i)
        resources += "/F" + std::to_string(i + 1) + " " + std::to_string(i + 5) + " 0 R ";
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /Font << " + resources +
            ">> >> /Contents 4 0 R >>",
        ""};
    objects.insert(objects.end(), fonts.begin(), fonts.end());
    return BuildPdf(objects, trailerExtra);
}

// Text in each of the fonts, drawn by cairo on a surface of its kind.
bool DrawWithFonts(cairo_surface_t *surface, const std::vector<std::string> &fontFiles) {
    FT_Library ft = nullptr;
    if (FT_Init_FreeType(&ft) != 0) return false;
    cairo_t *cr = cairo_create(surface);
    std::vector<FT_Face> faces;
    for (size_t i = 0; i < fontFiles.size(); ++i) {
        FT_Face face = nullptr;
        // A font file that does not open is skipped here and missing from faces, which makes the
        // count in the return value differ and the result false.
        if (FT_New_Face(ft, fontFiles[i].c_str(), 0, &face) != 0) continue;
        faces.push_back(face);
        cairo_font_face_t *cf = cairo_ft_font_face_create_for_ft_face(face, 0);
        cairo_set_font_face(cr, cf);
        cairo_set_font_size(cr, 12);
        // Each font gets its own line: the first baseline is at 20, the second at 40.
        cairo_move_to(cr, 10, 20 + 20 * static_cast<double>(i));
        cairo_show_text(cr, "Hello");
        cairo_font_face_destroy(cf);
    }
    cairo_show_page(cr);
    cairo_destroy(cr);
    // Finishing writes out the rest of the document, so the status is read after it, to include
    // write errors, and before the surface is destroyed.
    cairo_surface_finish(surface);
    bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    // The callers hand their surface over and must not use or destroy it afterwards.
    cairo_surface_destroy(surface);
    // The cairo font faces only refer to these FreeType faces. They must stay open until the
    // surface is finished, since cairo may still read glyphs from them to embed the fonts.
    for (FT_Face face : faces) FT_Done_Face(face);
    FT_Done_FreeType(ft);
    return ok && faces.size() == fontFiles.size();
}

bool WriteZip(const std::string &path, const std::vector<std::pair<std::string, std::string>> &parts) {
    int error = 0;
    zip_t *zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) return false;
    for (const auto &[name, bytes] : parts) {
        // The last argument 0 leaves the bytes with the caller. libzip reads them only when the
        // archive is closed, so parts must stay unchanged until then.
        zip_source_t *source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        // Adding a source hands it to the archive, but only on success; after a failure it is
        // still ours to free. Discarding then drops the archive without writing it.
        if (!source || zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(zip);
            return false;
        }
    }
    // The file is written at this point, so this result tells whether the archive exists on disk.
    return zip_close(zip) == 0;
}

// Returns what the command printed, and an empty string when it could not be started. The exit
// status is not reported, so callers judge by the text alone.
std::string CommandOutput(const std::string &command) {
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe) return "";
    std::string out;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
    return out;
}

// Every test gets a new fixture and with it its own folder, so file names may repeat between
// tests. A failed assertion in SetUp keeps the test body from running without its fonts.
class DocumentFontsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(WriteSansAndSerifFonts(folder.path())); }
    std::vector<std::string> fontFiles() const { return {folder.file("sans.ttf"), folder.file("serif.ttf")}; }
    ScratchFolder folder;
};

// Checks the reader's own result first, so that part counts even on a machine without pdffonts.
// The second half then compares the list line by line with that tool.
TEST_F(DocumentFontsTest, ACairoPdfListsItsEmbeddedSubsetsAsPdffontsDoes) {
    std::string pdf = folder.file("cairo.pdf");
    ASSERT_TRUE(DrawWithFonts(cairo_pdf_surface_create(pdf.c_str(), 200, 200), fontFiles()));
    DocumentFonts read = Read(pdf);
    EXPECT_EQ(read.format, "pdf");
    ASSERT_EQ(read.fonts.size(), 2u);
    for (const DocumentFont &f : read.fonts) {
        EXPECT_EQ(f.embedded, Embedding::subset) << f.name;
        // The name must change when the tag is removed, which shows that the reader keeps tags of
        // the "ABCDEF+" kind in the name.
        EXPECT_NE(WithoutSubsetTag(f.name), f.name);
        // Simple fonts and CID fonts keep their widths in different lists, and which kind cairo
        // writes is left open here.
        EXPECT_TRUE(!f.widths.empty() || !f.cidWidths.empty()) << f.name;
    }
    if (std::system("command -v pdffonts >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdffonts";
    // pdffonts: name, type (words), encoding, emb, sub, uni, object number.
    std::istringstream lines(CommandOutput("pdffonts '" + pdf + "' | tail -n +3"));
    size_t i = 0;
    for (std::string line; std::getline(lines, line); ++i) {
        // Stops before the index runs past the list when pdffonts shows more fonts than the
        // reader; the comparison after the loop catches the opposite case.
        ASSERT_LT(i, read.fonts.size()) << line;
        const DocumentFont &f = read.fonts[i];
        EXPECT_EQ(line.substr(0, line.find(' ')), f.name);
        // A type may be several words, such as "CID TrueType", so the line is searched for the
        // whole phrase between spaces instead of being split into columns.
        EXPECT_NE(line.find(" " + f.type + " "), std::string::npos) << line;
        EXPECT_NE(line.find(" yes yes "), std::string::npos) << line;
    }
    EXPECT_EQ(i, read.fonts.size());
}

TEST_F(DocumentFontsTest, APdfsFontDictionariesGiveWidthsAndDescriptors) {
    std::string pdf = folder.file("fonts.pdf");
    // Objects are numbered from 5 in this order: four fonts are 5 to 8, the Times descriptor is 9,
    // the descendant font 10 and its descriptor 11. Inserting or moving an entry means renumbering
    // the references. PdfWithFonts lists 9 to 11 as page fonts as well, and the result must still
    // hold just three.
    WriteText(pdf, PdfWithFonts({
                       "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /FirstChar 32 /LastChar 34 "
                       "/Widths [278 333 474] /Encoding /WinAnsiEncoding >>",
                       "<< /Type /Font /Subtype /TrueType /BaseFont /TimesNewRoman,Italic /FirstChar 65 /LastChar 65 "
                       "/Widths [722] /FontDescriptor 9 0 R >>",
                       "<< /Type /Font /Subtype /Type0 /BaseFont /Arial-Black /Encoding /Identity-H "
                       "/DescendantFonts [10 0 R] >>",
                       // The same name again, another object: still one font.
                       "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold >>",
                       "<< /Type /FontDescriptor /FontName /TimesNewRoman,Italic /Flags 98 /ItalicAngle -16 /StemV 80 "
                       "/AvgWidth 402 /FontBBox [0 0 1000 1000] /Ascent 891 /Descent -216 /CapHeight 662 >>",
                       "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Arial-Black /CIDSystemInfo << /Registry "
                       "(Adobe) /Ordering (Identity) /Supplement 0 >> /W [1 [500 600] 10 20 1000] /FontDescriptor 11 0 R >>",
                       "<< /Type /FontDescriptor /FontName /Arial-Black /Flags 32 /ItalicAngle 0 /StemV 200 "
                       "/FontWeight 900 /FontBBox [0 0 1000 1000] /Ascent 900 /Descent -200 /CapHeight 700 >>",
                   }));
    DocumentFonts read = Read(pdf);
    // Helvetica-Bold has no descriptor in this file, and its face is expected to stay empty in
    // spite of its name. The two fonts with descriptors do get a face.
    ExpectFonts(read, {{"Helvetica-Bold"}, {"TimesNewRoman,Italic", Embedding::none, "Italic"},
                       {"Arial-Black", Embedding::none, "Bold"}},
                "fonts.pdf");
    // ExpectFonts cannot end this test when the size is wrong, so the size is asserted again
    // before the references below are taken.
    ASSERT_EQ(read.fonts.size(), 3u);
    const DocumentFont &helvetica = read.fonts[0], &times = read.fonts[1], &black = read.fonts[2];
    EXPECT_EQ(helvetica.type, "Type 1");
    EXPECT_EQ(helvetica.encoding, "WinAnsi");
    EXPECT_EQ(helvetica.firstChar, 32);
    EXPECT_EQ(helvetica.widths, (std::vector<double>{278, 333, 474}));
    // Without a descriptor the flags are absent, which is not the same as flags of 0.
    EXPECT_FALSE(helvetica.flags.has_value());
    EXPECT_EQ(times.flags, 98u);
    EXPECT_EQ(times.italicAngle, -16);
    EXPECT_EQ(times.stemV, 80);
    EXPECT_EQ(times.avgWidth, 402);
    EXPECT_EQ(black.type, "CID TrueType");
    // The /W array uses both of its forms. "1 [500 600]" lists one width per CID from 1 on, giving
    // the range 1 to 2; "10 20 1000" gives CIDs 10 to 20 the same width, kept as a single value.
    ASSERT_EQ(black.cidWidths.size(), 2u);
    EXPECT_EQ(black.cidWidths[0].first, 1u);
    EXPECT_EQ(black.cidWidths[0].last, 2u);
    EXPECT_EQ(black.cidWidths[0].widths, (std::vector<double>{500, 600}));
    EXPECT_EQ(black.cidWidths[1].first, 10u);
    EXPECT_EQ(black.cidWidths[1].last, 20u);
    EXPECT_EQ(black.cidWidths[1].widths, (std::vector<double>{1000}));
    EXPECT_EQ(black.stemV, 200);
}

TEST_F(DocumentFontsTest, CairoPostScriptAndSvgSayWhatTheySupply) {
    std::string ps = folder.file("cairo.ps"), eps = folder.file("cairo.eps"), svg = folder.file("cairo.svg");
    ASSERT_TRUE(DrawWithFonts(cairo_ps_surface_create(ps.c_str(), 200, 200), fontFiles()));
    cairo_surface_t *epsSurface = cairo_ps_surface_create(eps.c_str(), 200, 200);
    // The EPS setting has to come before anything is drawn on the surface.
    cairo_ps_surface_set_eps(epsSurface, 1);
    ASSERT_TRUE(DrawWithFonts(epsSurface, fontFiles()));
    for (const std::string &path : {ps, eps}) {
        DocumentFonts read = Read(path);
        EXPECT_EQ(read.format, "postscript");
        ASSERT_EQ(read.fonts.size(), 2u) << path;
        // The fonts cairo puts into PostScript are expected as whole, whereas the PDF test expects
        // subsets from the same drawing.
        for (const DocumentFont &f : read.fonts) EXPECT_EQ(f.embedded, Embedding::whole) << path << ": " << f.name;
    }
    // cairo draws SVG text as paths: no font is asked for.
    ASSERT_TRUE(DrawWithFonts(cairo_svg_surface_create(svg.c_str(), 200, 200), fontFiles()));
    DocumentFonts read = Read(svg);
    EXPECT_EQ(read.format, "svg");
    EXPECT_TRUE(read.fonts.empty());
}

TEST_F(DocumentFontsTest, PostScriptCommentsAndDefinitions) {
    std::string ps = folder.file("dsc.ps");
    // The comments name fonts before, inside and after the body. The procset line adds none,
    // "(atend)" puts the list off to the trailer, and a FontName outside any resource still counts
    // as supplied. Times-Roman and MyFont come up more than once but are listed once, where first
    // met. The trailer's CR LF must not end up in the name Helvetica.
    WriteText(ps, "%!PS-Adobe-3.0\n"
                  "%%DocumentNeededResources: font Times-Roman Times-Bold\n"
                  "%%+ procset Adobe_Prolog 1 0\n"
                  "%%+ font Courier\n"
                  "%%DocumentSuppliedResources: font MyFont\n"
                  "%%DocumentFonts: (atend)\n"
                  "%%EndComments\n"
                  "%%BeginResource: font MyFont\n"
                  "/FontName /MyFont def\n"
                  "%%EndResource\n"
                  "11 dict begin /FontName /Inline-Regular def currentdict end\n"
                  "%%Trailer\n"
                  "%%DocumentFonts: Times-Roman Helvetica\r\n"
                  "%%+ Symbol\n");
    ExpectFonts(Read(ps), {{"Times-Roman"}, {"Times-Bold"}, {"Courier"}, {"MyFont", Embedding::whole},
                           {"Inline-Regular", Embedding::whole}, {"Helvetica"}, {"Symbol"}},
                "dsc.ps");
}

// The HTML case takes fonts from a style element, from style attributes in either kind of quotes,
// and from the face attribute of font. In the SVG case the namespace is an internal entity that
// has to be expanded, and "Own Font" is both defined and used, which gives one font marked whole.
TEST_F(DocumentFontsTest, StyleSheetsHtmlAndSvgFamilies) {
    struct Case {
        std::string file, text;
        std::vector<Expected> fonts;
    };
    // In the style sheet, comments, quoted content, var(), inherit and the system font "menu" give
    // no font. Runs of spaces in an unquoted name shrink to one, so "DejaVu   Sans  Mono" is found
    // as "DejaVu Sans Mono". The bold italic of the font shorthand applies to each family in its
    // list, and the later use of Web Font joins the @font-face entry.
    const Case cases[] = {
        {"sheet.css",
         "/* font-family: Commented */ @import url(x.css);\n"
         "@font-face { font-family: \"Web Font\"; src: url(w.woff2); font-weight: bold }\n"
         "body { font: italic bold 12px/1.5 'Helvetica Neue', Arial , sans-serif; }\n"
         "@media print { h1 { font-family: Georgia, \"Times New Roman\", serif !important } }\n"
         "p { font-family: var(--x), inherit, Web Font; } code { font-family:  DejaVu   Sans  Mono, monospace }\n"
         "q::before { content: \"font-family: Quoted\" } caption { font: menu }",
         {{"Web Font", Embedding::whole, "Bold"}, {"Helvetica Neue", Embedding::none, "Bold Italic"},
          {"Arial", Embedding::none, "Bold Italic"}, {"sans-serif", Embedding::none, "Bold Italic", true},
          {"Georgia"}, {"Times New Roman"}, {"serif", Embedding::none, "", true}, {"DejaVu Sans Mono"},
          {"monospace", Embedding::none, "", true}}},
        {"page.html",
         "<!DOCTYPE html><html><head><style>h2 { font-family: Verdana; font-weight: 700 }</style></head>"
         "<body style=\"font-family: 'Open Sans'\"><p><font face=\"Comic Sans MS, cursive\">x</font>"
         "<span style='font: 10pt Tahoma'>y</span></body></html>",
         {{"Verdana", Embedding::none, "Bold"}, {"Open Sans"}, {"Comic Sans MS"},
          {"cursive", Embedding::none, "", true}, {"Tahoma"}}},
        {"drawing.svg",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [ <!ENTITY ns_svg \"http://www.w3.org/2000/svg\"> ]>\n"
         "<svg xmlns=\"&ns_svg;\"><style>.a { font-family: Futura }</style>"
         "<defs><font><font-face font-family=\"Own Font\"/></font></defs>"
         "<text font-family=\"Gill Sans, sans-serif\" font-style=\"italic\">a</text>"
         "<text style=\"font-family:Optima;font-weight:bold\">b</text><text font-family=\"Own Font\">c</text></svg>",
         {{"Futura"}, {"Own Font", Embedding::whole}, {"Gill Sans", Embedding::none, "Italic"},
          {"sans-serif", Embedding::none, "Italic", true}, {"Optima", Embedding::none, "Bold"}}},
    };
    // The file name is also passed on as the label, so a failure tells which case it belongs to.
    for (const Case &c : cases) {
        WriteText(folder.file(c.file), c.text);
        ExpectFonts(Read(folder.file(c.file)), c.fonts, c.file);
    }
}

// P1 refers to the declaration "Serif1", which stands for 'Liberation Serif', so the style's name
// must not be listed as a font. The declarations come after the styles that use them. "Own Sans"
// has a source file and counts as embedded.
const char *const ODF_CONTENT =
    "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
    "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
    "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
    "xmlns:xlink=\"http://www.w3.org/1999/xlink\">"
    "<office:automatic-styles><style:style style:name=\"P1\"><style:text-properties style:font-name=\"Serif1\" "
    "fo:font-weight=\"bold\"/></style:style><style:style style:name=\"P2\"><style:text-properties "
    "fo:font-family=\"'Linux Biolinum G'\" fo:font-style=\"italic\" style:font-name-asian=\"Noto Sans CJK JP\"/>"
    "</style:style></office:automatic-styles>"
    "<office:font-face-decls><style:font-face style:name=\"Serif1\" svg:font-family=\"'Liberation Serif'\"/>"
    "<style:font-face style:name=\"Embedded\" svg:font-family=\"Own Sans\"><svg:font-face-src>"
    "<svg:font-face-uri xlink:href=\"Fonts/own.ttf\"/></svg:font-face-src></style:font-face>"
    "</office:font-face-decls></office:document-content>";

TEST_F(DocumentFontsTest, OpenDocumentZippedAndFlat) {
    // Declared fonts come first, then those named directly by styles. The Asian name has no
    // declaration and is taken as it stands, without the italic that goes to the family beside it.
    std::vector<Expected> expected = {{"Liberation Serif"}, {"Own Sans", Embedding::whole}, {"Noto Sans CJK JP"},
                                      {"Linux Biolinum G", Embedding::none, "Italic"}};
    std::string odt = folder.file("letter.odt");
    ASSERT_TRUE(WriteZip(odt, {{"mimetype", "application/vnd.oasis.opendocument.text"},
                               {"content.xml", ODF_CONTENT},
                               {"META-INF/manifest.xml", "<manifest/>"}}));
    ExpectFonts(Read(odt), expected, "letter.odt");
    std::string flat = std::string(ODF_CONTENT);
    // Turns the content part into a flat document by renaming its root element. The first search
    // includes the space and so hits the opening tag, 24 characters; the second, from the end,
    // hits the closing tag, 23 characters. A wrong count would break the markup.
    flat.replace(flat.find("office:document-content "), 24, "office:document ");
    flat.replace(flat.rfind("office:document-content"), 23, "office:document");
    WriteText(folder.file("flat.fodt"), "<?xml version=\"1.0\"?>\n" + flat);
    ExpectFonts(Read(folder.file("flat.fodt")), expected, "flat.fodt");
}

TEST_F(DocumentFontsTest, OfficeOpenXmlFontTablesThemesAndRuns) {
    const std::string w = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
    const std::string a = "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"";
    // The empty ea and cs typefaces must add no font, while the Latin typefaces and those given
    // for single scripts each add one.
    const std::string theme =
        "<a:theme " + a + "><a:themeElements><a:fontScheme name=\"Office\"><a:majorFont><a:latin typeface=\"Calibri Light\"/>"
        "<a:ea typeface=\"\"/><a:cs typeface=\"\"/><a:font script=\"Jpan\" typeface=\"Yu Gothic Light\"/></a:majorFont>"
        "<a:minorFont><a:latin typeface=\"Calibri\"/><a:font script=\"Arab\" typeface=\"Arial\"/></a:minorFont>"
        "</a:fontScheme></a:themeElements></a:theme>";
    std::string docx = folder.file("report.docx"), pptx = folder.file("talk.pptx"), xlsx = folder.file("sums.xlsx");
    // Cambria appears in two attributes of the run and again in the font table, yet is expected
    // once. The asciiTheme value is a reference into the theme, not a font name. Own Serif counts
    // as embedded because of its embedRegular element.
    ASSERT_TRUE(WriteZip(docx, {{"[Content_Types].xml", "<Types/>"},
                                {"word/document.xml", "<w:document " + w + "><w:body><w:p><w:r><w:rPr><w:rFonts "
                                                      "w:ascii=\"Cambria\" w:hAnsi=\"Cambria\" w:asciiTheme=\"minorHAnsi\" "
                                                      "w:eastAsia=\"MS Mincho\"/></w:rPr></w:r></w:p></w:body></w:document>"},
                                {"word/fontTable.xml", "<w:fonts " + w + "><w:font w:name=\"Cambria\"/><w:font w:name=\"Own Serif\">"
                                                       "<w:embedRegular w:fontKey=\"{1}\"/></w:font></w:fonts>"},
                                {"word/theme/theme1.xml", theme}}));
    // The order follows the parts: the document's runs, then what the font table adds, then the
    // theme with its major fonts before its minor ones.
    ExpectFonts(Read(docx), {{"Cambria"}, {"MS Mincho"}, {"Own Serif", Embedding::whole}, {"Calibri Light"},
                             {"Yu Gothic Light"}, {"Calibri"}, {"Arial"}},
                "report.docx");
    const std::string p = "xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"";
    // "+mj-lt" refers to the theme's major Latin font and must not be listed as a name. This
    // archive has no theme, so nothing takes its place.
    ASSERT_TRUE(WriteZip(pptx, {{"[Content_Types].xml", "<Types/>"},
                                {"ppt/presentation.xml", "<p:presentation " + p + "><p:embeddedFontLst><p:embeddedFont>"
                                                         "<p:font typeface=\"Own Display\"/></p:embeddedFont></p:embeddedFontLst></p:presentation>"},
                                {"ppt/slides/slide1.xml", "<p:sld " + p + " " + a + "><a:rPr><a:latin typeface=\"+mj-lt\"/>"
                                                          "<a:latin typeface=\"Gill Sans MT\"/><a:sym typeface=\"Wingdings\"/></a:rPr></p:sld>"}}));
    ExpectFonts(Read(pptx), {{"Own Display", Embedding::whole}, {"Gill Sans MT"}, {"Wingdings"}}, "talk.pptx");
    // Only the name inside the fonts of the styles part counts; the same element in a worksheet is
    // something else.
    ASSERT_TRUE(WriteZip(xlsx, {{"[Content_Types].xml", "<Types/>"},
                                {"xl/styles.xml", "<styleSheet><fonts><font><b/><name val=\"Aptos Narrow\"/></font></fonts></styleSheet>"},
                                {"xl/worksheets/sheet1.xml", "<worksheet><name val=\"Not A Font\"/></worksheet>"}}));
    ExpectFonts(Read(xlsx), {{"Aptos Narrow"}}, "sums.xlsx");
}

TEST_F(DocumentFontsTest, TheKindComesFromTheContentNotTheName) {
    // Everything about the name says style sheet, so the result "pdf" can only come from the
    // bytes.
    WriteText(folder.file("really-a-pdf.css"), PdfWithFonts({"<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>"}));
    EXPECT_EQ(Read(folder.file("really-a-pdf.css")).format, "pdf");
    // The byte-order mark and the comment stand before the root element, so a check of the first
    // characters for "<svg" would miss this drawing.
    WriteText(folder.file("drawing.txt"), "\xEF\xBB\xBF<!-- made by hand --><svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    EXPECT_EQ(Read(folder.file("drawing.txt")).format, "svg");
    // The reverse case: a .pdf name does not help a file whose content matches no known kind.
    WriteText(folder.file("notes.pdf"), "plain words");
    EXPECT_NE(ErrorOf(folder.file("notes.pdf")).find("unknown document type"), std::string::npos);
}

TEST_F(DocumentFontsTest, BadDocumentsGiveOneLineEach) {
    // An encrypted PDF whose user password is not empty.
    std::string hex32 = "<" + std::string(64, 'A') + ">";
    // The font is object 5, so the encryption dictionary is object 6, which the trailer's /Encrypt
    // must name. The /O and /U strings are 64 hex digits each, the 32 bytes that this revision
    // requires.
    WriteText(folder.file("encrypted.pdf"),
              PdfWithFonts({"<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>",
                            "<< /Filter /Standard /V 1 /R 2 /O " + hex32 + " /U " + hex32 + " /P -4 >>"},
                           "/Encrypt 6 0 R /ID [<00112233445566778899AABBCCDDEEFF> <00112233445566778899AABBCCDDEEFF>]"));
    // The header is enough to recognise the file as a PDF, so the error must be about damage and
    // not about an unknown type.
    WriteText(folder.file("damaged.pdf"), "%PDF-1.4\nnothing of a PDF follows\n");
    // Entity b would expand to just 100 characters, ten times ten. The refusal is therefore for
    // the nesting itself, not for the size reached.
    WriteText(folder.file("laughs.svg"), "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY a \"aaaaaaaaaa\">"
                                         "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><svg>&b;</svg>");
    // The expected error is about the external entity, so the drawing is refused instead of being
    // read with the entity left out.
    WriteText(folder.file("external.svg"), "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                                           "<svg><text font-family=\"&x;\"/></svg>");
    WriteText(folder.file("broken.svg"), "<svg><text font-family=\"A\"></svg>");
    WriteText(folder.file("empty.html"), "");
    // 2 GB of nothing after a markup head: a sparse file, read no further.
    {
        std::string head = "<svg xmlns=\"http://www.w3.org/2000/svg\">";
        WriteText(folder.file("huge.svg"), head);
        // Lengthening the file this way stores no data, so the test needs hardly any disk space.
        // The cast is needed because 2 << 30 does not fit a 32-bit int.
        ASSERT_EQ(truncate(folder.file("huge.svg").c_str(), off_t(2) << 30), 0);
    }
    ASSERT_EQ(mkdir(folder.file("folder.pdf").c_str(), 0700), 0);
    // Opening a pipe for reading normally waits for a writer, and none ever comes here. A reader
    // that did not check the kind of file would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(folder.file("pipe.pdf").c_str(), 0600), 0);
    // A sound archive that has neither a mimetype entry nor a content types part, so it matches
    // neither family of formats.
    ASSERT_TRUE(WriteZip(folder.file("other.zip"), {{"readme.txt", "hello"}}));
    // A part that inflates far past what is read, and an archive of too many entries.
    ASSERT_TRUE(WriteZip(folder.file("bomb.docx"), {{"[Content_Types].xml", "<Types/>"},
                                                    {"word/document.xml", std::string(size_t(80) << 20, ' ')}}));
    // With the 20001 entries added below the archive holds 20002, above the limit of 20000 named
    // in the expected error.
    std::vector<std::pair<std::string, std::string>> many = {{"[Content_Types].xml", "<Types/>"}};
    for (int i = 0; i < 20001; ++i) many.emplace_back("e" + std::to_string(i), "");
    ASSERT_TRUE(WriteZip(folder.file("many.xlsx"), many));
    // Each pair is a file and words that its error must contain. Only a part of the message is
    // compared, so the rest of the wording may change freely. The last file is never created.
    const std::pair<const char *, const char *> cases[] = {
        {"encrypted.pdf", "encrypted PDF"},
        {"damaged.pdf", "damaged PDF"},
        {"laughs.svg", "expand other entities"},
        {"external.svg", "external"},
        {"broken.svg", "not well-formed XML"},
        {"empty.html", "empty file"},
        {"huge.svg", "too large"},
        {"folder.pdf", "folder"},
        {"pipe.pdf", "not a regular file"},
        {"other.zip", "neither OpenDocument nor Office Open XML"},
        {"bomb.docx", "decompresses past its limit"},
        {"many.xlsx", "more than 20000 entries"},
        {"missing.pdf", "No such file"},
    };
    // The second call to ErrorOf runs only when the expectation fails, to show the message that
    // was found.
    for (const auto &[file, words] : cases)
        EXPECT_NE(ErrorOf(folder.file(file)).find(words), std::string::npos) << file << ": " << ErrorOf(folder.file(file));
}

}  // namespace
