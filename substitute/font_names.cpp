// Taking requested names apart.  A PostScript name is a family and a style
// joined by a hyphen, both written without spaces ("NewCenturySchlbk-
// BoldItalic"); other names end in zero or more style words ("Arial Bold
// Italic").  Width words (Narrow, Condensed) stay with the family, because
// narrow designs are families of their own.  "Roman" is a style only after
// a hyphen: as a last word it belongs to names like Times New Roman.
#include "font_names.h"

#include "ascii_case.h"
#include "tex_names.h"
#include "name_answers.h"
#include "utf8_text.h"
#include "weight_grades.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>
#include <vector>

namespace {

struct StyleWord {
    std::string_view word;  // lower case
    WORD weight;            // WEIGHT_CODE_ANY: says nothing of the weight
    bool italic;
    const char *width;      // a width or an optical size that belongs to the family, or null
};

// Longer words first where one begins another, so that the longest wins.
constexpr StyleWord STYLE_WORDS[] = {
    {"extralight", 3, false, nullptr}, {"ultralight", 3, false, nullptr}, {"semilight", 4, false, nullptr},
    {"extrabold", 9, false, nullptr},  {"ultrabold", 9, false, nullptr},  {"extrablack", 11, false, nullptr},
    {"semibold", 7, false, nullptr},   {"demibold", 7, false, nullptr},   {"semibd", 7, false, nullptr},
    {"hairline", 2, false, nullptr},   {"regular", 5, false, nullptr},    {"normal", 5, false, nullptr},
    {"medium", 6, false, nullptr},     {"italic", 0, true, nullptr},      {"oblique", 0, true, nullptr},
    {"slanted", 0, true, nullptr},     {"kursiv", 0, true, nullptr},      {"light", 4, false, nullptr},
    {"heavy", 9, false, nullptr},      {"black", 10, false, nullptr},     {"ultra", 9, false, nullptr},
    {"thin", 2, false, nullptr},       {"bold", 8, false, nullptr},       {"book", 5, false, nullptr},
    {"demi", 7, false, nullptr},       {"plain", 5, false, nullptr},      {"reg", 5, false, nullptr},
    {"ital", 0, true, nullptr},        {"obl", 0, true, nullptr},         {"blk", 10, false, nullptr},
    {"smbd", 7, false, nullptr},       {"bk", 5, false, nullptr},        {"bd", 8, false, nullptr},
    {"lt", 4, false, nullptr},         {"md", 6, false, nullptr},
    {"it", 0, true, nullptr},          {"dark", 7, false, nullptr},      {"caps", 0, false, nullptr},      {"condensed", 0, false, "Condensed"}, {"compressed", 0, false, "Compressed"},
    {"extended", 0, false, "Extended"}, {"narrow", 0, false, "Narrow"}, {"cond", 0, false, "Condensed"},
    {"cn", 0, false, "Condensed"},     {"mt", 0, false, ""},             {"roman", 5, false, nullptr},
    // the degrees of narrowing ("MyriadPro-SemiCn"): all narrower than normal
    {"semicondensed", 0, false, "Condensed"}, {"semicond", 0, false, "Condensed"}, {"semicn", 0, false, "Condensed"},
    {"extracondensed", 0, false, "Condensed"}, {"ultracondensed", 0, false, "Condensed"},
    {"extracond", 0, false, "Condensed"},
    // URW's Type 1 fonts cut every style word to four letters
    // ("NimbusRomNo9L-ReguItal"); their Times and Palatino call the bold
    // weight "Medi", so it counts as bold.
    {"regu", 5, false, nullptr},       {"roma", 5, false, nullptr},      {"ligh", 4, false, nullptr},
    {"medi", 7, false, nullptr},       {"obli", 0, true, nullptr},       {"hv", 9, false, nullptr},
    // SIL's PostScript names end in single letters ("CharisSIL-BI");
    // alone they are read only after a hyphen.
    {"r", 5, false, nullptr},          {"b", 8, false, nullptr},         {"i", 0, true, nullptr},
    // Optical sizes glued to the style ("MinionPro-BoldDisp",
    // "MinionPro-ItSubh") are cuts of the family, as its own words say.
    {"display", 0, false, "Display"}, {"disp", 0, false, "Display"},    {"caption", 0, false, "Caption"},
    {"capt", 0, false, "Caption"},    {"subhead", 0, false, "Subhead"}, {"subh", 0, false, "Subhead"},
    {"ob", 0, true, nullptr},
    // The parts of a family sold apart (expert sets, small caps, a
    // companion of extra signs) are faces of its design.
    {"expert", 0, false, ""},         {"smallcaps", 0, false, ""},      {"companion", 0, false, ""},
    // Linotype's and others' short codes ("HelveticaNeueLTStd-ThCn",
    // "-XBdIt", "-UltLt"), and the widths wider than normal
    {"th", 2, false, nullptr},         {"xlt", 3, false, nullptr},       {"ultlt", 3, false, nullptr},
    {"xbd", 9, false, nullptr},        {"xblk", 11, false, nullptr},     {"med", 6, false, nullptr},
    {"hvy", 9, false, nullptr},        {"semilt", 4, false, nullptr},    {"bol", 8, false, nullptr},
    {"ita", 0, true, nullptr},        {"sb", 7, false, nullptr},        {"dm", 7, false, nullptr},
    {"rg", 5, false, nullptr},         {"rom", 5, false, nullptr},       {"ultblk", 11, false, nullptr},
    {"o", 0, true, nullptr},           {"xcn", 0, false, "Condensed"},   {"ex", 0, false, "Extended"},
    {"extended", 0, false, "Extended"}, {"expanded", 0, false, "Extended"}, {"semiextended", 0, false, "Extended"},
    {"semiexpanded", 0, false, "Extended"}, {"semiext", 0, false, "Extended"}, {"wide", 0, false, "Extended"},
    // weights on the font scale ("MuseoSans-700"); the East Asian houses'
    // grades ("HiraKakuPro-W6") are read with their families
    {"100", 2, false, nullptr},        {"200", 3, false, nullptr},       {"300", 4, false, nullptr},
    {"400", 5, false, nullptr},        {"500", 6, false, nullptr},       {"600", 7, false, nullptr},
    {"700", 8, false, nullptr},        {"800", 9, false, nullptr},       {"900", 10, false, nullptr},
};

// The two-digit grades of the numbered families ("Univers 57",
// "Frutiger 45 Light", "Helvetica Neue 76"): the tens the weight, the
// units the width and slope: 5 upright, 6 italic, 7 condensed, 8
// condensed italic, 3 extended, 4 extended oblique, 9 narrower still.
struct NumberedGrade {
    StyleWord style;
    bool valid;
};

constexpr NumberedGrade GradeOf(char tens, char units) {
    constexpr WORD WEIGHTS[] = {2, 2, 3, 4, 5, 7, 8, 9, 10};  // tens 1..9
    if (tens < '1' || tens > '9' || units < '3' || units > '9') return {{"", 0, false, nullptr}, false};
    bool italic = units == '4' || units == '6' || units == '8';
    const char *width = units == '3' || units == '4' ? "Extended" : units >= '7' ? "Condensed" : nullptr;
    return {{"", WEIGHTS[tens - '1'], italic, width}, true};
}

template <size_t... I>
constexpr std::array<NumberedGrade, sizeof...(I)> MakeGrades(std::index_sequence<I...>) {
    return {GradeOf(static_cast<char>('1' + I / 10), static_cast<char>('0' + I % 10))...};
}
constexpr auto GRADES = MakeGrades(std::make_index_sequence<90>());

// Abbreviated and run-together family names as PostScript names and
// font menus spell them, keyed without spaces or hyphens, upper case.
struct Expansion {
    std::string_view key;
    std::string_view family;
};

constexpr Expansion EXPANSIONS[] = {
    {"AGARAMOND", "Adobe Garamond"},
    {"AGARAMONDPRO", "Adobe Garamond Pro"},
    {"AVANTGARDE", "ITC Avant Garde Gothic"},
    {"AVANTGARD", "ITC Avant Garde Gothic"},
    {"AVANTGARDEGOTHIC", "ITC Avant Garde Gothic"},
    {"ITCAVANTGARDEGOTHIC", "ITC Avant Garde Gothic"},
    {"BOOKMAN", "ITC Bookman"},
    {"ITCBOOKMAN", "ITC Bookman"},
    {"NEWCENTURYSCHLBK", "New Century Schoolbook"},
    {"CENTURYSCHL", "Century Schoolbook"},
    {"ZAPFCHANCERY", "ITC Zapf Chancery"},
    {"ITCZAPFCHANCERY", "ITC Zapf Chancery"},
    {"ZAPFDINGBATS", "ITC Zapf Dingbats"},
    {"ITCZAPFDINGBATS", "ITC Zapf Dingbats"},
    {"HELVETICANARROW", "Helvetica Narrow"},
    {"HELVETICACONDENSED", "Helvetica Condensed"},
    {"HELVETICANEUE", "Helvetica Neue"},
    {"HELVETICANEUELTSTD", "Helvetica Neue"},
    {"HELVETICALTSTD", "Helvetica"},
    {"TIMES", "Times"},
    {"TIMESROMAN", "Times"},
    {"TIMESLTSTD", "Times"},
    {"TMSRMN", "Tms Rmn"},
    {"TIMESNEWROMAN", "Times New Roman"},
    {"TIMESNEWROMANPS", "Times New Roman"},
    {"TIMESNEWROMANPSMT", "Times New Roman"},
    {"ARIALMT", "Arial"},
    {"ARIALNARROW", "Arial Narrow"},
    {"COURIERNEWPSMT", "Courier New"},
    {"COURIERNEWPS", "Courier New"},
    {"COURIERNEW", "Courier New"},
    {"COURIERSTD", "Courier"},
    {"PALATINOLINOTYPE", "Palatino Linotype"},
    {"BOOKANTIQUA", "Book Antiqua"},
    {"BOOKMANOLDSTYLE", "Bookman Old Style"},
    {"CENTURYGOTHIC", "Century Gothic"},
    {"CENTURYSCHOOLBOOK", "Century Schoolbook"},
    {"FRANKLINGOTHIC", "Franklin Gothic"},
    {"ITCFRANKLINGOTHIC", "Franklin Gothic"},
    {"GILLSANSMT", "Gill Sans"},
    {"LUCIDAGRANDE", "Lucida Grande"},
    {"LUCIDACONSOLE", "Lucida Console"},
    {"LUCIDASANSUNICODE", "Lucida Sans Unicode"},
    {"SEGOEUI", "Segoe UI"},
    {"TREBUCHETMS", "Trebuchet MS"},
    {"COMICSANSMS", "Comic Sans MS"},
    {"MSSANSSERIF", "MS Sans Serif"},
    // The PostScript names of URW's Type 1 fonts and their TeX successors
    {"NIMBUSROMNO9L", "Nimbus Roman No9 L"},
    {"NIMBUSSANL", "Nimbus Sans L"},
    {"NIMBUSMONL", "Nimbus Mono L"},
    {"URWPALLADIOL", "URW Palladio L"},
    {"URWBOOKMANL", "URW Bookman L"},
    {"URWGOTHICL", "URW Gothic L"},
    {"URWCHANCERYL", "URW Chancery L"},
    {"STANDARDSYML", "Standard Symbols L"},
    {"TEXGYRETERMES", "TeX Gyre Termes"},
    {"TEXGYREHEROS", "TeX Gyre Heros"},
    {"TEXGYREPAGELLA", "TeX Gyre Pagella"},
    {"TEXGYREBONUM", "TeX Gyre Bonum"},
    {"TEXGYRESCHOLA", "TeX Gyre Schola"},
    {"TEXGYREADVENTOR", "TeX Gyre Adventor"},
    {"TEXGYRECURSOR", "TeX Gyre Cursor"},
    {"TEXGYRECHORUS", "TeX Gyre Chorus"},
    {"LINLIBERTINET", "Linux Libertine"},
    {"LINLIBERTINEO", "Linux Libertine O"},
    {"LINBIOLINUMT", "Linux Biolinum"},
    {"LINBIOLINUMO", "Linux Biolinum O"},
    // Latin Modern's PostScript names, after their design size ("LMRoman10")
    {"LMROMAN", "Latin Modern Roman"},
    {"LMSANS", "Latin Modern Sans"},
    {"LMMONO", "Latin Modern Mono"},
    {"LMROMANCAPS", "Latin Modern Roman"},
    {"LMROMANSLANT", "Latin Modern Roman"},
    {"LMROMANDEMI", "Latin Modern Roman"},
    {"LMROMANUNSL", "Latin Modern Roman"},
    {"LMSANSDEMICOND", "Latin Modern Sans"},
    {"LMSANSQUOT", "Latin Modern Sans"},
    {"LMMONOLT", "Latin Modern Mono"},
    {"LMMONOSLANT", "Latin Modern Mono"},
    {"LMMONOCAPS", "Latin Modern Mono"},
    {"INCONSOLATAZI4", "Inconsolata"},
    // the same fonts under their Type 1 names ("LMTypewriter10-Regular")
    {"LMTYPEWRITER", "Latin Modern Mono"},
    {"LMTYPEWRITERSLANTED", "Latin Modern Mono Slanted"},
    {"LMTYPEWRITERCAPS", "Latin Modern Mono Caps"},
    {"LMTYPEWRITERVARWIDTH", "Latin Modern Mono Prop"},
    {"LMCAPS", "Latin Modern Roman Caps"},
    {"CMINCH", "Computer Modern Roman"},
    {"CMROMAN", "Computer Modern Roman"},
    {"TEXGYREPAGELLAX", "TeX Gyre Pagella"},
    {"TEXGYRETERMESX", "TeX Gyre Termes"},
    {"LINLIBERTINE", "Linux Libertine"},
    {"LINBIOLINUM", "Linux Biolinum"},
    // New Computer Modern ("NewCMMono10-Regular")
    {"NEWCM", "New Computer Modern"},
    {"NEWCMSANS", "New Computer Modern Sans"},
    {"NEWCMMONO", "New Computer Modern Mono"},
    {"NEWCMUNCIAL", "New Computer Modern Uncial"},
};

// TeX's Computer Modern and its successors name a font by a short code and
// a design size ("CMBX12" is Computer Modern Roman Bold Extended at 12 pt).
struct TeXFont {
    std::string_view code;
    std::string_view family;
    WORD weight;
    bool italic;
};

constexpr std::string_view CM_ROMAN = "Computer Modern Roman", CM_SANS = "Computer Modern Sans",
                           CM_TYPEWRITER = "Computer Modern Typewriter", CM_SYMBOLS = "Computer Modern Symbols",
                           TEX_PICTURES = "TeX Picture Symbols", CMU_SERIF = "CMU Serif",
                           CMU_SANS = "CMU Sans Serif", CMU_TYPEWRITER = "CMU Typewriter Text",
                           CONCRETE = "Concrete Roman", CALLIGRA = "Calligra",
                           CM_SANS_DEMI_CONDENSED = "Computer Modern Sans Demi Condensed",
                           // the italic's letters upright
                           CM_UNSLANTED = "Computer Modern Roman Unslanted";

constexpr TeXFont TEX_FONTS[] = {
    {"CMR", CM_ROMAN, 0, false},       {"CMB", CM_ROMAN, 8, false},       {"CMBX", CM_ROMAN, 8, false},
    {"CMTI", CM_ROMAN, 0, true},       {"CMSL", CM_ROMAN, 0, true},       {"CMBXTI", CM_ROMAN, 8, true},
    {"CMBXSL", CM_ROMAN, 8, true},     {"CMCSC", CM_ROMAN, 0, false},     {"CMU", CM_UNSLANTED, 0, false},
    {"CMDUNH", CM_ROMAN, 0, false},
    // the math italic's letters are a math font's, Greek among them
    {"CMMI", CM_SYMBOLS, 0, true},     {"CMMIB", CM_SYMBOLS, 8, true},
    {"CMTT", CM_TYPEWRITER, 0, false}, {"CMSLTT", CM_TYPEWRITER, 0, true}, {"CMITT", CM_TYPEWRITER, 0, true},
    {"CMSS", CM_SANS, 0, false},       {"CMSSBX", CM_SANS, 8, false},     {"CMSSI", CM_SANS, 0, true},
    {"CMSSDC", CM_SANS_DEMI_CONDENSED, 7, false}, {"CMSY", CM_SYMBOLS, 0, false},    {"CMBSY", CM_SYMBOLS, 0, false},
    {"CMEX", CM_SYMBOLS, 0, false},    {"MSAM", CM_SYMBOLS, 0, false},    {"MSBM", CM_SYMBOLS, 0, false},
    // the European Computer Modern, as ECRM and as cm-super's SFRM
    {"ECRM", CM_ROMAN, 0, false},      {"SFRM", CM_ROMAN, 0, false},      {"ECBX", CM_ROMAN, 8, false},
    {"SFBX", CM_ROMAN, 8, false},      {"ECTI", CM_ROMAN, 0, true},       {"SFTI", CM_ROMAN, 0, true},
    {"ECTT", CM_TYPEWRITER, 0, false}, {"SFTT", CM_TYPEWRITER, 0, false}, {"ECSS", CM_SANS, 0, false},
    {"SFSS", CM_SANS, 0, false},       {"ECSX", CM_SANS, 8, false},       {"SFSX", CM_SANS, 8, false},
    {"SFSL", CM_ROMAN, 0, true},       {"SFBL", CM_ROMAN, 8, true},       {"SFBI", CM_ROMAN, 8, true},
    {"SFSI", CM_SANS, 0, true},        {"SFST", CM_TYPEWRITER, 0, true},  {"SFCC", CM_ROMAN, 0, false},
    {"SFXC", CM_ROMAN, 8, false},      {"SFIT", CM_TYPEWRITER, 0, true},
    {"SFITT", CM_TYPEWRITER, 0, true}, {"SFSO", CM_SANS, 0, true},        {"SFRB", CM_ROMAN, 8, false},
    {"SFXSL", CM_ROMAN, 8, true},      {"SFXTI", CM_ROMAN, 8, true},      {"SFVT", CM_TYPEWRITER, 0, false},
    {"SFORM", CM_ROMAN, 0, false},
    // and its PostScript cuts with four-digit sizes ("vnrm1000")
    {"VNRM", CM_ROMAN, 0, false},      {"VNRMC", CM_ROMAN, 0, false},     {"VNRSC", CM_ROMAN, 0, false},
    {"VNTMI", CM_ROMAN, 0, true},
    // vntex's Vietnamese Computer Modern, named as Knuth's fonts are
    {"VNR", CM_ROMAN, 0, false},       {"VNBX", CM_ROMAN, 8, false},      {"VNTI", CM_ROMAN, 0, true},
    {"VNSL", CM_ROMAN, 0, true},       {"VNBXTI", CM_ROMAN, 8, true},     {"VNCSC", CM_ROMAN, 0, false},
    {"VNSS", CM_SANS, 0, false},       {"VNSSI", CM_SANS, 0, true},       {"VNSSBX", CM_SANS, 8, false},
    {"VNSX", CM_SANS, 8, false},       {"VNTT", CM_TYPEWRITER, 0, false}, {"VNITT", CM_TYPEWRITER, 0, true},
    {"VNSLTT", CM_TYPEWRITER, 0, true},
    // CSTeX's Computer Modern with Czech and Slovak letters
    {"CSR", CM_ROMAN, 0, false},       {"CSBX", CM_ROMAN, 8, false},      {"CSTI", CM_ROMAN, 0, true},
    {"CSSL", CM_ROMAN, 0, true},       {"CSCSC", CM_ROMAN, 0, false},     {"CSB", CM_ROMAN, 8, false},
    {"CSTT", CM_TYPEWRITER, 0, false}, {"CSSS", CM_SANS, 0, false},       {"CSSSBX", CM_SANS, 8, false},
    {"CSBXTI", CM_ROMAN, 8, true},     {"CSBXSL", CM_ROMAN, 8, true},     {"CSU", CM_UNSLANTED, 0, false},
    {"CSITT", CM_TYPEWRITER, 0, true}, {"CSSLTT", CM_TYPEWRITER, 0, true}, {"CSSSI", CM_SANS, 0, true},
    {"CSSSDC", CM_SANS_DEMI_CONDENSED, 7, false},
    // the Polish Computer Modern, and Knuth's other cuts: typewriter caps,
    // the proportional typewriter, the quotation sans
    {"PLR", CM_ROMAN, 0, false},       {"PLB", CM_ROMAN, 8, false},       {"PLBX", CM_ROMAN, 8, false},
    {"PLTI", CM_ROMAN, 0, true},       {"PLSL", CM_ROMAN, 0, true},       {"PLBXTI", CM_ROMAN, 8, true},
    {"PLBXSL", CM_ROMAN, 8, true},     {"PLCSC", CM_ROMAN, 0, false},     {"PLU", CM_UNSLANTED, 0, false},
    {"PLSS", CM_SANS, 0, false},       {"PLSSI", CM_SANS, 0, true},       {"PLSSBX", CM_SANS, 8, false},
    {"PLTT", CM_TYPEWRITER, 0, false}, {"PLITT", CM_TYPEWRITER, 0, true}, {"PLSLTT", CM_TYPEWRITER, 0, true},
    {"CMTCSC", CM_TYPEWRITER, 0, false}, {"CMVTT", CM_TYPEWRITER, 0, false}, {"CMSSQ", CM_SANS, 0, false},
    {"CMSSQI", CM_SANS, 0, true},
    // cm-super's bold non-extended roman and Dunhill
    {"SFBMR", CM_ROMAN, 8, false},     {"SFBMO", CM_ROMAN, 8, true},      {"SFDH", CM_ROMAN, 0, false},
    // Computer Modern Bright, a sans of Computer Modern's, and its light
    // typewriter
    {"HFBR", CM_SANS, 0, false},       {"HFBRBX", CM_SANS, 8, false},     {"HFBRSL", CM_SANS, 0, true},
    {"HFTL", CM_TYPEWRITER, 0, false}, {"HFBRSY", CM_SYMBOLS, 0, false},  {"HFBRMI", CM_SYMBOLS, 0, true},
    // Knuth's Concrete and its math, and the integrals of esint
    {"CALLIG", CALLIGRA, 0, false},    {"CCR", CONCRETE, 0, false},       {"CCSL", CONCRETE, 0, true},       {"CCTI", CONCRETE, 0, true},
    {"CCCSC", CONCRETE, 0, false},     {"CCMI", CM_SYMBOLS, 0, true},     {"XCCMI", CM_SYMBOLS, 0, true},
    {"XCCSY", CM_SYMBOLS, 0, false},   {"XCCAM", CM_SYMBOLS, 0, false},   {"XCCBM", CM_SYMBOLS, 0, false},
    {"ESINT", CM_SYMBOLS, 0, false},
    // Computer Modern with Cyrillic letters, whose Unicode successor is CMU
    {"CMCR", CMU_SERIF, 0, false},     {"CMCYR", CMU_SERIF, 0, false},    {"CMCBX", CMU_SERIF, 8, false},
    {"CMCTI", CMU_SERIF, 0, true},     {"CMCSL", CMU_SERIF, 0, true},     {"CMCCSC", CMU_SERIF, 0, false},
    {"CMCTT", CMU_TYPEWRITER, 0, false}, {"CMCSS", CMU_SANS, 0, false},
    // LaTeX's, AMS's and others' symbol and math alphabets
    {"LASY", CM_SYMBOLS, 0, false},    {"LASYB", CM_SYMBOLS, 8, false},   {"WASY", CM_SYMBOLS, 0, false},
    {"WASYB", CM_SYMBOLS, 8, false},   {"WASYSL", CM_SYMBOLS, 0, false},  {"EUFM", CM_SYMBOLS, 0, false},
    {"EUFB", CM_SYMBOLS, 8, false},    {"EUSM", CM_SYMBOLS, 0, false},    {"EUSB", CM_SYMBOLS, 8, false},
    {"EURM", CM_SYMBOLS, 0, false},    {"EURB", CM_SYMBOLS, 8, false},    {"EUEX", CM_SYMBOLS, 0, false},
    {"RSFS", CM_SYMBOLS, 0, false},    {"STMARY", CM_SYMBOLS, 0, false},  {"BBM", CM_SYMBOLS, 0, false},
    {"DSROM", CM_SYMBOLS, 0, false},
    // Pictures drawn with fonts: LaTeX's circles and lines, the logo font,
    // xy-pic's and feynmf's pieces
    {"LCIRCLE", TEX_PICTURES, 0, false}, {"LCIRCLEW", TEX_PICTURES, 0, false}, {"LINE", TEX_PICTURES, 0, false},
    {"LINEW", TEX_PICTURES, 0, false},   {"LOGO", TEX_PICTURES, 0, false},     {"LOGOSL", TEX_PICTURES, 0, false},
    {"LOGOBF", TEX_PICTURES, 0, false},  {"LOGOD", TEX_PICTURES, 0, false},  {"TEXFEYMR", TEX_PICTURES, 0, false}, {"TEXFEYMO", TEX_PICTURES, 0, false},
    {"TEXFEYBR", TEX_PICTURES, 0, false}, {"TEXFEYBO", TEX_PICTURES, 0, false}, {"TEXFEYML", TEX_PICTURES, 0, false},
    {"TEXFEYBL", TEX_PICTURES, 0, false},
};

// xy-pic's fonts carry a weight instead of a size ("XYBTIP-Medium").
constexpr std::string_view XY_FONTS[] = {"XYATIP", "XYBTIP", "XYBSQL", "XYCIRC", "XYCMAT", "XYCMBT", "XYDASH",
                                         "XYEUAT", "XYEUBT", "XYLINE", "XYMISC", "XYQC", "XYSQL"};

// ASCII case only (ascii_case.h): the answers must not change with the
// locale of the process the library runs in.
char upper(char c) { return AsciiUpper(static_cast<unsigned char>(c)); }
char lower(char c) { return AsciiLower(static_cast<unsigned char>(c)); }

std::string Key(std::string_view name) {
    std::string key;
    key.reserve(name.size());
    for (char c : name)
        if (c != ' ' && c != '-') key += upper(c);
    return key;
}

std::string Trim(const std::string &text) {
    size_t a = text.find_first_not_of(" \t"), b = text.find_last_not_of(" \t");
    return a == std::string::npos ? std::string() : text.substr(a, b - a + 1);
}

const Expansion *FindExpansion(std::string_view family) {
    std::string key = Key(family);
    for (const Expansion &e : EXPANSIONS)
        if (e.key == key) return &e;
    return nullptr;
}

// The longest style word at text[at]; null when none begins there.
const StyleWord *StyleWordAt(std::string_view text, size_t at) {
    const StyleWord *best = nullptr;
    for (const StyleWord &w : STYLE_WORDS) {
        if (text.size() - at < w.word.size()) continue;
        bool same = true;
        for (size_t i = 0; i < w.word.size() && same; ++i) same = lower(text[at + i]) == w.word[i];
        if (same && (best == nullptr || w.word.size() > best->word.size())) best = &w;
    }
    return best;
}

// The grade written at text[at], two digits; null when they are none.
const NumberedGrade *GradeAt(std::string_view text, size_t at) {
    if (text[at] < '1') return nullptr;
    const NumberedGrade &g = GRADES[static_cast<size_t>((text[at] - '1') * 10 + (text[at + 1] - '0'))];
    return g.valid ? &g : nullptr;
}

// The words of a run-together style ("BoldItalicMT"); false when some
// part of it is no style word.  "roman" is refused unless allowed.
bool StyleWords(std::string_view text, bool romanAllowed, std::vector<const StyleWord *> *words) {
    words->clear();
    auto digit = [&](size_t i) { return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); };
    bool graded = false;
    for (size_t at = 0; at < text.size();) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        size_t digits = 0;
        while (digit(at + digits)) ++digits;
        if (const NumberedGrade *g = digits == 2 ? GradeAt(text, at) : nullptr) {
            words->push_back(&g->style);
            graded = true;
            at += 2;
            continue;
        }
        // A family's own number after its style ("TradeGothicLTStd-BdCn20");
        // a letter and a number are a code ("FZHei-B01").
        if (digits > 0 && digits <= 2 && at + digits == text.size() && !words->empty() && at >= 2) break;
        const StyleWord *w = StyleWordAt(text, at);
        // "Roman" is a style after a grade ("Frutiger 55 Roman").
        if (w == nullptr || (!romanAllowed && !graded && w->word == "roman")) return false;
        // A short abbreviation must end a word ("It" yes, "Italia" no).
        size_t end = at + w->word.size();
        if (w->word.size() <= 3 && end < text.size() && std::islower(static_cast<unsigned char>(text[end])) &&
            std::isupper(static_cast<unsigned char>(text[at])))
            return false;
        words->push_back(w);
        at = end;
    }
    return !words->empty();
}

