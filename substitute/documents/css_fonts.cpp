// The fonts of style sheets: font-family lists and the family part of the
// font shorthand, in rules at any depth (media queries, supports) and in
// the declarations of a style attribute; the families of @font-face rules
// are supplied by the document.  A family's face is what its rule says of
// weight and style.  Comments, strings and escapes are honoured; nothing
// is read outside the text given, and nesting is bounded.
#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "document_readers.h"

namespace {

constexpr int MAX_DEPTH = 32;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char &c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The index past a string that starts at i (its quote), or the end.
size_t PastString(std::string_view s, size_t i) {
    char quote = s[i];
    for (++i; i < s.size(); ++i) {
        if (s[i] == '\\') ++i;
        else if (s[i] == quote) return i + 1;
    }
    return s.size();
}

size_t PastComment(std::string_view s, size_t i) {
    size_t end = s.find("*/", i + 2);
    return end == std::string_view::npos ? s.size() : end + 2;
}

bool CommentAt(std::string_view s, size_t i) { return s[i] == '/' && i + 1 < s.size() && s[i + 1] == '*'; }

// The parts of a value split at top-level commas (or at spaces, for the
// words of a shorthand), outside strings, comments and parentheses.
std::vector<std::string_view> Split(std::string_view value, bool atSpaces) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    int parens = 0;
    for (size_t i = 0; i < value.size();) {
        char c = value[i];
        if (c == '"' || c == '\'') {
            i = PastString(value, i);
            continue;
        }
        if (CommentAt(value, i)) {
            i = PastComment(value, i);
            continue;
        }
        if (c == '(') ++parens;
        if (c == ')' && parens > 0) --parens;
        if (parens == 0 && (atSpaces ? IsSpace(c) : c == ',')) {
            if (!Trim(value.substr(start, i - start)).empty()) parts.push_back(Trim(value.substr(start, i - start)));
            start = i + 1;
        }
        ++i;
    }
    if (!Trim(value.substr(start)).empty()) parts.push_back(Trim(value.substr(start)));
    return parts;
}

// A quoted family without its quotes and escapes; an unquoted one as its
// words joined by single spaces.  Empty when the item names no family.
std::string FamilyName(std::string_view item) {
    std::string name;
    if (item.front() == '"' || item.front() == '\'') {
        size_t end = PastString(item, 0);
        for (size_t i = 1; i < end; ++i) {
            if (item[i] == item.front() && i + 1 == end) break;
            if (item[i] == '\\' && i + 1 < end) ++i;
            name += item[i];
        }
        return std::string(Trim(name));
    }
    for (std::string_view word : Split(item, true)) {
        if (word.find_first_of("()\"'") != std::string_view::npos) return "";
        if (!name.empty()) name += ' ';
        name += word;
    }
    return name;
}

constexpr std::array<std::string_view, 15> GENERIC = {
    "serif", "sans-serif", "monospace", "cursive", "fantasy", "system-ui", "ui-serif", "ui-sans-serif",
    "ui-monospace", "ui-rounded", "math", "emoji", "fangsong", "-apple-system", "blinkmacsystemfont"};
constexpr std::array<std::string_view, 6> KEYWORDS = {"inherit", "initial", "unset", "revert", "revert-layer", "default"};

