// Substitutes as fontconfig rules, in a fontconfig setup of the test's own:
// a temporary XDG_CONFIG_HOME, and a FONTCONFIG_FILE that loads the user's
// conf.d and a folder of fonts the test writes.  What fontconfig answers is
// asked of fc-match itself, as any program would be answered.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

#include "fontconfig_rules.h"
#include "fontconfig_rules_file.h"
#include "support/scratch_folder.h"
#include "support/screen_fonts.h"
#include "support/shell_text.h"
#include "support/truetype_writer.h"

namespace fs = std::filesystem;

namespace {

// Every path under folder (links not followed) with what it is and, for a
// file, its bytes: equal listings are the same folder.
std::string Listing(const std::string &folder) {
    // A missing folder gives "(none)" and an empty one an empty string, so comparing listings also
    // notices when a folder has appeared or vanished.
    std::string out;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(folder, ec))) return "(none)";
    for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path &p = it->path();
        out += p.string();
        // Links are tested first because is_regular_file follows them: a link to a file would
        // otherwise be listed with the target's bytes and look like a real file.
        if (fs::is_symlink(fs::symlink_status(p))) out += " -> " + fs::read_symlink(p).string();
        else if (fs::is_regular_file(p)) out += " = " + ReadFile(p.string());
        out += "\n";
    }
    return out;
}

// Builds a small world for each test: eight fonts in two families, a fontconfig setup that knows
// them, and a configuration folder that does not exist until something makes it. maimap and
// fc-match are run as separate processes and find all this through the environment they inherit,
// so SetUp must finish before either is started.
class FontconfigSetup : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder.file("fonts"));
        fs::create_directories(folder.file("fontconfig-setup"));
        for (const char *family : {"Maihq Sans", "Maihq Serif"})
            for (int weight : {400, 700})
                for (bool italic : {false, true}) {
                    TrueTypeFontSpec spec;
                    spec.family = family;
                    spec.weight = weight;
                    spec.italic = italic;
                    // The family is compared as a std::string, since comparing the two char
                    // pointers would not compare their text. Giving the serif family a number of
                    // its own keeps the two families distinct by more than their name.
                    if (family == std::string("Maihq Serif")) spec.panose = {2, 2, 6, 3, 5, 4, 5, 2, 3, 4};
                    // Dropping the first six characters, "Maihq ", leaves names such as
                    // Sans400.ttf and Serif700i.ttf, one for each of the eight faces.
                    std::string file = std::string(family).substr(6) + std::to_string(weight) + (italic ? "i" : "") + ".ttf";
                    ASSERT_TRUE(WriteTrueTypeFont(folder.file("fonts/" + file), spec));
                }
        ASSERT_TRUE(UseScreenFontFolders({folder.file("fonts")}, folder.file("fontconfig-setup"), true));
        setenv("XDG_CONFIG_HOME", config().c_str(), 1);
    }
    std::string config() const { return folder.file("config"); }
    std::string confd() const { return config() + "/fontconfig/conf.d"; }
    std::string target() const { return confd() + "/" + RULES_FILE_NAME; }

    // Runs the program through the shell and returns its exit code, or -1 if it did not exit
    // normally. The settings file stays the same between calls, so an exception added by one call
    // is there for the next. Every argument is quoted, which keeps "Maihq Serif" a single
    // argument.
    int maimap(const std::vector<std::string> &args, std::string *out = nullptr) {
        std::string command = Quote(MAIMAP_BINARY) + " --settings " + Quote(folder.file("vomr10.bin"));
        for (const std::string &a : args) command += " " + Quote(a);
        command += " >" + Quote(folder.file("out")) + " 2>" + Quote(folder.file("err"));
        int status = std::system(command.c_str());
        // The two streams go to separate files and are joined with standard output first, so a
        // test can look for a message without knowing which stream carried it.
        if (out) *out = ReadFile(folder.file("out")) + ReadFile(folder.file("err"));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // "family|style" of fc-match's answer.
    static std::string FcMatch(const std::string &pattern) {
        // Only the first family and style are printed, because a font may carry several of each.
        // If nothing can be run or printed the answer is empty, which matches none of the expected
        // texts.
        std::string command = "fc-match -f '%{family[0]}|%{style[0]}' " + Quote(pattern);
        FILE *pipe = popen(command.c_str(), "r");
        std::string answer;
        char buffer[256];
        while (pipe && std::fgets(buffer, sizeof buffer, pipe)) answer += buffer;
        if (pipe) pclose(pipe);
        return answer;
    }

    ScratchFolder folder;
};

// Pairs a suffix for a fontconfig pattern with the style expected in the answer; in fontconfig's
// scales weight 200 is bold and slant 100 is italic.
struct Face {
    const char *pattern;
    const char *style;
};
constexpr Face FACES[] = {{"", "Regular"}, {":weight=200", "Bold"}, {":slant=100", "Italic"},
                          {":weight=200:slant=100", "Bold Italic"}};