void ApplyStyle(const std::vector<const StyleWord *> &words, FontName *out, std::string *width) {
    // A grade's weight is the coarser: a word beside it says it better
    // ("Frutiger 65 Bold"), so grades come last.
    for (bool grades : {false, true}) {
        for (const StyleWord *w : words) {
            if (w->word.empty() != grades) continue;
            if (w->width != nullptr) {
                if (w->width[0] != '\0' && width->find(w->width) == std::string::npos) *width += std::string(" ") + w->width;
                if (w->weight == WEIGHT_CODE_ANY && !w->italic) continue;
            }
            out->styled = true;
            if (w->weight != WEIGHT_CODE_ANY && (out->weight == WEIGHT_CODE_ANY || out->weight == WEIGHT_CODE_REGULAR))
                out->weight = w->weight;
            out->italic = out->italic || w->italic;
        }
    }
}

// Spaces into a run-together family: "GillSans" is "Gill Sans",
// "URWGothic" is "URW Gothic".
std::string SpaceOut(const std::string &family) {
    if (family.find(' ') != std::string::npos) return family;
    std::string out;
    for (size_t i = 0; i < family.size(); ++i) {
        char c = family[i];
        bool upperHere = std::isupper(static_cast<unsigned char>(c));
        if (i > 0 && upperHere) {
            char prev = family[i - 1];
            bool nextLower = i + 1 < family.size() && std::islower(static_cast<unsigned char>(family[i + 1]));
            if (std::islower(static_cast<unsigned char>(prev)) || (std::isupper(static_cast<unsigned char>(prev)) && nextLower))
                out += ' ';
        }
        out += c;
    }
    return out;
}

