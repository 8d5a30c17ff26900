// The codes are short and lower case; a name is read as one only when
// every letter of it is accounted for, so that ordinary words ("price",
// "text") do not pass as codes.
#include "tex_names.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The two-letter typeface codes of the base fonts and of the free text
// faces TeX ships, after the foundry letter (p Adobe, u URW, b Bitstream).
struct Typeface {
    std::string_view code;
    std::string_view family;
};

constexpr Typeface TYPEFACES[] = {
    {"tm", "Times"},           {"hv", "Helvetica"},      {"cr", "Courier"},
    {"pl", "Palatino"},        {"bk", "ITC Bookman"},    {"nc", "New Century Schoolbook"},
    {"ag", "ITC Avant Garde Gothic"}, {"zc", "ITC Zapf Chancery"}, {"sy", "Symbol"},
    {"zd", "ITC Zapf Dingbats"}, {"ch", "Bitstream Charter"}, {"ut", "Utopia"},
};

struct WeightLetter {
    char letter;
    WORD weight;
};

constexpr WeightLetter WEIGHTS[] = {{'r', 5}, {'m', 6}, {'b', 8}, {'l', 4}, {'d', 7}, {'k', 5}, {'s', 7}, {'c', 9}};

// The rest of a Berry name: slant (i, o), width (n narrow), small caps
// (c), then an encoding ("8r", "8t", "7t", "8a", "8c", "9e").
bool ReadVariantAndEncoding(std::string_view rest, FontName *out, bool *narrow) {
    size_t at = 0;
    for (; at < rest.size() && std::isalpha(static_cast<unsigned char>(rest[at])); ++at) {
        char c = rest[at];
        if (c == 'i' || c == 'o') out->italic = true;
        else if (c == 'n') *narrow = true;
        else if (c != 'c') return false;
    }
    if (at == rest.size()) return true;
    // The width may follow the encoding too ("phvr8rn").
    if (rest.size() - at == 3 && rest.back() == 'n') {
        *narrow = true;
        rest.remove_suffix(1);
    }
    return rest.size() - at == 2 && std::isdigit(static_cast<unsigned char>(rest[at])) &&
           std::isalpha(static_cast<unsigned char>(rest[at + 1]));
}

bool SplitBerryName(std::string_view name, FontName *out) {
    if (name.size() < 4 || (name[0] != 'p' && name[0] != 'u' && name[0] != 'b')) return false;
    for (const Typeface &t : TYPEFACES) {
        if (name.substr(1, 2) != t.code) continue;
        for (const WeightLetter &w : WEIGHTS) {
            if (name[3] != w.letter) continue;
            FontName n;
            bool narrow = false;
            if (!ReadVariantAndEncoding(name.substr(4), &n, &narrow)) return false;
            n.family = std::string(t.family) + (narrow ? " Narrow" : "");
            n.weight = w.weight;
            n.styled = true;
            n.condensed = narrow;
            *out = n;
            return true;
        }
    }
    return false;
}

// The tx and px families: a prefix naming the design (and encoding), then
// the member of the family.
struct Member {
    std::string_view code;
    int kind;  // 0 text, 1 sans, 2 typewriter, 3 math
    WORD weight;
    bool italic;
};

constexpr Member MEMBERS[] = {
    {"r", 0, 5, false},    {"b", 0, 8, false},     {"i", 0, 5, true},     {"bi", 0, 8, true},
    {"sc", 0, 5, false},   {"bsc", 0, 8, false},   {"sl", 0, 5, true},    {"bsl", 0, 8, true},
    {"ss", 1, 5, false},   {"bss", 1, 8, false},   {"sssc", 1, 5, false}, {"ssi", 1, 5, true},
    {"sssl", 1, 5, true},  {"tt", 2, 5, false},    {"btt", 2, 8, false},  {"ttsc", 2, 5, false},
    {"ttsl", 2, 5, true},  {"mi", 3, 5, true},     {"mia", 3, 5, true},   {"bmi", 3, 8, true},
    {"sy", 3, 5, false},   {"sya", 3, 5, false},   {"syb", 3, 5, false},  {"syc", 3, 5, false},
    {"ex", 3, 5, false},   {"exa", 3, 5, false},   {"bsy", 3, 8, false},  {"bsya", 3, 8, false},
    {"bsyb", 3, 8, false}, {"bex", 3, 8, false},   {"bexa", 3, 8, false}, {"sys", 3, 5, false},
    {"bsys", 3, 8, false}, {"exb", 3, 8, false},
};

