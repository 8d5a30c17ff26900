// A grade is the name's last word, after a hyphen or a space; the Ricoh
// (HG) and DynaComware (DF) names glue it to the family ("HGMinchoE",
// "DFPHeiW5").  Weights are codes as the style words give them: W3 the
// houses' text weight (Hiragino's and Heisei's body faces are W3), W6 a
// semibold, W8 an extra bold.
#include "weight_grades.h"

#include <cctype>
#include <string_view>

#include "font_scripts.h"

namespace {

struct Grade {
    std::string_view code;
    WORD weight;
};

// Fontworks writes a "B" after its letter for the big kana cut
// ("TsukuMinPr6N-RB" is the regular weight), which DB and EB, the
// demibold and extra bold of the other houses, read alike.
constexpr Grade GRADES[] = {
    {"EL", 3}, {"L", 4},  {"LB", 4}, {"R", 5},  {"RB", 5},  {"M", 6},  {"MB", 6},  {"D", 7},
    {"DB", 7}, {"B", 8},  {"BB", 8}, {"E", 9},   {"EB", 9}, {"H", 10},  {"HB", 10},
    {"EH", 11}, {"U", 11}, {"UB", 11}, {"DEBOLD", 7},
};

// Glued to the family, a one-letter grade is read only where the house
// glues its grades; "U" alone would take "MingLiU" apart.
constexpr std::string_view GLUED[] = {"EB", "UB", "DB", "L", "R", "M", "B", "E", "H"};

WORD GradeWeight(std::string_view text, bool glued) {
    std::string up;
    for (char c : text) up += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (up.size() >= 2 && up.size() <= 3 && up[0] == 'W' &&
        up.find_first_not_of("0123456789", 1) == std::string::npos) {
        // W1 to W9, then the ultras up to W14
        constexpr WORD W_WEIGHTS[] = {3, 4, 5, 5, 6, 7, 8, 9, 10};
        int grade = std::stoi(up.substr(1));
        if (grade >= 1 && grade <= 14) return grade >= 10 ? 11 : W_WEIGHTS[grade - 1];
        return WEIGHT_CODE_ANY;
    }
    if (glued) {
        for (std::string_view g : GLUED)
            if (up == g)
                for (const Grade &grade : GRADES)
                    if (grade.code == g) return grade.weight;
        return WEIGHT_CODE_ANY;
    }
    for (const Grade &g : GRADES)
        if (up == g.code) return g.weight;
    return WEIGHT_CODE_ANY;
}

bool bEastAsianFamily(const std::string &family) { return bEastAsianScript(ScriptOfName(family)); }

bool Take(const std::string &family, WORD weight, FontName *out) {
    if (family.empty() || weight == WEIGHT_CODE_ANY || !bEastAsianFamily(family)) return false;
    *out = SplitPlainName(family);
    out->weight = weight;
    out->styled = true;
    return true;
}

// "HGMaruGothicMPRO": the grade before an edition's mark, after a small
// letter of the family.
bool SplitGlued(const std::string &name, FontName *out) {
    std::string low;
    for (char c : name.substr(0, 2)) low += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (low != "hg" && low != "df") return false;
    std::string rest = name;
    for (std::string_view edition : {"PRO", "Pro"})
        if (rest.size() > edition.size() && rest.compare(rest.size() - edition.size(), edition.size(), edition) == 0)
            rest.resize(rest.size() - edition.size());
    for (size_t length : {3u, 2u, 1u}) {
        if (rest.size() <= length + 2) continue;
        size_t at = rest.size() - length;
        if (!std::islower(static_cast<unsigned char>(rest[at - 1])) || !std::isupper(static_cast<unsigned char>(rest[at])))
            continue;
        if (Take(rest.substr(0, at), GradeWeight(std::string_view(rest).substr(at), true), out)) return true;
    }
    return false;
}

// The CMap a PostScript name of a CID font carries after its style
// ("Ryumin-Light-83pv-RKSJ-H", "MHei-Medium-UniCNS-UCS2-H",
// "KozMinPro-Regular-Acro-UniJIS-UCS2-H"): its words, each of which says
// nothing of the design.
bool bCMapWord(std::string_view word) {
    if (word == "H" || word == "V" || word == "HW" || word == "Acro") return true;
    // the character sets' editions: "83pv", "90ms", "KSCms", "GBpc"
    if (!word.empty() && std::isdigit(static_cast<unsigned char>(word.front()))) return true;
    for (std::string_view set : {"KSC", "GBpc", "GBKp", "GBT", "CNS"})
        if (word.compare(0, set.size(), set) == 0) return true;
    if (word.size() > 3 && word.compare(0, 3, "Uni") == 0 && std::isupper(static_cast<unsigned char>(word[3]))) return true;
    for (std::string_view part : {"RKSJ", "EUC", "UHC", "UCS2", "UTF8", "UTF16", "UTF32", "B5", "GBK", "ETen", "HKscs"})
        if (word.find(part) != std::string_view::npos) return true;
    return false;
}

// The name without its CMap, when its family is of an East Asian script.
bool SplitCMap(const std::string &name, FontName *out) {
    std::string rest = name;
    for (size_t cut; (cut = rest.find_last_of('-')) != std::string::npos && cut > 0 &&
                     bCMapWord(std::string_view(rest).substr(cut + 1));)
        rest.resize(cut);
    if (rest.size() == name.size() || !bEastAsianFamily(rest)) return false;
    // A lone H or V follows a style ("Ryumin-Light-H"); after the family
    // it is the heavy grade ("RyuminPro-H").
    bool lone = name.size() == rest.size() + 2 && (name.back() == 'H' || name.back() == 'V');
    if (lone && rest.find('-') == std::string::npos) return false;
    *out = SplitPlainName(rest);
    return true;
}

}  // namespace

bool bSplitWeightGrade(const std::string &name, FontName *out) {
    if (SplitCMap(name, out)) return true;
    size_t cut = name.find_last_of(" -");
    if (cut == std::string::npos || cut == 0 || cut + 1 == name.size()) return SplitGlued(name, out);
    std::string family = name.substr(0, cut);
    while (!family.empty() && (family.back() == ' ' || family.back() == '-')) family.pop_back();
    return Take(family, GradeWeight(std::string_view(name).substr(cut + 1), false), out);
}
