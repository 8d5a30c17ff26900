// fc-match in-process: the same three calls on a configuration of its own,
// which is dropped afterwards so that nothing of it outlives the question.
#include "fontconfig_answers.h"

#include <fontconfig/fontconfig.h>

namespace {

// Asks fontconfig which font it would give for each rule's requested family in each of the four
// faces, and whether that font is the rule's substitute. AskFontconfig loads one configuration and
// shares it among the calls to Ask, which builds a pattern, runs both substitutions and only then
// matches, since FcFontMatch expects a pattern already substituted. A failed pattern or match
// gives an empty answer that does not count as the substitute's.
FontconfigAnswer Ask(FcConfig *config, const FontconfigRule &rule, const FaceAsked &face) {
    FontconfigAnswer answer;
    FcPattern *pattern = FcPatternCreate();
    if (pattern == nullptr) return answer;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(rule.requested.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, face.weight);
    FcPatternAddInteger(pattern, FC_SLANT, face.slant);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *font = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (font == nullptr) return answer;
    FcChar8 *text = nullptr;
    if (FcPatternGetString(font, FC_STYLE, 0, &text) == FcResultMatch) answer.style = reinterpret_cast<char *>(text);
    // A font can carry several family names, often one a language, so each is compared while the
    // first is the one reported. The text belongs to the font and is copied before the font is
    // destroyed.
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &text) == FcResultMatch; ++i) {
        const char *family = reinterpret_cast<char *>(text);
        if (i == 0) answer.family = family;
        answer.ofSubstitute = answer.ofSubstitute || FontconfigFamilyKey(family) == FontconfigFamilyKey(rule.substitute);
    }
    FcPatternDestroy(font);
    return answer;
}

}  // namespace

std::vector<RuleAnswers> AskFontconfig(const std::vector<FontconfigRule> &rules, bool *loaded) {
    std::vector<RuleAnswers> answers;
    FcConfig *config = FcInitLoadConfigAndFonts();
    *loaded = config != nullptr;
    if (config == nullptr) return answers;
    for (const FontconfigRule &rule : rules) {
        RuleAnswers row{rule, {}, true};
        for (size_t i = 0; i < FACES_ASKED.size(); ++i) {
            row.faces[i] = Ask(config, rule, FACES_ASKED[i]);
            // One face answered by another font is enough to clear holds for the rule.
            row.holds = row.holds && row.faces[i].ofSubstitute;
        }
        answers.push_back(row);
    }
    FcConfigDestroy(config);
    return answers;
}