// A PostScript family may end in a vendor's mark ("ArialMT", "...PSMT").
std::string DropVendorSuffix(const std::string &family) {
    for (std::string_view suffix : {"PSMT", "MT", "PS"}) {
        if (family.size() > suffix.size() + 2 &&
            family.compare(family.size() - suffix.size(), suffix.size(), suffix) == 0)
            return family.substr(0, family.size() - suffix.size());
    }
    return family;
}

// A family's name without the design size that ends it ("LMRoman10").
std::string WithoutDesignSize(const std::string &family) {
    size_t end = family.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(family[end - 1]))) --end;
    return family.substr(0, end);
}

std::string SpelledFamily(const std::string &family, bool postScript) {
    if (const Expansion *e = FindExpansion(family)) return std::string(e->family);
    if (const Expansion *e = FindExpansion(WithoutDesignSize(family)); e != nullptr && postScript)
        return std::string(e->family);
    std::string plain = family;
    for (char &c : plain)
        if (c == '-') c = ' ';
    plain = Trim(plain);
    if (!postScript) return plain;
    std::string bare = DropVendorSuffix(plain);
    if (const Expansion *e = FindExpansion(bare)) return std::string(e->family);
    return SpaceOut(bare);
}

// Where a capitalised tail of style words begins in a run-together name
// ("FreeSerifBold", "KurierHeavy", "AccanthisADFStdNo3Bold"), or npos.
// Widths and the short abbreviations count only when widths is set: they
// are too often part of a family's own name.
size_t GluedStyleAt(std::string_view name, bool widths, std::vector<const StyleWord *> *words) {
    for (size_t at = 2; at + 4 <= name.size(); ++at) {
        unsigned char before = static_cast<unsigned char>(name[at - 1]);
        if (!std::isupper(static_cast<unsigned char>(name[at])) || !(std::islower(before) || std::isdigit(before)))
            continue;
        if (!StyleWords(name.substr(at), false, words)) continue;
        // A vendor's mark may stand before the style ("ArialRoundedMTBold").
        auto mark = [](const StyleWord *w) { return w->word == "mt"; };
        bool plain = std::all_of(words->begin(), words->end(), [&](const StyleWord *w) {
            if (widths) return w->word.size() >= 2;  // no grade, no single letter ("LibertineDisplayO")
            return mark(w) || (w->width == nullptr && w->word.size() >= 4 && w->word != "book" && w->word != "plain");
        });
        bool styled = std::any_of(words->begin(), words->end(), [](const StyleWord *w) { return w->width == nullptr; });
        if (plain && styled) return at;
    }
    return std::string_view::npos;
}