TEST_F(FontconfigSetup, TheWrittenFileMakesFcMatchAnswerEachExceptionsFontAndFace) {
    // Both missing families are answered alike before the rules; after
    // them, each by its own substitute, face for face.
    ASSERT_EQ(FcMatch("Bodoni").substr(0, 5), "Maihq");
    // Without rules both names fall back to the same font, so different answers later on can come
    // only from the rules.
    EXPECT_EQ(FcMatch("Bodoni"), FcMatch("Futura"));
    ASSERT_EQ(maimap({"exceptions", "add", "Bodoni", "Maihq Serif"}), 0);
    ASSERT_EQ(maimap({"exceptions", "add", "Futura", "Maihq Sans"}), 0);
    std::string out;
    ASSERT_EQ(maimap({"fontconfig", "write"}, &out), 0) << out;
    EXPECT_EQ(out, "wrote 2 fontconfig rules to " + target() + "\n");
    for (const Face &f : FACES) {
        EXPECT_EQ(FcMatch(std::string("Bodoni") + f.pattern), std::string("Maihq Serif|") + f.style) << f.pattern;
        EXPECT_EQ(FcMatch(std::string("Futura") + f.pattern), std::string("Maihq Sans|") + f.style) << f.pattern;
    }
    ASSERT_EQ(maimap({"fontconfig", "check"}, &out), 0) << out;
    EXPECT_NE(out.find("Bodoni"), std::string::npos) << out;
    EXPECT_NE(out.find("Maihq Serif: Regular, Bold, Italic, Bold Italic  ok"), std::string::npos) << out;
    ASSERT_EQ(maimap({"fontconfig", "show"}, &out), 0);
    // What show prints must equal the installed file byte for byte.
    EXPECT_EQ(out, ReadFile(target()));
}

// A rule of the user's binds as strongly as ours (as fontconfig's own
// aliases do) and runs later, so it comes first.
TEST_F(FontconfigSetup, AnInstalledFamilyAndTheUsersOwnLaterRulesStillComeFirst) {
    // This exception names a family that is installed, so its rule must not displace the real font
    // when that family is asked for.
    ASSERT_EQ(maimap({"exceptions", "add", "Maihq Sans", "Maihq Serif"}), 0);
    ASSERT_EQ(maimap({"exceptions", "add", "Bodoni", "Maihq Serif"}), 0);
    ASSERT_EQ(maimap({"fontconfig", "write"}), 0);
    EXPECT_EQ(FcMatch("Maihq Sans:weight=200"), "Maihq Sans|Bold");
    // The temporary stream is closed at the end of the statement, so the whole file is on disk
    // before fc-match reads it.
    std::ofstream(confd() + "/50-mine.conf")
        << "<?xml version=\"1.0\"?>\n<fontconfig><match target=\"pattern\"><test name=\"family\"><string>Bodoni"
           "</string></test><edit name=\"family\" mode=\"append\" binding=\"strong\"><string>Maihq Sans</string></edit></match>"
           "</fontconfig>\n";
    EXPECT_EQ(FcMatch("Bodoni"), "Maihq Sans|Regular");
    std::string out;
    // The rule file itself is unchanged, but check compares against what fontconfig really answers
    // and so reports failure.
    EXPECT_EQ(maimap({"fontconfig", "check"}, &out), 1);
    EXPECT_NE(out.find("overridden"), std::string::npos) << out;
}

TEST_F(FontconfigSetup, RunSubstitutesAreWrittenAfterTheExceptions) {
    ASSERT_EQ(maimap({"exceptions", "add", "Bodoni", "Maihq Sans"}), 0);
    // Three names lead to two rules: Bodoni is covered by its exception, Times gets a substitute
    // from this run, and Maihq Serif is installed and needs none. The face names lose their style,
    // so Times-Italic gives a rule for the family Times.
    std::ofstream(folder.file("names")) << "Bodoni-Bold\nTimes-Italic\nMaihq Serif\n";
    std::ofstream(folder.file("page.svg"))
        << "<svg xmlns=\"http://www.w3.org/2000/svg\"><text font-family=\"Bodoni\" font-weight=\"bold\">a</text>"
           "<text style=\"font-family: Times; font-style: italic\">b</text><text font-family=\"Maihq Serif\">c</text></svg>\n";
    // The page uses the same three families as the list of names, so both sources must produce the
    // same two rules in the same order.
    for (const char *source : {"--from", "--document"}) {
        std::string file = folder.file(source == std::string("--from") ? "names" : "page.svg");
        ASSERT_EQ(maimap({"fontconfig", "write", source, file}), 0) << source;
        FontconfigRules rules;
        ASSERT_TRUE(ReadFontconfigRules(ReadFile(target()), &rules));
        ASSERT_EQ(rules.rules.size(), 2u) << ReadFile(target());
        EXPECT_EQ(rules.rules[0].requested, "Bodoni");
        EXPECT_EQ(rules.rules[0].substitute, "Maihq Sans");
        EXPECT_EQ(rules.rules[1].requested, "Times");
        EXPECT_EQ(rules.rules[1].substitute, "Maihq Serif");
        EXPECT_EQ(FcMatch("Times:slant=100"), "Maihq Serif|Italic") << source;
    }
    // A document that cannot be read writes nothing: the file stays as it was.
    std::string before = ReadFile(target()), out;
    std::ofstream(folder.file("broken.pdf")) << "%PDF-1.4 nothing more";
    // The readable page is given first, so the rules it would yield must also be held back when a
    // later document fails.
    EXPECT_EQ(maimap({"fontconfig", "write", "--document", folder.file("page.svg"), folder.file("broken.pdf")}, &out), 1);
    EXPECT_NE(out.find("broken.pdf"), std::string::npos) << out;
    EXPECT_EQ(ReadFile(target()), before);
}