struct Design {
    std::string_view prefix;  // lower case
    std::string_view families[4];  // text, sans, typewriter, math
};

constexpr std::string_view TIMES_KIN[4] = {"TeX Gyre Termes", "TeX Gyre Heros", "TeX Gyre Cursor", "TeX Gyre Termes Math"};
constexpr std::string_view PALATINO_KIN[4] = {"TeX Gyre Pagella", "TeX Gyre Heros", "TeX Gyre Cursor",
                                              "TeX Gyre Pagella Math"};

constexpr Design DESIGNS[] = {
    {"newtx", {TIMES_KIN[0], TIMES_KIN[1], TIMES_KIN[2], TIMES_KIN[3]}},
    {"newpx", {PALATINO_KIN[0], PALATINO_KIN[1], PALATINO_KIN[2], PALATINO_KIN[3]}},
    {"rntx", {TIMES_KIN[0], TIMES_KIN[1], TIMES_KIN[2], TIMES_KIN[3]}},
    {"ntx", {TIMES_KIN[0], TIMES_KIN[1], TIMES_KIN[2], TIMES_KIN[3]}},
    {"rtcx", {TIMES_KIN[0], TIMES_KIN[1], TIMES_KIN[2], TIMES_KIN[3]}},
    {"rtx", {TIMES_KIN[0], TIMES_KIN[1], TIMES_KIN[2], TIMES_KIN[3]}},
    {"t1x", {TIMES_KIN[0], TIMES_KIN[1], TIMES_KIN[2], TIMES_KIN[3]}},
    {"tcx", {TIMES_KIN[0], TIMES_KIN[1], TIMES_KIN[2], TIMES_KIN[3]}},
    {"tx", {TIMES_KIN[0], TIMES_KIN[1], TIMES_KIN[2], TIMES_KIN[3]}},
    {"rpcx", {PALATINO_KIN[0], PALATINO_KIN[1], PALATINO_KIN[2], PALATINO_KIN[3]}},
    {"rpx", {PALATINO_KIN[0], PALATINO_KIN[1], PALATINO_KIN[2], PALATINO_KIN[3]}},
    {"t1px", {PALATINO_KIN[0], PALATINO_KIN[1], PALATINO_KIN[2], PALATINO_KIN[3]}},
    {"pcx", {PALATINO_KIN[0], PALATINO_KIN[1], PALATINO_KIN[2], PALATINO_KIN[3]}},
    {"px", {PALATINO_KIN[0], PALATINO_KIN[1], PALATINO_KIN[2], PALATINO_KIN[3]}},
};

bool SplitTxName(std::string_view name, FontName *out) {
    for (const Design &d : DESIGNS) {
        if (name.substr(0, d.prefix.size()) != d.prefix) continue;
        std::string_view rest = name.substr(d.prefix.size());
        // the math fonts come in optical sizes too ("rntxmi7")
        while (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest.back()))) rest.remove_suffix(1);
        const Member *found = nullptr;
        for (const Member &m : MEMBERS)
            if (rest == m.code) found = &m;
        // The math members come in variants of a letter or two ("pxmiaX",
        // "txexas"): still math, of the longest member that begins them.
        for (const Member &m : MEMBERS) {
            bool variant = m.kind == 3 && rest.size() > m.code.size() && rest.size() <= m.code.size() + 2 &&
                           rest.substr(0, m.code.size()) == m.code;
            bool exact = found != nullptr && found->code == rest;
            if (variant && !exact && (found == nullptr || m.code.size() > found->code.size())) found = &m;
        }
        if (found == nullptr) return false;
        out->family = std::string(d.families[found->kind]);
        out->weight = found->weight;
        out->italic = found->italic;
        out->styled = true;
        out->condensed = false;
        return true;
    }
    return false;
}