// "Family-Style": the style after the last hyphen, when it is all style.
bool SplitPostScript(const std::string &name, FontName *out) {
    if (name.find(' ') != std::string::npos) return false;
    size_t hyphen = name.rfind('-');
    if (hyphen == std::string::npos || hyphen == 0 || hyphen + 1 == name.size()) return false;
    std::vector<const StyleWord *> words;
    std::string family = name.substr(0, hyphen), width;
    if (!StyleWords(std::string_view(name).substr(hyphen + 1), true, &words)) {
        // A style glued to the last word of the family ("LucidaSans-
        // TypewriterOblique"): that word belongs to the family.
        std::string_view last = std::string_view(name).substr(hyphen + 1);
        size_t at = GluedStyleAt(last, false, &words);
        if (at == std::string_view::npos || family.find('-') != std::string::npos) return false;
        family += last.substr(0, at);
    }
    ApplyStyle(words, out, &width);
    // "helvetica-bold-oblique": styles on both sides of a hyphen.
    for (size_t h; (h = family.rfind('-')) != std::string::npos && h > 0;) {
        if (!StyleWords(std::string_view(family).substr(h + 1), true, &words)) break;
        ApplyStyle(words, out, &width);
        family.resize(h);
    }
    // and a weight glued to a family no table spells ("KurierHeavy-Italic",
    // "IwonaCondHeavy-Italic"), widths going back to the family
    if (FindExpansion(family) == nullptr && FindExpansion(WithoutDesignSize(family)) == nullptr) {
        if (size_t at = GluedStyleAt(family, true, &words); at != std::string_view::npos) {
            ApplyStyle(words, out, &width);
            family.resize(at);
        }
    }
    out->family = SpelledFamily(family, true) + width;
    return true;
}

