// The maimap command, run as a person runs it: over a folder of fonts the
// test writes and a settings file in a temporary folder.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/request_session.h"
#include "support/truetype_writer.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

std::string Quote(const std::string &text) {
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string ReadFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int Lines(const std::string &text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

class Maimap : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(fonts());
        TrueTypeFontSpec sans;
        sans.family = "Maihq Sans";
        sans.panose = {2, 11, 6, 4, 2, 2, 2, 2, 2, 4};
        TrueTypeFontSpec serif;
        serif.family = "Maihq Serif";
        serif.panose = {2, 2, 6, 3, 5, 4, 5, 2, 3, 4};
        ASSERT_TRUE(WriteTrueTypeFont(fonts() + "/sans.ttf", sans));
        ASSERT_TRUE(WriteTrueTypeFont(fonts() + "/serif.ttf", serif));
    }
    std::string fonts() const { return folder.file("fonts"); }
    std::string settings() const { return folder.file("vomr10.bin"); }

    // Runs maimap with the test's settings file (unless `own` is false) and
    // XDG_CONFIG_HOME pointing into the temporary folder.
    Outcome run(const std::vector<std::string> &args, const std::string &input = "", bool own = true) {
        std::string in = folder.file("stdin"), out = folder.file("stdout"), err = folder.file("stderr");
        std::ofstream(in) << input;
        std::string command = "XDG_CONFIG_HOME=" + Quote(folder.file("config")) + " XDG_DATA_HOME=" +
                              Quote(folder.file("data")) + " " + Quote(MAIMAP_BINARY);
        if (own) command += " --settings " + Quote(settings());
        for (const std::string &a : args) command += " " + Quote(a);
        command += " <" + Quote(in) + " >" + Quote(out) + " 2>" + Quote(err);
        Outcome r;
        int status = std::system(command.c_str());
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadFile(out);
        r.err = ReadFile(err);
        return r;
    }
    Outcome map(std::vector<std::string> args) {
        args.insert(args.begin(), {"map", "--fonts-dir", fonts()});
        return run(args);
    }

    ScratchFolder folder;
};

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
    EXPECT_EQ(header.rfind("Requested", 0), 0u) << r.out;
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

