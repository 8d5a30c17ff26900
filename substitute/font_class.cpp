// Classes from PANOSE digits (family kind; for Latin text the proportion
// and the serif style) and from the words designers put in names.
#include "font_class.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "ascii_case.h"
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
    // STIX's companions of its text faces hold the large operators and the
    // variants; MT Extra and KaTeX's fonts are the signs of formulas
    {"stixsize", FontClass::math},      {"stix size", FontClass::math},     {"stixintegrals", FontClass::math},
    {"stix integrals", FontClass::math}, {"stixnonunicode", FontClass::math}, {"stix non unicode", FontClass::math},
    {"stixvariants", FontClass::math},  {"stix variants", FontClass::math}, {"mt extra", FontClass::math},
    {"mtextra", FontClass::math},       {"katex", FontClass::math},         {"bbold", FontClass::math},
    {"mnsymbol", FontClass::math},      {"mdsymbol", FontClass::math},
    // the AMS's and TeX's extension codes inside a package's names
    // ("lmsbm8", "Yhcmex"), and MathTime's ("MT2MIT", "mtsy")
    {"cmex", FontClass::math},          {"msbm", FontClass::math},          {"msam", FontClass::math},
    {" mt2mi", FontClass::math},        {" mt2bmi", FontClass::math},       {" mt2sy", FontClass::math},
    {" mt2bsy", FontClass::math},       {" mt2ex", FontClass::math},        {" mt2ms", FontClass::math},
    {" mtmi", FontClass::math},         {" mtsy", FontClass::math},         {" mtex", FontClass::math},
    {" rmtmi", FontClass::math},        {"fdsymbol", FontClass::math},      {"ntxsy", FontClass::math},
    {"ntxmi", FontClass::math},         {"ntxex", FontClass::math},         {"hfbrsy", FontClass::math},
    {"hfbrmi", FontClass::math},        {"hfbrex", FontClass::math},
    // the math companions of TeX's text families: mathpazo's and mathptmx's
    // (zplm, zppl, zptm), Euler's (zeu), rsfs's slanted cuts, ESSTIX,
    // CM Bright's
    {" zplm", FontClass::math},         {" zppl", FontClass::math},         {" zptm", FontClass::math},
    {" zpzc", FontClass::math},         {" zpsy", FontClass::math},         {" zeur", FontClass::math},
    {" zeusm", FontClass::math},        {" zeusb", FontClass::math},        {" zeuex", FontClass::math},
    {"rsfs", FontClass::math},          {"esstix", FontClass::math},        {" cmbrmi", FontClass::math},
    {" cmbrsy", FontClass::math},       {"euler", FontClass::math},
    // the double-struck and script alphabets of formulas (Boondox), the
    // sans math italics of TeX's sans families ("zsfmi", "BDXsfmi")
    {"doublestruck", FontClass::math},  {"double struck", FontClass::math}, {"blackboard", FontClass::math},
    {"boondox", FontClass::math},       {"sfmi", FontClass::math},
    // signs of dictionaries, flags and signals (Semafor), sign-language
    // notation (HamNoSys), maps, and the icon sets of the web
    {"dictsym", FontClass::symbol},     {"symbats", FontClass::symbol},     {"semafor", FontClass::symbol},
    {"hamnosys", FontClass::symbol},    {"countriesof", FontClass::symbol}, {"mfizz", FontClass::symbol},
    {"academicons", FontClass::symbol}, {"openmoji", FontClass::symbol},    {"blobmoji", FontClass::symbol},
    {"adforn", FontClass::symbol},      {" ulsy", FontClass::symbol},       {" ifsym", FontClass::symbol},
    // the Euro sign alone, Fourier's and other ornaments, a Pi font of signs
    {"freeeuro", FontClass::symbol},    {"eurosym", FontClass::symbol},     {"orns", FontClass::symbol},
    {"commpi", FontClass::symbol},
    // icon fonts of the web whose names carry no word that says so
    {"entypo", FontClass::symbol},      {"fontello", FontClass::symbol},    {"icomoon", FontClass::symbol},
    {"fa-solid", FontClass::symbol},    {"fa solid", FontClass::symbol},    {"fa-regular", FontClass::symbol},
    {"fa regular", FontClass::symbol},  {"fa-brands", FontClass::symbol},   {"fa brands", FontClass::symbol},
    {"joypixels", FontClass::symbol},   {"marlett", FontClass::symbol},     {"reference specialty", FontClass::symbol},
    {"webomints", FontClass::symbol},   {"bbding", FontClass::symbol},      {"manfnt", FontClass::symbol},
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
    // a comic book's lettering, whatever its maker calls it
    {" comic", FontClass::script},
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
    // The style words of type catalogues and makers: Egyptienne, Antykwa
    // (TeX's AntPolt for Półtawski's) and Mediaeval are serifs, as the
    // Baskervilles and Baskervalds are; Geometric and Rounded sans serifs,
    // a typewriter's Pica, Elite and OCR fixed pitch, a marker's or chalk's
    // hand a script.
    {"egyptienne", FontClass::serif},   {"antykwa", FontClass::serif},     {"antpolt", FontClass::serif},
    {"baskerv", FontClass::serif},      {"mediaeval", FontClass::serif},   {"medieval", FontClass::serif},
    {" geometric", FontClass::sans},    {" rounded", FontClass::sans},     {" pica ", FontClass::mono},
    {" elite ", FontClass::mono},       {" ocr", FontClass::mono},         {" marker", FontClass::script},
    {" chalk", FontClass::script},      {" crayon", FontClass::script},    {" signature", FontClass::script},
    {" scribble", FontClass::script},
};

