// The text of the rules file, written and read back.  The reader knows
// only the layout the writer makes (a file of ours, by its mark); every
// look is bounded by the text it was given.
#include "fontconfig_rules.h"

#include <cctype>

#include "utf8_text.h"

namespace {

// Turns family substitutions into fontconfig XML and parses that XML back. FontconfigRulesText
// sets these fixed pieces around escaped names, and ReadFontconfigRules moves one position through
// the text expecting the same pieces in the same order. Changing a piece or its whitespace
// therefore makes rules written earlier fail to parse. AddFontconfigRule keeps requested families
// unique while a list is built; the writer itself does not check for duplicates.
constexpr std::string_view MADE = "made folders: ";
constexpr std::string_view MATCH_OPEN = "  <match target=\"pattern\">\n";
constexpr std::string_view TEST_OPEN = "    <test name=\"family\" compare=\"eq\" ignore-blanks=\"true\"><string>";
constexpr std::string_view TEST_CLOSE = "</string></test>\n";
constexpr std::string_view EDIT_OPEN = "    <edit name=\"family\" mode=\"append\" binding=\"same\"><string>";
constexpr std::string_view EDIT_CLOSE = "</string></edit>\n";
constexpr std::string_view MATCH_CLOSE = "  </match>\n";

struct Entity {
    char c;
    std::string_view text;
};
// No entity text is a prefix of another, so the order of the table does not affect Unescape.
constexpr Entity ENTITIES[] = {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&apos;"}};

// Each source character is looked at once, so the ampersand of an inserted entity is not escaped
// again: "A&B" becomes "A&amp;B".
std::string Escaped(const std::string &text) {
    std::string out;
    for (char c : text) {
        std::string_view entity;
        for (const Entity &e : ENTITIES)
            if (e.c == c) entity = e.text;
        if (entity.empty()) out += c;
        else out += entity;
    }
    return out;
}

// One pass from the left, so "&amp;lt;" gives "&lt;" and not "<". An ampersand that begins none of
// the five entities fails, leaving the part decoded so far in *out.
bool Unescape(std::string_view text, std::string *out) {
    out->clear();
    for (size_t i = 0; i < text.size();) {
        if (text[i] != '&') {
            *out += text[i++];
            continue;
        }
        bool known = false;
        for (const Entity &e : ENTITIES)
            if (text.substr(i, e.text.size()) == e.text) {
                *out += e.c;
                i += e.text.size();
                known = true;
                break;
            }
        if (!known) return false;
    }
    return true;
}

// Reads `open`, a text up to `close`, and `close` at *at.
bool ReadElement(std::string_view text, size_t *at, std::string_view open, std::string_view close,
                 std::string *value) {
    // substr throws when its start lies past the end. *at moves only over matched text, so it
    // reaches the size at most, where substr is empty.
    if (text.substr(*at, open.size()) != open) return false;
    size_t start = *at + open.size();
    // The first close found is the real end, because escaping leaves no raw '<' inside a name.
    size_t end = text.find(close, start);
    if (end == std::string_view::npos || !Unescape(text.substr(start, end - start), value)) return false;
    *at = end + close.size();
    return true;
}

bool Skip(std::string_view text, size_t *at, std::string_view expected) {
    if (text.substr(*at, expected.size()) != expected) return false;
    *at += expected.size();
    return true;
}

}  // namespace

bool bRuleNameWritable(const std::string &name) {
    if (name.empty()) return false;
    for (size_t at = 0; at < name.size();) {
        unsigned code = 0;
        // A zero length must be refused below, or the loop would never advance.
        size_t length = Utf8CharLength(name, at, &code);
        // Control characters, C1 ones included, are no XML text.
        if (length == 0 || code < 0x20 || (code >= 0x7F && code < 0xA0)) return false;
        at += length;
    }
    return true;
}

std::string FontconfigFamilyKey(const std::string &family) {
    std::string key;
    // The unsigned type matters: tolower is undefined for negative values, which bytes above 0x7F
    // can be as plain char.
    for (unsigned char c : family)
        if (c != ' ') key += static_cast<char>(std::tolower(c));
    return key;
}

bool AddFontconfigRule(std::vector<FontconfigRule> *rules, const std::string &requested, const std::string &substitute) {
    std::string key = FontconfigFamilyKey(requested);
    // A name of spaces alone has an empty key. "Dejavu Sans" to "DejaVuSans" is refused too, since
    // both give "dejavusans".
    if (key.empty() || key == FontconfigFamilyKey(substitute)) return false;
    for (const FontconfigRule &r : *rules)
        if (FontconfigFamilyKey(r.requested) == key) return false;
    rules->push_back({requested, substitute});
    return true;
}

std::string FontconfigRulesText(const FontconfigRules &rules) {
    std::string text(RULES_PROLOG);
    text += std::string(RULES_MARK) +
            " written by 'maimap fontconfig write' and removed by\n"
            "     'maimap fontconfig remove'; a change made here is lost on the next write.\n"
            "     Each rule puts a substitute right after the family asked for: the family\n"
            "     itself still comes first when it is installed, rules of the user's that\n"
            "     come later still come before these, and the system's metric aliases\n"
            "     still follow.\n"
            "     " + std::string(MADE) + std::to_string(rules.madeFolders) + " -->\n<fontconfig>\n";
    for (const FontconfigRule &r : rules.rules) {
        // One unwritable name drops the whole rule, so a test never stands without its edit.
        if (!bRuleNameWritable(r.requested) || !bRuleNameWritable(r.substitute)) continue;
        text += std::string(MATCH_OPEN) + std::string(TEST_OPEN) + Escaped(r.requested) + std::string(TEST_CLOSE) +
                std::string(EDIT_OPEN) + Escaped(r.substitute) + std::string(EDIT_CLOSE) + std::string(MATCH_CLOSE);
    }
    return text + "</fontconfig>\n";
}

bool bOurFontconfigRules(std::string_view text) {
    // The first comparison guards the second: it proves the text is long enough for substr to
    // start there.
    return text.substr(0, RULES_PROLOG.size()) == RULES_PROLOG &&
           text.substr(RULES_PROLOG.size(), RULES_MARK.size()) == RULES_MARK;
}

// A false result can leave a folder count and some rules in *rules, so callers must go by the
// result.
bool ReadFontconfigRules(std::string_view text, FontconfigRules *rules) {
    *rules = FontconfigRules{};
    if (!bOurFontconfigRules(text)) return false;
    size_t headerEnd = text.find("-->\n<fontconfig>\n");
    size_t made = text.find(MADE);
    // With the label before the header's end, the character after it is still inside the text.
    if (headerEnd == std::string_view::npos || made == std::string_view::npos || made > headerEnd) return false;
    char digit = text[made + MADE.size()];
    // One digit is enough, as the installer makes at most three folders.
    if (digit < '0' || digit > '3') return false;
    rules->madeFolders = digit - '0';
    size_t at = headerEnd + std::string_view("-->\n<fontconfig>\n").size();
    while (text.substr(at, MATCH_OPEN.size()) == MATCH_OPEN) {
        at += MATCH_OPEN.size();
        FontconfigRule rule;
        if (!ReadElement(text, &at, TEST_OPEN, TEST_CLOSE, &rule.requested) ||
            !ReadElement(text, &at, EDIT_OPEN, EDIT_CLOSE, &rule.substitute) || !Skip(text, &at, MATCH_CLOSE))
            return false;
        rules->rules.push_back(rule);
    }
    // The loop stops at the first text that opens no rule; anything but the exact closing tag
    // there, even an extra blank line, rejects the file.
    return text.substr(at) == "</fontconfig>\n";
}