// Style words at the end of a name with spaces, read together so that
// "Extra Bold" is one weight; run-together ones ("ArialBold") are left
// alone, and a width word stays with its family.
void SplitStyleWords(const std::string &name, FontName *out) {
    std::vector<std::string> words;
    for (size_t at = 0; at < name.size();) {
        size_t space = name.find(' ', at);
        if (space == std::string::npos) space = name.size();
        if (space > at) words.push_back(name.substr(at, space - at));
        at = space + 1;
    }
    // A vendor's mark after the style ("Eras Bold ITC") is the family's.
    std::string vendor;
    static constexpr std::string_view TRAILING_MARKS[] = {"ITC", "MT", "BT", "FB", "LT", "EF", "URW"};
    if (words.size() > 2 && std::find(std::begin(TRAILING_MARKS), std::end(TRAILING_MARKS), words.back()) != std::end(TRAILING_MARKS)) {
        vendor = " " + words.back();
        words.pop_back();
    }
    std::vector<const StyleWord *> style;
    size_t keep = words.size();
    for (size_t start = 1; start < words.size(); ++start) {
        // A vendor's mark stays with the family ("Footlight MT Light"),
        // and Linotype's is not the Light it abbreviates in a style
        // ("Frutiger LT 65 Bold").
        if (words[start] == "LT" || words[start] == "MT") continue;
        std::string tail;
        for (size_t i = start; i < words.size(); ++i) tail += words[i];
        // Widths among the style go back to the family ("Garamond Bold
        // Condensed"), but a tail of widths alone stays where it is.
        bool styled = StyleWords(tail, false, &style) && std::any_of(style.begin(), style.end(), [](const StyleWord *w) {
                          return w->width == nullptr || w->weight != WEIGHT_CODE_ANY;
                      });
        if (styled) {
            keep = start;
            break;
        }
    }
    if (keep == words.size()) style.clear();
    std::string family, width;
    for (size_t i = 0; i < keep; ++i) family += (i ? " " : "") + words[i];
    ApplyStyle(style, out, &width);
    out->family = SpelledFamily(family + vendor, false) + width;
}

// "TimesNewRoman,Bold", as PDF files name fonts.
bool SplitAtComma(const std::string &name, FontName *out) {
    size_t comma = name.rfind(',');
    if (comma == std::string::npos || comma == 0) return false;
    std::vector<const StyleWord *> words;
    if (!StyleWords(std::string_view(name).substr(comma + 1), true, &words)) return false;
    std::string family = Trim(name.substr(0, comma)), width;
    ApplyStyle(words, out, &width);
    out->family = SpelledFamily(family, family.find(' ') == std::string::npos) + width;
    return true;
}

// Marks of vendors and editions, not of designs ("G" for Graphite, as in
// "Linux Libertine G"), and of the character sets an edition was cut for
// ("Times New Roman Cyr", "Arial CE", "Arial Baltic"); not a Greek
// edition, whose Latin-only relatives would lack its letters.
constexpr std::array<std::string_view, 20> EDITION_WORDS{"lt",  "std", "pro", "mt",    "ps",  "bt",  "ef",  "ot",
                                                          "pt",  "com", "nova", "next", "itc", "g",   "cyr", "ce",
                                                          "baltic", "tur", "paneuropean", "urw"};
// Widths, which a shorter spelling drops ("DejaVu Sans Condensed" is a
// face of DejaVu Sans).
constexpr std::array<std::string_view, 6> WIDTH_WORDS{"narrow", "condensed", "compressed", "cond", "cn", "extended"};
// Families that stand for another, keyed as the expansions are: the names
// Bitstream sells its copies of designs under, and an office suite's
// metric-compatible families.
struct Design {
    std::string_view key;
    std::string_view original;
};

