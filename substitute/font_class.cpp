// Classes from PANOSE digits (family kind; for Latin text the proportion
// and the serif style) and from the words designers put in names.
#include "font_class.h"

#include <array>
#include <cctype>
#include <string_view>

#include "letter_bits.h"
#include "name_answers.h"

namespace {

constexpr BYTE PROPORTION_MONOSPACED = 9;
constexpr BYTE SERIF_FIRST = 2, SERIF_LAST = 10;   // cove .. triangle
constexpr BYTE SANS_FIRST = 11, SANS_LAST = 15;    // normal sans .. rounded

struct Cue {
    std::string_view word;  // lower case, found anywhere in the name
    FontClass cls;
};

// Earlier cues win: "Lucida Sans Typewriter" is monospaced, "Noto Sans
// Symbols" a symbol font, "MS Sans Serif" a sans.  A cue that begins with
// a space begins a word: "Source Code" is monospaced, "Junicode" is not.
constexpr Cue CUES[] = {
    // Math fonts before all: "Latin Modern Math" is no serif, "Computer
    // Modern Symbols" no dingbat font.
    {"math", FontClass::math},          {"computer modern symbols", FontClass::math}, {"mono", FontClass::mono},
    // Fonts of signs whose names carry a text class's word: chess pieces
    // (Skak), the Euro sign alone (EuroSans), astrological signs (StarFont
    // Sans), playing cards
    {"skak", FontClass::symbol},        {"chess", FontClass::symbol},      {"euro sans", FontClass::symbol},
    {"euro serif", FontClass::symbol},  {"euro mono", FontClass::symbol},   {"star font", FontClass::symbol}, {"starfont", FontClass::symbol},
    {"playing card", FontClass::symbol}, {"iosevka", FontClass::mono},     {"luxi mono", FontClass::mono},          {"typewriter", FontClass::mono},   {"courier", FontClass::mono},
    {"console", FontClass::mono},       {"consolas", FontClass::mono},     {" code", FontClass::mono},
    {"terminal", FontClass::mono},      {"fixed", FontClass::mono},        {"letter gothic", FontClass::mono},
    {"symbol", FontClass::symbol},      {"dingbat", FontClass::symbol},    {"wingding", FontClass::symbol},
    {"webding", FontClass::symbol},     {"sorts", FontClass::symbol},      {"ornament", FontClass::symbol},
    {"script", FontClass::script},      {"chancery", FontClass::script},   {"handwriting", FontClass::script},
    {"brush", FontClass::script},       {"calligra", FontClass::script}, {"cursive", FontClass::script},
    {"corsiva", FontClass::script},     {"hand", FontClass::script},       {"casual", FontClass::script},
    {"sans", FontClass::sans},          {"gothic", FontClass::sans},       {"grotesk", FontClass::sans},
    {"grotesque", FontClass::sans},     {"swiss", FontClass::sans},        {"helv", FontClass::sans},
    {"serif", FontClass::serif},        {"antiqua", FontClass::serif},     {"bodoni", FontClass::serif},
    {"schoolbook", FontClass::serif},   {"times", FontClass::serif},       {"garamond", FontClass::serif},
    {"slab", FontClass::serif},         {"old style", FontClass::serif},   {"oldstyle", FontClass::serif},
    {"pitch", FontClass::mono},         {"icons", FontClass::symbol},      {"awesome", FontClass::symbol},
    {"assets", FontClass::symbol},      {"emoji", FontClass::symbol},      {"roundhand", FontClass::script},
    {"baskerville", FontClass::serif},  {"caslon", FontClass::serif},      {"didot", FontClass::serif},
    {"clarendon", FontClass::serif},    {"century", FontClass::serif},     {"palatino", FontClass::serif},
    {"bookman", FontClass::serif},      {"mincho", FontClass::serif},
    // Families documents name often that no other word classes
    {"charter", FontClass::serif},      {"utopia", FontClass::serif},      {"minion", FontClass::serif},
    {"charis", FontClass::serif},       {"gentium", FontClass::serif},     {"libertin", FontClass::serif},
    {"georgia", FontClass::serif},      {"cambria", FontClass::serif},     {"aldine", FontClass::serif},
    {"dutch", FontClass::serif},        {"roman", FontClass::serif},       {"termes", FontClass::serif},
    {"pagella", FontClass::serif},      {"schola", FontClass::serif},      {"bonum", FontClass::serif},
    {"heros", FontClass::sans},         {"adventor", FontClass::sans},     {"verdana", FontClass::sans},
    {"tahoma", FontClass::sans},        {"calibri", FontClass::sans},      {"arial", FontClass::sans},
    {"roboto", FontClass::sans},        {"lato", FontClass::sans},         {"ubuntu", FontClass::sans},
    {"cantarell", FontClass::sans},     {"myriad", FontClass::sans},       {"segoe", FontClass::sans},
    {"trebuchet", FontClass::sans},     {"frutiger", FontClass::sans},     {"futura", FontClass::sans},
    {"univers", FontClass::sans},       {"andika", FontClass::sans},       {"biolinum", FontClass::sans},
    {"menlo", FontClass::mono},         {"monaco", FontClass::mono},       {"inconsolata", FontClass::mono},
    {"cursor", FontClass::mono},        {"marvosym", FontClass::symbol},
    {"sabon", FontClass::serif},        {"hoefler", FontClass::serif},     {"crimson", FontClass::serif},
    {"junicode", FontClass::serif},     {"kepler", FontClass::serif},      {"titus", FontClass::serif},
    {"literaturnaya", FontClass::serif}, {"old standard", FontClass::serif}, {"stix", FontClass::serif},
    {"xits", FontClass::serif},         {"aldus", FontClass::serif},       {"cormorant", FontClass::serif},
    {"quattrocento", FontClass::serif}, {"keplmm", FontClass::serif},      {"ponomar", FontClass::serif},
    {"lucida bright", FontClass::serif}, {"arno pro", FontClass::serif},      {"erewhon", FontClass::serif},
    {"fourier", FontClass::serif},      {"cabin", FontClass::sans},        {"montserrat", FontClass::sans},
    {"vegur", FontClass::sans},         {"iwona", FontClass::sans},        {"kurier", FontClass::sans},
    {"arimo", FontClass::sans},         {"tinos", FontClass::serif},       {"cousine", FontClass::mono},
    {"kidprint", FontClass::script},    {"computer modern", FontClass::serif},
    {"fraktur", FontClass::decorative}, {"textura", FontClass::decorative}, {"schwabacher", FontClass::decorative},
    {"blackletter", FontClass::decorative}, {"old english", FontClass::decorative}, {"stencil", FontClass::decorative},
    // Book and newspaper faces of the type catalogues
    {"janson", FontClass::serif},       {"bembo", FontClass::serif},       {"plantin", FontClass::serif},
    {"perpetua", FontClass::serif},     {"goudy", FontClass::serif},       {"galliard", FontClass::serif},
    {"granjon", FontClass::serif},      {"electra", FontClass::serif},     {"meridien", FontClass::serif},
    {"melior", FontClass::serif},       {"joanna", FontClass::serif},      {"cheltenham", FontClass::serif},
    {"excelsior", FontClass::serif},    {"walbaum", FontClass::serif},     {"ehrhardt", FontClass::serif},
    {"scala", FontClass::serif},        {"rockwell", FontClass::serif},    {"memphis", FontClass::serif},
    {"egyptian", FontClass::serif},     {"cochin", FontClass::serif},      {"trajan", FontClass::serif},
    {"merriweather", FontClass::serif}, {"playfair", FontClass::serif},    {"vollkorn", FontClass::serif},
    {"alegreya", FontClass::serif},     {"cardo", FontClass::serif},       {"spectral", FontClass::serif},
    {"optima", FontClass::sans},        {"avenir", FontClass::sans},       {"eurostile", FontClass::sans},
    {"microgramma", FontClass::sans},   {"syntax", FontClass::sans},       {"interstate", FontClass::sans},
    {"lucida grande", FontClass::sans}, {"geneva", FontClass::sans},       {"candara", FontClass::sans},
    {"corbel", FontClass::sans},        {"tw cen", FontClass::sans},       {"raleway", FontClass::sans},
    {"poppins", FontClass::sans},       {"nunito", FontClass::sans},       {"oswald", FontClass::sans},
    {"quicksand", FontClass::sans},     {"titillium", FontClass::sans},    {"anonymous", FontClass::mono},
    {"terminus", FontClass::mono},      {"ocr a", FontClass::mono},        {"ocr b", FontClass::mono},
    {"ocr-a", FontClass::mono},         {"ocr-b", FontClass::mono},        {"zapfino", FontClass::script},
    {"snell", FontClass::script},       {"edwardian", FontClass::script},  {"vivaldi", FontClass::script},
    {"mistral", FontClass::script},     {"gfs", FontClass::serif},         {"classico", FontClass::sans},
    {"kerkis", FontClass::serif},
};

// Words that hold a cue but say nothing of the class: the foundry
// Monotype makes every kind of font.
constexpr std::array<std::string_view, 1> NOT_CUES{"monotype"};

}  // namespace

