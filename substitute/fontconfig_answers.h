/*
 * What fontconfig answers now for each rule's requested family, face by
 * face, as a program asking it would be answered: the configuration is
 * loaded afresh (the user's files as they are on disk), the request's
 * pattern substituted and matched as fc-match does.
 */
#ifndef MAIHQ7_SUBSTITUTE_FONTCONFIG_ANSWERS_H
#define MAIHQ7_SUBSTITUTE_FONTCONFIG_ANSWERS_H

#include <array>
#include <string>
#include <vector>

#include "fontconfig_rules.h"

struct FontconfigAnswer {
    std::string family;  // the matched font's first family name; empty when nothing matched
    std::string style;
    bool ofSubstitute = false;  // one of the font's family names is the rule's substitute
};

struct FaceAsked {
    const char *name;  // "bold italic"
    int weight;        // fontconfig's weight scale
    int slant;
};

/* Regular, bold, italic and bold italic. */
inline constexpr std::array<FaceAsked, 4> FACES_ASKED = {{{"regular", 80, 0}, {"bold", 200, 0},
                                                          {"italic", 80, 100}, {"bold italic", 200, 100}}};

struct RuleAnswers {
    FontconfigRule rule;
    std::array<FontconfigAnswer, FACES_ASKED.size()> faces;
    bool holds = false;  // every face is the substitute's
};

/* Empty, with *loaded false, when fontconfig cannot load its configuration. */
std::vector<RuleAnswers> AskFontconfig(const std::vector<FontconfigRule> &rules, bool *loaded);

#endif