constexpr Design DESIGNS[] = {
    {"SWISS721", "Helvetica"},          {"DUTCH801", "Times"},
    // their first names for the two, without the numbers ("DutchBT-Roman")
    {"SWISSBT", "Helvetica"},           {"DUTCHBT", "Times"},
    {"ZURICH", "Univers"},              {"HUMANIST521", "Gill Sans"},
    {"HUMANIST777", "Frutiger"},        {"GEOMETRIC415", "Metro"},
    {"INCISED901", "Antique Olive"},    {"ALDINE401", "Bembo"},
    {"ALDINE721", "Plantin"},           {"ZAPFCALLIGRAPHIC801", "Palatino"},
    {"ZAPFCALLIGR", "Palatino"},        {"ZAPFHUMANIST601", "Optima"},
    {"ZAPFHUMNST", "Optima"},           {"ZAPFELLIPTICAL711", "Melior"},
    {"ZAPFELLIPT", "Melior"},           {"SQUARE721", "Eurostile"},
    {"VENETIAN301", "Centaur"},         {"LAPIDARY333", "Perpetua"},
    {"GEOSLAB703", "Memphis"},          {"KUENSTLER480", "Trump Mediaeval"},
    {"THORNDALE", "Times New Roman"},   {"ALBANY", "Arial"},
    {"CUMBERLAND", "Courier New"},
    // URW's Nimbus in all its editions and abbreviations ("NimbusRomDOT",
    // "Nimbus Sans D", "NimbusMonL") is their Times, Helvetica and Courier.
    {"NIMBUSROM", "Times"},             {"NIMBUSROMAN", "Times"},
    {"NIMBUSSAN", "Helvetica"},         {"NIMBUSSANS", "Helvetica"},
    {"NIMBUSMON", "Courier"},           {"NIMBUSMONO", "Courier"},
};

const Design *FindDesign(const std::string &family) {
    std::string key = Key(family);
    for (const Design &d : DESIGNS)
        if (d.key == key) return &d;
    return nullptr;
}

// Optical sizes, cuts of one design ("Mercury Text", "Playfair Display").
constexpr std::array<std::string_view, 7> OPTICAL_WORDS{"text", "display", "caption", "deck", "micro", "headline",
                                                         "subhead"};
// Style words after an edition's number ("Frutiger LT 55 Roman").
constexpr std::array<std::string_view, 3> NUMBERED_STYLES{"roman", "book", "regular"};
// "New" before a design is a later cut's ("ITC New Baskerville", "New
// Century Schoolbook"), a shorter spelling the design's.
constexpr std::array<std::string_view, 8> VENDOR_WORDS{"itc",       "adobe", "a",   "linotype", "monotype",
                                                        "bitstream", "urw",   "new"};

template <size_t N>
bool bInList(const std::string &word, const std::array<std::string_view, N> &list) {
    std::string low;
    for (char c : word) low += lower(c);
    for (std::string_view w : list)
        if (low == w) return true;
    return false;
}

bool bNumber(const std::string &word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

bool bNarrowWords(const std::string &family) {
    std::string low;
    for (char c : family) low += lower(c);
    for (std::string_view w : {"narrow", "condensed", "compressed", " cond", " cn"}) {
        size_t at = low.find(w);
        if (at != std::string::npos && (at + w.size() == low.size() || low[at + w.size()] == ' ')) return true;
    }
    return false;
}

}  // namespace

bool bNarrowFamily(const std::string &family) {
    thread_local NameAnswers<bool> answers;
    return AnswerOfName(answers, family, bNarrowWords);
}

namespace {

std::string OpticalSizeOfWords(const std::string &family) {
    std::string low = " ";
    for (char c : family) low += lower(c);
    low += ' ';
    for (std::string_view w : {"display", "caption", "subhead", "titling", "poster", "banner", "headline", "deck", "micro"}) {
        size_t at = low.find(w);
        // a whole word: "Deckard" is no deck size
        if (at != std::string::npos && low[at - 1] == ' ' && !std::isalpha(static_cast<unsigned char>(low[at + w.size()])))
            return std::string(w);
    }
    return "";
}

}  // namespace

std::string OpticalSizeWord(const std::string &family) {
    thread_local NameAnswers<std::string> answers;
    return AnswerOfName(answers, family, OpticalSizeOfWords);
}

namespace {

// Whether a whole word of family (as SpaceOut parts a run-together name) is
// one of words, any case.
template <size_t N>
bool bHasWord(const std::string &family, const std::array<std::string_view, N> &words) {
    std::string low = " ";
    for (char c : SpaceOut(family)) low += c == '-' ? ' ' : lower(c);
    low += ' ';
    for (std::string_view w : words) {
        size_t at = low.find(w);
        if (at != std::string::npos && low[at - 1] == ' ' && !std::isalpha(static_cast<unsigned char>(low[at + w.size()])))
            return true;
    }
    return false;
}

}  // namespace

bool bWideFamily(const std::string &family) {
    static constexpr std::array<std::string_view, 5> WIDE{"extended", "expanded", "wide", "semiextended", "semiexpanded"};
    return bHasWord(family, WIDE);
}

bool bOtherDesign(const std::string &family) {
    static constexpr std::array<std::string_view, 20> WORDS{
        "rounded", "round",   "stencil", "inline",  "outline", "outlined", "shadow", "shadowed", "engraved", "engravers",
        "handtooled", "swash", "titling", "poster", "inserat", "contour", "open face", "openface", "hollow", "shaded"};
    return bHasWord(family, WORDS);
}

bool bSlantedFamily(const std::string &family) {
    static constexpr std::array<std::string_view, 3> WORDS{"slanted", "oblique", "italic"};
    return bHasWord(family, WORDS);
}

bool bSpecialCut(const std::string &family) {
    static constexpr std::array<std::string_view, 10> WORDS{"caps",     "small caps", "smallcaps", "capitals", "initials",
                                                            "dunhill",  "unslanted",  "quotation", "keyboard", "prop"};
    return bHasWord(family, WORDS);
}

namespace {

std::vector<std::string> VariantsOfWords(const std::string &family) {
    std::string spaced;
    for (size_t i = 0; i < family.size(); ++i) {
        bool digit = std::isdigit(static_cast<unsigned char>(family[i]));
        if (i > 0 && digit != static_cast<bool>(std::isdigit(static_cast<unsigned char>(family[i - 1]))) &&
            family[i - 1] != ' ')
            spaced += ' ';
        spaced += family[i];
    }
    std::vector<std::string> words;
    std::string word;
    for (char c : spaced + " ") {
        if (c != ' ' && c != '-') {
            word += c;
            continue;
        }
        std::string apart = SpaceOut(word) + " ", part;
        for (char d : apart) {
            if (d != ' ') part += d;
            else if (!part.empty()) words.push_back(part), part.clear();
        }
        word.clear();
    }
    std::vector<std::string> variants;
    auto add_name = [&](const std::string &v) {
        // A shorter spelling may be an abbreviation ("Avant Garde").
        const Expansion *e = FindExpansion(v);
        for (const std::string &name : {v, e ? std::string(e->family) : std::string()}) {
            bool known = name.empty() || bSameFamily(name, family);
            for (const std::string &k : variants) known = known || bSameFamily(k, name);
            if (!known) variants.push_back(name);
        }
    };
    auto add = [&](size_t from, size_t to) {
        std::string v;
        for (size_t i = from; i < to; ++i) v += (v.empty() ? "" : " ") + words[i];
        add_name(v);
    };
    size_t end = words.size();
    while (end > 1 && bInList(words[end - 1], WIDTH_WORDS)) --end;
    add(0, end);
    auto edition = [&](size_t i) {
        return bInList(words[i], EDITION_WORDS) || bInList(words[i], WIDTH_WORDS) || bNumber(words[i]);
    };
    while (end > 1 && (edition(end - 1) || (end > 2 && bInList(words[end - 1], NUMBERED_STYLES) && edition(end - 2))))
        --end;
    add(0, end);
    // Then without the optical size: "Adobe Text Pro", "Adobe Text", "Adobe";
    // an edition before it is tried too, for that is the family the
    // optical cuts belong to ("Warnock Pro Caption" is Warnock Pro's).
    while (end > 1 && (edition(end - 1) || bInList(words[end - 1], OPTICAL_WORDS))) {
        bool optical = bInList(words[end - 1], OPTICAL_WORDS);
        --end;
        if (optical) add(0, end);
    }
    add(0, end);
    size_t start = 0;
    while (start + 1 < end && bInList(words[start], VENDOR_WORDS)) ++start;
    add(start, end);
    if (start < end && words[start].size() >= 4) add(start, start + 1);
    // A design sold under another name ("Swiss 721 BT" is Helvetica).
    std::string prefix;
    for (const std::string &w : words) {
        prefix += w;
        if (const Design *d = FindDesign(prefix)) add_name(std::string(d->original));
    }
    return variants;
}

}  // namespace