TEST_F(FontconfigSetup, APlantedLinkAForeignFileOrAFolderIsNeverFollowedOrReplaced) {
    std::string outside = folder.file("outside.conf");
    struct Case {
        const char *what;
        void (*plant)(const std::string &target, const std::string &outside);
        const char *message;
    } cases[] = {
        {"link", [](const std::string &t, const std::string &o) { fs::create_symlink(o, t); }, "is a symbolic link"},
        {"dangling link", [](const std::string &t, const std::string &o) { fs::create_symlink(o + ".none", t); },
         "is a symbolic link"},
        {"foreign file", [](const std::string &t, const std::string &) { std::ofstream(t) << "<fontconfig/>\n"; },
         "was not written by maimap"},
        {"folder", [](const std::string &t, const std::string &) { fs::create_directory(t); }, "is not a regular file"},
    };
    ASSERT_EQ(maimap({"exceptions", "add", "Bodoni", "Maihq Serif"}), 0);
    for (const Case &c : cases) {
        // Each case starts from a fresh folder holding nothing but the planted object, and the
        // outside file is rewritten so that damage in one case cannot show up in another.
        fs::remove_all(config());
        fs::create_directories(confd());
        std::ofstream(outside) << "the user's own\n";
        c.plant(target(), outside);
        // Taken after planting, so it records the link itself with its target; replacing the link
        // by a file would change the listing.
        std::string before = Listing(config());
        // The two verbs that merely read must refuse as well, with the same message and exit code
        // as those that write.
        for (const char *verb : {"write", "remove", "show", "check"}) {
            std::string out;
            EXPECT_EQ(maimap({"fontconfig", verb}, &out), 1) << c.what << " " << verb;
            EXPECT_NE(out.find(c.message), std::string::npos) << c.what << " " << verb << ": " << out;
            EXPECT_EQ(Listing(config()), before) << c.what << " " << verb;
        }
        // The outside file is not under the configuration folder, so the listing would miss a
        // write made through the link.
        EXPECT_EQ(ReadFile(outside), "the user's own\n") << c.what;
    }
}

TEST_F(FontconfigSetup, AFileFontconfigRefusesIsNeverInstalled) {
    // The text begins with the proper prolog and mark and therefore passes for maimap's own file;
    // the unclosed elements are what fontconfig must object to.
    const std::string broken = std::string(RULES_PROLOG) + std::string(RULES_MARK) + " -->\n<fontconfig><match>\n";
    // Where nothing was, nothing is left; over a good file, it stays.
    EXPECT_EQ(InstallRulesText(config(), broken), RulesFileResult::refused);
    // Not even the folders needed to hold the file may remain after a refusal.
    EXPECT_FALSE(fs::exists(config()));
    ASSERT_EQ(InstallFontconfigRules(config(), {{"Bodoni", "Maihq Serif"}}), RulesFileResult::ok);
    std::string before = Listing(config());
    EXPECT_EQ(InstallRulesText(config(), broken), RulesFileResult::refused);
    EXPECT_EQ(Listing(config()), before);
    // Asked of fc-match as well, since the earlier rule must still be in force and not just still
    // on disk.
    EXPECT_EQ(FcMatch("Bodoni"), "Maihq Serif|Regular");
}

