// The maimap command, run as a person runs it: over a folder of fonts the
// test writes and a settings file in a temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstring>
#include <map>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <locale.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/file.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/winapi.h"
#include "support/letter_shapes.h"
#include "support/request_session.h"
#include "support/shell_text.h"
#include "support/truetype_writer.h"

namespace fs = std::filesystem;

namespace {

// What one run of the command left behind, filled in by `run`. The code starts at -1, a value
// outside the 0 to 255 of real exit codes, and `run` puts -1 there as well when the process did
// not exit normally, so such a run matches no expected code.
struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// Counts newline characters, not stretches of text: "a\n" gives 1, "a\nb" also gives 1 and ""
// gives 0. Expecting 1 for an error therefore also demands that the message ends its line.
int Lines(const std::string &text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

// `getline` drops the newline, and a newline at the very end adds no empty entry: "a\nb\n" gives
// two entries, "a\n\nb" gives three with an empty one in the middle. A last line without a newline
// is still kept here, while `Lines` would not count it.
std::vector<std::string> SplitLines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Display columns of UTF-8 text, by the C library's tables.
size_t Columns(const std::string &text) {
    // The test process may be running in the plain "C" locale, where `mbstowcs` cannot decode
    // UTF-8. `uselocale` switches the calling thread alone, so the rest of the process keeps its
    // locale.
    locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    locale_t previous = uselocale(utf8);
    // A wide character comes from at least one byte, so the byte count plus one for the terminator
    // is large enough for any input.
    std::wstring wide(text.size() + 1, L'\0');
    size_t n = std::mbstowcs(wide.data(), text.c_str(), wide.size());
    // `mbstowcs` reports a broken sequence as the largest size_t, and that must not be handed to
    // `wcswidth` as a length. `wcswidth` itself gives -1 when the text holds a character that
    // cannot be printed, so both failures meet in the same negative width.
    int width = n == static_cast<size_t>(-1) ? -1 : wcswidth(wide.c_str(), n);
    // The old locale goes back first: freeing a locale that the thread still uses is undefined.
    uselocale(previous);
    freelocale(utf8);
    // Text that cannot be measured counts as one column a byte, so callers get a usable number and
    // need no error case.
    return width < 0 ? text.size() : static_cast<size_t>(width);
}

// The display column where `part` begins in line.
size_t ColumnOf(const std::string &line, const std::string &part) {
    // The search works in bytes and the answer is in columns, so the text before the match is
    // measured anew. In "Café X" the X is at byte 6, because é takes two bytes, but at column 5. A
    // part that is not found gives npos, which a caller comparing two columns should keep in mind:
    // two misses compare equal.
    size_t at = line.find(part);
    return at == std::string::npos ? std::string::npos : Columns(line.substr(0, at));
}

// Reaches the source tree from the fixture folder named by the build, so it depends on that folder
// lying two levels below the root. Used for files the tests read from the project itself, the JSON
// schema and the readme.
std::string SourceFile(const std::string &relative) {
    return std::string(MAIHQ7_TEST_FIXTURES) + "/../../" + relative;
}

// GoogleTest builds a new fixture object for each test, with its own `folder`, so tests share no
// settings and no fonts. A test prepares files, calls `run` or `map` one or more times, and checks
// the three parts of the Outcome. What one run saves the next run of the same test reads, since
// both are given the same settings path.
class Maimap : public ::testing::Test {
protected:
    // Two families are ready for each test: Maihq Sans in sans.ttf, numbered 2 11 6 4 2 2 2 2 2 4,
    // and Maihq Serif in serif.ttf, numbered 2 2 6 3 5 4 5 2 3 4. The settings file is left
    // uncreated on purpose, so a first run starts from the built-in defaults. A failed ASSERT here
    // keeps the test body from running.
    void SetUp() override {
        fs::create_directory(fonts());
        ASSERT_TRUE(WriteSansAndSerifFonts(fonts()));
    }
    std::string fonts() const { return folder.file("fonts"); }
    // Names the path and creates nothing. Tests rely on that: when the file is still absent after
    // a run, the run saved no settings.
    std::string settings() const { return folder.file("vomr10.bin"); }

    // Runs maimap with the test's settings file (unless `own` is false) and
    // XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_CACHE_HOME pointing into the
    // temporary folder.
    Outcome run(const std::vector<std::string> &args, const std::string &input = "", bool own = true) {
        // The three files are written over by the next run, so they describe the latest one only;
        // the Outcome holds copies that stay valid after it.
        std::string in = folder.file("stdin"), out = folder.file("stdout"), err = folder.file("stderr");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the shell opens it. With no input given the file is empty, so a command
        // that reads names from standard input meets the end at once instead of waiting.
        std::ofstream(in) << input;
        // Assignments in front of a command hold for that command alone, so the test's own
        // environment stays as it is. They keep the configuration, data and cache of the person
        // running the tests out of the results.
        std::string command = "XDG_CONFIG_HOME=" + Quote(folder.file("config")) + " XDG_DATA_HOME=" +
                              Quote(folder.file("data")) + " XDG_CACHE_HOME=" + Quote(folder.file("cache")) + " " +
                              Quote(MAIMAP_BINARY);
        // The option goes before the command word, since it belongs to maimap as a whole. Without
        // it the program has to find its own place for the settings, below the configuration
        // folder given above.
        if (own) command += " --settings " + Quote(settings());
        // Arguments are quoted one at a time, so "Times New Roman" arrives as a single name and
        // not as three.
        for (const std::string &a : args) command += " " + Quote(a);
        command += " <" + Quote(in) + " >" + Quote(out) + " 2>" + Quote(err);
        Outcome r;
        int status = std::system(command.c_str());
        // `std::system` returns a wait status, not an exit code: on Linux an exit with 2 comes
        // back as 512. The macros take it apart.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadFile(out);
        r.err = ReadFile(err);
        return r;
    }
    // Whether a --json document validates against the written schema.
    bool followsSchema(const std::string &document) {
        // The validation is done by Python's jsonschema, a judge independent of the code under
        // test. The script text holds no single quote, because it stands between single quotes in
        // the shell command. The schema is the first argument and the document the second, while
        // `validate` wants the document first, hence the swapped order of argv.
        std::string path = folder.file("document.json");
        std::ofstream(path) << document;
        std::string check = "python3 -c 'import json, sys, jsonschema; "
                            "jsonschema.validate(json.load(open(sys.argv[2])), json.load(open(sys.argv[1])))' " +
                            Quote(SourceFile("docs/maimap-json.schema.json")) + " " + Quote(path) + " >/dev/null 2>&1";
        // The output is thrown away and only the exit code counts, so false can also mean that
        // python3 or its jsonschema module is not installed. A test that expects false should
        // first have seen true for a valid document.
        return std::system(check.c_str()) == 0;
    }
    Outcome map(std::vector<std::string> args) {
        // The fixed words go in front of the caller's, so `args` may begin with further options,
        // as in {"--explain", "Helvetica"}. The vector is the function's own copy. A test that
        // needs the installed fonts or another folder calls `run` directly.
        args.insert(args.begin(), {"map", "--fonts-dir", fonts()});
        return run(args);
    }

    ScratchFolder folder;
};

// The four names take four different roads: a number equal to a font's (Times New Roman, distance
// 0 from Maihq Serif), a number close to one (Helvetica), a family that is there in another letter
// case, and a name left to the default font. Rows are read in the order the names were given.
TEST_F(Maimap, MapsInTheDocumentsOrderAsAnAlignedTable) {
    Outcome r = map({"Times New Roman", "Helvetica", "maihq sans", "Wingdings"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::istringstream lines(r.out);
    std::string header, serif, helvetica, itself, symbol;
    std::getline(lines, header);
    std::getline(lines, serif);
    std::getline(lines, helvetica);
    std::getline(lines, itself);
    std::getline(lines, symbol);
    // `rfind` with position 0 can match nowhere but at the start, so a result of 0 means "begins
    // with". The same idiom is used throughout these tests.
    EXPECT_EQ(header.rfind("Requested", 0), 0u) << r.out;
    // The column is taken from the header and the rows are compared with it, so the test checks
    // alignment without fixing any width. It works because neither of the two requested names
    // contains the substitute's name, so the first match in the row is the substitute.
    size_t column = header.find("Substitute");
    ASSERT_NE(column, std::string::npos);
    EXPECT_EQ(serif.find("Maihq Serif"), column) << r.out;
    EXPECT_NE(serif.find("PANOSE, distance 0"), std::string::npos) << r.out;
    EXPECT_EQ(helvetica.rfind("Helvetica", 0), 0u) << r.out;
    EXPECT_EQ(helvetica.find("Maihq Sans"), column) << r.out;
    EXPECT_NE(helvetica.find("PANOSE, distance"), std::string::npos) << r.out;
    EXPECT_NE(itself.find("available"), std::string::npos) << r.out;
    EXPECT_NE(symbol.find("default"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(settings())) << "a read-only command created the settings file";
}

// Helvetica's row and Maihq Sans differ in the third digit alone, 5 against 6. One step at a
// weight of 8 costs 8, the nine equal digits add nothing, and so the total is 8, well within the
// tolerance of 50. If the font's digits or the built-in row change, these numbers change with
// them.
TEST_F(Maimap, ExplainsEachDigitOfAPanoseMatch) {
    Outcome r = map({"--explain", "Helvetica"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("requested  2 11 5 4 2 2 2 2 2 4  from built-in database, row Helvetica"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find("serif style 11 (normal sans), weight 5 (book)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("substitute 2 11 6 4 2 2 2 2 2 4  from font file"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("tolerance  50"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("weight: 5 vs 6, weight 8, penalty 8"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("total 8"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("nearest    Maihq Sans Regular, distance 8"), std::string::npos) << r.out;
}

// A face whose file carries no number takes the one measured from its
// glyphs, in panose, map's --explain and JSON; --measure shows it beside
// what the file stores, and its JSON follows the schema.
TEST_F(Maimap, AFaceWithoutANumberIsMeasuredFromItsGlyphs) {
    // This family needs real letter outlines, because its number is worked out from them. The
    // unmeasured digits in its file are what `--measure` later reports as "stored none".
    TrueTypeFontSpec bare;
    bare.family = "Maihq Bare";
    bare.panose = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    bare.glyphs = LetterGlyphs(LetterDesign{});
    ASSERT_TRUE(WriteTrueTypeFont(fonts() + "/bare.ttf", bare));
    Outcome shown = run({"panose", "--fonts-dir", fonts(), "Maihq Bare"});
    ASSERT_EQ(shown.code, 0) << shown.err;
    // Only the first three digits are pinned: a text face, a sans and its weight. The remaining
    // seven depend on finer points of the measuring and are left open.
    EXPECT_NE(shown.out.find("PANOSE           2 11 5 "), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("source           measured from the glyphs of " + fonts() + "/bare.ttf"),
              std::string::npos) << shown.out;
    Outcome explained = map({"--explain", "Maihq Bare"});
    // The doubled "from" is right: the explanation puts "from" before a source, and this source's
    // own text begins with "measured from".
    EXPECT_NE(explained.out.find("from measured from the glyphs of"), std::string::npos) << explained.out;
    Outcome mapped = map({"--json", "Maihq Bare"});
    EXPECT_EQ(nlohmann::json::parse(mapped.out)["results"][0]["substituteSource"].get<std::string>().rfind("measured", 0),
              0u) << mapped.out;

    // One name is a family and the other a path to a font file, so both ways of pointing
    // `--measure` at a face run here. The second has a stored number, which shows the stored and
    // the measured digits side by side.
    Outcome measured = run({"panose", "--measure", "--fonts-dir", fonts(), "Maihq Bare", fonts() + "/sans.ttf"});
    ASSERT_EQ(measured.code, 0) << measured.err;
    EXPECT_NE(measured.out.find("stored           none"), std::string::npos) << measured.out;
    EXPECT_NE(measured.out.find("stored           2 11 6 4 2 2 2 2 2 4  from font file"), std::string::npos)
        << measured.out;
    std::string out = folder.file("measured.json");
    Outcome json = run({"panose", "--measure", "--json", "--fonts-dir", fonts(), "Maihq Bare", fonts() + "/sans.ttf"});
    ASSERT_EQ(json.code, 0) << json.err;
    std::ofstream(out) << json.out;
    nlohmann::json parsed = nlohmann::json::parse(json.out);
    EXPECT_EQ(parsed["measurements"][0]["measured"].size(), 10u);
    EXPECT_EQ(parsed["measurements"][0]["measured"][1], 11);
    // A face without a stored number gives null, not ten zeros, so a reader can tell "no number"
    // from a number.
    EXPECT_TRUE(parsed["measurements"][0]["stored"].is_null());
    EXPECT_EQ(parsed["measurements"][1]["stored"][1], 11);
    // `followsSchema` checks against the schema's top level; here the document is checked against
    // one definition inside it. The small wrapper carries `$defs` along because the `$ref` is
    // looked up within the wrapper, and the definitions it leads to must be there.
    std::string check = "python3 -c 'import json, sys, jsonschema; s = json.load(open(sys.argv[1])); "
                        "jsonschema.validate(json.load(open(sys.argv[2])), "
                        "{\"$defs\": s[\"$defs\"], \"$ref\": \"#/$defs/measurements\"})' " +
                        Quote(SourceFile("docs/maimap-json.schema.json")) + " " + Quote(out);
    EXPECT_EQ(std::system(check.c_str()), 0);

    struct Refused {
        std::vector<std::string> args;
        const char *error;
    };
    // A name with no such family and a path with no such file end in the same message, since an
    // argument may be either. The first looks in the test's folder, the second among the installed
    // fonts.
    const Refused refused[] = {
        {{"panose", "--measure", "--fonts-dir", fonts(), "No Such Face"}, "no installed face or font file named"},
        {{"panose", "--measure", settings() + ".missing"}, "no installed face or font file named"},
    };
    for (const Refused &c : refused) {
        Outcome r = run(c.args);
        EXPECT_NE(r.code, 0) << c.error;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    }
    // This file exists, so it gets past the lookup and fails in the measuring, with a message of
    // its own.
    std::ofstream(folder.file("junk.ttf")) << "not a font";
    Outcome junk = run({"panose", "--measure", folder.file("junk.ttf")});
    EXPECT_NE(junk.code, 0);
    EXPECT_NE(junk.err.find("not a font file with outlines the library can measure"), std::string::npos) << junk.err;
}

// Writes a family of one regular face.
bool WriteFamily(const std::string &path, const std::string &family, std::array<std::uint8_t, 10> panose,
                 unsigned first = 0x20, unsigned last = 0x7E) {
    // Style and weight stay at the spec's defaults. The tests vary what matters to matching: the
    // family name, the number and the range of characters. The default range 0x20 to 0x7E is
    // printable ASCII, 95 characters.
    TrueTypeFontSpec spec;
    spec.family = family;
    spec.panose = panose;
    spec.cmapFirst = first;
    spec.cmapLast = last;
    return WriteTrueTypeFont(path, spec);
}

// A plain text search for the first result's substitute, so it suits documents with one name. The
// key includes the opening quote of the value: `"substitute": null` does not match and gives "",
// the same as a missing key. It stops at the next quote, so a family name with an escaped quote in
// it would come back cut.
std::string SubstituteOf(const std::string &json) {
    const std::string key = "\"substitute\": \"";
    size_t at = json.find(key);
    if (at == std::string::npos) return "";
    at += key.size();
    return json.substr(at, json.find('"', at) - at);
}

TEST_F(Maimap, ATieAmongEqualNumbersGoesToTheGeneralFamily) {
    // Twelve families share the requested number (the one of Times New
    // Roman, as Maihq Serif does too); one of them covers far more of Latin.
    const std::array<std::uint8_t, 10> times{2, 2, 6, 3, 5, 4, 5, 2, 3, 4};
    // Eleven families, A to K, and the wide one below make twelve. All stand at distance 0, as
    // Maihq Serif does, so the distance cannot decide and only the rule for ties is tested.
    for (int i = 0; i < 11; ++i) {
        std::string family = "Maihq Tie " + std::string(1, static_cast<char>('A' + i));
        ASSERT_TRUE(WriteFamily(fonts() + "/tie" + std::to_string(i) + ".ttf", family, times));
    }
    // 0x20 to 0x24F is 560 code points against the 95 of the others, which makes this family the
    // general one. It is written last and sorts after the lettered ones, so an answer by name
    // order or by order of writing would not be this family.
    ASSERT_TRUE(WriteFamily(fonts() + "/wide.ttf", "Maihq Tie Wide", times, 0x20, 0x24F));
    Outcome r = map({"--json", "Times New Roman"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(SubstituteOf(r.out), "Maihq Tie Wide") << r.out;

}

TEST_F(Maimap, ANonLatinFamilyIsNeverChosenForALatinName) {
    // Each with exactly the number of Century Gothic: only Arabic letters;
    // the letters A-Z and a-z but not the rest of ASCII (a face of another
    // script, as Noto Traditional Nushu); all of ASCII in a pan-CJK family
    // (as Noto Sans CJK HK); a math font.
    const std::array<std::uint8_t, 10> gothic{2, 11, 5, 2, 2, 2, 2, 2, 2, 4};
    // One row for each way a family can be unfit for a Latin name although its number fits
    // exactly. By distance alone any of them would win, at distance 0.
    struct Face {
        const char *file, *family;
        unsigned first, last;
    } faces[] = {
        {"/arabic.ttf", "Maihq Arabic", 0x600, 0x6FF},
        {"/letters.ttf", "Maihq Letters", 0x41, 0x7A},
        {"/cjk.ttf", "Maihq Sans CJK HK", 0x20, 0x7E},
        {"/math.ttf", "Maihq Math", 0x20, 0x7E},
    };
    for (const Face &f : faces) ASSERT_TRUE(WriteFamily(fonts() + f.file, f.family, gothic, f.first, f.last));
    // The two ends of the allowed range and the default of 50: the exclusion must not depend on
    // how far the matching may reach.
    for (const char *tolerance : {"0", "50", "100"}) {
        Outcome r = map({"--json", "--tolerance", tolerance, "Century Gothic"});
        ASSERT_EQ(r.code, 0) << r.err;
        for (const Face &f : faces) EXPECT_NE(SubstituteOf(r.out), f.family) << r.out;
        // `SubstituteOf` gives "" for a null substitute, and that would pass the loop above
        // without proving anything. This line demands that some font was really named.
        EXPECT_NE(SubstituteOf(r.out), "") << r.out;
    }
    // Asked for by its own name, each is itself.
    for (const Face &f : faces) EXPECT_EQ(SubstituteOf(map({"--json", f.family}).out), f.family);
}

TEST_F(Maimap, AnArabicNameGetsANaskhUnlessItSaysAnotherStyle) {
    // Three faces of Arabic letters alike in all but their names. The
    // Persian and Arab Eyes families of real documents say no style, and
    // Arabic text is set in a naskh; a Kufi asks for the plain style.
    const std::array<std::uint8_t, 10> number{2, 11, 5, 2, 2, 2, 2, 2, 2, 4};
    // The file name is four letters taken from the family after "Maihq ": Sans, Nask and Kufi.
    // They have to differ, or one font would be written over another.
    for (const char *family : {"Maihq Sans Arabic", "Maihq Naskh Arabic", "Maihq Kufi Arabic"})
        ASSERT_TRUE(WriteFamily(fonts() + "/" + std::string(family).substr(6, 4) + ".ttf", family, number, 0x600, 0x6FF));
    // The first three names carry the six letters and plus sign that PDF files put before the name
    // of a subset font, so the prefix has to be dropped before the name means anything. The fourth
    // is written in Arabic letters. Four answers are the naskh; the last follows the style in the
    // name.
    const std::pair<const char *, const char *> cases[] = {
        {"SILAFW+XBZar", "Maihq Naskh Arabic"},
        {"GVNPPS+Yas-Bold", "Maihq Naskh Arabic"},
        {"HMJXMK+ae_AlMohanadBold", "Maihq Naskh Arabic"},
        {"\u0646\u0633\u062e", "Maihq Naskh Arabic"},
        {"KacstKufi", "Maihq Kufi Arabic"},
    };
    for (auto [name, family] : cases) EXPECT_EQ(SubstituteOf(map({"--json", name}).out), family) << name;
}

TEST_F(Maimap, AMathFontsRelativeIsNeverTheTextFaceOfAShorterSpelling) {
    // STIX's text faces go with Times, its math with a math font. The text
    // clone has the italic asked for and the math font has not; the name
    // still says math.
    const std::array<std::uint8_t, 10> times{2, 2, 6, 3, 5, 4, 5, 2, 3, 4}, math{5, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_TRUE(WriteFamily(fonts() + "/math.ttf", "TeX Gyre Termes Math", math));
    // Two files of one family, an upright and an italic, so that "Nimbus Roman" can serve an
    // italic request and the math font, with one upright face, cannot. The italic would pull the
    // first case below towards the wrong family if style were weighed before kind.
    for (bool italic : {false, true}) {
        TrueTypeFontSpec spec;
        spec.family = "Nimbus Roman";
        spec.panose = times;
        spec.italic = italic;
        ASSERT_TRUE(WriteTrueTypeFont(fonts() + (italic ? "/roman-italic.ttf" : "/roman.ttf"), spec));
    }
    // The first and third names share their prefix and the word Italic and differ in Math against
    // General, which decides the family. The third also ends in the name of a PDF encoding, which
    // must not get in the way.
    const std::pair<const char *, const char *> cases[] = {
        {"LMFZTF+STIXMath-Italic", "TeX Gyre Termes Math"},
        {"XITSMath-Bold", "TeX Gyre Termes Math"},
        {"LMFZTF+STIXGeneral-Italic-Identity-H", "Nimbus Roman"},
    };
    for (auto [name, family] : cases) EXPECT_EQ(SubstituteOf(map({"--json", name}).out), family) << name;
}

TEST_F(Maimap, ExplainsWhyTheDefaultFontStoodIn) {
    // No number at all, and a number with nothing near it.
    Outcome r = map({"--explain", "--tolerance", "0", "No Such Family", "Helvetica"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("why        the name has no PANOSE number"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("why        the nearest face, Maihq Sans Regular, is at distance 8, beyond the tolerance 0"),
              std::string::npos) << r.out;
}

TEST_F(Maimap, MatchingOffMapsNothingByNumber) {
    // The switch is saved by one process and obeyed by the next, so this also goes through the
    // settings file.
    ASSERT_EQ(run({"prefs", "set", "mapping=off"}).code, 0);
    Outcome r = map({"--json", "Maihq Sans", "Helvetica"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The notice goes to standard error while the exit code stays 0, so the JSON on standard
    // output still parses.
    EXPECT_NE(r.err.find("font matching is off"), std::string::npos) << r.err;
    nlohmann::json out = nlohmann::json::parse(r.out);
    EXPECT_EQ(out["matching"], false);
    EXPECT_EQ(out["results"][0]["method"], "available") << "a font is still itself";
    EXPECT_EQ(out["results"][0]["substitute"], "Maihq Sans");
    EXPECT_EQ(out["results"][1]["method"], "none") << "nothing by number";
    // With matching off the document says null where a font would be named, so no default font is
    // passed off as an answer.
    EXPECT_TRUE(out["results"][1]["substitute"].is_null());
}

TEST_F(Maimap, TheUsersDatabaseComesBeforeTheShippedOne) {
    // Helvetica has a number in the built-in table; the user's row wins, from
    // --db or from the data folder.
    std::ofstream(folder.file("mine.tsv")) << "Helvetica\t2 2 6 3 5 4 5 2 3 4\tmine\n";
    ASSERT_EQ(run({"db", "build", folder.file("mine.tsv"), folder.file("mine.dat")}).code, 0);
    // This runs before the file is copied into the data folder, so `--db` is the only way the
    // user's row can be found here.
    Outcome given = map({"--db", folder.file("mine.dat"), "Helvetica"});
    EXPECT_NE(given.out.find("Maihq Serif"), std::string::npos) << given.out << given.err;
    // `XDG_DATA_HOME` is `data` in the temporary folder, and the program looks in
    // `maimap/fonts.dat` below it. The next run passes no `--db`, so the source it prints proves
    // that the file was found by itself.
    fs::create_directories(folder.file("data/maimap"));
    fs::copy_file(folder.file("mine.dat"), folder.file("data/maimap/fonts.dat"));
    Outcome fromData = run({"panose", "Helvetica"});
    EXPECT_NE(fromData.out.find("source           user database " + folder.file("data/maimap/fonts.dat")),
              std::string::npos) << fromData.out;
    Outcome missing = map({"--db", folder.file("none.dat"), "Helvetica"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("no such font database"), std::string::npos) << missing.err;
    // The table of text is the input of `db build`, not its result. Giving it as a database is
    // refused, not read as one.
    Outcome notOne = map({"--db", folder.file("mine.tsv"), "Helvetica"});
    EXPECT_EQ(notOne.code, 1);
    EXPECT_NE(notOne.err.find("not a font database"), std::string::npos) << notOne.err;
}

TEST_F(Maimap, JsonOutputParses) {
    // The names are chosen to break careless JSON: a quote, a backslash, and a lone 0xE9 byte that
    // is not valid UTF-8. Python's own parser then judges the text, so a mistake shared by writer
    // and test would still show.
    Outcome r = map({"--json", "--explain", "Helvetica", "Odd \"Name\\", "Caf\xe9", "Maihq Serif"});
    ASSERT_EQ(r.code, 0) << r.err;
    std::ofstream(folder.file("out.json")) << r.out;
    std::string check = "python3 -m json.tool " + Quote(folder.file("out.json")) + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(check.c_str()), 0) << r.out;
    EXPECT_NE(r.out.find("\"method\": \"panose\""), std::string::npos);
    EXPECT_NE(r.out.find("\"method\": \"available\""), std::string::npos);
    EXPECT_NE(r.out.find("\"penalties\": ["), std::string::npos);
}

TEST_F(Maimap, ReadsNamesFromAFileOrStandardInput) {
    // Windows line ends, an empty line and blanks around a name are all in the file. If any of
    // them survived, the file's table would differ from that of the clean text given on standard
    // input below.
    std::ofstream(folder.file("names.txt")) << "Helvetica\r\n\n  Maihq Serif  \n";
    Outcome fromFile = map({"--from", folder.file("names.txt")});
    // With no names and no `--from`, the command reads standard input.
    Outcome fromInput = run({"map", "--fonts-dir", fonts()}, "Helvetica\n\nMaihq Serif\n");
    ASSERT_EQ(fromFile.code, 0) << fromFile.err;
    // Two names and the header: the empty line made no row.
    EXPECT_EQ(Lines(fromFile.out), 3);
    EXPECT_EQ(fromFile.out, fromInput.out);
}

TEST_F(Maimap, MapsOntoTheFontsItIsGiven) {
    // The list stands in place of the fonts in the folder: Maihq Sans is a file there but is not
    // itself here, and Other Font counts as available without any file. Blanks after the comma are
    // dropped.
    Outcome r = map({"--available", "Maihq Serif, Other Font", "Maihq Sans", "Other Font", "Times New Roman"});
    ASSERT_EQ(r.code, 0) << r.err;
    std::istringstream lines(r.out);
    std::string header, sans, other, serif;
    std::getline(lines, header);
    std::getline(lines, sans);
    std::getline(lines, other);
    std::getline(lines, serif);
    // The search starts at 1 because the row begins with the requested name, which is the same
    // text. A match further on would mean the font was used as its own substitute.
    EXPECT_EQ(sans.find("Maihq Sans", 1), std::string::npos) << r.out;  // not among the given fonts
    EXPECT_NE(other.find("available"), std::string::npos) << r.out;
    EXPECT_NE(serif.find("Maihq Serif"), std::string::npos) << r.out;
}

TEST_F(Maimap, ErrorsAreOneLineAndNonZeroAndLeaveNothingBehind) {
    // Each case ends in failure without having saved anything. In `tolerance=40 colour=red` the
    // first setting is good, so this case shows that settings given together are saved together or
    // not at all. The last case passes a second `--settings` with no value, after the one `run`
    // adds.
    struct {
        std::vector<std::string> args;
        const char *message;
    } cases[] = {
        {{"bogus"}, "unknown command: bogus"},
        {{"map", "--wat", "Arial"}, "unknown option"},
        {{"map", "--tolerance", "101", "Arial"}, "--tolerance: must be a whole number from 0 to 100: 101"},
        {{"map", "--from", folder.file("missing.txt")}, "cannot read names from"},
        {{"map", "--fonts-dir", folder.file("nowhere"), "Arial"}, "not a folder"},
        {{"exceptions", "add", "   ", "Arial"}, "maimap: font names may not be left blank\n"},
        {{"exceptions", "remove", "Nothing"}, "no matching exception for: Nothing"},
        {{"spellings", "add", "times roman", "Other"},
         "maimap: an alternate spelling rule for this Macintosh font name already exists\n"},
        {{"spellings", "add", "Other", "ZAPFDINGBATS"}, "rule for this Windows font name already exists"},
        {{"prefs", "set", "tolerance=abc"}, "tolerance must be"},
        {{"prefs", "set", "tolerance=40", "colour=red"}, "unknown preference: colour"},
        {{"prefs", "set", "default-font=No Such Font Here"}, "not installed"},
        {{"spell", "Arial"}, "give --to-windows or --to-mac"},
        {{"db", "build", folder.file("missing.tsv"), folder.file("out.dat")}, "cannot read table"},
        {{"--settings"}, "--settings"},
    };
    for (const auto &c : cases) {
        Outcome r = run(c.args);
        std::string what = c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
        EXPECT_NE(r.code, 0) << what;
        EXPECT_EQ(Lines(r.err), 1) << what << ": " << r.err;
        EXPECT_EQ(r.err.rfind("maimap: ", 0), 0u) << what << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << what << ": " << r.err;
        // Checked after each case and not once at the end, so a failure names the command that
        // left the file.
        EXPECT_FALSE(fs::exists(settings())) << what;
        EXPECT_FALSE(fs::exists(folder.file("out.dat"))) << what;
    }
}

TEST_F(Maimap, ChangesAreSavedAndUsedByLaterRuns) {
    // Three settings in one call, all away from their defaults, so a later run that ignored the
    // file would show different values.
    ASSERT_EQ(run({"prefs", "set", "tolerance=40", "mapping=off", "show-results=off"}).code, 0);
    ASSERT_TRUE(fs::exists(settings()));
    Outcome prefs = run({"prefs"});
    EXPECT_NE(prefs.out.find("tolerance       40"), std::string::npos) << prefs.out;
    EXPECT_NE(prefs.out.find("font matching   off"), std::string::npos) << prefs.out;
    EXPECT_NE(prefs.out.find("show results    off"), std::string::npos) << prefs.out;

    ASSERT_EQ(run({"exceptions", "add", "--fonts-dir", fonts(), "Helvetica", "Maihq Serif"}).code, 0);
    ASSERT_EQ(run({"spellings", "add", "Maihq Old", "Maihq Serif"}).code, 0);
    EXPECT_NE(run({"exceptions", "list"}).out.find("Helvetica     Maihq Serif"), std::string::npos);
    // Matching is still off from the first step, so the substitute for Helvetica comes from the
    // exception alone. The other name is first respelled by the new rule and then found as Maihq
    // Serif, which is why its row carries both spellings.
    Outcome mapped = map({"--to-windows", "Helvetica", "Maihq Old"});
    EXPECT_NE(mapped.out.find("Helvetica"), std::string::npos);
    EXPECT_NE(mapped.out.find("exception"), std::string::npos) << mapped.out;
    EXPECT_NE(mapped.out.find("Maihq Old (as Maihq Serif)"), std::string::npos) << mapped.out;

    // Removal is asked for in another letter case than the one used to add, so names must be
    // compared without regard to case.
    ASSERT_EQ(run({"exceptions", "remove", "HELVETICA"}).code, 0);
    ASSERT_EQ(run({"spellings", "remove", "maihq old"}).code, 0);
    EXPECT_EQ(run({"exceptions", "list"}).out, "no matching exceptions\n");
    // The list keeps rules the program comes with, so it is searched for the test's own name
    // instead of being compared with an empty one, as the exceptions are above.
    EXPECT_EQ(run({"spellings", "list"}).out.find("Maihq"), std::string::npos);
}

TEST_F(Maimap, AnExceptionToAFontThatIsNotInstalledIsRefusedUnlessForced) {
    // The first two are refused, the rest go through, and the rest are therefore what the list
    // shows afterwards. The refusal is worded by where the program looked: among the installed
    // fonts or in the given folder.
    struct {
        std::vector<std::string> args;
        int code;
        const char *message;
    } cases[] = {
        {{"Bodoni", "Not A Font"}, 1, "maimap: not installed: Not A Font (give --force to add the exception all the same)\n"},
        {{"--fonts-dir", fonts(), "Bodoni", "DejaVu Sans"}, 1, "maimap: not in --fonts-dir: DejaVu Sans"},
        {{"--fonts-dir", fonts(), "Bodoni", "maihq serif"}, 0, ""},
        {{"--force", "Futura", "Not A Font"}, 0, ""},
        {{"Gill Sans", "--default"}, 0, ""},
    };
    for (const auto &c : cases) {
        std::vector<std::string> args{"exceptions", "add"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Outcome r = run(args);
        EXPECT_EQ(r.code, c.code) << c.args[0] << ": " << r.err;
        // An empty message matches at position 0 of any text, so the cases that succeed check only
        // their exit code here.
        EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
    }
    // The stored file keeps no mark: only the list says which is missing.
    std::vector<std::string> listed = SplitLines(run({"exceptions", "list", "--fonts-dir", fonts()}).out);
    // The header and the three exceptions that were accepted, in the order they were added. The
    // second of them was forced, so that row alone has the mark.
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_NE(listed[1].find("maihq serif"), std::string::npos) << listed[1];
    EXPECT_EQ(listed[1].find("(not"), std::string::npos) << listed[1];
    EXPECT_NE(listed[2].find("Not A Font (not in --fonts-dir)"), std::string::npos) << listed[2];
    EXPECT_EQ(listed[3].find("(not"), std::string::npos) << listed[3];
    // The same entry, listed without the folder, is judged against the installed fonts and marked
    // in other words. The mark is worked out at listing time, not stored.
    EXPECT_NE(run({"exceptions", "list"}).out.find("Not A Font (not installed)"), std::string::npos);
}

TEST_F(Maimap, ASettingsFileItCannotReadIsNeverReplaced) {
    // Some text where settings should be: the file exists but cannot be understood. A program that
    // took it for empty would write defaults over a person's settings at the next change.
    std::ofstream(settings()) << "not a settings file";
    for (const std::vector<std::string> &change :
         {std::vector<std::string>{"prefs", "set", "tolerance=30"}, {"exceptions", "add", "A", "B"},
          {"spellings", "remove", "Zapf Chancery"}}) {
        Outcome r = run(change);
        EXPECT_NE(r.code, 0) << change[0];
        EXPECT_EQ(Lines(r.err), 1) << r.err;
        EXPECT_NE(r.err.find("cannot be read"), std::string::npos) << r.err;
    }
    // The bytes are compared, not just the existence of the file, so a rewrite would be noticed
    // even if it came with an error.
    EXPECT_EQ(ReadFile(settings()), "not a settings file");
    // Reading goes on where changing is refused: the command shows the built-in defaults, says so
    // on standard error and still exits with 0.
    Outcome show = run({"prefs"});
    EXPECT_EQ(show.code, 0);
    EXPECT_NE(show.err.find("built-in defaults"), std::string::npos) << show.err;
}

TEST_F(Maimap, ARunsToleranceIsNotSaved) {
    // At tolerance 0 Helvetica's distance of 8 is out of reach, so no row may say PANOSE. That
    // proves the option took effect before the lines below check that it was not kept.
    Outcome r = map({"--tolerance", "0", "Helvetica"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.find("PANOSE"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(settings()));
    EXPECT_NE(run({"prefs"}).out.find("tolerance       50"), std::string::npos);
}

TEST_F(Maimap, KeepsItsSettingsInTheConfigurationFolderFromTheFirstChange) {
    // These runs pass false for `own`, so no `--settings` is given and the program works out the
    // path from `XDG_CONFIG_HOME`. Reading the preferences creates nothing; the first change makes
    // the folder and the file.
    std::string file = folder.file("config") + "/maimap/vomr10.bin";
    ASSERT_EQ(run({"prefs"}, "", false).code, 0);
    EXPECT_FALSE(fs::exists(file));
    ASSERT_EQ(run({"prefs", "set", "tolerance=30"}, "", false).code, 0);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_NE(run({"prefs"}, "", false).out.find("tolerance       30"), std::string::npos);
}

TEST_F(Maimap, SpellsAndShowsPanoseNumbers) {
    Outcome spell = run({"spell", "--to-windows", "Zapf Chancery", "Arial"});
    ASSERT_EQ(spell.code, 0) << spell.err;
    EXPECT_NE(spell.out.find("Zapf Chancery  ->  ZapfChancery\n"), std::string::npos) << spell.out;
    EXPECT_NE(spell.out.find("(unchanged)"), std::string::npos) << spell.out;

    // One name for each place a number can come from: Helvetica from the built-in table, Maihq
    // Serif from its font file, and the last from nowhere, which is still an answer and not an
    // error.
    Outcome panose = run({"panose", "--fonts-dir", fonts(), "Helvetica", "Maihq Serif", "No Such Font"});
    ASSERT_EQ(panose.code, 0) << panose.err;
    EXPECT_NE(panose.out.find("PANOSE           2 11 5 4 2 2 2 2 2 4\n"), std::string::npos) << panose.out;
    EXPECT_NE(panose.out.find("source           built-in database, row Helvetica\n"), std::string::npos) << panose.out;
    EXPECT_NE(panose.out.find("PANOSE           2 2 6 3 5 4 5 2 3 4\n"), std::string::npos) << panose.out;
    EXPECT_NE(panose.out.find("source           font file " + fonts() + "/serif.ttf\n"), std::string::npos)
        << panose.out;
    EXPECT_NE(panose.out.find("source           none\n"), std::string::npos) << panose.out;
    EXPECT_NE(panose.out.find("verifies         no"), std::string::npos) << panose.out;

    // The shipped database says where its digits come from.
    Outcome shipped = run({"panose", "--fonts-dir", fonts(), "Nimbus Sans", "Times-BoldItalic"});
    // This row comes from another table than Helvetica's, and its source goes on after the row
    // name with a note on how the digits were obtained. The test needs only the start of that
    // note.
    EXPECT_NE(shipped.out.find("source           shipped database, row Nimbus Sans: hand: "), std::string::npos)
        << shipped.out;
    // A name in PostScript style is split into its family and its style words before it is looked
    // up.
    EXPECT_NE(shipped.out.find("face             Times, Bold Italic"), std::string::npos) << shipped.out;
}

TEST_F(Maimap, BuildsAFontDatabaseFileOrNone) {
    // The table starts with a comment line, and its two rows share a name. That is allowed because
    // the second is marked with a weight of its own in the third field, so the two do not claim
    // the same entry.
    std::ofstream(folder.file("table.tsv")) << "# name, digits\nMaihq One\t2 11 6 4 2 2 2 2 2 4\tnote\n"
                                               "Maihq One\t2 11 8 4 2 2 2 2 2 4\tweight=8\n";
    Outcome good = run({"db", "build", folder.file("table.tsv"), folder.file("out.dat")});
    EXPECT_EQ(good.code, 0) << good.err;
    EXPECT_TRUE(fs::exists(folder.file("out.dat")));

    // Nine digits instead of ten. The error has to name the table and its line, and no output may
    // be left, not even a partly written one.
    std::ofstream(folder.file("bad.tsv")) << "Maihq One\t2 11 6 4 2 2 2 2 2\n";
    Outcome bad = run({"db", "build", folder.file("bad.tsv"), folder.file("bad.dat")});
    EXPECT_NE(bad.code, 0);
    EXPECT_NE(bad.err.find("bad.tsv:1: expected ten PANOSE digits"), std::string::npos) << bad.err;
    EXPECT_FALSE(fs::exists(folder.file("bad.dat")));

    std::ofstream(folder.file("twice.tsv")) << "Maihq One\t2 11 6 4 2 2 2 2 2 4\nMAIHQ-ONE\t2 11 6 4 2 2 2 2 2 4\n";
    Outcome twice = run({"db", "build", folder.file("twice.tsv"), folder.file("twice.dat")});
    EXPECT_NE(twice.code, 0);
    EXPECT_NE(twice.err.find("twice.tsv:2: refused"), std::string::npos) << twice.err;
    EXPECT_FALSE(fs::exists(folder.file("twice.dat")));

    // Digits are counted from 0 and digit 0 is the family kind, so in "2 16 6 4 ..." digit 1 is
    // the 16. The limit depends on the kind and the place: 11 is fine at digit 1 for kind 2, where
    // the limit is 15, but 10 is too much there for kind 3, where it is 9.
    const struct {
        const char *digits, *message;
    } outOfRange[] = {
        {"2 16 6 4 2 2 2 2 2 4", "digit 1 is 16, above 15 for family kind 2"},
        {"2 11 6 10 2 2 2 2 2 4", "digit 3 is 10, above 9 for family kind 2"},
        {"3 10 6 4 2 2 2 2 2 4", "digit 1 is 10, above 9 for family kind 3"},
        {"1 11 6 4 2 2 2 2 2 4", "family kind 1 is not 2 to 127"},
        {"200 1 1 1 1 1 1 1 1 1", "family kind 200 is not 2 to 127"},
        {"9 40 0 0 0 0 0 0 0 0", "digit 1 is 40, above 31 for family kind 9"},
    };
    // The same file is written anew for each row, and a build that succeeded would leave range.dat
    // for the next one to find, so its absence is checked in each pass.
    for (const auto &c : outOfRange) {
        std::ofstream(folder.file("range.tsv")) << "Maihq One\t" << c.digits << "\n";
        Outcome range = run({"db", "build", folder.file("range.tsv"), folder.file("range.dat")});
        EXPECT_NE(range.code, 0) << c.digits;
        EXPECT_NE(range.err.find(std::string("range.tsv:1: ") + c.message), std::string::npos) << range.err;
        EXPECT_FALSE(fs::exists(folder.file("range.dat"))) << c.digits;
    }

    // Never over its own table, under any of its names.
    const std::string table = ReadFile(folder.file("table.tsv"));
    // A comparison of the path texts would catch the first of the three names only. The link and
    // the path with "./" in it lead to the same file, so the program has to look at the file
    // itself.
    fs::create_symlink(folder.file("table.tsv"), folder.file("link.tsv"));
    for (const std::string &out : {folder.file("table.tsv"), folder.file("link.tsv"), folder.file("./table.tsv")}) {
        Outcome self = run({"db", "build", folder.file("table.tsv"), out});
        EXPECT_NE(self.code, 0) << out;
        EXPECT_NE(self.err.find("not writing over the table itself"), std::string::npos) << self.err;
        EXPECT_EQ(ReadFile(folder.file("table.tsv")), table) << out;
    }
}

TEST_F(Maimap, ExplainsEveryCommandAndOption) {
    Outcome main = run({"--help"});
    EXPECT_EQ(main.code, 0);
    // Each command must appear in the main help and also answer `--help` itself. A new command
    // belongs in this list.
    for (const char *command : {"map", "panose", "spell", "prefs", "exceptions", "spellings", "db", "fontconfig"}) {
        EXPECT_NE(main.out.find(std::string("  ") + command), std::string::npos) << command;
        Outcome help = run({command, "--help"});
        EXPECT_EQ(help.code, 0) << command;
        EXPECT_EQ(help.out.rfind("usage: maimap " + std::string(command), 0), 0u) << command;
    }
    Outcome mapHelp = run({"map", "--help"});
    for (const char *option : {"--from", "--available", "--fonts-dir", "--to-windows", "--to-mac", "--tolerance",
                               "--explain", "--json", "--settings", "--db", "--document", "--all"})
        EXPECT_NE(mapHelp.out.find(option), std::string::npos) << option;
}

TEST_F(Maimap, FollowsTheCommandLineConventions) {
    std::ofstream(folder.file("names.txt")) << "Helvetica\n";
    // The package's version (the soname's and pkg-config's), then the text
    // the library gives its hosts.
    std::string version = std::string("maimap (MAIHQ7) ") + MAIHQ7_PACKAGE_VERSION + "\nlibrary version text " +
                          pMAIGetVersion() + "\n";
    // Exit code 2 is for a command line that is wrong in itself, and 1 for a correct one that
    // could not be carried out, such as a file that cannot be read. The file empty.txt is not
    // written by the test, so that case is about a missing file.
    struct {
        std::vector<std::string> args;
        int code;
        const char *out;  // what standard output holds (or begins with, for help)
        const char *err;  // what the one line on standard error holds; "" none
    } cases[] = {
        {{"--version"}, 0, version.c_str(), ""},
        {{"help", "map"}, 0, "usage: maimap map ", ""},
        {{"help", "exceptions"}, 0, "usage: maimap exceptions list", ""},
        {{"help"}, 0, "usage: maimap [--settings FILE] COMMAND", ""},
        {{"exceptions", "add", "--help"}, 0, "usage: maimap exceptions list", ""},
        {{"prefs", "set", "-h"}, 0, "usage: maimap prefs", ""},
        {{"db", "build", "--help"}, 0, "usage: maimap db build", ""},
        {{"help", "bogus"}, 2, "", "maimap: unknown command: bogus (try 'maimap --help')"},
        {{"bogus"}, 2, "", "maimap: unknown command: bogus (try 'maimap --help')"},
        {{"map", "--wat", "Arial"}, 2, "", "maimap: unknown option: --wat (try 'maimap map --help')"},
        {{"map"}, 2, "", "maimap: no font names given (try 'maimap map --help')"},
        {{"map", "--from", folder.file("empty.txt")}, 1, "", "maimap: cannot read names from"},
        {{"map", "--to-windows", "--to-mac", "Arial"}, 2, "", "--to-windows excludes --to-mac"},
        {{"spell", "--to-mac", "--to-windows", "Arial"}, 2, "", "excludes"},
        {{"spell", "Arial"}, 2, "", "give --to-windows or --to-mac (try 'maimap spell --help')"},
        {{"map", "--from", folder.file("names.txt"), "Arial"}, 2, "", "excludes"},
        {{"map", "--from", ""}, 2, "", "maimap: --from: needs a value"},
        {{"map", "--tolerance", "x", "Arial"}, 2, "", "--tolerance: must be a whole number from 0 to 100: x"},
        {{"exceptions", "add", "A", "B", "--default"}, 2, "", "excludes"},
        {{"exceptions", "add", "A", "--default", "--system-default"}, 2, "", "excludes"},
        {{"exceptions", "add", "A"}, 2, "", "'add' takes MISSING and SUBSTITUTE, --default or --system-default"},
        {{"exceptions"}, 2, "", "give list, add or remove"},
        {{"exceptions", "add", "   ", "Arial"}, 1, "", "maimap: font names may not be left blank\n"},
        {{"spellings", "add", "Times Roman", "Other"}, 1, "",
         "maimap: an alternate spelling rule for this Macintosh font name already exists\n"},
        {{"prefs", "set", "mapping=maybe"}, 2, "", "mapping must be on/off, yes/no, true/false or 1/0: maybe"},
        {{"prefs", "set", "colour=red"}, 2, "", "unknown preference: colour"},
        {{"prefs", "set", "tolerance=10", "tolerance=20"}, 2, "", "tolerance given twice"},
        {{"prefs", "set", "default-font=No Such Font Here"}, 1, "", "default-font: not installed"},
        {{"db"}, 2, "", "give 'db build TABLE OUT'"},
        {{"panose"}, 2, "", "NAME is required"},
        {{"spell", "--to-mac", "map", "db"}, 0, "map  ->  map  (unchanged)\ndb   ->  db  (unchanged)\n", ""},
        {{"exceptions", "remove", "list"}, 1, "", "maimap: no matching exception for: list\n"},
        {{}, 2, "", ""},
    };
    // The last case gives no words at all, and only `--settings` is passed. It prints the usage on
    // standard error over more than one line, so it is checked apart and then skips the rules for
    // one-line errors.
    for (const auto &c : cases) {
        std::string what;
        for (const std::string &a : c.args) what += a + " ";
        Outcome r = run(c.args);
        SCOPED_TRACE(what);
        EXPECT_EQ(r.code, c.code) << what << r.err;
        // Failing cases have "" here, which fits any output; that they print nothing on standard
        // output is checked further down. For help the text is only a beginning, so the wording
        // after it may change.
        EXPECT_EQ(r.out.rfind(c.out, 0), 0u) << what << r.out;
        if (c.code == 0) {
            EXPECT_EQ(r.err, "") << what;
        }
        if (c.code != 0 && c.args.empty()) {
            EXPECT_EQ(r.err.rfind("usage: maimap", 0), 0u) << r.err;
        }
        if (c.code == 0 || c.args.empty()) continue;
        EXPECT_EQ(r.out, "") << what;
        EXPECT_EQ(Lines(r.err), 1) << what << r.err;
        EXPECT_EQ(r.err.rfind("maimap: ", 0), 0u) << what << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << what << r.err;
    }
    // The table holds failing changes as well as help and conversions, and none of them may have
    // saved anything.
    EXPECT_FALSE(fs::exists(settings()));
}

TEST_F(Maimap, BooleanSettingsTakeEveryCommonSpelling) {
    for (const char *on : {"on", "ON", "Yes", "TRUE", "1"}) {
        // Both switches are turned off first, because they would be on by default and an ignored
        // spelling would then look like a success.
        ASSERT_EQ(run({"prefs", "set", "mapping=off", "show-results=no"}).code, 0);
        Outcome set = run({"prefs", "set", std::string("mapping=") + on, std::string("show-results=") + on});
        EXPECT_EQ(set.code, 0) << on << set.err;
        Outcome shown = run({"prefs"});
        EXPECT_NE(shown.out.find("font matching   on"), std::string::npos) << on;
        EXPECT_NE(shown.out.find("show results    on"), std::string::npos) << on;
    }
    for (const char *off : {"off", "Off", "NO", "false", "0"}) {
        // The other way round: the switch is on before each spelling of "off" is tried, so the
        // result is a real change.
        ASSERT_EQ(run({"prefs", "set", "mapping=on"}).code, 0);
        EXPECT_EQ(run({"prefs", "set", std::string("mapping=") + off}).code, 0) << off;
        EXPECT_NE(run({"prefs"}).out.find("font matching   off"), std::string::npos) << off;
    }
    Outcome help = run({"prefs", "--help"});
    EXPECT_NE(help.out.find("on/off, yes/no, true/false or 1/0, in any letter case"), std::string::npos);
}

TEST_F(Maimap, NameFilesSkipCommentsAndCutLongNamesWithoutStopping) {
    // The name is 49 bytes long. The first 41 end in "Longer Than A", in the middle of the word
    // "Any", so the cut is plain to see in the table and in the warning.
    std::string longName = "Maihq Serif With A Name Far Longer Than Any Field";
    std::string text = "# fonts of the document\n\n  Helvetica  \n   # indented comment\n" + longName + "\nMaihq Serif\n";
    std::ofstream(folder.file("names.txt")) << text;
    Outcome fromFile = map({"--from", folder.file("names.txt")});
    // The same text goes in by three doors: a named file, `-` for standard input, and standard
    // input because no names were given. All three must give the same table.
    Outcome fromInput = run({"map", "--fonts-dir", fonts(), "--from", "-"}, text);
    Outcome piped = run({"map", "--fonts-dir", fonts()}, text);
    ASSERT_EQ(fromFile.code, 0) << fromFile.err;
    std::vector<std::string> lines = SplitLines(fromFile.out);
    // The header and three names: two comments, one of them indented, and the empty line made no
    // rows.
    ASSERT_EQ(lines.size(), 4u) << fromFile.out;
    EXPECT_EQ(lines[1].rfind("Helvetica ", 0), 0u);
    // The blank after the 41 bytes shows that the name ends there and was not printed whole.
    EXPECT_EQ(lines[2].rfind(longName.substr(0, 41) + " ", 0), 0u) << fromFile.out;
    EXPECT_EQ(lines[3].rfind("Maihq Serif ", 0), 0u);
    EXPECT_EQ(fromFile.out.find('#'), std::string::npos);
    // The warning is the only thing on standard error and the exit code stays 0, so a long name
    // does not stop the names after it.
    EXPECT_EQ(fromFile.err, "maimap: warning: font name longer than 41 bytes cut to '" + longName.substr(0, 41) +
                                "': " + longName + "\n");
    EXPECT_EQ(fromInput.out, fromFile.out);
    EXPECT_EQ(fromInput.err, fromFile.err);
    EXPECT_EQ(piped.out, fromFile.out);

    // A name is never cut inside a character.
    std::string accented = std::string(40, 'a') + "\xc3\xa9";
    Outcome cut = map({accented});
    ASSERT_EQ(cut.code, 0) << cut.err;
    EXPECT_EQ(SplitLines(cut.out)[1].rfind(std::string(40, 'a') + " ", 0), 0u) << cut.out;
}

TEST_F(Maimap, RefusesAHugeNameFileBeforeReadingItWhole) {
    {
        // The inner block closes the stream, so the whole file is on disk before the command opens
        // it. Fifty thousand lines of 100 bytes are 5,000,000 bytes, which is over the limit
        // whether 4 MB is counted in thousands or in units of 1024.
        std::ofstream big(folder.file("big.txt"));
        std::string line(99, 'x');
        for (int i = 0; i < 50000; ++i) big << line << '\n';  // 5 MB
    }
    // The device has no end and reports no useful size, so the limit has to hold while reading,
    // not only by asking for the size of the file first. A command that tried to read it whole
    // would not come back.
    for (const std::string &path : {folder.file("big.txt"), std::string("/dev/zero")}) {
        Outcome r = map({"--from", path});
        EXPECT_EQ(r.code, 1) << path;
        EXPECT_EQ(Lines(r.err), 1) << r.err;
        EXPECT_NE(r.err.find("larger than 4 MB: refused"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(Maimap, ShowsUntrustedBytesEscapedAndCut) {
    // The literal is split after \xff because B, too, is a hexadecimal digit and would be taken
    // into the escape. The same split is used in later tests.
    Outcome table = map({"\x1b[31mRed\x07", "Bad\xff" "Byte"});
    ASSERT_EQ(table.code, 0) << table.err;
    EXPECT_EQ(table.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(table.out.find('\x07'), std::string::npos);
    // The blank after the last escape shows that the name ends there; the escaped form, not the
    // raw bytes, is what the table prints and pads.
    EXPECT_NE(table.out.find("\\x1B[31mRed\\x07 "), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("Bad\\xFFByte "), std::string::npos) << table.out;

    // A sequence that would set a terminal's title, followed by ten thousand letters. The error
    // must be both escaped and short: under 120 bytes, with dots where it was cut.
    std::string hostile = "\x1b]0;title\x07" + std::string(10000, 'z');
    Outcome error = run({"map", "--fonts-dir", hostile, "Arial"});
    EXPECT_EQ(error.code, 1);
    EXPECT_EQ(Lines(error.err), 1);
    EXPECT_EQ(error.err.find('\x1b'), std::string::npos);
    EXPECT_NE(error.err.find("not a folder: \\x1B]0;title\\x07zzz"), std::string::npos) << error.err;
    EXPECT_LT(error.err.size(), 120u);
    EXPECT_NE(error.err.find("...\n"), std::string::npos);
}

// Whatever the way in (an argument, a path) and the way out (a table, an
// explanation, an error, JSON), no control, C1, broken or hidden character
// reaches the terminal as it came.
TEST_F(Maimap, NoUntrustedCharacterReachesTheTerminalRaw) {
    // Two names, so that each fits a message's columns escaped.
    const std::pair<std::string, std::string> names[] = {
        {"A\x1b[2J\x07\r\xc2\x9b\xffZ", "A\\x1B[2J\\x07\\x0D\\xC2\\x9B\\xFFZ"},
        {"A\xe2\x80\xae\xe2\x81\xa6\xe2\x80\x8b\xef\xbb\xbf\xc2\xad\xd8\x9cZ",
         "A\\u202E\\u2066\\u200B\\uFEFF\\u00AD\\u061CZ"},
    };
    const std::vector<std::string> rawParts = {"\x1b", "\x07", "\r", "\xc2\x9b", "\xff", "\xe2\x80\xae",
                                               "\xe2\x81\xa6", "\xe2\x80\x8b", "\xef\xbb\xbf", "\xc2\xad", "\xd8\x9c"};
    for (const auto &[hostile, escaped] : names) {
        struct Case {
            const char *what;
            std::vector<std::string> args;
            bool onStandardOutput;
        };
        // The slash in front of the name makes it an absolute path that does not exist, so the
        // error has to quote it. The flag tells on which stream the escaped name should appear.
        const Case cases[] = {
            {"a table", {"map", "--fonts-dir", fonts(), hostile}, true},
            {"an explanation", {"map", "--fonts-dir", fonts(), "--explain", hostile}, true},
            {"a --db error", {"map", "--fonts-dir", fonts(), "--db", "/" + hostile, "Arial"}, false},
            {"a --db error of panose", {"panose", "--fonts-dir", fonts(), "--db", "/" + hostile, "Arial"}, false},
            {"an error naming an argument", {"exceptions", "remove", hostile}, false},
        };
        for (const Case &c : cases) {
            Outcome r = run(c.args);
            const std::string &shown = c.onStandardOutput ? r.out : r.err;
            EXPECT_NE(shown.find(escaped), std::string::npos) << c.what << ": " << shown;
            for (const std::string &raw : rawParts) {
                // Both streams are searched, whichever one the name was expected on, so a raw byte
                // in a side message is caught too.
                EXPECT_EQ(r.out.find(raw), std::string::npos) << c.what;
                EXPECT_EQ(r.err.find(raw), std::string::npos) << c.what;
            }
        }
    }

    // JSON keeps every character, the C1 and hidden ones as \u escapes.
    const std::string c1 = "N\xc2\x80\xc2\x85\xc2\x9f\xe2\x80\xaeM";
    Outcome json = map({"--json", c1});
    ASSERT_EQ(json.code, 0) << json.err;
    for (const char *raw : {"\xc2\x80", "\xc2\x85", "\xc2\x9f", "\xe2\x80\xae"})
        EXPECT_EQ(json.out.find(raw), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("N\\u0080\\u0085\\u009F\\u202EM"), std::string::npos) << json.out;
    EXPECT_EQ(nlohmann::json::parse(json.out)["results"][0]["requested"], c1);
}

TEST_F(Maimap, MapsMoreNamesThanOneRequestHoldsAsOneTable) {
    const std::vector<std::string> known = {"Helvetica", "Maihq Serif", "Times New Roman", "Wingdings", "maihq sans"};
    std::string text;
    std::vector<std::string> names;
    // One name in three is new and unknown, 434 in all, and the others go round the five known
    // ones. Any slip in joining the parts of a large request, a row lost, doubled or moved, would
    // shift the names against the results.
    for (int i = 0; i < 1300; ++i) {
        names.push_back(i % 3 == 0 ? "Unknown Face " + std::to_string(i) : known[static_cast<size_t>(i) % known.size()]);
        text += names.back() + "\n";
    }
    std::ofstream(folder.file("many.txt")) << text;
    Outcome all = map({"--json", "--from", folder.file("many.txt")});
    ASSERT_EQ(all.code, 0) << all.err;
    nlohmann::json results = nlohmann::json::parse(all.out)["results"];
    ASSERT_EQ(results.size(), names.size());
    std::map<std::string, nlohmann::json> alone;
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(results[i]["requested"], names[i]) << i;
        // A run for each of the 1300 names would take too long. The first dozen different names
        // are asked for alone, and so are the new ones past 1200, which lie far from the start of
        // the list.
        if (alone.count(names[i]) == 0 && (alone.size() < 12 || i > 1200)) {
            Outcome one = map({"--json", names[i]});
            alone[names[i]] = nlohmann::json::parse(one.out)["results"][0];
        }
        // The known names come back again and again, so one run alone serves to check that name at
        // each of its places in the list.
        if (alone.count(names[i])) {
            EXPECT_EQ(results[i], alone[names[i]]) << names[i] << " at " << i;
        }
    }
    Outcome table = map({"--from", folder.file("many.txt")});
    // The 1300 rows and one header.
    EXPECT_EQ(Lines(table.out), 1301);
    EXPECT_EQ(SplitLines(table.out)[0].rfind("Requested", 0), 0u);
    // The search from 1 passes over the header at the very start and would find a second one
    // printed in the middle.
    EXPECT_EQ(table.out.find("Requested", 1), std::string::npos) << "one table, one header";
}

TEST_F(Maimap, LinesUpColumnsByDisplayWidth) {
    // Bytes and columns differ in each of the names but "Plain". The é is two bytes and one
    // column, the three Japanese characters are nine bytes and six columns, and the last name
    // begins with an e and a combining accent, three bytes in one column.
    std::vector<std::string> names = {"Caf\xc3\xa9 Noir", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", "Plain",
                                      "e\xcc\x81tude"};
    Outcome r = map(names);
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> lines = SplitLines(r.out);
    ASSERT_EQ(lines.size(), 5u);
    size_t column = ColumnOf(lines[0], "Substitute");
    for (size_t i = 1; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i].rfind(names[i - 1] + " ", 0), 0u) << lines[i];
        // Skips the name by its bytes and then the padding, which leads to the first byte of the
        // substitute. The text up to there is then measured in columns, as a terminal would show
        // it.
        size_t substitute = lines[i].find_first_not_of(' ', names[i - 1].size());
        EXPECT_EQ(Columns(lines[i].substr(0, substitute)), column) << lines[i];
    }
    // The literal is broken up before c and d because both are hexadecimal digits and would be
    // read as part of the escape before them.
    ASSERT_EQ(run({"exceptions", "add", "--fonts-dir", fonts(), "\xc3\x9cn\xc3\xaf" "c\xc3\xb6" "d\xc3\xa9", "Maihq Serif"}).code, 0);
    ASSERT_EQ(run({"exceptions", "add", "--fonts-dir", fonts(), "Ascii Only Name", "Maihq Sans"}).code, 0);
    std::vector<std::string> listed = SplitLines(run({"exceptions", "list", "--fonts-dir", fonts()}).out);
    ASSERT_EQ(listed.size(), 3u);
    size_t substitute = ColumnOf(listed[0], "Substitute");
    EXPECT_EQ(ColumnOf(listed[1], "Maihq"), substitute) << listed[1];
    EXPECT_EQ(ColumnOf(listed[2], "Maihq"), substitute) << listed[2];
}

TEST_F(Maimap, SpellingsTakeAndShowTheMacintoshNameFirst) {
    ASSERT_EQ(run({"spellings", "add", "Maihq Mac", "MaihqWin"}).code, 0);
    std::string listed = run({"spellings", "list"}).out;
    EXPECT_EQ(listed.rfind("Macintosh name", 0), 0u) << listed;
    EXPECT_LT(listed.find("Macintosh name"), listed.find("Windows name"));
    // The list also shows rules the test did not add, so the row is searched for. The blank after
    // the name keeps a longer name that begins the same way from matching.
    bool found = false;
    for (const std::string &line : SplitLines(listed))
        if (line.rfind("Maihq Mac ", 0) == 0) found = line.find("MaihqWin") != std::string::npos;
    EXPECT_TRUE(found) << listed;
    EXPECT_NE(run({"spell", "--to-windows", "Maihq Mac"}).out.find("MaihqWin"), std::string::npos);
    // Rules are removed by the Macintosh name alone. Given the Windows name, the command finds no
    // rule, and its message says which of the two names it looks for.
    Outcome byWindows = run({"spellings", "remove", "MaihqWin"});
    EXPECT_EQ(byWindows.code, 1);
    EXPECT_NE(byWindows.err.find("no alternate spelling for the Macintosh name: MaihqWin"), std::string::npos);
    EXPECT_EQ(run({"spellings", "remove", "maihq mac"}).code, 0);
    EXPECT_EQ(run({"spellings", "list"}).out.find("Maihq Mac"), std::string::npos);
    std::string help = run({"spellings", "--help"}).out;
    EXPECT_NE(help.find("add MACINTOSH WINDOWS"), std::string::npos);
    EXPECT_NE(help.find("remove MACINTOSH"), std::string::npos);
}

TEST_F(Maimap, NamesTheDefaultFontsInOneWording) {
    // Two kinds of exception that name no font: one leads to the default font and the other to the
    // system's default font. The listing and the map table must call them by the same words.
    ASSERT_EQ(run({"exceptions", "add", "Odd One", "--default"}).code, 0);
    ASSERT_EQ(run({"exceptions", "add", "Odd Two", "--system-default"}).code, 0);
    std::vector<std::string> listed = SplitLines(run({"exceptions", "list"}).out);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_NE(listed[1].find("  default font"), std::string::npos) << listed[1];
    EXPECT_NE(listed[2].find("  system default font"), std::string::npos) << listed[2];
    Outcome mapped = run({"map", "--tolerance", "0", "No Such Face At All"});
    EXPECT_NE(mapped.out.find("  default font"), std::string::npos) << mapped.out;
    // Nothing but Maihq Sans may be used and the tolerance is 0, so Wingdings is left to the
    // system's default font.
    Outcome system = map({"--available", "Maihq Sans", "--tolerance", "0", "Wingdings"});
    EXPECT_NE(system.out.find("  system default font"), std::string::npos) << system.out;
    for (const std::string &out : {mapped.out, system.out, run({"exceptions", "list"}).out})
        EXPECT_EQ(out.find("PANOSE default"), std::string::npos) << out;
}

TEST_F(Maimap, MarksASubstituteOutsideTheGivenFonts) {
    // Maihq Sans is asked for but is not among the fonts allowed, and at tolerance 0 no number
    // helps it. The answer then lies outside the list and has to say so. The second name is in the
    // list and must carry no such mark.
    Outcome r = map({"--available", "Maihq Serif", "--tolerance", "0", "Maihq Sans", "Maihq Serif"});
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> lines = SplitLines(r.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[1].find("system default font (not in --available)"), std::string::npos) << r.out;
    EXPECT_EQ(lines[2].find("not in"), std::string::npos) << r.out;
    Outcome json = map({"--json", "--available", "Maihq Serif", "--tolerance", "0", "Maihq Sans", "Maihq Serif"});
    nlohmann::json results = nlohmann::json::parse(json.out)["results"];
    EXPECT_EQ(results[0]["inAvailable"], false);
    EXPECT_EQ(results[1]["inAvailable"], true);
}

bool WriteFace(const std::string &path, const std::string &family, int weight, bool italic,
               std::array<std::uint8_t, 10> panose, unsigned first = 0x20, unsigned last = 0x7E) {
    // Like `WriteFamily`, with the weight and the italic flag given as well, for tests where the
    // face counts and not just the family.
    TrueTypeFontSpec spec;
    spec.family = family;
    spec.weight = weight;
    spec.italic = italic;
    spec.panose = panose;
    spec.cmapFirst = first;
    spec.cmapLast = last;
    return WriteTrueTypeFont(path, spec);
}

TEST_F(Maimap, AMetricCloneIsClaimedOnlyInTheFaceAskedFor) {
    // The system's font rules make Liberation Sans Arial's clone; the
    // folder has only its Regular and its Bold (the test's own fonts read
    // as monospaced, which no clone of Arial may be).
    const std::string liberation = "/usr/share/fonts/truetype/liberation/LiberationSans-";
    // The fonts belong to an optional package, so a machine without them skips the test instead of
    // failing it. Only two of the family's faces are copied, which is what leaves the italic,
    // light, black and narrow requests without a face of their own.
    for (const char *face : {"Regular", "Bold"}) {
        if (!fs::exists(liberation + face + ".ttf")) GTEST_SKIP() << "fonts-liberation is not installed";
        fs::copy_file(liberation + face + ".ttf", fonts() + "/LiberationSans-" + face + ".ttf");
    }
    struct Case {
        const char *name, *method, *style;
    };
    // The first two rows ask for a face that is in the folder, and only these may be called metric
    // clones. The others get the family's nearest face under the weaker name, for their widths
    // would differ from what the document expects: "Arial Black" gets the Bold, "Arial-LightMT"
    // the Regular.
    const Case cases[] = {
        {"Arial", "metric-clone", "Regular"},
        {"Arial-BoldMT", "metric-clone", "Bold"},
        {"Arial Black", "clone-family", "Bold"},
        {"Arial-LightMT", "clone-family", "Regular"},
        {"Arial-ItalicMT", "clone-family", "Regular"},
        {"Arial Narrow", "clone-family", "Regular"},
        {"ArialNarrow-Bold", "clone-family", "Bold"},
        // a design drawn anew from Arial's has none of its metrics
        {"Arial Rounded MT Bold", "clone-family", "Bold"},
        {"ArialRoundedMTBold", "clone-family", "Bold"},
    };
    std::vector<std::string> args{"--json", "--explain"};
    for (const Case &c : cases) args.push_back(c.name);
    Outcome r = map(args);
    ASSERT_EQ(r.code, 0) << r.err;
    nlohmann::json results = nlohmann::json::parse(r.out)["results"];
    ASSERT_EQ(results.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        // That Liberation Sans stands for Arial is a rule of the system's font configuration, not
        // of the program. Where the system has no such rule there is nothing to test.
        if (results[i]["substitute"] != "Liberation Sans") {
            GTEST_SKIP() << "the system's font rules name no clone of Arial: " << results[i].dump();
        }
        EXPECT_EQ(results[i]["method"], c.method) << c.name;
        EXPECT_EQ(results[i]["style"], c.style) << c.name;
    }
    EXPECT_NE(r.out.find("but has no Black face; Liberation Sans Bold is its nearest"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("but Arial Rounded is a design of its own; Liberation Sans Bold is the nearest face of the clone's family"),
              std::string::npos)
        << r.out;
}

TEST_F(Maimap, ATieGoesByTheRequestNeverByTheDefaultFont) {
    // Three families of Times New Roman's number; one of them is named as
    // a family the system has, so that it can be made the default font.
    const std::array<std::uint8_t, 10> times{2, 2, 6, 3, 5, 4, 5, 2, 3, 4};
    // The two families differ in nothing but the word Display. The third has the same number but
    // only ASCII, 95 characters against 560, so it must lose the tie on coverage even while it is
    // the default font.
    ASSERT_TRUE(WriteFamily(fonts() + "/text.ttf", "Maihq Tie", times, 0x20, 0x24F));
    ASSERT_TRUE(WriteFamily(fonts() + "/display.ttf", "Maihq Tie Display", times, 0x20, 0x24F));
    ASSERT_TRUE(WriteFamily(fonts() + "/default.ttf", "DejaVu Sans", times));
    std::vector<std::string> answers;
    // The first round sets no preference, and the empty text keeps the command from being run at
    // all. The later rounds change the saved default font, and the test asks whether that moves
    // either answer.
    for (const char *preference : {"", "default-font=DejaVu Sans", "default-font=DejaVu Serif"}) {
        if (preference[0] != '\0' && run({"prefs", "set", preference}).code != 0)
            GTEST_SKIP() << "DejaVu is not installed";
        Outcome r = map({"--json", "Times New Roman", "Times New Roman Display"});
        ASSERT_EQ(r.code, 0) << r.err;
        nlohmann::json results = nlohmann::json::parse(r.out)["results"];
        answers.push_back(results[0]["substitute"].get<std::string>() + ", " +
                          results[1]["substitute"].get<std::string>());
    }
    // The text size for a plain name (before "Maihq Tie Display", which
    // sorts first by its face's name), the display size for a display
    // name; the default font, of less coverage, never.
    for (const std::string &answer : answers) EXPECT_EQ(answer, "Maihq Tie, Maihq Tie Display");
}

TEST_F(Maimap, AFallbackOutsideTheFontsMappedOntoOnlyWhenNoneIsOfTheClass) {
    // The default font is none of the fonts mapped onto: it stands in only
    // for a class none of them has.  (The test's own fonts read as
    // monospaced, so the folder holds a real sans.)
    const std::string sans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!fs::exists(sans)) GTEST_SKIP() << sans << " is not installed";
    // A folder of its own, because the fixture's folder already has the two test fonts and this
    // case needs one where no serif exists.
    const std::string dir = folder.file("sans");
    fs::create_directory(dir);
    fs::copy_file(sans, dir + "/DejaVuSans.ttf");
    struct Case {
        std::vector<std::string> where;
        const char *name, *substitute, *method;
    };
    // Tolerance 0 puts the numbers out of play, so the class decides. Each way of giving fonts is
    // tried with a class that is there and one that is missing: Georgia gets Maihq Serif while
    // that is listed and falls to the system's default when only the sans is.
    const Case cases[] = {
        {{"--fonts-dir", dir}, "Helvetica", "DejaVu Sans", "class"},
        {{"--fonts-dir", dir}, "Times New Roman", "", "system-default"},
        {{"--available", "Maihq Sans,Maihq Serif"}, "Helvetica", "Maihq Sans", "class"},
        {{"--available", "Maihq Sans,Maihq Serif"}, "Georgia", "Maihq Serif", "class"},
        {{"--available", "Maihq Sans"}, "Georgia", "", "system-default"},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args{"map", "--json", "--tolerance", "0"};
        args.insert(args.end(), c.where.begin(), c.where.end());
        args.push_back(c.name);
        Outcome r = run(args);
        ASSERT_EQ(r.code, 0) << r.err;
        nlohmann::json result = nlohmann::json::parse(r.out)["results"][0];
        std::string where = c.where[0] + " " + c.where[1];
        EXPECT_EQ(result["method"], c.method) << c.name << " " << where << ": " << result;
        // An empty substitute means that the font is not checked: which one the system falls back
        // to differs between machines. The method is compared in any case.
        if (c.substitute[0] != '\0') {
            EXPECT_EQ(result["substitute"], c.substitute) << c.name << " " << where;
            EXPECT_EQ(result["inAvailable"], true) << c.name << " " << where;
        }
    }
}

TEST_F(Maimap, ASymbolNameKeepsItsKindOfSymbols) {
    // Fonts of signs, of dingbats and of emoji, all with a symbol font's
    // number; none of them is named as a document names them.
    const std::array<std::uint8_t, 10> symbol{5, 2, 1, 2, 1, 7, 1, 7, 1, 1};
    // All the symbol fonts share one number, so only the characters they cover and their names can
    // tell them apart. This one covers arrows and mathematical operators, 0x2190 to 0x22FF, and
    // the next covers the dingbats at 0x2700 to 0x27BF.
    ASSERT_TRUE(WriteFace(fonts() + "/signs.ttf", "Maihq Symbols", 400, false, symbol, 0x2190, 0x22FF));
    ASSERT_TRUE(WriteFace(fonts() + "/dingbats.ttf", "Maihq Dingbats", 400, false, symbol, 0x2700, 0x27BF));
    const std::pair<const char *, const char *> cases[] = {
        {"OpenSymbol", "Maihq Symbols"},    {"HAAAAA+StarSymbol", "Maihq Symbols"},
        {"Symbol", "Maihq Symbols"},        {"ZapfDingbats", "Maihq Dingbats"},
        {"Wingdings", "Maihq Dingbats"},    {"Monotype Sorts", "Maihq Dingbats"},
        // no emoji font: the one with characters of emoji
        {"Noto Color Emoji", "Maihq Dingbats"},
    };
    // Asks for all the names in one run. The emoji name has to stay last in the table: its row is
    // the one whose expected answer can be replaced by the argument, while null keeps the table's
    // own.
    auto check = [&](const char *expectedEmoji) {
        std::vector<std::string> args{"--json"};
        for (auto [name, substitute] : cases) args.push_back(name);
        Outcome r = map(args);
        // Inside a lambda a failed ASSERT leaves the lambda only, so the test goes on to its next
        // step.
        ASSERT_EQ(r.code, 0) << r.err;
        nlohmann::json results = nlohmann::json::parse(r.out)["results"];
        for (size_t i = 0; i < std::size(cases); ++i) {
            const char *expected = i + 1 == std::size(cases) && expectedEmoji ? expectedEmoji : cases[i].second;
            EXPECT_EQ(results[i]["substitute"], expected) << cases[i].first << ": " << results[i];
        }
    };
    check(nullptr);
    // Now that there is a family for emoji, the last row's answer moves to it. The second check
    // runs the other rows again, to show that the new font draws none of them away.
    ASSERT_TRUE(WriteFace(fonts() + "/emoji.ttf", "Maihq Emoji", 400, false, symbol, 0x2600, 0x26FF));
    check("Maihq Emoji");
}

TEST_F(Maimap, PanoseAndMapAgreeOnEveryInstalledFamily) {
    std::vector<std::string> families;
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    // The fonts are listed through the same interface an application would use, inside the test
    // process, and then compared with what two separate commands say. A lambda without captures
    // can be passed as a plain function pointer, so the list travels through the LPARAM.
    EnumFontFamiliesA(
        screen, nullptr,
        [](const LOGFONTA *font, const TEXTMETRICA *, DWORD, LPARAM data) -> int {
            auto *seen = reinterpret_cast<std::vector<std::string> *>(data);
            // The field has a fixed size, so the length is searched for within LF_FACESIZE and no
            // terminator is taken for granted.
            std::string face(font->lfFaceName, strnlen(font->lfFaceName, LF_FACESIZE));
            // A family met twice is kept once. The order is kept too, because results and rows are
            // later matched to families by position.
            if (!face.empty() && std::find(seen->begin(), seen->end(), face) == seen->end()) seen->push_back(face);
            return 1;
        },
        reinterpret_cast<LPARAM>(&families));
    ReleaseDC(nullptr, screen);
    ASSERT_FALSE(families.empty());
    std::string text;
    for (const std::string &family : families) text += family + "\n";
    std::ofstream(folder.file("families.txt")) << text;
    // No fonts folder is given here: the question is about the fonts of the system, and both
    // commands must look at the same ones.
    Outcome mapped = run({"map", "--json", "--from", folder.file("families.txt")});
    ASSERT_EQ(mapped.code, 0) << mapped.err;
    nlohmann::json results = nlohmann::json::parse(mapped.out)["results"];
    std::vector<std::string> args = {"panose"};
    args.insert(args.end(), families.begin(), families.end());
    Outcome panose = run(args);
    ASSERT_EQ(panose.code, 0) << panose.err;
    std::vector<std::string> lines = SplitLines(panose.out);
    constexpr size_t LINES = 9;  // the name, then eight facts; installed is the last
    ASSERT_EQ(lines.size(), families.size() * LINES);
    for (size_t i = 0; i < families.size(); ++i) {
        bool installedByMap = results[i]["method"] == "available" && results[i]["inAvailable"] == true;
        bool installedByPanose = lines[i * LINES + LINES - 1] == "  installed        yes";
        EXPECT_TRUE(installedByMap) << families[i] << ": " << results[i].dump();
        EXPECT_EQ(installedByPanose, installedByMap) << families[i] << ": " << lines[i * LINES + LINES - 1];
    }
}

TEST_F(Maimap, JsonOutputFollowsItsWrittenSchema) {
    std::vector<std::vector<std::string>> runs = {
        {"--json", "--explain", "Helvetica", "Odd \"Name\\", "Caf\xc3\xa9", "Maihq Serif", "Wingdings"},
        {"--json", "--to-windows", "Zapf Chancery", "Times Roman"},
        {"--json", "--available", "Maihq Serif", "--tolerance", "0", "Maihq Sans"},
        {"--json", "Bad\xff" "Byte"},
    };
    // Each set of options adds other fields to the document: the explanation, the respelled name,
    // the mark for a font outside the list, and a name that was not valid UTF-8.
    for (size_t k = 0; k < runs.size(); ++k) {
        Outcome r = map(runs[k]);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(followsSchema(r.out)) << r.out;
        EXPECT_EQ(nlohmann::json::parse(r.out)["schemaVersion"], 4);
        EXPECT_EQ(nlohmann::json::parse(r.out)["command"], "map");
    }
    Outcome utf8 = map({"--json", "Caf\xc3\xa9"});
    EXPECT_NE(utf8.out.find("\"requested\": \"Caf\xc3\xa9\""), std::string::npos) << utf8.out;
    Outcome broken = map({"--json", "Bad\xff" "Byte"});
    // JSON text has to be valid UTF-8, so the broken byte appears as U+FFFD, the replacement
    // character, whose three bytes are EF BF BD.
    EXPECT_NE(broken.out.find("\"requested\": \"Bad\xef\xbf\xbd" "Byte\""), std::string::npos) << broken.out;
}

// Every command that prints gives the same facts as one document of the
// schema with --json, its own name in it; a document that claims another
// command's name does not validate.
TEST_F(Maimap, EveryCommandsJsonFollowsTheSchema) {
    // The changes come first because the checks below read what they saved: two exceptions in this
    // order, one spelling rule with a quote and a backslash in it, and a tolerance of 7.
    for (const std::vector<std::string> &change : std::vector<std::vector<std::string>>{
             {"exceptions", "add", "--fonts-dir", fonts(), "Caf\xc3\xa9 Old", "Maihq Serif"},
             {"exceptions", "add", "Gone Font", "--system-default"},
             {"spellings", "add", "Odd \"Mac\\", "OddWin"},
             {"prefs", "set", "tolerance=7"}})
        ASSERT_EQ(run(change).code, 0) << change[0];
    using Check = void (*)(const nlohmann::json &);
    // The check is a plain function pointer, which the lambdas below can become because they
    // capture nothing. They see the parsed document and no other state of the test.
    struct Case {
        std::vector<std::string> args;
        const char *command;
        Check check;
    };
    const std::string fontsDir = fonts();
    std::vector<Case> cases = {
        {{"panose", "--json", "--fonts-dir", fontsDir, "Helvetica", "Maihq Serif", "Times-BoldItalic", "No Such Font"},
         "panose",
         [](const nlohmann::json &d) {
             ASSERT_EQ(d["fonts"].size(), 4u);
             EXPECT_EQ(d["fonts"][0]["panose"], nlohmann::json({2, 11, 5, 4, 2, 2, 2, 2, 2, 4}));
             EXPECT_EQ(d["fonts"][0]["source"], "built-in database, row Helvetica");
             EXPECT_EQ(d["fonts"][0]["windowsFamily"], "swiss");
             EXPECT_EQ(d["fonts"][0]["installed"], false);
             EXPECT_EQ(d["fonts"][1]["installed"], true);
             EXPECT_EQ(d["fonts"][2]["family"], "Times");
             EXPECT_EQ(d["fonts"][2]["style"], "Bold Italic");
             EXPECT_EQ(d["fonts"][3]["source"], "none");
             EXPECT_EQ(d["fonts"][3]["verifies"], false);
         }},
        {{"prefs", "--json"}, "prefs",
         [](const nlohmann::json &d) {
             EXPECT_EQ(d["tolerance"], 7);
             EXPECT_EQ(d["settingsFileExists"], true);
             EXPECT_EQ(d["mapping"], true);
         }},
        {{"prefs", "show", "--json"}, "prefs", [](const nlohmann::json &d) { EXPECT_EQ(d["tolerance"], 7); }},
        {{"exceptions", "list", "--json"}, "exceptions",
         [](const nlohmann::json &d) {
             EXPECT_EQ(d["exceptions"], nlohmann::json::parse(R"([
                 {"missing": "Caf\u00e9 Old", "kind": "named", "substitute": "Maihq Serif"},
                 {"missing": "Gone Font", "kind": "system-default", "substitute": null}])"));
         }},
        {{"spellings", "list", "--json"}, "spellings",
         [](const nlohmann::json &d) {
             // The list holds other rules too, and their number is no concern here, so the rule is
             // searched for. The quote and the backslash must come back unharmed.
             bool found = false;
             for (const nlohmann::json &rule : d["spellings"])
                 found |= rule == nlohmann::json({{"macintosh", "Odd \"Mac\\"}, {"windows", "OddWin"}});
             EXPECT_TRUE(found) << d.dump();
         }},
        {{"spell", "--to-windows", "--json", "Zapf Chancery", "Arial"}, "spell",
         [](const nlohmann::json &d) {
             EXPECT_EQ(d["direction"], "to-windows");
             EXPECT_EQ(d["names"], nlohmann::json::parse(R"([
                 {"requested": "Zapf Chancery", "converted": "ZapfChancery", "changed": true},
                 {"requested": "Arial", "converted": "Arial", "changed": false}])"));
         }},
    };
    for (const Case &c : cases) {
        Outcome r = run(c.args);
        ASSERT_EQ(r.code, 0) << c.args[0] << ": " << r.err;
        EXPECT_TRUE(followsSchema(r.out)) << r.out;
        nlohmann::json document = nlohmann::json::parse(r.out);
        EXPECT_EQ(document["schemaVersion"], 4);
        EXPECT_EQ(document["command"], c.command);
        c.check(document);
        // The document was valid a moment ago, and only the command's name is changed to one that
        // it is not. That it then fails shows that the schema ties each shape to its command, and
        // does not accept any shape under any name.
        document["command"] = std::string(c.command) == "spell" ? "prefs" : "spell";
        EXPECT_FALSE(followsSchema(document.dump())) << c.command;
    }
    // Setting and editing print nothing to give as JSON.
    for (const std::vector<std::string> &args : std::vector<std::vector<std::string>>{
             {"prefs", "set", "tolerance=9", "--json"}, {"prefs", "edit", "--json"}, {"exceptions", "add", "A", "B", "--json"}})
        EXPECT_EQ(run(args).code, 2) << args[1];
    // The refused `tolerance=9` must not have been saved on the way to the error, so the 7 from
    // the start is still there.
    EXPECT_NE(run({"prefs"}).out.find("tolerance       7\n"), std::string::npos);
}

TEST_F(Maimap, ConcurrentChangesAreAllKept) {
    // One shell script starts 24 copies in the background and waits for them. Each reads the
    // settings, adds its own exception and saves. Without a lock around the whole of that, two
    // copies could read the same state and the later save would drop the other's entry.
    std::string command;
    for (int i = 0; i < 24; ++i)
        command += Quote(MAIMAP_BINARY) + " --settings " + Quote(settings()) + " exceptions add --fonts-dir " + Quote(fonts()) +
                   " 'Missing " + std::to_string(i) + "' 'Maihq Serif' >>" + Quote(folder.file("log")) + " 2>&1 || echo failed " +
                   std::to_string(i) + " >>" + Quote(folder.file("log")) + " &\n";
    command += "wait\n";
    // A plain `wait` succeeds whatever the jobs did, so this only says that the script ran.
    // Failures are seen in the log, where each failing copy adds a line; an empty log also means
    // that a successful change prints nothing.
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadFile(folder.file("log")), "");
    std::vector<std::string> listed = SplitLines(run({"exceptions", "list"}).out);
    // The header and the 24 exceptions.
    EXPECT_EQ(listed.size(), 25u);
    for (int i = 0; i < 24; ++i) {
        bool found = false;
        // The blank after the number matters: without it "Missing 1" would be found in the row of
        // "Missing 10".
        for (const std::string &line : listed) found |= line.rfind("Missing " + std::to_string(i) + " ", 0) == 0;
        EXPECT_TRUE(found) << i;
    }
}

// On a fresh account the settings folder does not exist yet, and every
// one of the commands started together finds it missing and makes it: a
// folder another one made a moment before is no failure.  Nested folders
// and several rounds widen the moment in which they race.
TEST_F(Maimap, ConcurrentFirstChangesOnAFreshAccountAreAllKept) {
    for (int round = 0; round < 3; ++round) {
        // Each round has a folder that was not there before, four levels deep, and the program
        // makes its own folder below it. A folder used again would exist already, and there would
        // be no race to win.
        const std::string config = folder.file("fresh" + std::to_string(round) + "/a/b/c");
        const std::string log = folder.file("log" + std::to_string(round));
        std::string command;
        // Here the settings are found through `XDG_CONFIG_HOME` and not `--settings`, since making
        // the configuration folder is what is being tested. `--force` spares the copies the check
        // for an installed font.
        for (int i = 0; i < 24; ++i)
            command += "XDG_CONFIG_HOME=" + Quote(config) + " " + Quote(MAIMAP_BINARY) + " exceptions add --force 'Missing " +
                       std::to_string(i) + "' 'Maihq Serif' >>" + Quote(log) + " 2>&1 || echo failed " +
                       std::to_string(i) + " >>" + Quote(log) + " &\n";
        command += "wait\n";
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_EQ(ReadFile(log), "") << "round " << round;
        // The file is read back by its full path, as `run` would point the configuration at
        // another folder.
        std::vector<std::string> listed =
            SplitLines(run({"--settings", config + "/maimap/vomr10.bin", "exceptions", "list"}, "", false).out);
        EXPECT_EQ(listed.size(), 25u) << "round " << round;
    }
}

// A settings file kept elsewhere and linked into place: a change is saved
// into the file the link names, and locked beside it, so the link stays a
// link and every later read, through the link or not, sees the change.
TEST_F(Maimap, ASettingsFileThatIsALinkIsSavedWhereItLeads) {
    fs::create_directory(folder.file("real"));
    const std::string real = folder.file("real/vomr10.bin"), link = folder.file("linked.bin");
    // The first change makes the real file before the link is created, so the link leads to
    // something. These runs pass false, since they name the settings file themselves.
    ASSERT_EQ(run({"--settings", real, "exceptions", "add", "--force", "First", "Maihq Serif"}, "", false).code, 0);
    fs::create_symlink(real, link);
    Outcome added = run({"--settings", link, "exceptions", "add", "--force", "Second", "Maihq Sans"}, "", false);
    ASSERT_EQ(added.code, 0) << added.err;
    EXPECT_TRUE(fs::is_symlink(link)) << "the link is kept";
    // Locking beside the link would let a change made through the link and one made through the
    // real path run at the same time, each with its own lock.
    EXPECT_TRUE(fs::exists(real + ".lock")) << "locked beside the real file";
    EXPECT_FALSE(fs::exists(link + ".lock"));
    // Both paths must show both entries. If the save had put a new file in the link's place, the
    // real path would lack the second one.
    for (const std::string &path : {real, link}) {
        const std::string listed = run({"--settings", path, "exceptions", "list"}, "", false).out;
        EXPECT_NE(listed.find("First "), std::string::npos) << path << ":\n" << listed;
        EXPECT_NE(listed.find("Second "), std::string::npos) << path << ":\n" << listed;
    }
}

// With the settings locked by a change in progress, a reading command runs
// at once (timeout turns a wait into a failure), and a changing one does its
// change when the lock is free.
TEST_F(Maimap, ReadersNeverWaitForAChangeInProgress) {
    // This first change also leaves the lock file behind, and the next line needs it: the file is
    // opened without O_CREAT, so the test fails there if the program ever locks another name.
    ASSERT_EQ(run({"exceptions", "add", "--force", "First", "Maihq Serif"}).code, 0);
    const int lock = ::open((settings() + ".lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    // The test process now holds the lock, as a change in progress would.
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    const std::string maimap = "timeout 60 " + Quote(MAIMAP_BINARY) + " --settings " + Quote(settings());
    // A reader that took the lock would wait for this very process, which is waiting for the
    // reader. `timeout` ends that after 60 seconds with a code other than 0.
    for (const std::string &args : {std::string("exceptions list"), std::string("prefs show"),
                                    "map --fonts-dir " + Quote(fonts()) + " Helvetica"})
        EXPECT_EQ(std::system((maimap + " " + args + " </dev/null >/dev/null 2>&1").c_str()), 0) << args;

    // An flock lock belongs to the open file, which parent and child share after the fork, so it
    // is freed only when both have closed their descriptor. The child closes its copy before it
    // starts the command, and the parent lets go afterwards, which allows the change to proceed.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(lock);
        const std::string command = maimap + " exceptions add --force Second 'Maihq Sans' </dev/null >/dev/null 2>&1";
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(lock);
    int status = 0;
    // The outcome is the same whether the child met the lock or came after it was freed, so the
    // test does not depend on timing. The exit code shows that the change succeeded, and the list
    // below that it was saved.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(run({"exceptions", "list"}).out.find("Second "), std::string::npos);
}

TEST_F(Maimap, ConvertsMoreSpellingsThanOneListHolds) {
    std::vector<std::string> args = {"spell", "--to-windows"};
    // Even places get a name that stays as it is and odd places one that changes, so the last two
    // rows show that both kinds are still right, and in their places, at the far end of the list.
    for (int i = 0; i < 700; ++i) args.push_back(i % 2 ? "Zapf Chancery" : "Face " + std::to_string(i));
    Outcome r = run(args);
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> lines = SplitLines(r.out);
    // One row a name: `spell` prints no header.
    ASSERT_EQ(lines.size(), 700u);
    EXPECT_EQ(lines[0].rfind("Face 0 ", 0), 0u);
    EXPECT_NE(lines[699].find("->  ZapfChancery"), std::string::npos) << lines[699];
    EXPECT_EQ(lines[698].rfind("Face 698 ", 0), 0u);
}

TEST_F(Maimap, ReportsWhatItWroteInPlainWords) {
    std::ofstream(folder.file("one.tsv")) << "Maihq One\t2 11 6 4 2 2 2 2 2 4\n";
    std::ofstream(folder.file("two.tsv")) << "Maihq One\t2 11 6 4 2 2 2 2 2 4\nMaihq Two\t2 2 6 4 2 2 2 2 2 4\n";
    // The word changes with the number, so one row and two rows are both tried.
    EXPECT_EQ(run({"db", "build", folder.file("one.tsv"), folder.file("one.dat")}).out,
              "wrote 1 font to " + folder.file("one.dat") + "\n");
    EXPECT_EQ(run({"db", "build", folder.file("two.tsv"), folder.file("two.dat")}).out,
              "wrote 2 fonts to " + folder.file("two.dat") + "\n");
}

TEST_F(Maimap, TellsOfReadingAFontsFolderOnlyAtATerminal) {
    // `run` sends standard error to a file, which is no terminal, so the progress notice stays
    // away and scripts see clean output.
    Outcome piped = map({"Helvetica"});
    EXPECT_EQ(piped.err, "");
    // script(1) runs the command with a terminal as its standard error.
    if (std::system("command -v script >/dev/null 2>&1") != 0) GTEST_SKIP() << "no script(1)";
    std::string command = Quote(MAIMAP_BINARY) + " --settings " + Quote(settings()) + " map --fonts-dir " +
                          Quote(fonts()) + " Helvetica";
    // The command is already quoted inside and is quoted once more as a whole, since `script`
    // takes it as a single argument and hands it to a shell. -e passes on the command's exit code,
    // and the record that `script` keeps goes to /dev/null.
    std::string shell = "script -qec " + Quote(command) + " /dev/null >" + Quote(folder.file("tty")) + " 2>&1";
    ASSERT_EQ(std::system(shell.c_str()), 0);
    std::string shown = ReadFile(folder.file("tty"));
    EXPECT_NE(shown.find("maimap: reading the fonts in " + fonts() + "..."), std::string::npos) << shown;
    EXPECT_NE(shown.find("Helvetica"), std::string::npos) << shown;
}

TEST_F(Maimap, TheReadmeFontsFolderExampleWorksOnAFreshMachine) {
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu";  // fonts-dejavu-core, a build dependency
    if (!fs::is_directory(dejavu)) GTEST_SKIP() << dejavu;
    std::string readme = ReadFile(SourceFile("README.md"));
    // The folder stands in the readme and in this test. If one is changed without the other, this
    // line fails before the example is tried.
    EXPECT_NE(readme.find("--fonts-dir " + dejavu), std::string::npos);
    Outcome r = run({"map", "--fonts-dir", dejavu, "--available", "Arial,Courier New", "Helvetica"});
    EXPECT_EQ(r.code, 0) << r.err;
}

}  // namespace

// The face cache of the system's fonts saves reading font files and
// changes no answer: cold, warm, damaged or skipped, the same results.
TEST_F(Maimap, TheFaceCacheChangesNoAnswer) {
    const std::vector<std::string> names{"Helvetica", "DejaVu Sans", "DejaVu Sans Bold", "Courier", "Optima"};
    // The cache lies below `XDG_CACHE_HOME`, which `run` points into the temporary folder, so the
    // first run finds none. The runs below give no fonts folder, since the cache is for the
    // system's fonts.
    const std::string cache = folder.file("cache/maimap/faces.cache");
    auto mapJson = [&](bool noCache) {
        std::vector<std::string> args{"map", "--json"};
        if (noCache) args.push_back("--no-cache");
        args.insert(args.end(), names.begin(), names.end());
        return run(args);
    };
    // The run without a cache comes first: its output is the yardstick for the others, and it
    // could not show that it writes none if an earlier run had left one.
    Outcome skipped = mapJson(true);
    ASSERT_EQ(skipped.code, 0) << skipped.err;
    EXPECT_FALSE(fs::exists(cache)) << "--no-cache writes no cache";
    Outcome cold = mapJson(false);
    ASSERT_EQ(cold.code, 0) << cold.err;
    EXPECT_EQ(cold.out, skipped.out);
    ASSERT_TRUE(fs::exists(cache)) << "the first run writes the cache";
    // An unchanged time of writing shows that the warm run used the file as it was. Equal answers
    // alone would not show that.
    const auto written = fs::last_write_time(cache);
    Outcome warm = mapJson(false);
    EXPECT_EQ(warm.out, skipped.out);
    EXPECT_EQ(fs::last_write_time(cache), written) << "a cache that still holds is not written again";
    // The text is 36 bytes long, so the size check further down, more than 100, can pass only if
    // the file was written again.
    std::ofstream(cache, std::ios::trunc) << "maimapFC and then nothing that holds";
    Outcome damaged = mapJson(false);
    EXPECT_EQ(damaged.code, 0) << damaged.err;
    EXPECT_EQ(damaged.err, "") << "a damaged cache is rebuilt without a word";
    EXPECT_EQ(damaged.out, skipped.out);
    EXPECT_GT(fs::file_size(cache), 100u) << "and written whole again";
    Outcome panose = run({"panose", "--no-cache", "DejaVu Sans"});
    EXPECT_EQ(panose.code, 0) << panose.err;
    // The second `panose` run may use the cache the damaged run rebuilt, and it must say the same
    // as the run that skipped it.
    EXPECT_EQ(panose.out, run({"panose", "DejaVu Sans"}).out);
}

namespace {

// A one-page PDF naming each font, none embedded.
std::string PdfNaming(const std::vector<std::string> &fonts) {
    std::string resources, objects;
    // Entry i of the list becomes object i + 1: the catalog, the page tree and the page are
    // objects 1 to 3. The page stays empty for now, because its resources name fonts that are not
    // numbered yet.
    std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", ""};
    for (size_t i = 0; i < fonts.size(); ++i) {
        // The fonts follow the three fixed objects, so font 0 is object 4. The names go in as they
        // are, so they must need no escaping in PDF: no blanks and no brackets.
        resources += "/F" + std::to_string(i) + " " + std::to_string(i + 4) + " 0 R ";
        bodies.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /" + fonts[i] + " >>");
    }
    bodies[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Resources << /Font << " + resources + ">> >> >>";
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> at;
    for (size_t i = 0; i < bodies.size(); ++i) {
        // The offset is taken before the object is written, since the cross-reference table has to
        // point at its first byte.
        at.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + bodies[i] + "\nendobj\n";
    }
    size_t xref = pdf.size();
    // The count is one more than the number of bodies, because the table begins with the entry of
    // object 0, the head of the free list.
    pdf += "xref\n0 " + std::to_string(bodies.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : at) {
        char line[24];
        // An entry of this table is exactly 20 bytes: ten digits, a blank, five digits, a blank,
        // the n, a blank and the newline. Readers find entries by that length, so the blank before
        // the newline must stay. The buffer of 24 holds it with its terminator.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    return pdf + "trailer\n<< /Size " + std::to_string(bodies.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
}

}  // namespace

TEST_F(Maimap, MapsTheFontsOfDocumentsGroupedByDocument) {
    std::string pdf = folder.file("a.pdf"), css = folder.file("b.css"), bad = folder.file("c.svg");
    // Helvetica-Bold is named twice, as two font objects, and must be reported once.
    std::ofstream(pdf) << PdfNaming({"Helvetica-Bold", "Times-Roman", "Helvetica-Bold"});
    // The stylesheet has one family of each kind: Own, which the document brings with it, Courier,
    // which has to be mapped, and the generic monospace, which names no font.
    std::ofstream(css) << "@font-face { font-family: Own } p { font-family: Own, Courier, monospace }";
    std::ofstream(bad) << "<svg><text></svg>";
    // `--document` takes all three paths. One of them cannot be read as XML, so the exit code is 1
    // even though the other two are mapped in full.
    Outcome table = map({"--document", pdf, css, bad});
    EXPECT_EQ(table.code, 1);
    // One line for the failing document, naming it; the others are mapped.
    EXPECT_EQ(Lines(table.err), 1) << table.err;
    EXPECT_NE(table.err.find("c.svg: not well-formed XML"), std::string::npos) << table.err;
    std::vector<std::string> lines = SplitLines(table.out);
    // The header, two rows for the PDF and three for the stylesheet. The broken document has no
    // row here and appears on standard error alone.
    ASSERT_EQ(lines.size(), 6u) << table.out;
    EXPECT_EQ(lines[0].rfind("Document", 0), 0u) << table.out;
    EXPECT_EQ(lines[1].rfind(pdf, 0), 0u) << table.out;
    EXPECT_EQ(lines[3].rfind(css, 0), 0u) << table.out;
    EXPECT_NE(lines[3].find("supplied by the document: not mapped"), std::string::npos) << table.out;
    EXPECT_NE(lines[5].find("generic family: not mapped"), std::string::npos) << table.out;

    Outcome json = map({"--json", "--all", "--document", pdf, css, bad});
    EXPECT_EQ(json.code, 1);
    EXPECT_TRUE(followsSchema(json.out)) << json.out;
    EXPECT_EQ(nlohmann::json::parse(json.out)["command"], "map");
    nlohmann::json documents = nlohmann::json::parse(json.out)["documents"];
    // In JSON the broken document keeps its place, third as it was given, with its error in it, so
    // a reader can match documents to arguments.
    ASSERT_EQ(documents.size(), 3u);
    EXPECT_EQ(documents[0]["fonts"].size(), 2u);
    EXPECT_EQ(documents[0]["fonts"][0]["result"]["requested"], "Helvetica-Bold");
    // --all maps what the document supplies; a generic family never.
    EXPECT_FALSE(documents[1]["fonts"][0]["result"].is_null());
    // Entry 2 is monospace. It has no result even under `--all`, as there is no font behind the
    // word to find a substitute for.
    EXPECT_TRUE(documents[1]["fonts"][2]["result"].is_null());
    EXPECT_FALSE(documents[2]["error"].is_null());

    Outcome alone = map({"--document", pdf});
    EXPECT_EQ(alone.code, 0) << alone.err;
    // With one document that works the table begins with the requested names, as it does for names
    // on the command line, and has no column for the document.
    EXPECT_EQ(SplitLines(alone.out)[0].rfind("Requested", 0), 0u) << alone.out;
    // `--all` speaks of the fonts in documents, so with a plain name it is a mistake in the
    // command line, hence 2 and not 1.
    EXPECT_EQ(map({"--all", "Helvetica"}).code, 2);
}