FontClass ClassOfNumber(const BYTE *p) {
    switch (p[0]) {
    case KIND_SCRIPT: return FontClass::script;
    case KIND_DECORATIVE: return FontClass::decorative;
    case KIND_SYMBOL: return FontClass::symbol;
    case KIND_LATIN_TEXT: break;
    default: return FontClass::unknown;
    }
    if (p[3] == PROPORTION_MONOSPACED) return FontClass::mono;
    if (p[1] >= SERIF_FIRST && p[1] <= SERIF_LAST) return FontClass::serif;
    if (p[1] >= SANS_FIRST && p[1] <= SANS_LAST) return FontClass::sans;
    return FontClass::unknown;
}

namespace {

// Each cue's LetterBits, in the table's order.
const std::array<unsigned, std::size(CUES)> &CueBits() {
    static const std::array<unsigned, std::size(CUES)> bits = [] {
        std::array<unsigned, std::size(CUES)> out{};
        for (size_t i = 0; i < std::size(CUES); ++i) out[i] = LetterBits(CUES[i].word);
        return out;
    }();
    return bits;
}

FontClass ClassOfWords(const std::string &name) {
    std::string text = " ";
    for (char c : name) text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::string_view word : NOT_CUES)
        for (size_t at; (at = text.find(word)) != std::string::npos;) text.replace(at, word.size(), word.size(), ' ');
    const unsigned has = LetterBits(text);
    const std::array<unsigned, std::size(CUES)> &bits = CueBits();
    for (size_t i = 0; i < std::size(CUES); ++i)
        if ((bits[i] & ~has) == 0 && text.find(CUES[i].word) != std::string::npos) return CUES[i].cls;
    return FontClass::unknown;
}

}  // namespace

FontClass ClassOfName(const std::string &name) {
    thread_local NameAnswers<FontClass> answers;
    return AnswerOfName(answers, name, ClassOfWords);
}

FontClass ClassOf(const BYTE *panose, const std::string &name) {
    FontClass c = ClassOfNumber(panose);
    return c != FontClass::unknown ? c : ClassOfName(name);
}

SymbolKind SymbolKindOf(const std::string &family) {
    std::string text;
    for (char c : family) text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text.find("emoji") != std::string::npos) return SymbolKind::emoji;
    // URW's clone of the Dingbats carries no word that says so.
    for (std::string_view word : {"dingbat", "wingding", "webding", "sorts", "ornament", "d050000l"})
        if (text.find(word) != std::string::npos) return SymbolKind::dingbats;
    return SymbolKind::signs;
}

const char *ClassText(FontClass c) {
    switch (c) {
    case FontClass::serif: return "serif";
    case FontClass::sans: return "sans serif";
    case FontClass::mono: return "monospaced";
    case FontClass::script: return "script";
    case FontClass::decorative: return "decorative";
    case FontClass::symbol: return "symbol";
    case FontClass::math: return "math";
    case FontClass::unknown: break;
    }
    return "unknown";
}
