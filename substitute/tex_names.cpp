// The codes are short and of one case; a name is read as one only when
// every letter of it is accounted for, so that ordinary words ("price",
// "text", "lato2") do not pass as codes.  The package names are read only
// after their package's own prefix.
#include "tex_names.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The typeface codes of the fontname scheme: the supplier's letter and
// two of the typeface (p Adobe, u URW, b Bitstream, q the TeX Gyre cuts, z
// and f the math packages' and free editions, md MathDesign's).  Each
// stands for the design, whose clones and cuts the lookup then finds.
struct Typeface {
    std::string_view code;
    std::string_view family;
};

constexpr Typeface TYPEFACES[] = {
    {"ptm", "Times"},        {"utm", "Times"},        {"qtm", "TeX Gyre Termes"},
    {"phv", "Helvetica"},    {"uhv", "Helvetica"},    {"qhv", "TeX Gyre Heros"},
    {"pcr", "Courier"},      {"ucr", "Courier"},      {"qcr", "TeX Gyre Cursor"},
    {"ppl", "Palatino"},     {"upl", "Palatino"},     {"zpl", "Palatino"},     {"fpl", "Palatino"},
    {"qpl", "TeX Gyre Pagella"},
    {"pbk", "ITC Bookman"},  {"ubk", "ITC Bookman"},  {"qbk", "TeX Gyre Bonum"},
    {"pnc", "New Century Schoolbook"}, {"unc", "New Century Schoolbook"}, {"qcs", "TeX Gyre Schola"},
    {"pag", "ITC Avant Garde Gothic"}, {"uag", "ITC Avant Garde Gothic"}, {"qag", "TeX Gyre Adventor"},
    {"pzc", "ITC Zapf Chancery"}, {"uzc", "ITC Zapf Chancery"}, {"qzc", "TeX Gyre Chorus"},
    {"psy", "Symbol"},       {"usy", "Symbol"},       {"pzd", "ITC Zapf Dingbats"}, {"uzd", "ITC Zapf Dingbats"},
    {"bch", "Bitstream Charter"}, {"mdbch", "Bitstream Charter"},
    {"put", "Utopia"},       {"fut", "Utopia"},       {"mdput", "Utopia"},
    {"ugm", "URW Garamond No8"}, {"mdugm", "URW Garamond No8"},
    // Bera is Bitstream Vera with TeX's accents
    {"fve", "Bera Serif"},   {"fvs", "Bera Sans"},    {"fvm", "Bera Sans Mono"},
    {"pop", "Optima"},       {"uop", "Optima"},       {"pad", "Adobe Garamond"}, {"pmn", "Minion"},
    {"pmy", "Myriad"},
};

struct WeightLetter {
    char letter;
    WORD weight;
};

constexpr WeightLetter WEIGHTS[] = {{'a', 2}, {'j', 3}, {'l', 4}, {'r', 5}, {'k', 5}, {'m', 6}, {'d', 7},
                                    {'s', 7}, {'b', 8}, {'x', 9}, {'h', 9}, {'c', 10}, {'u', 10}};

// The rest of a Berry name: variants (i italic, o oblique, c small caps,
// which are the regular's letters; r the plain roman that stands before
// a width; x expert, j old-style figures, w swash), a width (n narrow),
// then an encoding ("8r", "8t", "7t", "8a", "8c", "9e") and perhaps a
// width after it ("phvr8rn").
bool ReadVariantAndEncoding(std::string_view rest, FontName *out, bool *narrow) {
    size_t at = 0;
    for (; at < rest.size() && std::isalpha(static_cast<unsigned char>(rest[at])); ++at) {
        char c = rest[at];
        if (c == 'i' || c == 'o') out->italic = true;
        else if (c == 'n') *narrow = true;
        else if (c != 'c' && c != 'r' && c != 'x' && c != 'j' && c != 'w') return false;
    }
    if (at == rest.size()) return true;
    if (rest.size() - at == 3 && rest.back() == 'n') {
        *narrow = true;
        rest.remove_suffix(1);
    }
    // 7m, 7y and 7v are TeX's math encodings: math fonts, not the text face
    bool math = rest[at] == '7' && std::string_view("myv").find(rest[at + 1]) != std::string_view::npos;
    return rest.size() - at == 2 && std::isdigit(static_cast<unsigned char>(rest[at])) &&
           std::isalpha(static_cast<unsigned char>(rest[at + 1])) && !math;
}