TEST_F(FontconfigSetup, RemoveLeavesTheFolderAsItWas) {
    // Each case sets up a different depth of existing folders, so removal has to tell the folders
    // it made from those that were there before.
    struct Case {
        const char *what;
        void (*before)(const std::string &config);
    } cases[] = {
        {"no configuration folder", [](const std::string &) {}},
        {"an empty configuration folder", [](const std::string &c) { fs::create_directories(c); }},
        {"an empty fontconfig folder", [](const std::string &c) { fs::create_directories(c + "/fontconfig"); }},
        {"a conf.d of the user's", [](const std::string &c) {
             fs::create_directories(c + "/fontconfig/conf.d");
             std::ofstream(c + "/fontconfig/conf.d/50-mine.conf") << "<fontconfig/>\n";
         }},
    };
    for (const Case &c : cases) {
        fs::remove_all(config());
        c.before(config());
        std::string before = Listing(config());
        // Written twice: the second write keeps what the first one made.
        ASSERT_EQ(InstallFontconfigRules(config(), {{"Bodoni", "Maihq Serif"}}), RulesFileResult::ok) << c.what;
        ASSERT_EQ(InstallFontconfigRules(config(), {{"Futura", "Maihq Sans"}}), RulesFileResult::ok) << c.what;
        EXPECT_EQ(RemoveFontconfigRules(config()), RulesFileResult::ok) << c.what;
        EXPECT_EQ(Listing(config()), before) << c.what;
        // A second removal finds nothing and says so, which differs from both success and an
        // error.
        EXPECT_EQ(RemoveFontconfigRules(config()), RulesFileResult::absent) << c.what;
    }
    // A file the user put in a folder the write made keeps that folder.
    fs::remove_all(config());
    ASSERT_EQ(InstallFontconfigRules(config(), {{"Bodoni", "Maihq Serif"}}), RulesFileResult::ok);
    std::ofstream(confd() + "/50-mine.conf") << "<fontconfig/>\n";
    // Removal counts as a success although conf.d stays, because the user's file in it must not be
    // lost.
    EXPECT_EQ(RemoveFontconfigRules(config()), RulesFileResult::ok);
    EXPECT_TRUE(fs::exists(confd() + "/50-mine.conf"));
    EXPECT_FALSE(fs::exists(target()));
}

TEST(FontconfigRulesText, NamesComeBackAsWrittenAndUnreadableOnesAreLeftOut) {
    // The last four cases cannot be written: two contain control characters, and two are not valid
    // UTF-8, one by a byte that never occurs there and one by an overlong form.
    struct Case {
        std::string requested, substitute;
        bool kept;
    } cases[] = {
        {"Bodoni", "Maihq Serif", true},
        {"Fish & <Chips> \"Bold\" 'x'", "Maihq Sans", true},
        {"Caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac", "Maihq Sans", true},
        {"Bell\x07", "Maihq Sans", false},
        {"Broken\xff", "Maihq Sans", false},
        {"Overlong\xc0\xaf", "Maihq Sans", false},
        {"Fine", "Bad\x1b[31m", false},
    };
    FontconfigRules written;
    for (const Case &c : cases) AddFontconfigRule(&written.rules, c.requested, c.substitute);
    // An arbitrary count that must come back from the text, since it is stored along with the
    // rules.
    written.madeFolders = 2;
    FontconfigRules read;
    ASSERT_TRUE(ReadFontconfigRules(FontconfigRulesText(written), &read));
    EXPECT_EQ(read.madeFolders, 2);
    // Counts through the rules read back while the loop goes through the cases, advancing for kept
    // ones alone. After the three good names it stands at 3 and must equal the number of rules, so
    // an extra rule would be noticed too.
    size_t at = 0;
    for (const Case &c : cases) {
        // Both names have to be writable: in the last case the requested name is fine and the
        // substitute alone rules it out.
        EXPECT_EQ(bRuleNameWritable(c.requested) && bRuleNameWritable(c.substitute), c.kept) << c.requested;
        if (!c.kept) continue;
        ASSERT_LT(at, read.rules.size());
        EXPECT_EQ(read.rules[at].requested, c.requested);
        EXPECT_EQ(read.rules[at].substitute, c.substitute);
        ++at;
    }
    EXPECT_EQ(at, read.rules.size());
}

TEST(FontconfigRulesText, OneRulePerFamilyAsFontconfigComparesThem) {
    std::vector<FontconfigRule> rules;
    EXPECT_TRUE(AddFontconfigRule(&rules, "Times New Roman", "Maihq Serif"));
    // Without blanks and case both names read "timesnewroman", so the first rule stands and the
    // second is turned down.
    EXPECT_FALSE(AddFontconfigRule(&rules, "timesnew roman", "Maihq Sans"));
    // A family cannot be its own substitute, and this too is judged without regard to case.
    EXPECT_FALSE(AddFontconfigRule(&rules, "Maihq Sans", "maihq sans"));
    // A hyphen is not a blank and still counts, so this is a different family and gets its own
    // rule.
    EXPECT_TRUE(AddFontconfigRule(&rules, "Times-New-Roman", "Maihq Sans"));
    EXPECT_EQ(rules.size(), 2u);
}

}  // namespace