std::vector<std::string> FamilyVariants(const std::string &family) {
    thread_local NameAnswers<std::vector<std::string>> answers;
    return AnswerOfName(answers, family, VariantsOfWords);
}

namespace {

// "CMBX12": a TeX font code and a design size.
bool SplitTeXName(const std::string &given, FontName *out) {
    // A package's copy of a TeX font under a short prefix ("mwa_cmmi10").
    if (size_t mark = given.find('_'); mark >= 2 && mark <= 4 && mark != std::string::npos &&
                                       SplitTeXName(given.substr(mark + 1), out))
        return true;
    std::string name = given;
    name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
    for (char &c : name) c = upper(c);
    for (std::string_view xy : XY_FONTS) {
        if (name == xy || WithoutDesignSize(name) == xy || name == std::string(xy) + "MEDIUM" ||
            name == std::string(xy) + "BOLD") {
            out->family = std::string(TEX_PICTURES);
            return true;
        }
    }
    std::string code = WithoutDesignSize(name);
    if (code.size() == name.size() || code.size() + 4 < name.size()) return false;
    for (const TeXFont &t : TEX_FONTS) {
        if (t.code != code) continue;
        out->family = std::string(t.family);
        out->weight = t.weight;
        out->italic = t.italic;
        out->styled = t.weight != 0 || t.italic;
        out->condensed = bNarrowFamily(out->family);
        return true;
    }
    return false;
}


// What a producer appends to a font's name that says nothing of its design:
// a CMap ("-Identity-H", "-UniGB-UCS2-H"), a TeX encoding ("-8r", "-T1",
// "-LY1"), a PDF encoding; a list's trailing comma; the mark a PDF writer
// gives each re-encoded copy of a font ("CMR12~15", "ArialMT-Regular~c",
// "TeXGyreTermes-Bold_00"), and the mark of an office suite's font service
// on the fonts it embeds, before any style ("Arial_MSFontService,Bold").
std::string WithoutEncoding(std::string name) {
    static constexpr std::string_view SERVICE = "_MSFontService";
    if (size_t at = name.find(SERVICE); at != std::string::npos && at > 0) name.erase(at, SERVICE.size());
    for (char mark : {'~', '_'}) {
        // "_00" only after a style, lest a TeX code lose its size ("xy_10"),
        size_t at = name.rfind(mark);
        auto digits = [&](auto test) {
            return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(at) + 1, name.end(),
                               [&](char c) { return test(static_cast<unsigned char>(c)); });
        };
        if (at == std::string::npos || at == 0 || at + 1 == name.size()) continue;
        // (and not dvips's "-Slant_167", read later)
        std::string_view before = std::string_view(name).substr(0, at);
        bool faked = before.ends_with("-Slant") || before.ends_with("-Extend");
        if (mark == '~' ? digits([](unsigned char c) { return std::isxdigit(c) != 0; })
                        : digits([](unsigned char c) { return std::isdigit(c) != 0; }) && name.find('-') < at && !faked)
            name.resize(at);
    }
    static constexpr std::string_view SUFFIXES[] = {
        "-Identity-H", "-Identity-V", "-UniGB-UCS2-H", "-UniGB-UCS2-V", "-UniJIS-UCS2-H", "-UniJIS-UCS2-V",
        "-UniKS-UCS2-H", "-UniCNS-UCS2-H", "-UniGB-UTF16-H", "-UniJIS-UTF16-H", "-PDFDocEncoding",
        "-WinAnsiEncoding", "-MacRomanEncoding", "-8r", "-8a", "-8t", "-T1", "-OT1", "-TS1", "-LY1", "-T2A", ","};
    for (bool again = true; again;) {
        again = false;
        for (std::string_view s : SUFFIXES) {
            if (name.size() <= s.size() + 1 || name.compare(name.size() - s.size(), s.size(), s) != 0) continue;
            name.resize(name.size() - s.size());
            name = Trim(name);
            again = true;
        }
    }
    return name;
}

// dvips's made-up faces: "-Slant_167" slants the font, "-Extend_850"
// narrows or widens it.  A slanted face is asked as an italic; false when
// the name has neither.
bool DropFakedFace(std::string *name, bool *slanted) {
    for (std::string_view mark : {"-Slant_", "-Extend_"}) {
        size_t at = name->rfind(mark);
        if (at == std::string::npos || at == 0) continue;
        std::string_view digits = std::string_view(*name).substr(at + mark.size());
        if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '-'; }))
            continue;
        *slanted = *slanted || mark == "-Slant_";
        name->resize(at);
        return true;
    }
    return false;
}

// Figure and caps variants after the style ("Palatino-BoldItalicOsF",
// "Palatino-SC"): cuts of the same face.
std::string WithoutFigureMarks(const std::string &name) {
    for (std::string_view mark : {"OsF", "SC", "Osf", "LF", "TOsF", "TLF", "Expert"}) {
        if (name.size() <= mark.size() + 2 || name.compare(name.size() - mark.size(), mark.size(), mark) != 0) continue;
        std::string rest = name.substr(0, name.size() - mark.size());
        if (rest.back() == '-' || std::islower(static_cast<unsigned char>(rest.back()))) {
            while (!rest.empty() && rest.back() == '-') rest.pop_back();
            return rest;
        }
    }
    return name;
}

// A style glued to a run-together family ("FreeSerifBold",
// "FreeMonoBoldOblique"): the longest capitalised tail of style words.
// Widths and the short abbreviations are not read here; they are too
// often part of a family's own name.
// A width alone glued to the family ("IBMPlexSansCond", "ArialNarrow"):
// the family's width all the same, which a name left whole would hide.
bool SplitGluedWidth(const std::string &name, FontName *out) {
    std::vector<const StyleWord *> words;
    for (size_t at = 2; at + 2 <= name.size(); ++at) {
        if (!std::isupper(static_cast<unsigned char>(name[at])) || !std::islower(static_cast<unsigned char>(name[at - 1])))
            continue;
        if (!StyleWords(std::string_view(name).substr(at), false, &words)) continue;
        bool widths = std::all_of(words.begin(), words.end(), [](const StyleWord *w) { return w->width != nullptr; });
        if (!widths) continue;
        std::string width;
        ApplyStyle(words, out, &width);
        out->family = SpelledFamily(name.substr(0, at), true) + width;
        return true;
    }
    return false;
}

bool SplitGluedStyle(const std::string &name, FontName *out) {
    if (name.find_first_of(" -,") != std::string::npos) return false;
    std::vector<const StyleWord *> words;
    size_t at = GluedStyleAt(name, false, &words);
    if (at == std::string_view::npos) return SplitGluedWidth(name, out);
    std::string width;
    ApplyStyle(words, out, &width);
    out->family = SpelledFamily(name.substr(0, at), true);
    return true;
}

// A style glued to a name in one case ("GOTHAMBOLD", "arialbolditalic"):
// only the words no family ends in ("Moonlight" is no Light of a Moon).
bool SplitOneCaseStyle(const std::string &name, FontName *out) {
    if (name.find_first_of(" -,") != std::string::npos) return false;
    bool lowerOnly = std::none_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    bool upperOnly = std::none_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    if (!lowerOnly && !upperOnly) return false;
    static constexpr std::string_view PLAIN[] = {"bold", "italic", "oblique", "regular", "semibold", "demibold", "extrabold"};
    std::vector<const StyleWord *> words;
    for (size_t at = 3; at + 4 <= name.size(); ++at) {
        if (!StyleWords(std::string_view(name).substr(at), false, &words)) continue;
        bool plain = std::all_of(words.begin(), words.end(), [](const StyleWord *w) {
            return std::find(std::begin(PLAIN), std::end(PLAIN), w->word) != std::end(PLAIN);
        });
        if (!plain) continue;
        std::string width;
        ApplyStyle(words, out, &width);
        out->family = name.substr(0, at);
        return true;
    }
    return false;
}

}  // namespace

