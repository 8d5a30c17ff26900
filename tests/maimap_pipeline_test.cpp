// The choices maimap makes among candidates the library ranks alike: a tie
// goes by the request alone, never by a preference: to a family of the
// optical size the name asks for, then to the family that covers more of
// Latin, then to the face nearest the requested style, never to the order
// in which the faces were found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "font_class.h"
#include "font_scripts.h"
#include "stages.h"
#include "substitutes.h"

namespace {

InstalledFace Face(const std::string &family, int coverage, int weight = 400, bool italic = false) {
    InstalledFace f;
    f.family = family;
    f.style = italic ? "Italic" : weight >= 600 ? "Bold" : "Regular";
    f.weight = weight;
    f.italic = italic;
    f.coversLatin = true;
    f.latinCoverage = coverage;
    return f;
}

std::string Chosen(const MapRun &run, const std::vector<int> &tied, const FontName &wanted = FontName{}) {
    int i = MostGeneralFace(run, tied, wanted);
    return i < 0 ? "" : run.faces[static_cast<size_t>(i)].family + " " + run.faces[static_cast<size_t>(i)].style;
}

TEST(Ties, GoToTheMoreGeneralFamily) {
    MapRun run;
    for (int i = 0; i < 40; ++i) run.faces.push_back(Face("Script Family " + std::to_string(i), 95));
    run.faces.push_back(Face("Wide Family", 560));
    run.faces.push_back(Face("Wide Family", 560, 700));
    run.faces.push_back(Face("Wide Family", 560, 400, true));
    run.faces.push_back(Face("Default Family", 95));
    std::vector<int> all, reversed;
    for (size_t i = 0; i < run.faces.size(); ++i) all.push_back(static_cast<int>(i));
    reversed.assign(all.rbegin(), all.rend());

    // The default font of the preferences is one of the tied families: it
    // gets no say, so that changing it changes no other request's answer.
    EXPECT_EQ(Chosen(run, all), "Wide Family Regular") << "the widest coverage";
    EXPECT_EQ(Chosen(run, reversed), "Wide Family Regular") << "whatever the order";
    EXPECT_EQ(Chosen(run, all, FontName{"Any", WEIGHT_CODE_BOLD, false, true}), "Wide Family Bold");
    EXPECT_EQ(Chosen(run, all, FontName{"Any", WEIGHT_CODE_ANY, true, true}), "Wide Family Italic");

    // Equal in everything: the name decides, not the position.
    std::vector<int> scripts{7, 3, 30, 0};
    EXPECT_EQ(Chosen(run, scripts), "Script Family 0 Regular");
    EXPECT_EQ(Chosen(run, {}), "");
}

TEST(Ties, KeepTheOpticalSizeTheNameAsks) {
    // Optima was answered with a display size once another default font
    // was set: a display cut covers as much and sorts first by name.
    MapRun run;
    run.faces = {Face("Noto Sans", 560), Face("Noto Sans Display", 560), Face("Noto Sans Display", 560, 700),
                 Face("Minion Caption", 560), Face("Deckard Sans", 300)};
    std::vector<int> all{0, 1, 2, 3, 4};
    const std::pair<const char *, const char *> cases[] = {
        {"Optima", "Noto Sans Regular"},
        {"Helvetica Display", "Noto Sans Display Regular"},
        {"Minion Pro Caption", "Minion Caption Regular"},
    };
    for (auto [name, chosen] : cases) EXPECT_EQ(Chosen(run, all, FontName{name}), chosen) << name;
    EXPECT_EQ(OpticalSizeWord("Deckard Sans"), "") << "only a whole word";
    EXPECT_EQ(OpticalSizeWord("Noto Serif Display"), "display");
}

}  // namespace