template <size_t N>
bool Among(const std::array<std::string_view, N> &words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

std::string_view WithoutImportant(std::string_view value) {
    std::string lower = Lower(value);
    size_t at = lower.rfind("!important");
    return Trim(at == std::string::npos ? value : value.substr(0, at));
}

bool IsBoldWord(const std::string &w) { return w == "bold" || w == "bolder" || (w.size() == 3 && w >= "600" && w <= "900"); }
bool IsItalicWord(const std::string &w) { return w == "italic" || w == "oblique"; }

// The words of a shorthand before its size: style, variant, weight,
// stretch; a word starting with a digit or a size keyword is the size.
bool IsSize(const std::string &w) {
    static constexpr std::array<std::string_view, 9> SIZES = {"xx-small", "x-small", "small", "medium", "large",
                                                              "x-large", "xx-large", "larger", "smaller"};
    std::string base = w.substr(0, w.find('/'));
    return (!base.empty() && (std::isdigit(static_cast<unsigned char>(base[0])) || base[0] == '.')) || Among(SIZES, base);
}

// What one rule says: its families and face.
struct Rule {
    std::vector<std::string_view> familyValues;
    bool bold = false, italic = false;
};

void ReadShorthand(std::string_view value, Rule *rule) {
    std::vector<std::string_view> words = Split(value, true);
    for (size_t i = 0; i < words.size(); ++i) {
        std::string w = Lower(words[i]);
        if (IsBoldWord(w)) rule->bold = true;
        if (IsItalicWord(w)) rule->italic = true;
        if (IsSize(w)) {
            // The families follow the size (and a line height given apart).
            size_t next = i + 1;
            if (next < words.size() && words[next].front() == '/') ++next;
            if (next < words.size()) {
                size_t at = static_cast<size_t>(words[next].data() - value.data());
                rule->familyValues.push_back(value.substr(at));
            }
            return;
        }
    }
}

void ReadDeclaration(std::string_view declaration, Rule *rule) {
    size_t colon = declaration.find(':');
    if (colon == std::string_view::npos) return;
    std::string property = Lower(Trim(declaration.substr(0, colon)));
    std::string_view value = WithoutImportant(declaration.substr(colon + 1));
    if (value.empty()) return;
    if (property == "font-family") rule->familyValues.push_back(value);
    else if (property == "font") ReadShorthand(value, rule);
    else if (property == "font-weight") rule->bold = IsBoldWord(Lower(value));
    else if (property == "font-style") rule->italic = IsItalicWord(Lower(value.substr(0, value.find(' '))));
}

void AddRule(const Rule &rule, bool fontFace, std::vector<DocumentFont> *fonts) {
    std::string face = FaceName(rule.bold, rule.italic);
    for (std::string_view value : rule.familyValues) {
        if (!fontFace) {
            ReadFamilyList(value, face, fonts);
            continue;
        }
        std::vector<std::string_view> items = Split(value, false);
        if (items.empty()) continue;
        std::string name = FamilyName(items.front());
        if (name.empty()) continue;
        SupplyFont(fonts, name);
        if (NameFont(fonts, name).face.empty()) NameFont(fonts, name).face = face;
    }
}

// Declarations and nested rules up to the end of the text or a closing
// brace; returns the index past what was read.
size_t ReadBlock(std::string_view css, size_t i, int depth, bool fontFace, std::vector<DocumentFont> *fonts) {
    Rule rule;
    size_t start = i;
    while (i < css.size()) {
        char c = css[i];
        if (c == '"' || c == '\'') {
            i = PastString(css, i);
        } else if (CommentAt(css, i)) {
            i = PastComment(css, i);
        } else if (c == ';') {
            ReadDeclaration(css.substr(start, i - start), &rule);
            start = ++i;
        } else if (c == '{') {
            std::string prelude = Lower(Trim(css.substr(start, i - start)));
            bool nestedFontFace = prelude.rfind("@font-face", 0) == 0;
            // Too deep: the rest is skipped, not read.
            i = depth < MAX_DEPTH ? ReadBlock(css, i + 1, depth + 1, nestedFontFace, fonts) : css.size();
            start = i;
        } else if (c == '}') {
            if (depth > 0) {
                ReadDeclaration(css.substr(start, i - start), &rule);
                AddRule(rule, fontFace, fonts);
                return i + 1;
            }
            start = ++i;
        } else {
            ++i;
        }
    }
    ReadDeclaration(css.substr(start), &rule);
    AddRule(rule, fontFace, fonts);
    return css.size();
}

}  // namespace

void ReadFamilyList(std::string_view value, std::string_view face, std::vector<DocumentFont> *fonts) {
    for (std::string_view item : Split(value, false)) {
        bool quoted = item.front() == '"' || item.front() == '\'';
        std::string name = FamilyName(item);
        if (name.empty()) continue;
        std::string lower = Lower(name);
        if (!quoted && Among(KEYWORDS, lower)) continue;
        DocumentFont &f = NameFont(fonts, name);
        if (!quoted && Among(GENERIC, lower)) f.generic = true;
        if (f.face.empty()) f.face = std::string(face);
    }
}

void ReadCssFonts(std::string_view css, std::vector<DocumentFont> *fonts) { ReadBlock(css, 0, 0, false, fonts); }
