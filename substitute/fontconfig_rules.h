/*
 * Substitutes as fontconfig rules, so that every program that asks
 * fontconfig gets them: one configuration file in the user's conf.d, made
 * and read here.  Each rule gives a requested family the substitute's
 * family, right after the requested one, for every face (the pattern's
 * weight and slant are left alone, so bold asks for the substitute's bold).
 *
 * A file of ours starts with RULES_PROLOG and RULES_MARK; nothing else is
 * ever read back, replaced or removed.  Its header also says how many
 * folders the first write made, so that a removal can leave the folder as
 * it found it.
 */
#ifndef MAIHQ7_SUBSTITUTE_FONTCONFIG_RULES_H
#define MAIHQ7_SUBSTITUTE_FONTCONFIG_RULES_H

#include <string>
#include <string_view>
#include <vector>

struct FontconfigRule {
    std::string requested;   // the family a document asks for
    std::string substitute;  // the family that stands in for it
};

struct FontconfigRules {
    std::vector<FontconfigRule> rules;
    int madeFolders = 0;  // folders made for the file, counted up from conf.d
};

inline constexpr std::string_view RULES_PROLOG =
    "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n";
inline constexpr std::string_view RULES_MARK = "<!-- maimap fontconfig rules:";

/* Whether a family name can stand in an XML text node as it is (UTF-8,
 * no control characters); the others are left out of a file. */
bool bRuleNameWritable(const std::string &name);

/* A family as fontconfig's "eq" with ignore-blanks compares it: ASCII
 * case folded, spaces dropped. */
std::string FontconfigFamilyKey(const std::string &family);

/* Adds a rule unless its requested family already has one (compared as
 * fontconfig compares families: ignoring case and spaces) or names its own
 * family; true when added. */
bool AddFontconfigRule(std::vector<FontconfigRule> *rules, const std::string &requested, const std::string &substitute);

/* The whole file.  Rules whose names are not writable are skipped. */
std::string FontconfigRulesText(const FontconfigRules &rules);

/* Whether text is a file of ours. */
bool bOurFontconfigRules(std::string_view text);

/* The rules and folder count of a file of ours, read back from the text
 * FontconfigRulesText writes; false for anything else. */
bool ReadFontconfigRules(std::string_view text, FontconfigRules *rules);

#endif