// Words that hold a cue but say nothing of the class: the foundry
// Monotype makes every kind of font; a handtooled face is its serif's or
// sans's letters with a cut line, no hand's.
constexpr std::array<std::string_view, 2> NOT_CUES{"monotype", "handtooled"};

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

// Fonts of music notation, by the word or the families of the engravers'
// programs: LilyPond's Emmentaler (once Feta), the SMuFL fonts (Bravura,
// Petaluma, Leland, Sebastian), MuseScore's, MusiXTeX's (musix, xslhu),
// the Helmholtz-Ellis accidentals, Finale's Maestro and Petrucci, Adobe's
// Sonata.
bool bMusicText(const std::string &text) {
    static constexpr std::string_view WORDS[] = {"music", "emmentaler", " feta1", " feta2", " feta-", " feta ", "parmesan",
                                                 "bravura", "petaluma", "leland", "gonville", "musix", "xslhu", "xslhz",
                                                 "mscore", "musejazz", "lilyjazz", " heji", "smufl", "maestro",
                                                 "petrucci", "sonata", "ekmelos", " xsl",
                                                 "lilypond", "musiqwik", "greciliae", "gregall", "gresg",
                                                 "grelaon", "gregorio"};
    static const std::array<unsigned, std::size(WORDS)> bits = [] {
        std::array<unsigned, std::size(WORDS)> out{};
        for (size_t i = 0; i < std::size(WORDS); ++i) out[i] = LetterBits(WORDS[i]);
        return out;
    }();
    const unsigned has = LetterBits(text);
    for (size_t i = 0; i < std::size(WORDS); ++i)
        if ((bits[i] & ~has) == 0 && text.find(WORDS[i]) != std::string::npos) return true;
    return false;
}

std::string LowerText(const std::string &name) {
    std::string text = " ";
    for (char c : name) text += AsciiLower(static_cast<unsigned char>(c));
    return text;
}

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
    // The name as written, with the words of a run-together name apart
    // ("LetterGothic12Pitch"), and with a spelled-out name's words together
    // again ("Ant Polt"): a cue in any counts.
    std::string text = " ", apart = " ", joined = " ";
    text.reserve(name.size() + 2);
    apart.reserve(2 * name.size() + 2);
    joined.reserve(name.size() + 2);
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        char low = AsciiLower(c);
        if (i > 0 && bAsciiUpper(c) && bAsciiLower(static_cast<unsigned char>(name[i - 1]))) apart += ' ';
        text += low;
        apart += low;
        if (c != ' ' && c != '-') joined += low;
    }
    // MuseJazz's text cut is a hand for chord names, no music font
    if (text.find("musejazz text") != std::string::npos) return FontClass::script;
    if (bMusicText(text)) return FontClass::symbol;
    // Every letter of the other two is in the text, and a space: ruling out
    // cues by the letters before the words below are blanked only lets
    // more through to be searched for.
    const unsigned has = LetterBits(text);
    for (std::string *t : {&text, &apart, &joined}) {
        *t += ' ';
        for (std::string_view word : NOT_CUES)
            for (size_t at; (at = t->find(word)) != std::string::npos;) t->replace(at, word.size(), word.size(), ' ');
    }
    const std::array<unsigned, std::size(CUES)> &bits = CueBits();
    // Across a word's end only a long cue is read: "Simon Old" holds no "mono".
    for (size_t i = 0; i < std::size(CUES); ++i) {
        if ((bits[i] & ~has) != 0) continue;
        const Cue &cue = CUES[i];
        if (text.find(cue.word) != std::string::npos || apart.find(cue.word) != std::string::npos) return cue.cls;
        if (cue.word.size() >= 6 && joined.find(cue.word) != std::string::npos) return cue.cls;
    }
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
    std::string text = LowerText(family);
    for (std::string_view word : {"emoji", "joypixels", "openmoji", "blobmoji"})
        if (text.find(word) != std::string::npos) return SymbolKind::emoji;
    if (bMusicText(text)) return SymbolKind::music;
    // URW's clone of the Dingbats carries no word that says so.
    for (std::string_view word : {"dingbat", "wingding", "webding", "sorts", "ornament", "orns", "d050000l", "webomints", "bbding",
                                  "adforn"})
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