// The stages keep the face a name asks for as a typographer would: the
// width as strictly as the weight and slope, the slope before the weight,
// a family's text size, and a monospaced name's class within its script.
namespace {

struct StageFace {
    const char *family;
    const char *style;
    int weight;
    bool italic;
    bool condensed;
    FontClass cls;
    const char *languages;  // fontconfig's, for a face of another script
};

MapRun StageRun() {
    const StageFace faces[] = {
        {"Noto Sans", "Regular", 400, false, false, FontClass::sans, ""},
        {"Noto Sans", "Bold", 700, false, false, FontClass::sans, ""},
        {"Noto Sans", "Italic", 400, true, false, FontClass::sans, ""},
        {"DejaVu Sans", "Condensed", 400, false, true, FontClass::sans, ""},
        {"DejaVu Sans", "Condensed Bold", 700, false, true, FontClass::sans, ""},
        {"EB Garamond", "08 Regular", 400, false, false, FontClass::serif, ""},
        {"EB Garamond", "08 Italic", 400, true, false, FontClass::serif, ""},
        {"EB Garamond", "12 Regular", 400, false, false, FontClass::serif, ""},
        {"EB Garamond", "12 Italic", 400, true, false, FontClass::serif, ""},
        {"EB Garamond", "12 Bold", 700, false, false, FontClass::serif, ""},
        {"DejaVu Sans Mono", "Book", 400, false, false, FontClass::mono, ""},
        // the dual-width mono family's number reads as a sans's
        {"Noto Sans CJK JP", "Regular", 400, false, false, FontClass::sans, "ja|en"},
        {"Noto Sans Mono CJK JP", "Regular", 400, false, false, FontClass::sans, "ja|en"},
        // a design whose weights are families of their own
        {"Latin Modern Mono", "10 Regular", 400, false, false, FontClass::mono, ""},
        {"Latin Modern Mono Light", "10 Regular", 300, false, false, FontClass::mono, ""},
        {"Latin Modern Mono Light", "10 Bold", 700, false, false, FontClass::mono, ""},
        {"Latin Modern Math", "Regular", 400, false, false, FontClass::math, ""},
        // a script's regional cut before its plain family, a script the
        // platform has a language for and one it has none for
        {"Noto Sans Tifinagh APT", "Regular", 400, false, false, FontClass::sans, ""},
        {"Noto Sans Tifinagh", "Regular", 400, false, false, FontClass::sans, ""},
        {"Noto Sans Cherokee", "Regular", 400, false, false, FontClass::sans, "chr"},
        {"Noto Sans Cherokee", "Bold", 700, false, false, FontClass::sans, "chr"},
        {"Noto Sans Balinese", "Regular", 400, false, false, FontClass::sans, ""},
    };
    MapRun run;
    run.tolerance = 50;
    for (const StageFace &s : faces) {
        InstalledFace f;
        f.family = s.family;
        f.style = s.style;
        f.weight = s.weight;
        f.italic = s.italic;
        f.condensed = s.condensed;
        f.monospace = s.cls == FontClass::mono;
        f.coversLatin = true;
        f.latinCoverage = 200;
        f.scripts = ScriptsOfLanguages(s.languages) | ScriptsOfUnlistedName(s.family);
        if (f.family == "EB Garamond") f.postscriptName = "EBGaramond" + f.style.substr(0, 2) + "-" + f.style.substr(3);
        run.faces.push_back(f);
        run.classes.push_back(s.cls);
    }
    run.index = IndexFaces(run.faces);
    return run;
}

// The answer when nothing has a number: the library fell back on the
// default font; or, given a face, it found that face's family by name.
std::string Decided(const MapRun &run, const std::string &requested, int named = -1, BYTE kind = MATCH_BY_NAME) {
    std::vector<int> pool;
    for (size_t i = 0; i < run.faces.size(); ++i) pool.push_back(static_cast<int>(i));
    LibraryAnswer answer;
    answer.name = named < 0 ? "Noto Sans" : run.faces[static_cast<size_t>(named)].family;
    answer.converted = named < 0 ? SplitFontName(requested).family : answer.name;
    answer.matchKind = named < 0 ? MATCH_DEFAULT_FONT : kind;
    if (named >= 0) answer.substituteValue = static_cast<DWORD>(named);
    Substitution s;
    s.requested = requested;
    s.name = SplitFontName(requested);
    s.asked = s.name.family;
    s.requestedClass = ClassOfName(s.name.family);
    Engine engine;
    DecideSubstitute(StageInput{run, pool, answer, engine, false, ScriptOfName(s.name.family)}, &s);
    return s.family + " " + s.style;
}

TEST(Stages, KeepTheFaceAsTypographersDo) {
    MapRun run = StageRun();
    const std::pair<const char *, const char *> cases[] = {
        // Open Sans's heir has no condensed face; a condensed sans has.
        {"Open Sans Condensed", "DejaVu Sans Condensed"},
        {"Open Sans Condensed Bold", "DejaVu Sans Condensed Bold"},
        {"Open Sans", "Noto Sans Regular"},
        // a name of no known class keeps the width the default font lacks
        {"Oswald Condensed", "DejaVu Sans Condensed"},
        // EB Garamond has no bold italic: the italic keeps the emphasis,
        // in the text size rather than the 8-point cut
        {"JOOBCR+SabonLTStd-BoldItalic-Identity-H", "EB Garamond 12 Italic"},
        {"Sabon", "EB Garamond 12 Regular"},
        // an optical size word asks its design size of a serif cut in sizes
        {"MinionPro-Capt", "EB Garamond 08 Regular"},
        {"MinionPro-Regular", "EB Garamond 12 Regular"},
        // a monospaced name keeps its class within its script
        {"Sarasa-Mono-J-Regular", "Noto Sans Mono CJK JP Regular"},
        {"Sarasa UI J", "Noto Sans CJK JP Regular"},
    };
    for (auto [requested, chosen] : cases) EXPECT_EQ(Decided(run, requested), chosen) << requested;
}

TEST(Stages, FindTheFaceAmongTheDesignsFamilies) {
    MapRun run = StageRun();
    const int garamond = 5, mono = 13;
    // An installed face's PostScript name is that face, not its family's
    // nearest; the family's text size otherwise.
    EXPECT_EQ(Decided(run, "EBGaramond08-Regular", garamond), "EB Garamond 08 Regular");
    EXPECT_EQ(Decided(run, "EB Garamond", garamond), "EB Garamond 12 Regular");
    // "Dark" is Latin Modern Mono's bold, held by its Light family.
    EXPECT_EQ(Decided(run, "LMTypewriter10-Dark", mono), "Latin Modern Mono Light 10 Bold");
    EXPECT_EQ(Decided(run, "LMTypewriter10-Regular", mono), "Latin Modern Mono 10 Regular");
}

TEST(Stages, ANumbersAnswerKeepsTheClassWidthAndSlopeOfALatinName) {
    // A number whose digits say "any" matched a serif italic to "Univers
    // Extended"; a number without the width gives a width the name lacks.
    MapRun run = StageRun();
    // Latin names are matched among Latin faces only.
    for (size_t i = run.faces.size(); i-- > 0;) {
        if (run.faces[i].scripts == 0 && !bMadeForAnotherScript(run.faces[i].family)) continue;
        run.faces.erase(run.faces.begin() + static_cast<std::ptrdiff_t>(i));
        run.classes.erase(run.classes.begin() + static_cast<std::ptrdiff_t>(i));
    }
    run.index = IndexFaces(run.faces);
    const int sans = 0, garamondItalic = 8, condensed = 3;
    const struct {
        const char *name;
        int named;
        const char *chosen;
    } cases[] = {
        {"Univers Extended", garamondItalic, "Noto Sans Regular"},
        {"Frutiger Condensed", sans, "DejaVu Sans Condensed"},
        {"Frutiger-BoldCn", sans, "DejaVu Sans Condensed Bold"},
        {"Frutiger", condensed, "Noto Sans Regular"},
        // what the number found is kept when it keeps them
        {"Sabon-Italic", garamondItalic, "EB Garamond 12 Italic"},
        {"Univers-Condensed", condensed, "DejaVu Sans Condensed"},
    };
    for (const auto &c : cases) EXPECT_EQ(Decided(run, c.name, c.named, MATCH_BY_PANOSE), c.chosen) << c.name;
}

// A name of a script goes to the script's plain family, its bold to the
// script's bold; the Latin default font is never the answer.
TEST(Stages, KeepAScriptAndItsWeight) {
    MapRun run = StageRun();
    const std::pair<const char *, const char *> cases[] = {
        {"Akatab-Bold", "Noto Sans Tifinagh Regular"},
        {"Tamazight", "Noto Sans Tifinagh Regular"},
        {"Cherokee-Bold", "Noto Sans Cherokee Bold"},
        {"Plantagenet Cherokee", "Noto Sans Cherokee Regular"},
        {"Aksara Balinese", "Noto Sans Balinese Regular"},
    };
    for (auto [requested, chosen] : cases) EXPECT_EQ(Decided(run, requested), chosen) << requested;
}

TEST(Stages, KeepAMathNameAmongMathFonts) {
    // Cambria Math carries Cambria's digits, which a serif text face
    // matches; its signs are a math font's.
    MapRun run = StageRun();
    const int garamond = 7;
    EXPECT_EQ(Decided(run, "Cambria Math", garamond, MATCH_BY_PANOSE), "Latin Modern Math Regular");
}

}  // namespace