// Claudio Beccari's Greek fonts: g, the design (r roman, s sans; tt
// typewriter, which has one series), the series (m medium, b bold, x bold
// extended, l light), the shape (n upright, i italic, o oblique, c caps,
// u upright italic) and a four-digit size ("grmn1000", "gsxn0600",
// "gtto1000").
bool SplitCbGreekName(std::string_view name, FontName *out) {
    static constexpr std::pair<std::string_view, std::string_view> DESIGNS_OF_CB[] = {
        {"gtt", "CB Greek Typewriter"}, {"gr", "CB Greek Roman"}, {"gs", "CB Greek Sans"}};
    if (name.size() != 8 ||
        !std::all_of(name.begin() + 4, name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return false;
    const std::string_view series = "mbxl", shapes = "niocu";
    for (auto [prefix, family] : DESIGNS_OF_CB) {
        if (name.substr(0, prefix.size()) != prefix) continue;
        char weight = prefix.size() == 3 ? 'm' : name[2];
        if (series.find(weight) == std::string_view::npos || shapes.find(name[3]) == std::string_view::npos) return false;
        out->family = std::string(family);
        out->weight = weight == 'm' ? 5 : weight == 'l' ? 4 : 8;
        out->italic = name[3] == 'i' || name[3] == 'o' || name[3] == 'u';
        out->styled = true;
        out->condensed = false;
        return true;
    }
    return false;
}

}  // namespace

bool bSplitTeXCode(const std::string &name, FontName *out) {
    if (name.size() < 3 || name.size() > 10) return false;
    std::string low;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
        low += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Berry names are all lower case; the tx codes come capitalised too ("Rpxbi").
    bool lower = low == name;
    return (lower && (SplitBerryName(low, out) || SplitCbGreekName(low, out))) || SplitTxName(low, out);
}

bool bSplitMathDesignText(const std::string &name, FontName *out) {
    // The designs a set is made of, by their code after the prefix.
    static constexpr std::pair<std::string_view, std::string_view> DESIGNS_OF_SET[] = {
        {"CH", "Bitstream Charter"}, {"UT", "Utopia"}, {"GM", "URW Garamond No8"}};
    // Text encodings: a font of the set in one of them holds letters.
    static constexpr std::string_view TEXT_ENCODINGS[] = {"T1", "OT1", "TS1", "LY1", "T2A", "QX"};
    constexpr std::string_view PREFIX = "MathDesign-";
    if (name.compare(0, PREFIX.size(), PREFIX) != 0) return false;
    std::vector<std::string_view> parts;
    std::string_view rest = std::string_view(name).substr(PREFIX.size());
    for (size_t at; (at = rest.find('-')) != std::string_view::npos; rest.remove_prefix(at + 1)) parts.push_back(rest.substr(0, at));
    parts.push_back(rest);
    if (parts.size() < 4) return false;
    std::string_view encoding = parts[parts.size() - 2];
    if (std::find(std::begin(TEXT_ENCODINGS), std::end(TEXT_ENCODINGS), encoding) == std::end(TEXT_ENCODINGS)) return false;
    for (auto [code, family] : DESIGNS_OF_SET) {
        if (parts[0] != code) continue;
        FontName style = SplitFontName("X-" + std::string(parts[1]) + (parts.size() > 4 ? "-" + std::string(parts[2]) : ""));
        *out = style;
        out->family = std::string(family);
        out->styled = true;
        out->condensed = false;
        return true;
    }
    return false;
}