// Writes a family of one regular face.
bool WriteFamily(const std::string &path, const std::string &family, std::array<std::uint8_t, 10> panose,
                 unsigned first = 0x20, unsigned last = 0x7E) {
    TrueTypeFontSpec spec;
    spec.family = family;
    spec.panose = panose;
    spec.cmapFirst = first;
    spec.cmapLast = last;
    return WriteTrueTypeFont(path, spec);
}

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
    for (int i = 0; i < 11; ++i) {
        std::string family = "Maihq Tie " + std::string(1, static_cast<char>('A' + i));
        ASSERT_TRUE(WriteFamily(fonts() + "/tie" + std::to_string(i) + ".ttf", family, times));
    }
    ASSERT_TRUE(WriteFamily(fonts() + "/wide.ttf", "Maihq Tie Wide", times, 0x20, 0x24F));
    Outcome r = map({"--json", "Times New Roman"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(SubstituteOf(r.out), "Maihq Tie Wide") << r.out;

}

TEST_F(Maimap, ANonLatinFamilyIsNeverChosenForALatinName) {
    // Exactly the number of Century Gothic, but only Arabic letters.
    const std::array<std::uint8_t, 10> gothic{2, 11, 5, 2, 2, 2, 2, 2, 2, 4};
    ASSERT_TRUE(WriteFamily(fonts() + "/arabic.ttf", "Maihq Arabic", gothic, 0x600, 0x6FF));
    for (const char *tolerance : {"0", "50", "100"}) {
        Outcome r = map({"--json", "--tolerance", tolerance, "Century Gothic"});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_NE(SubstituteOf(r.out), "Maihq Arabic") << r.out;
        EXPECT_NE(SubstituteOf(r.out), "") << r.out;
    }
    // Asked for by its own name, it is itself.
    EXPECT_EQ(SubstituteOf(map({"--json", "Maihq Arabic"}).out), "Maihq Arabic");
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
    ASSERT_EQ(run({"prefs", "set", "mapping=off"}).code, 0);
    Outcome r = map({"--json", "Maihq Sans", "Helvetica"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("font matching is off"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("\"matching\": false"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"substitute\": \"Maihq Sans\", \"style\": \"Regular\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"substitute\": null, \"style\": null"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("\"method\": \"panose\""), std::string::npos) << r.out;
}

TEST_F(Maimap, TheUsersDatabaseComesBeforeTheShippedOne) {
    // Helvetica has a number in the built-in table; the user's row wins, from
    // --db or from the data folder.
    std::ofstream(folder.file("mine.tsv")) << "Helvetica\t2 2 6 3 5 4 5 2 3 4\tmine\n";
    ASSERT_EQ(run({"db", "build", folder.file("mine.tsv"), folder.file("mine.dat")}).code, 0);
    Outcome given = map({"--db", folder.file("mine.dat"), "Helvetica"});
    EXPECT_NE(given.out.find("Maihq Serif"), std::string::npos) << given.out << given.err;
    fs::create_directories(folder.file("data/maimap"));
    fs::copy_file(folder.file("mine.dat"), folder.file("data/maimap/fonts.dat"));
    Outcome fromData = run({"panose", "Helvetica"});
    EXPECT_NE(fromData.out.find("source           user database " + folder.file("data/maimap/fonts.dat")),
              std::string::npos) << fromData.out;
    Outcome missing = map({"--db", folder.file("none.dat"), "Helvetica"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("no such font database"), std::string::npos) << missing.err;
    Outcome notOne = map({"--db", folder.file("mine.tsv"), "Helvetica"});
    EXPECT_EQ(notOne.code, 1);
    EXPECT_NE(notOne.err.find("not a font database"), std::string::npos) << notOne.err;
}

TEST_F(Maimap, JsonOutputParses) {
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
    std::ofstream(folder.file("names.txt")) << "Helvetica\r\n\n  Maihq Serif  \n";
    Outcome fromFile = map({"--from", folder.file("names.txt")});
    Outcome fromInput = run({"map", "--fonts-dir", fonts()}, "Helvetica\n\nMaihq Serif\n");
    ASSERT_EQ(fromFile.code, 0) << fromFile.err;
    EXPECT_EQ(Lines(fromFile.out), 3);
    EXPECT_EQ(fromFile.out, fromInput.out);
}

TEST_F(Maimap, MapsOntoTheFontsItIsGiven) {
    Outcome r = map({"--available", "Maihq Serif, Other Font", "Maihq Sans", "Other Font", "Times New Roman"});
    ASSERT_EQ(r.code, 0) << r.err;
    std::istringstream lines(r.out);
    std::string header, sans, other, serif;
    std::getline(lines, header);
    std::getline(lines, sans);
    std::getline(lines, other);
    std::getline(lines, serif);
    EXPECT_EQ(sans.find("Maihq Sans", 1), std::string::npos) << r.out;  // not among the given fonts
    EXPECT_NE(other.find("available"), std::string::npos) << r.out;
    EXPECT_NE(serif.find("Maihq Serif"), std::string::npos) << r.out;
}

TEST_F(Maimap, ErrorsAreOneLineAndNonZeroAndLeaveNothingBehind) {
    std::string tooLong(42, 'x');
    struct {
        std::vector<std::string> args;
        const char *message;
    } cases[] = {
        {{"bogus"}, "unknown command: bogus"},
        {{"map", "--wat", "Arial"}, "unknown option"},
        {{"map", "--tolerance", "101", "Arial"}, "tolerance must be a whole number from 0 to 100"},
        {{"map", "--from", folder.file("missing.txt")}, "cannot read names from"},
        {{"map", "--fonts-dir", folder.file("nowhere"), "Arial"}, "not a folder"},
        {{"map", tooLong}, "longer than 41 characters"},
        {{"exceptions", "add", "   ", "Arial"}, "Blank Font Name: Font names may not be left blank."},
        {{"exceptions", "remove", "Nothing"}, "no matching exception for: Nothing"},
        {{"spellings", "add", "times roman", "Other"},
         "Duplicate Macintosh Name: An alternate spelling rule for this Macintosh font name already exists."},
        {{"spellings", "add", "Other", "ZAPFDINGBATS"}, "Duplicate Windows Name"},
        {{"prefs", "set", "tolerance=abc"}, "tolerance must be"},
        {{"prefs", "set", "tolerance=40", "colour=red"}, "unknown preference: colour"},
        {{"prefs", "set", "default-font=No Such Font Here"}, "not installed"},
        {{"spell", "Arial"}, "give --to-windows or --to-mac"},
        {{"db", "build", folder.file("missing.tsv"), folder.file("out.dat")}, "cannot read table"},
        {{"--settings"}, "--settings needs a FILE"},
    };
    for (const auto &c : cases) {
        Outcome r = run(c.args);
        std::string what = c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
        EXPECT_NE(r.code, 0) << what;
        EXPECT_EQ(Lines(r.err), 1) << what << ": " << r.err;
        EXPECT_EQ(r.err.rfind("maimap: ", 0), 0u) << what << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << what << ": " << r.err;
        EXPECT_FALSE(fs::exists(settings())) << what;
        EXPECT_FALSE(fs::exists(folder.file("out.dat"))) << what;
    }
}

TEST_F(Maimap, ChangesAreSavedAndUsedByLaterRuns) {
    ASSERT_EQ(run({"prefs", "set", "tolerance=40", "mapping=off", "show-results=off"}).code, 0);
    ASSERT_TRUE(fs::exists(settings()));
    Outcome prefs = run({"prefs"});
    EXPECT_NE(prefs.out.find("tolerance       40"), std::string::npos) << prefs.out;
    EXPECT_NE(prefs.out.find("font matching   off"), std::string::npos) << prefs.out;
    EXPECT_NE(prefs.out.find("show results    off"), std::string::npos) << prefs.out;

    ASSERT_EQ(run({"exceptions", "add", "Helvetica", "Maihq Serif"}).code, 0);
    ASSERT_EQ(run({"spellings", "add", "Maihq Old", "Maihq Serif"}).code, 0);
    EXPECT_NE(run({"exceptions", "list"}).out.find("Helvetica     Maihq Serif"), std::string::npos);
    Outcome mapped = map({"--to-windows", "Helvetica", "Maihq Old"});
    EXPECT_NE(mapped.out.find("Helvetica"), std::string::npos);
    EXPECT_NE(mapped.out.find("exception"), std::string::npos) << mapped.out;
    EXPECT_NE(mapped.out.find("Maihq Old (as Maihq Serif)"), std::string::npos) << mapped.out;

    ASSERT_EQ(run({"exceptions", "remove", "HELVETICA"}).code, 0);
    ASSERT_EQ(run({"spellings", "remove", "maihq serif"}).code, 0);
    EXPECT_EQ(run({"exceptions", "list"}).out, "no matching exceptions\n");
    EXPECT_EQ(run({"spellings", "list"}).out.find("Maihq"), std::string::npos);
}

TEST_F(Maimap, ASettingsFileItCannotReadIsNeverReplaced) {
    std::ofstream(settings()) << "not a settings file";
    for (const std::vector<std::string> &change :
         {std::vector<std::string>{"prefs", "set", "tolerance=30"}, {"exceptions", "add", "A", "B"},
          {"spellings", "remove", "ZapfChancery"}}) {
        Outcome r = run(change);
        EXPECT_NE(r.code, 0) << change[0];
        EXPECT_EQ(Lines(r.err), 1) << r.err;
        EXPECT_NE(r.err.find("cannot be read"), std::string::npos) << r.err;
    }
    EXPECT_EQ(ReadFile(settings()), "not a settings file");
    Outcome show = run({"prefs"});
    EXPECT_EQ(show.code, 0);
    EXPECT_NE(show.err.find("built-in defaults"), std::string::npos) << show.err;
}

TEST_F(Maimap, ARunsToleranceIsNotSaved) {
    Outcome r = map({"--tolerance", "0", "Helvetica"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.find("PANOSE"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(settings()));
    EXPECT_NE(run({"prefs"}).out.find("tolerance       50"), std::string::npos);
}

TEST_F(Maimap, KeepsItsSettingsInTheConfigurationFolderFromTheFirstChange) {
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
    EXPECT_NE(shipped.out.find("source           shipped database, row Nimbus Sans: hand: "), std::string::npos)
        << shipped.out;
    EXPECT_NE(shipped.out.find("face             Times, Bold Italic"), std::string::npos) << shipped.out;
}

TEST_F(Maimap, BuildsAFontDatabaseFileOrNone) {
    std::ofstream(folder.file("table.tsv")) << "# name, digits\nMaihq One\t2 11 6 4 2 2 2 2 2 4\tnote\n"
                                               "Maihq One\t2 11 8 4 2 2 2 2 2 4\tweight=8\n";
    Outcome good = run({"db", "build", folder.file("table.tsv"), folder.file("out.dat")});
    EXPECT_EQ(good.code, 0) << good.err;
    EXPECT_TRUE(fs::exists(folder.file("out.dat")));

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
    for (const auto &c : outOfRange) {
        std::ofstream(folder.file("range.tsv")) << "Maihq One\t" << c.digits << "\n";
        Outcome range = run({"db", "build", folder.file("range.tsv"), folder.file("range.dat")});
        EXPECT_NE(range.code, 0) << c.digits;
        EXPECT_NE(range.err.find(std::string("range.tsv:1: ") + c.message), std::string::npos) << range.err;
        EXPECT_FALSE(fs::exists(folder.file("range.dat"))) << c.digits;
    }

    // Never over its own table, under any of its names.
    const std::string table = ReadFile(folder.file("table.tsv"));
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
    for (const char *command : {"map", "panose", "spell", "prefs", "exceptions", "spellings", "db"}) {
        EXPECT_NE(main.out.find(std::string("  ") + command), std::string::npos) << command;
        Outcome help = run({command, "--help"});
        EXPECT_EQ(help.code, 0) << command;
        EXPECT_EQ(help.out.rfind("usage: maimap " + std::string(command), 0), 0u) << command;
    }
    Outcome mapHelp = run({"map", "--help"});
    for (const char *option : {"--from", "--available", "--fonts-dir", "--to-windows", "--to-mac", "--tolerance",
                               "--explain", "--json", "--settings", "--db"})
        EXPECT_NE(mapHelp.out.find(option), std::string::npos) << option;
}

}  // namespace