namespace {

// East Asian documents write Latin letters full width ("ＭＳ 明朝"): the
// same letters as ASCII, and the ideographic space as a space.
std::string WithoutFullWidth(const std::string &text) {
    constexpr unsigned FULL_FIRST = 0xFF01, FULL_LAST = 0xFF5E, FULL_TO_ASCII = 0xFEE0, IDEOGRAPHIC_SPACE = 0x3000;
    std::string out;
    unsigned code = 0;
    for (size_t at = 0; at < text.size();) {
        size_t n = Utf8CharLength(text, at, &code);
        if (n == 0) {
            out += text[at++];
            continue;
        }
        if (code >= FULL_FIRST && code <= FULL_LAST) out += static_cast<char>(code - FULL_TO_ASCII);
        else if (code == IDEOGRAPHIC_SPACE) out += ' ';
        else out.append(text, at, n);
        at += n;
    }
    return out;
}

// Libertine's and Biolinum's PostScript names end in letters: the
// edition (O OpenType, T Type 1, G Graphite) and the face (B bold, I
// italic, O oblique, Z semibold, R regular, C capitals): "LinLibertineTBI",
// "LinLibertineOZI".
bool SplitLibertineName(const std::string &name, FontName *out) {
    static constexpr std::pair<std::string_view, std::string_view> FAMILIES[] = {{"LinLibertine", "Linux Libertine"},
                                                                                 {"LinBiolinum", "Linux Biolinum"}};
    for (auto [prefix, family] : FAMILIES) {
        if (name.size() < prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::string_view rest = std::string_view(name).substr(prefix.size());
        // The cuts before the edition: M the monospaced ("LinLibertineMTO"),
        // Capitals the small capitals, a face of the family's.
        std::string cut;
        if (rest.starts_with("Capitals")) rest.remove_prefix(std::string_view("Capitals").size());
        else if (rest.size() > 1 && rest.front() == 'M' && (rest[1] == 'O' || rest[1] == 'T')) {
            cut = " Mono";
            rest.remove_prefix(1);
        }
        if (rest.empty()) return false;
        // The older Type 1 fonts carry no edition letter ("LinBiolinumB").
        char edition = rest.front();
        bool marked = edition == 'O' || edition == 'T' || edition == 'G';
        if (!marked) edition = 'T';
        size_t face = marked ? 1 : 0;
        std::string named = std::string(family) + cut + (edition == 'T' ? "" : std::string(" ") + edition);
        if (face == rest.size()) {
            // The edition alone is the family ("LinLibertineT"), but the
            // monospaced cut stays one ("LinLibertineMT").
            if (cut.empty()) return false;
            *out = FontName{named};
            return true;
        }
        if (rest.find_first_not_of("RBIZCO", face) != std::string_view::npos) return false;
        out->family = named;
        out->weight = rest.find('Z') != std::string_view::npos ? 7 : rest.find('B') != std::string_view::npos ? 8 : 5;
        out->italic = rest.find_first_of("IO", face) != std::string_view::npos;
        out->styled = true;
        return true;
    }
    return false;
}

std::string DocumentNameOfWords(const std::string &given) {
    std::string name = Trim(WithoutFullWidth(given));
    // A subset's tag, six letters of one case and a plus ("ABCDEF+Helvetica";
    // some producers write them in lower case).
    auto all = [&](auto test) { return std::all_of(name.begin(), name.begin() + 6, test); };
    if (name.size() > 7 && name[6] == '+' &&
        (all([](char c) { return c >= 'A' && c <= 'Z'; }) || all([](char c) { return c >= 'a' && c <= 'z'; })))
        name.erase(0, 7);
    // A second tag, six capitals and a hyphen, from a font embedded again
    // ("DWBEXE-URWPalladioL-Roma", "QRMWSP-CMBX10"); not a family in
    // capitals before its style ("TAHOMA-Bold", "XYBTIP-Medium").
    if (name.size() > 10 && name[6] == '-' && all([](char c) { return c >= 'A' && c <= 'Z'; }) &&
        std::isalpha(static_cast<unsigned char>(name[7]))) {
        std::vector<const StyleWord *> words;
        if (!StyleWords(std::string_view(name).substr(7), true, &words)) name.erase(0, 7);
    }
    name = WithoutEncoding(name);
    // A style sheet's list of families ("Calibri, sans-serif"): the first,
    // unless what follows the comma is a style ("Liberation Sans, Normal").
    if (size_t comma = name.find(", "); comma != std::string::npos && comma > 0) {
        std::vector<const StyleWord *> words;
        if (!StyleWords(std::string_view(name).substr(comma + 2), true, &words)) name = Trim(name.substr(0, comma));
    }
    // Quotes from a style sheet's font list.
    if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') && name.back() == name.front())
        name = Trim(name.substr(1, name.size() - 2));
    std::string single;
    for (char c : name)
        if (c != ' ' || single.empty() || single.back() != ' ') single += c;
    return single;
}

}  // namespace

std::string DocumentFontName(const std::string &given) {
    // Each stage of a request starts from the name made plain.
    thread_local NameAnswers<std::string> answers;
    return AnswerOfName(answers, given, DocumentNameOfWords);
}

FontName SplitFontName(const std::string &given) {
    FontName out;
    std::string name = DocumentFontName(given);
    bool slanted = false;
    while (DropFakedFace(&name, &slanted)) {
    }
    name = WithoutFigureMarks(name);
    out = SplitPlainName(name);
    if (slanted && !out.italic) out.italic = out.styled = true;
    return out;
}

FontName SplitPlainName(const std::string &name) {
    FontName out;
    // dvips's name for a font it has only as a bitmap ("TeX-grmn1000")
    if (name.size() > 4 && name.compare(0, 4, "TeX-") == 0 &&
        (SplitTeXName(name.substr(4), &out) || bSplitTeXCode(name.substr(4), &out)))
        return out;
    if (SplitTeXName(name, &out) || bSplitTeXCode(name, &out) || SplitLibertineName(name, &out) ||
        bSplitWeightGrade(name, &out) || bSplitMathDesignText(name, &out))
        return out;
    if (const Expansion *e = FindExpansion(name)) {
        out.family = std::string(e->family);
        out.condensed = bNarrowFamily(out.family);
        return out;
    }
    if (!SplitAtComma(name, &out) && !SplitPostScript(name, &out) && !SplitGluedStyle(name, &out) &&
        !SplitOneCaseStyle(name, &out))
        SplitStyleWords(name, &out);
    if (out.family.empty()) out.family = name;
    out.condensed = bNarrowFamily(out.family);
    return out;
}

WORD WeightCodeOf(int weight) {
    if (weight <= 150) return 2;
    if (weight >= 950) return 11;
    return static_cast<WORD>((weight + 50) / 100 + 1);
}

std::string StyleText(const FontName &name) {
    static const char *const weights[] = {"", "", "Thin", "Extra Light", "Light", "", "Medium", "Semibold",
                                          "Bold", "Extra Bold", "Black", "Extra Black"};
    std::string text = name.weight < 12 ? weights[name.weight] : "";
    if (name.italic) text += text.empty() ? "Italic" : " Italic";
    return text.empty() ? "Regular" : text;
}

std::string FamilyKey(const std::string &name) { return Key(name); }

// Key(a) == Key(b), without making either key: it runs for every face.
bool bSameFamily(const std::string &a, const std::string &b) {
    auto skip = [](const std::string &s, size_t i) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '-')) ++i;
        return i;
    };
    size_t i = skip(a, 0), j = skip(b, 0);
    for (; i < a.size() && j < b.size(); i = skip(a, i + 1), j = skip(b, j + 1))
        if (upper(a[i]) != upper(b[j])) return false;
    return i == a.size() && j == b.size();
}
