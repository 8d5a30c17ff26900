// The choices maimap makes among candidates the library ranks alike: a tie
// goes by the request alone, never by a preference: to a family of the
// optical size the name asks for, then to the family that covers more of
// Latin, then to the face nearest the requested style, never to the order
// in which the faces were found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