// Fourier's math fonts share Utopia's code without an encoding ("futmi",
// "futsy"); its text fonts always carry one ("futr8t").
bool bMathWithoutEncoding(std::string_view name, const Typeface &t) {
    return t.code == "fut" &&
           std::none_of(name.begin(), name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

bool SplitBerryName(std::string_view name, FontName *out) {
    for (const Typeface &t : TYPEFACES) {
        if (name.size() <= t.code.size() || name.substr(0, t.code.size()) != t.code) continue;
        if (bMathWithoutEncoding(name, t)) return false;
        for (const WeightLetter &w : WEIGHTS) {
            if (name[t.code.size()] != w.letter) continue;
            FontName n;
            bool narrow = false;
            if (!ReadVariantAndEncoding(name.substr(t.code.size() + 1), &n, &narrow)) return false;
            n.family = std::string(t.family) + (narrow ? " Narrow" : "");
            n.weight = w.weight;
            n.styled = true;
            n.condensed = narrow;
            *out = n;
            return true;
        }
        return false;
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
    // newtx's superior figures are text, and so are its own Times cuts
    {"sups", 0, 5, false}, {"bsups", 0, 8, false}, {"tmr", 0, 5, false},  {"tmb", 0, 8, false},
    {"tmri", 0, 5, true},  {"tmbi", 0, 8, true},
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
        // The math members come in variants of a few letters ("pxmiaX",
        // "txexas", "ntxsyralt"): still math, of the longest member that
        // begins them.
        for (const Member &m : MEMBERS) {
            bool variant = m.kind == 3 && rest.size() > m.code.size() && rest.size() <= m.code.size() + 4 &&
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


// Computer Modern's descendants name a font by a prefix (the package and
// its letters' set), a shape code and a design size: Knuth's codes after
// cm, cs (Czech), pl (Polish), lm and wncy ("csbxti10", "plssi8"), the
// European codes after ec, sf, tc and the Cyrillic la/lb/lc/rx ("sfbmo10",
// "larm1000"), CM Bright's after cmbr and hfbr ("hfbrbx10"), TIPA's after
// tipa ("tipasb10").
enum class Part { roman, sans, mono, math };

struct Shape {
    std::string_view code;
    Part part;
    WORD weight;
    bool italic;
    std::string_view family;  // a cut of its own, else the part's family
};

constexpr std::string_view DUNHILL = "Latin Modern Roman Dunhill",
                           QUOTATION = "Latin Modern Sans Quotation", DEMI_CONDENSED = "Latin Modern Sans Demi Cond",
                           PROPORTIONAL = "Latin Modern Mono Prop";

// Small caps are the regular's letters, asked as the regular; the
// unslanted italic (u) is an upright face.
constexpr Shape KNUTH_SHAPES[] = {
    {"", Part::roman, 0, false, ""},       {"r", Part::roman, 0, false, ""},      {"b", Part::roman, 8, false, ""},
    {"bx", Part::roman, 8, false, ""},     {"sl", Part::roman, 0, true, ""},      {"ti", Part::roman, 0, true, ""},
    {"i", Part::roman, 0, true, ""},       {"bxti", Part::roman, 8, true, ""},    {"bxsl", Part::roman, 8, true, ""},
    {"bi", Part::roman, 8, true, ""},      {"csc", Part::roman, 0, false, ""},    {"sc", Part::roman, 0, false, ""},
    {"cc", Part::roman, 0, false, ""},     {"u", Part::roman, 0, false, ""}, {"dunh", Part::roman, 0, false, DUNHILL},
    {"fib", Part::roman, 0, false, ""},    {"ff", Part::roman, 0, false, ""},     {"fi", Part::roman, 0, true, ""},
    {"inch", Part::roman, 8, false, ""},   {"ss", Part::sans, 0, false, ""},      {"ssi", Part::sans, 0, true, ""},
    {"sssl", Part::sans, 0, true, ""},     {"ssbx", Part::sans, 8, false, ""},    {"ssb", Part::sans, 8, false, ""},
    {"ssbi", Part::sans, 8, true, ""},     {"ssdc", Part::sans, 7, false, DEMI_CONDENSED},
    {"ssq", Part::sans, 0, false, QUOTATION}, {"ssqi", Part::sans, 0, true, QUOTATION},
    {"tt", Part::mono, 0, false, ""},      {"sltt", Part::mono, 0, true, ""},     {"itt", Part::mono, 0, true, ""},
    {"tcsc", Part::mono, 0, false, ""},    {"btt", Part::mono, 8, false, ""},     {"bxtt", Part::mono, 8, false, ""},
    {"vtt", Part::mono, 0, false, PROPORTIONAL}, {"tex", Part::mono, 0, false, ""},
    {"mi", Part::math, 0, true, ""},       {"mib", Part::math, 8, true, ""},      {"bmi", Part::math, 8, true, ""},
    {"sy", Part::math, 0, false, ""},      {"bsy", Part::math, 8, false, ""},     {"ex", Part::math, 0, false, ""},
};

constexpr Shape EC_SHAPES[] = {
    {"rm", Part::roman, 0, false, ""},     {"bx", Part::roman, 8, false, ""},     {"rb", Part::roman, 8, false, ""},
    {"bm", Part::roman, 8, false, ""},     {"ti", Part::roman, 0, true, ""},      {"sl", Part::roman, 0, true, ""},
    {"bi", Part::roman, 8, true, ""},      {"bl", Part::roman, 8, true, ""},      {"bmo", Part::roman, 8, true, ""},
    {"xsl", Part::roman, 8, true, ""},     {"xti", Part::roman, 8, true, ""},     {"cc", Part::roman, 0, false, ""},
    {"sc", Part::roman, 0, true, ""},      {"xc", Part::roman, 8, false, ""},     {"ui", Part::roman, 0, false, ""},
    {"dh", Part::roman, 0, false, DUNHILL}, {"ss", Part::sans, 0, false, ""},     {"si", Part::sans, 0, true, ""},
    {"sx", Part::sans, 8, false, ""},      {"so", Part::sans, 0, true, ""},       {"sq", Part::sans, 0, false, QUOTATION},
    {"qi", Part::sans, 0, true, QUOTATION}, {"tt", Part::mono, 0, false, ""},     {"it", Part::mono, 0, true, ""},
    {"st", Part::mono, 0, true, ""},       {"tc", Part::mono, 0, false, ""},      {"vt", Part::mono, 0, false, PROPORTIONAL},
    {"vi", Part::mono, 0, true, PROPORTIONAL},
};

// Latin Modern's own codes add an oblique (o) to each shape and its
// typewriter's dark (tk) and light (tl, tlc condensed) weights.
constexpr std::string_view MONO_LIGHT = "Latin Modern Mono Light", MONO_LIGHT_CONDENSED = "Latin Modern Mono Light Cond";
constexpr Shape LM_SHAPES[] = {
    {"r", Part::roman, 0, false, ""},         {"ri", Part::roman, 0, true, ""},        {"ro", Part::roman, 0, true, ""},
    {"bx", Part::roman, 8, false, ""},        {"bxi", Part::roman, 8, true, ""},       {"bxo", Part::roman, 8, true, ""},
    {"b", Part::roman, 8, false, ""},         {"bo", Part::roman, 8, true, ""},        {"csc", Part::roman, 0, false, ""},
    {"csco", Part::roman, 0, true, ""},       {"u", Part::roman, 0, false, ""},        {"dunh", Part::roman, 0, false, DUNHILL},
    {"duno", Part::roman, 0, true, DUNHILL},  {"ss", Part::sans, 0, false, ""},        {"sso", Part::sans, 0, true, ""},
    {"ssbx", Part::sans, 8, false, ""},       {"ssbo", Part::sans, 8, true, ""},       {"ssdc", Part::sans, 7, false, DEMI_CONDENSED},
    {"ssdo", Part::sans, 7, true, DEMI_CONDENSED}, {"ssq", Part::sans, 0, false, QUOTATION}, {"ssqo", Part::sans, 0, true, QUOTATION},
    {"ssqbx", Part::sans, 8, false, QUOTATION}, {"ssqbo", Part::sans, 8, true, QUOTATION}, {"tt", Part::mono, 0, false, ""},
    {"tto", Part::mono, 0, true, ""},         {"tti", Part::mono, 0, true, ""},        {"tcsc", Part::mono, 0, false, ""},
    {"tcso", Part::mono, 0, true, ""},        {"tk", Part::mono, 7, false, ""},        {"tko", Part::mono, 7, true, ""},
    {"tl", Part::mono, 4, false, MONO_LIGHT}, {"tlo", Part::mono, 4, true, MONO_LIGHT},
    {"tlc", Part::mono, 4, false, MONO_LIGHT_CONDENSED}, {"tlco", Part::mono, 4, true, MONO_LIGHT_CONDENSED},
    {"vtt", Part::mono, 0, false, PROPORTIONAL}, {"vtto", Part::mono, 0, true, PROPORTIONAL},
    {"mi", Part::math, 0, true, ""},          {"mib", Part::math, 8, true, ""},        {"sy", Part::math, 0, false, ""},
    {"bsy", Part::math, 8, false, ""},        {"ex", Part::math, 0, false, ""},
};

constexpr Shape TIPA_SHAPES[] = {
    {"", Part::roman, 0, false, ""},  {"b", Part::roman, 8, false, ""},   {"sl", Part::roman, 0, true, ""},
    {"bs", Part::roman, 8, true, ""}, {"ss", Part::sans, 0, false, ""},   {"sb", Part::sans, 8, false, ""},
    {"si", Part::sans, 0, true, ""},  {"sbs", Part::sans, 8, true, ""},   {"tt", Part::mono, 0, false, ""},
};

// CM Bright is a sans: its roman letters are the sans's, and its
// typewriter a light one of the same build ("hftl10").
constexpr Shape BRIGHT_SHAPES[] = {
    {"", Part::sans, 0, false, ""},   {"bx", Part::sans, 8, false, ""}, {"sl", Part::sans, 0, true, ""},
    {"bs", Part::sans, 8, true, ""},  {"sy", Part::math, 0, false, ""}, {"mi", Part::math, 0, true, ""},
    {"mib", Part::math, 8, true, ""}, {"bsy", Part::math, 8, false, ""}, {"ex", Part::math, 0, false, ""},
    {"as", Part::math, 0, false, ""},
};
constexpr Shape BRIGHT_TYPEWRITER_SHAPES[] = {{"", Part::mono, 0, false, ""}, {"sl", Part::mono, 0, true, ""}};

// The METAFONT logo's letters, drawn as a picture font ("logod10")
constexpr Shape LOGO_SHAPES[] = {{"", Part::math, 0, false, ""},  {"sl", Part::math, 0, false, ""},
                                 {"bf", Part::math, 0, false, ""}, {"d", Part::math, 0, false, ""}};

struct Vocabulary {
    const Shape *shapes;
    size_t count;
};

template <size_t N>
constexpr Vocabulary Of(const Shape (&shapes)[N]) {
    return {shapes, N};
}

constexpr std::string_view CM_FAMILIES[4] = {"Computer Modern Roman", "Computer Modern Sans",
                                             "Computer Modern Typewriter", "Computer Modern Symbols"};
constexpr std::string_view CMU_FAMILIES[4] = {"CMU Serif", "CMU Sans Serif", "CMU Typewriter Text",
                                              "Computer Modern Symbols"};

constexpr std::string_view PICTURE_FAMILIES[4] = {"TeX Picture Symbols", "TeX Picture Symbols", "TeX Picture Symbols",
                                                  "TeX Picture Symbols"};

struct Prefix {
    std::string_view prefix;
    Vocabulary vocabulary;
    const std::string_view *families;
};

// Shorter prefixes first: "cmcr10" is no cm code and falls to cmc.
constexpr Prefix PREFIXES[] = {
    {"cm", Of(KNUTH_SHAPES), CM_FAMILIES},     {"cmbr", Of(BRIGHT_SHAPES), CM_FAMILIES},
    {"hfbr", Of(BRIGHT_SHAPES), CM_FAMILIES},  {"cmtl", Of(BRIGHT_TYPEWRITER_SHAPES), CM_FAMILIES},
    {"hftl", Of(BRIGHT_TYPEWRITER_SHAPES), CM_FAMILIES}, {"cmc", Of(KNUTH_SHAPES), CMU_FAMILIES},
    {"cs", Of(KNUTH_SHAPES), CM_FAMILIES},     {"pl", Of(KNUTH_SHAPES), CM_FAMILIES},
    {"lm", Of(LM_SHAPES), CM_FAMILIES},     {"vn", Of(KNUTH_SHAPES), CM_FAMILIES},
    {"wncy", Of(KNUTH_SHAPES), CMU_FAMILIES},  {"ec", Of(EC_SHAPES), CM_FAMILIES},
    {"sf", Of(EC_SHAPES), CM_FAMILIES},        {"tc", Of(EC_SHAPES), CM_FAMILIES},
    {"la", Of(EC_SHAPES), CMU_FAMILIES},       {"lb", Of(EC_SHAPES), CMU_FAMILIES},
    {"lc", Of(EC_SHAPES), CMU_FAMILIES},       {"rx", Of(EC_SHAPES), CMU_FAMILIES},
    {"tipa", Of(TIPA_SHAPES), CM_FAMILIES},    {"tipx", Of(TIPA_SHAPES), CM_FAMILIES},
    {"xipa", Of(TIPA_SHAPES), CM_FAMILIES},    {"xipx", Of(TIPA_SHAPES), CM_FAMILIES},
    {"logo", Of(LOGO_SHAPES), PICTURE_FAMILIES},   {"cmun", Of(EC_SHAPES), CMU_FAMILIES},
};

// CMU's file names carry no design size ("cmunrm", "cmunbx"): one cut
// serves every size.
constexpr std::string_view UNSIZED_PREFIX = "cmun";

const Shape *FindShape(Vocabulary v, std::string_view code) {
    for (size_t i = 0; i < v.count; ++i)
        if (v.shapes[i].code == code) return &v.shapes[i];
    return nullptr;
}

bool SplitModernCode(std::string_view name, FontName *out) {
    std::string_view code = name;
    while (!code.empty() && std::isdigit(static_cast<unsigned char>(code.back()))) code.remove_suffix(1);
    // a design size of one to four digits ("csr9", "sfrm1000")
    bool unsized = code.size() == name.size();
    if (name.size() - code.size() > 4) return false;
    for (const Prefix &p : PREFIXES) {
        if (code.substr(0, p.prefix.size()) != p.prefix || unsized != (p.prefix == UNSIZED_PREFIX)) continue;
        std::string_view rest = code.substr(p.prefix.size());
        const Shape *s = FindShape(p.vocabulary, rest);
        // the European fonts' old-style figures ("sfosl10") are the same face
        if (s == nullptr && p.vocabulary.shapes == EC_SHAPES && !rest.empty() && rest[0] == 'o')
            s = FindShape(p.vocabulary, rest.substr(1));
        if (s == nullptr) continue;
        std::string_view family = s->family.empty() ? p.families[static_cast<int>(s->part)] : s->family;
        out->family = std::string(family);
        out->weight = s->weight;
        out->italic = s->italic;
        out->styled = true;
        out->condensed = s->family == DEMI_CONDENSED || s->family == MONO_LIGHT_CONDENSED;
        return true;
    }
    return false;
}

// The face a run of style words asks for, as the name reader reads it;
// false when some word is no style.
bool ReadStyle(const std::string &words, FontName *face) {
    const std::string family = "Face";
    *face = SplitPlainName(family + "-" + words);
    return face->family == family;
}

// A code's face and a style after it ("ntxsups-Regular").
bool MergeStyle(FontName *code, const FontName &style) {
    if (style.weight != WEIGHT_CODE_ANY && (code->weight == WEIGHT_CODE_ANY || code->weight == WEIGHT_CODE_REGULAR))
        code->weight = style.weight;
    code->italic = code->italic || style.italic;
    code->styled = true;
    return true;
}

std::vector<std::string> Parts(const std::string &name) {
    std::vector<std::string> parts;
    for (size_t at = 0; at <= name.size();) {
        size_t hyphen = std::min(name.find('-', at), name.size());
        parts.push_back(name.substr(at, hyphen - at));
        at = hyphen + 1;
    }
    return parts;
}

// Polish, Czech and other TeX families glue their widths and weights to
// the family before the style ("AntPoltSemiExpd-Bold", "IwonaCondHeavy-
// Italic", "KurierLtCond-Regular"), and some shorten the style to three
// letters ("Baskervaldx-BolIta").
struct PackageFamily {
    std::string_view prefix;
    std::string_view family;
};

constexpr PackageFamily PACKAGE_FAMILIES[] = {
    {"AntykwaPoltawskiego", "Antykwa Poltawskiego"}, {"AntPolt", "Antykwa Poltawskiego"},
    {"AntykwaTorunska", "Antykwa Torunska"},         {"Iwona", "Iwona"},
    {"Kurier", "Kurier"},                            {"Cyklop", "Cyklop"},
    {"Baskervaldx", "Baskervaldx"},                  {"BaskervaldADFStd", "Baskervald ADF"},
    {"GaramondNo8", "URW Garamond No8"},
    // newtx's and newpx's text fonts are TeX Gyre's, extended
    {"NewTX", "TeX Gyre Termes"},                    {"NewPX", "TeX Gyre Pagella"},
};

struct GluedWord {
    std::string_view word;
    WORD weight;        // any: a width
    bool condensed;
};

// Longer words first where one begins another.
constexpr GluedWord GLUED_WORDS[] = {
    {"SemiCond", 0, true}, {"SemiExpd", 0, false}, {"Cond", 0, true},   {"Expd", 0, false}, {"Light", 4, false},
    {"Lt", 4, false},      {"Medium", 6, false},   {"Med", 6, false},   {"Heavy", 9, false}, {"Bold", 8, false},
};

std::string LongStyle(std::string style) {
    static constexpr std::pair<std::string_view, std::string_view> SHORT_STYLES[] = {
        {"BolIta", "BoldItalic"}, {"Bol", "Bold"}, {"Ita", "Italic"}, {"Reg", "Regular"},
        {"MedIta", "MediumItalic"}, {"Med", "Medium"}};
    for (auto [shortStyle, longStyle] : SHORT_STYLES)
        if (style == shortStyle) return std::string(longStyle);
    return style;
}

bool SplitPackageFamily(const std::string &given, FontName *out) {
    // also as a menu spells them ("Bera Sans Mono", "Iwona Cond Bold")
    std::string name = given;
    if (name.find('-') == std::string::npos) name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    for (const PackageFamily &p : PACKAGE_FAMILIES) {
        if (name.compare(0, p.prefix.size(), p.prefix) != 0) continue;
        size_t hyphen = std::min(name.find('-'), name.size());
        std::string_view glued = std::string_view(name).substr(p.prefix.size(), hyphen - p.prefix.size());
        FontName face{std::string(p.family)};
        while (!glued.empty()) {
            const GluedWord *found = nullptr;
            for (const GluedWord &g : GLUED_WORDS)
                if (found == nullptr && glued.substr(0, g.word.size()) == g.word) found = &g;
            if (found == nullptr) return false;
            if (found->weight != WEIGHT_CODE_ANY) face.weight = found->weight;
            face.condensed = face.condensed || found->condensed;
            glued.remove_prefix(found->word.size());
        }
        FontName style;
        if (hyphen < name.size() && !ReadStyle(LongStyle(name.substr(hyphen + 1)), &style)) return false;
        if (face.condensed) face.family += " Condensed";
        // the bold of a glued weight is bolder than that weight ("IwonaMedium-Bold")
        if (face.weight != WEIGHT_CODE_ANY && style.weight >= WEIGHT_CODE_BOLD)
            style.weight = std::max<WORD>(style.weight, std::min<WORD>(face.weight + 2, 10)), face.weight = WEIGHT_CODE_ANY;
        *out = face;
        return MergeStyle(out, style);
    }
    return false;
}

// The Polish fonts' Type 1 names follow Latin Modern's ("PLRoman8-Bold"
// is LMRoman8-Bold with Polish letters).
bool SplitPolishModernName(const std::string &name, FontName *out) {
    static constexpr std::pair<std::string_view, std::string_view> WORDS[] = {
        {"Caps", "RomanCaps"}, {"Unslanted", "RomanUnsl"}, {"Slanted", "RomanSlant"}, {"Roman", "Roman"},
        {"Sans", "Sans"},      {"Typewriter", "Typewriter"}};
    if (name.compare(0, 2, "PL") != 0) return false;
    for (auto [word, lm] : WORDS) {
        if (name.compare(2, word.size(), word) != 0) continue;
        size_t after = 2 + word.size();
        if (after >= name.size() || !std::isdigit(static_cast<unsigned char>(name[after]))) continue;
        *out = SplitPlainName("LM" + std::string(lm) + name.substr(after));
        return true;
    }
    return false;
}

// Inconsolata's TeX cut names its faces zi4r and zi4b.
bool SplitInconsolataName(const std::string &name, FontName *out) {
    const std::string stem = "Inconsolata-zi4";
    if (name.size() != stem.size() + 1 || name.compare(0, stem.size(), stem) != 0) return false;
    char face = name.back();
    if (face != 'r' && face != 'b') return false;
    *out = FontName{"Inconsolata", face == 'b' ? WEIGHT_CODE_BOLD : WEIGHT_CODE_REGULAR, false, true};
    return true;
}

// Kp-Fonts' names carry the set of the face ("Kp-SC-Expert-Regular") and
// its sans and typewriter after "Sf-" and "Tt-" ("Sf-Kp-Regular"); an M
// marks its math fonts, whose parts (Sy signs, Ex extension) are all math
// ("Kp-Light-M-Sy-Regular"); its companion of signs is left to the symbol
// fonts' rules.
bool SplitKpName(const std::string &name, FontName *out) {
    std::vector<std::string> parts = Parts(name);
    size_t kp = parts.size() > 1 && (parts[0] == "Sf" || parts[0] == "Tt") ? 1 : 0;
    if (parts.size() < kp + 2 || parts[kp] != "Kp") return false;
    static constexpr std::string_view SETS[] = {"SC", "Expert", "SmallCaps", "LargeSmallCaps", "OsF"};
    static constexpr std::string_view MATH_PARTS[] = {"Sy", "Ex"};
    std::string style;
    bool math = false;
    for (size_t i = kp + 1; i < parts.size(); ++i) {
        const std::string &part = parts[i];
        if (part == "Companion") return false;
        if (part == "M") math = true;
        else if (math && std::find(std::begin(MATH_PARTS), std::end(MATH_PARTS), part) != std::end(MATH_PARTS)) continue;
        else if (std::find(std::begin(SETS), std::end(SETS), part) == std::end(SETS)) style += part;
    }
    FontName face;
    if (!style.empty() && !ReadStyle(style, &face)) return false;
    *out = FontName{math ? "Kp Math" : kp == 0 ? "Kp" : parts[0] == "Sf" ? "Kp Sans" : "Kp Mono"};
    return MergeStyle(out, face);
}

// Kp-Fonts' TeX codes: jkp, a light (l) or its sans (ss) or typewriter
// (tt), the series (m, b, s semibold) and the shape (n upright, it
// italic, sl slanted, sc small caps, scit, scsl), then an encoding
// ("jkpmit8t", "jkpssbn8t", "jkplmn7t").
bool SplitKpCode(std::string_view name, FontName *out) {
    if (name.substr(0, 3) != "jkp") return false;
    std::string_view rest = name.substr(3);
    if (rest.size() >= 2 && std::isdigit(static_cast<unsigned char>(rest[rest.size() - 2]))) rest.remove_suffix(2);
    FontName face{"Kp"};
    if (!rest.empty() && rest[0] == 'l') face.weight = 4, rest.remove_prefix(1);
    if (rest.substr(0, 2) == "ss") face.family = "Kp Sans", rest.remove_prefix(2);
    else if (rest.substr(0, 2) == "tt") face.family = "Kp Mono", rest.remove_prefix(2);
    if (rest.empty() || std::string_view("mbs").find(rest[0]) == std::string_view::npos) return false;
    if (rest[0] != 'm') face.weight = rest[0] == 'b' ? WEIGHT_CODE_BOLD : 7;
    else if (face.weight == WEIGHT_CODE_ANY) face.weight = WEIGHT_CODE_REGULAR;
    static constexpr std::string_view SHAPES[] = {"n", "it", "sl", "sc", "scit", "scsl", "i", "o"};
    rest.remove_prefix(1);
    if (std::find(std::begin(SHAPES), std::end(SHAPES), rest) == std::end(SHAPES)) return false;
    face.italic = rest != "n" && rest != "sc";
    face.styled = true;
    *out = face;
    return true;
}

// Arkandis's families end in ADF and an edition ("VenturisADFStd-Bold",
// "AccanthisADFStdNo3-Bold", "ElectrumADFExp-Regular").
bool SplitArkandisName(const std::string &name, FontName *out) {
    size_t hyphen = name.find('-');
    size_t adf = name.find("ADF");
    if (hyphen == std::string::npos || adf == std::string::npos || adf == 0 || adf > hyphen) return false;
    std::string_view edition = std::string_view(name).substr(adf + 3, hyphen - adf - 3);
    static constexpr std::string_view EDITIONS[] = {"", "Std", "StdNo2", "StdNo3", "No2", "No3", "Exp", "Cd", "StdCd",
                                                    "Ttl", "Display", "Mono"};
    if (std::find(std::begin(EDITIONS), std::end(EDITIONS), edition) == std::end(EDITIONS)) return false;
    FontName style;
    if (!ReadStyle(name.substr(hyphen + 1), &style)) return false;
    std::string family = name.substr(0, adf);
    for (size_t i = 1; i < family.size(); ++i)
        if (std::isupper(static_cast<unsigned char>(family[i])) && std::islower(static_cast<unsigned char>(family[i - 1])))
            family.insert(i++, " ");
    *out = FontName{family + " ADF" + (edition == "Cd" || edition == "StdCd" ? " Condensed" : "")};
    return MergeStyle(out, style);
}

// An all-letters-and-digits code: fontname's, the tx and px families',
// Computer Modern's descendants, CB Greek.
bool SplitCode(const std::string &name, FontName *out) {
    if (name.size() < 3 || name.size() > 12) return false;
    std::string low;
    bool anyLower = false, anyUpper = false;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
        anyLower = anyLower || std::islower(static_cast<unsigned char>(c));
        anyUpper = anyUpper || std::isupper(static_cast<unsigned char>(c));
        low += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Berry names are all lower case, Computer Modern's codes of one case;
    // the tx codes come capitalised too ("Rpxbi").
    bool lower = !anyUpper;
    bool oneCase = !(anyLower && anyUpper);
    return (lower && name.size() <= 10 && (SplitBerryName(low, out) || SplitCbGreekName(low, out))) ||
           (name.size() <= 10 && SplitTxName(low, out)) || (lower && SplitKpCode(low, out)) || (oneCase && SplitModernCode(low, out));
}

// A code with a style after it ("ntxsups-Regular").
bool SplitStyledCode(const std::string &name, FontName *out) {
    size_t hyphen = name.rfind('-');
    if (hyphen == std::string::npos || hyphen == 0) return false;
    FontName code, style;
    if (!SplitCode(name.substr(0, hyphen), &code) || !ReadStyle(name.substr(hyphen + 1), &style)) return false;
    *out = code;
    return MergeStyle(out, style);
}

// Latin Modern's metrics are named for their encoding first ("ec-lmr10",
// "qx-lmbx12", "texnansi-lmtt10").
bool SplitEncodedCode(const std::string &name, FontName *out) {
    static constexpr std::string_view ENCODINGS[] = {"ec-", "rm-", "ts1-", "qx-", "texnansi-", "t5-", "cs-", "l7x-",
                                                     "t1-", "ot1-", "ly1-", "il2-", "t2a-", "t2b-", "t2c-", "x2-"};
    for (std::string_view e : ENCODINGS)
        if (name.size() > e.size() && name.compare(0, e.size(), e) == 0) return SplitCode(name.substr(e.size()), out);
    return false;
}

// XeTeX and LuaTeX load fonts by file too: "[lmroman10-regular]", a file's
// extension, features after a colon ("lmroman10-regular:+smcp"), and
// Libertine's file names ("LinLibertine_RBI" is LinLibertineORBI).
// Libertine's PDF names may carry a U before their letters too.
bool SplitFileSpelling(const std::string &given, FontName *out) {
    std::string name = given;
    if (name.size() > 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
    if (size_t colon = name.find(':'); colon != std::string::npos && colon > 0) name.resize(colon);
    for (std::string_view ext : {".otf", ".ttf", ".pfb", ".pfa", ".afm", ".tfm"}) {
        if (name.size() > ext.size() + 1 && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
            name.resize(name.size() - ext.size());
    }
    for (std::string_view family : {"LinLibertine_", "LinBiolinum_"}) {
        if (name.size() <= family.size() || name.compare(0, family.size(), family) != 0 ||
            name.find_first_not_of("RBIZO", family.size()) != std::string::npos)
            continue;
        name = std::string(family.substr(0, family.size() - 1)) + "O" + name.substr(family.size());
    }
    // a U before the edition letters adds nothing to the face ("LinBiolinumUOB")
    for (std::string_view family : {"LinLibertineU", "LinBiolinumU"}) {
        if (name.size() > family.size() + 1 && name.compare(0, family.size(), family) == 0 &&
            std::string_view("OTG").find(name[family.size()]) != std::string_view::npos)
            name.erase(family.size() - 1, 1);
    }
    if (name == given || name.empty()) return false;
    *out = SplitPlainName(name);
    return true;
}

// A producer's copy number after the style ("TeXGyreTermes-Bold_00").
bool SplitCopyNumber(const std::string &name, FontName *out) {
    size_t n = name.size();
    if (n < 5 || name[n - 3] != '_' || !std::isdigit(static_cast<unsigned char>(name[n - 2])) ||
        !std::isdigit(static_cast<unsigned char>(name[n - 1])))
        return false;
    *out = SplitPlainName(name.substr(0, n - 3));
    return true;
}

}  // namespace

bool bSplitTeXCode(const std::string &name, FontName *out) {
    return SplitCode(name, out) || SplitStyledCode(name, out) || SplitEncodedCode(name, out) ||
           SplitPackageFamily(name, out) || SplitPolishModernName(name, out) || SplitInconsolataName(name, out) ||
           SplitKpName(name, out) || SplitArkandisName(name, out) || SplitCopyNumber(name, out) ||
           SplitFileSpelling(name, out);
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
