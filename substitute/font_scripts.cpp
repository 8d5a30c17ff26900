// Cues are matched on the family's letters alone, lower case, so that
// "MS PMincho", "MSPMincho" and "ms-pmincho" read alike.  A cue is either
// a whole family ("nyala") or a word designers use for the script; cues
// that Latin families also carry ("gothic", "sans") are never script cues.
// A family written in the letters of its script ("等线", "맑은 고딕") is
// of that script whatever its words.
#include "font_scripts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ascii_case.h"
#include "letter_bits.h"
#include "name_answers.h"
#include "utf8_text.h"

namespace {

struct Script {
    const char *language;  // fontconfig's language tag
    const char *text;
    const char *region;
    std::array<std::string_view, 80> cues;
};

// Scripts fontconfig knows no language of carry a tag of their own ("x-"):
// a face covers them when its family is named for them ("Noto Sans Tai
// Viet").  Their cues come first, as some begin with another script's
// ("Lisu Bosa" is no Chinese LiSu).
constexpr Script SCRIPTS[] = {
    {"x-taiviet", "Tai Viet", "", {"taiheritage", "taiviet"}},
    {"x-lepcha", "Lepcha", "", {"mingzat", "lepcha"}},
    {"x-newtailue", "New Tai Lue", "", {"daibanna", "newtailue"}},
    {"x-lisu", "Lisu", "", {"lisubosa", "notosanslisu"}},
    {"x-tifinagh", "Tifinagh", "", {"tagmukay", "tifinagh", "hapaxberb", "akatab", "amazigh", "tamazight", "berber",
                                    "ircam"}},
    {"ii", "Yi", "", {"nuosu", "notosansyi", "yibaiti"}},
    // The scripts of the Americas, Africa and South-East Asia, by their
    // names, their languages and the families made for them (SIL's
    // Shimenkan for Pollard's Miao, Namdhinggo for Limbu, Kay Pho Du for
    // Kayah Li, Narnoor for Gunjala Gondi, Sophia Nubian for Coptic)
    {"x-miao", "Miao", "", {"shimenkan", "pollard", "^miao"}},
    {"x-taitham", "Tai Tham", "", {"taitham", "lanna", "khuen"}},
    {"x-taile", "Tai Le", "", {"microsofttaile", "notosanstaile"}},
    {"x-olchiki", "Ol Chiki", "", {"olchiki", "santali"}},
    {"x-vai", "Vai", "", {"dukor", "notosansvai"}},
    {"x-coptic", "Coptic", "", {"coptic", "sophianubian", "antinoou"}},
    {"x-javanese", "Javanese", "", {"javanese", "tuladha"}},
    {"x-limbu", "Limbu", "", {"limbu", "namdhinggo"}},
    {"x-kayahli", "Kayah Li", "", {"kayahli", "kayphodu"}},
    {"x-gunjalagondi", "Gunjala Gondi", "", {"gunjala", "narnoor"}},
    {"x-adlam", "Adlam", "", {"adlam"}},
    // scripts of antiquity, each named for itself ("Archaic-Phoenician")
    {"x-runic", "Runic", "", {"futhark", "futharc", "notosansrunic"}},
    {"x-linearb", "Linear B", "", {"archaiclinearb", "notosanslinearb"}},
    {"x-lineara", "Linear A", "", {"^lineara"}},
    {"x-phoenician", "Phoenician", "", {"phoenician"}},
    {"x-cypriot", "Cypriot", "", {"cypriot"}},
    {"x-ugaritic", "Ugaritic", "", {"ugaritic"}},
    {"x-oldpersian", "Old Persian", "", {"oldpersian"}},
    {"x-olditalic", "Old Italic", "", {"etruscan"}},
    {"x-aramaic", "Imperial Aramaic", "", {"aramaic"}},
    {"x-nabataean", "Nabataean", "", {"nabataean", "nabatean"}},
    {"x-southarabian", "Old South Arabian", "", {"southarabian"}},
    {"chr", "Cherokee", "", {"cherokee", "digohweli"}},
    {"iu", "Canadian Aboriginal", "", {"canadian", "syllabics", "inuktitut", "^inuit", "euphemia", "pigiarniq", "uqammaq",
                                       "nunacom"}},
    {"mn-cn", "Mongolian", "", {"mongolian", "mongolbaiti", "menksoft"}},
    {"dv", "Thaana", "", {"thaana", "dhivehi", "divehi", "mvboli", "faruma", "maldiv"}},
    {"nqo", "NKo", "", {"^nko", "notosansnko"}},
    {"ja", "Japanese", "JP", {"mincho", "japanese", "msgothic", "mspgothic", "msuigothic", "ipaex", "ipagothic", "ipapgothic", "ipamincho",
                              "ipapmincho", "ipaui", "sazanami", "takao", "vlgothic", "vlpgothic", "hiragino", "meiryo",
                              "yugothic", "kozmin", "kozgo", "hanamin", "sourcehan", "cjkjp", "umeplus", "motoya", "notosansjp", "notoserifjp",
                              "hiramin", "hiramaru", "hirakaku", "^mplus", "roundedmplus", "ryumin", "gothicbbb", "heiseimin",
                              "heiseikaku", "heiseimaru", "futomin", "futogo", "midashi", "shinmgo", "osaka",
                              "haranoaji", "tsuku", "shingo", "reimpr", "sarasa", "hg", "kochi", "kozuka", "ipam", "ipag",
                              "aotf", "kyokasho", "gyosho", "kaisho", "seikaisho", "marugothic", "kakugothic", "jun101",
                              "jun201", "jun501", "bizud", "ipamj", "umegothic", "umemincho", "migmix", "sawarabi", "migu",
                              "ricty", "koruri", "genshin", "genei", "kazesawa", "kosugi", "hanazono", "morisawa",
                              "iwata", "fontworks", "aozora"}},
    // Traditional Chinese before Simplified, whose cues ("lisu") begin
    // some of its names ("LiSung")
    {"zh-tw", "Chinese", "TC", {"mingliu", "hannom", "nomna", "bsmi", "bkai", "^msung", "^mhei", "dfkai", "biaukai", "adobeming", "jhenghei",
                                "cjktc", "notosanstc", "notoseriftc", "notosanshk", "notoserifhk", "lisung", "applelisung", "appleligothic", "cwtex", "twkai", "twsung", "mingti",
                                "sungti", "hkscs", "big5"}},
    {"zh-cn", "Chinese", "SC", {"simsun", "chinese", "hanzi", "simhei", "simkai", "simfang", "kaiti", "fangsong", "yahei", "songti", "stsong",
                                "stheiti", "stkaiti", "fzsung", "fzhei", "fzkai", "fzwen", "bousung", "shanheisun", "uming",
                                "ukai", "wenquanyi", "wqy", "fandol", "cjksc", "dengxian", "lisu", "youyuan",
                                "xiaowei", "fz", "sunextb", "stfangsong", "stbaoli", "fanheiti", "fansongti", "gbsn",
                                "gkai", "notosanssc", "notoserifsc", "adobesong", "adobekaiti", "pingfang", "arpl", "heiti", "yuanti", "liti", "lishu",
                                "weibei", "xingkai", "xihei", "zhongsong", "biaosong", "shusong", "baosong", "caiyun",
                                "xinwei", "lantinghei", "hannotate", "hanzipen", "wawati", "libian", "lxgw", "stliti",
                                "droidsansfallback"}},
    {"ko", "Korean", "KR", {"batang", "korean", "hangeul", "gulim", "dotum", "gungsuh", "malgun", "unbatang", "undotum", "nanum", "baekmuk",
                            "cjkkr", "myeongjo", "myungjo", "hcrbatang", "hcrdotum", "kopub", "jejuhallasan",
                            "jejugothic", "notosanskr", "notoserifkr", "unjamo", "dmj", "outbtm", "hygothic",
                            "hysmyeongjo", "applegothic", "applesdgothic", "gungseo", "adobegothic", "spoqa", "sandoll",
                            "yoondesign", "hangul", "pretendard", "dodum"}},
    {"ar", "Arabic", "", {"scheherazade", "sindhi", "pashto", "uyghur", "uighur", "persian", "lateef", "nazli", "arabic", "naskh", "kufi", "amiri", "kacst", "hosny", "urdu",
                          "nastaliq", "andalus", "harmattan", "farsi", "koodak", "nazanin", "alkalami", "mohanad", "decotype",
                          "thuluth", "alotus", "blotus", "bmitra", "btitr", "byekan", "bnazanin",
                          "iransans", "vazir", "sahel", "samim", "shabnam", "majalla", "arabictypesetting",
                          // the XB and HM series of Persian fonts, arabtex's naskh
                          "xb", "hmx", "xnsh", "nash", "nastaleeq", "geeza", "iranian",
                          // Apple's, Al Jazeera's and SIL's
                          "albayan", "baghdad", "aljazeera", "husayni", "ruwudu"}},
    {"he", "Hebrew", "", {"aharoni", "yiddish", "rashi", "hebrew", "miriam", "narkisim", "frankruehl", "ezra", "taamey", "culmus", "drugulin",
                          "davidclm", "levenim", "gisha", "hclassic", "hcaption", "cjheb", "dror", "nachlieli",
                          "hadasim", "ellinia", "keteryg"}},
    {"hi", "Devanagari", "", {"annapurna", "mangal", "kalimati", "nakula", "sahadeva", "devanagari", "gargi", "aparajita",
                              "kokila", "utsaah", "sanskrit", "chandas", "samanata", "kalika", "velthuis", "yashovenu",
                              "sharad", "shobhika", "mukta", "lohitdevanagari", "siddhanta", "dvng", "dvpn", "marathi", "nepali", "raghindi",
                              "hindi", "uttara", "sarai", "skt",
                              "dvnb", "dvpb", "dvnc", "dvpc", "dvnn",
                              // the Indian type houses' families of the web
                              "eczar", "gotu", "jaini", "modak"}},
    {"bn", "Bengali", "", {"akaash", "bengali", "bangla", "vrinda", "mukti", "solaimanlipi", "kalpurush", "likhan", "assamese",
                           "jamrul"}},
    {"gu", "Gujarati", "", {"rekha", "shruti", "gujarati", "padmaa", "kalapi"}},
    {"pa", "Gurmukhi", "", {"raavi", "gurmukhi", "saab", "punjabi", "anmollipi"}},
    {"kn", "Kannada", "", {"sampige", "tunga", "kannada", "kedage", "mallige"}},
    {"ta", "Tamil", "", {"latha", "tamil", "vijaya", "tscu", "madurai"}},
    {"te", "Telugu", "", {"gautami", "pothana", "telugu", "vemana", "ramabhadra", "mallanna", "suranna", "gidugu",
                          "timmana", "peddana", "ponnala", "mandali", "dhurjati", "tenaliramakrishna"}},
    {"ml", "Malayalam", "", {"kartika", "rachana", "meera", "malayalam", "anjali", "suruma", "dyuthi", "keraleeyam",
                             "uroob", "chilanka", "manjari", "gayathri", "karumbi"}},
    {"or", "Oriya", "", {"kalinga", "oriya", "utkal", "odia"}},
    {"si", "Sinhala", "", {"sinhala", "sinhalese", "iskoola", "lklug"}},
    {"am", "Ethiopic", "", {"abyssinica", "amharic", "tigrinya", "nyala", "ethiopic", "ethiopia", "geez", "jiret", "ebrima", "ethb", "ethr", "zemen"}},
    {"my", "Myanmar", "", {"padauk", "myanmar", "burmese", "zawgyi", "pyidaungsu", "mmrtext"}},
    {"km", "Khmer", "", {"daunpenh", "moolboran", "khmer", "cambodian", "mondulkiri", "busra", "hanuman", "battambang"}},
    {"th", "Thai", "", {"loma", "thai", "garuda", "kinnari", "norasi", "tlwg", "angsana", "cordia", "browallia", "sarabun",
                        "purisa", "umpush", "sawasdee", "waree", "laksaman", "dbthai", "leelawadee",
                        "angsanaupc", "cordiaupc", "browalliaupc", "dilleniaupc", "eucrosiaupc", "freesiaupc",
                        "irisupc", "jasmineupc", "kodchiangupc", "lilyupc"}},
    {"lo", "Lao", "", {"saysettha", "dokchampa", "phetsarath", "lao", "jglao"}},
    {"bo", "Tibetan", "", {"tibetan", "dzongkha", "monlam", "uchen", "jomolhari", "himalaya", "kailasa"}},
    {"ka", "Georgian", "", {"georgian", "mkhedruli", "bpg",
                          // TeX's Georgian: Mxedruli and the older Xucuri
                          "mxed", "xucuri"}},
    {"hy", "Armenian", "", {"armenian", "artsounk", "mshtakan"}},
    {"syr", "Syriac", "", {"syriac", "estrangelo", "serto", "eastsyriac"}},
};
static_assert(std::size(SCRIPTS) <= 64, "a face's scripts are one bit each in 64");
// The rarer scripts of the standard, known by their names alone: a
// request whose words name one ("Noto Serif Ahom", "Aksara Balinese") is
// of it, and so is a face.  Names that Latin families also carry are
// left out (Gothic, Lydian).
constexpr std::string_view NAMED_SCRIPTS[] = {
    "Ahom", "Anatolian Hieroglyphs", "Avestan", "Balinese", "Bamum", "Bassa Vah", "Batak", "Bhaiksuki", "Brahmi",
    "Buginese", "Buhid", "Carian", "Caucasian Albanian", "Chakma", "Cham", "Cuneiform", "Deseret", "Dogra",
    "Duployan", "Egyptian Hieroglyphs", "Elbasan", "Elymaic", "Glagolitic", "Grantha", "Hanifi Rohingya", "Hanunoo",
    "Hatran", "Hmong Nyiakeng", "Inscriptional Pahlavi", "Inscriptional Parthian", "Kaithi", "Kharoshthi", "Khojki",
    "Khudawadi", "Lycian", "Mahajani", "Mandaic", "Manichaean", "Marchen", "Masaram Gondi", "Medefaidrin",
    "Meetei Mayek", "Mende Kikakui", "Meroitic", "Modi", "Mro", "Multani", "Newa", "Nushu", "Ogham",
    "Old Hungarian", "Old North Arabian", "Old Permic", "Old Sogdian", "Old Turkic", "Osage", "Osmanya",
    "Pahawh Hmong", "Palmyrene", "Pau Cin Hau", "Phags Pa", "Psalter Pahlavi", "Rejang", "Samaritan", "Saurashtra",
    "Sharada", "Shavian", "Siddham", "Sign Writing", "Sogdian", "Sora Sompeng", "Soyombo", "Sundanese", "Syloti Nagri",
    "Tagalog", "Tagbanwa", "Takri", "Tangut", "Tirhuta", "Wancho", "Warang Citi", "Yezidi", "Zanabazar Square",
};


std::string Letters(const std::string &name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name)
        if (bAsciiAlnum(static_cast<unsigned char>(c))) out += AsciiLower(static_cast<unsigned char>(c));
    return out;
}

// The words of a name, lower case, each between spaces: a word ends at a
// mark, a space or a capital after a small letter ("NotoSansVai-Bold":
// " noto sans vai bold ").
std::string Words(const std::string &name) {
    std::string out = " ";
    out.reserve(2 * name.size() + 2);
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        bool capitalAfterSmall = i > 0 && bAsciiUpper(c) && bAsciiLower(static_cast<unsigned char>(name[i - 1]));
        if (!bAsciiAlnum(c) || capitalAfterSmall) {
            if (out.back() != ' ') out += ' ';
            if (!bAsciiAlnum(c)) continue;
        }
        out += AsciiLower(c);
    }
    if (out.back() != ' ') out += ' ';
    return out;
}

// A script's name as a name's words spell it (" tai le "), to be found
// as whole words ("Noto Sans Tai Le", "Archaic-Linear-B"; not "Linear
// Bold").
std::string ScriptWords(std::string_view text) {
    std::string wanted = " ";
    for (char c : text)
        if (bAsciiAlnum(static_cast<unsigned char>(c)) || c == ' ') wanted += AsciiLower(static_cast<unsigned char>(c));
    wanted += ' ';
    return wanted;
}

// The rarer script a name's words name, or NO_SCRIPT.
int NamedScriptOfWords(const std::string &words) {
    static const std::vector<std::pair<std::string, unsigned>> named = [] {
        std::vector<std::pair<std::string, unsigned>> out;
        for (std::string_view text : NAMED_SCRIPTS) {
            std::string spelled = ScriptWords(text);
            out.emplace_back(spelled, LetterBits(spelled));
        }
        return out;
    }();
    const unsigned has = LetterBits(words);
    for (size_t i = 0; i < named.size(); ++i)
        if ((named[i].second & ~has) == 0 && words.find(named[i].first) != std::string::npos)
            return FIRST_NAMED_SCRIPT + static_cast<int>(i);
    return NO_SCRIPT;
}

int NamedScript(const std::string &family) {
    thread_local NameAnswers<int> answers;
    return AnswerOfName(answers, family, [](const std::string &f) { return NamedScriptOfWords(Words(f)); });
}

// A short cue must begin the name ("Loma", not "Palomar"), and so must one
// marked with '^' ("MSung", not "SimSung").
bool bCueIn(const std::string &letters, std::string_view cue) {
    if (cue.front() == '^') return letters.compare(0, cue.size() - 1, cue.substr(1)) == 0;
    if (cue.size() <= 4) return letters.compare(0, cue.size(), cue) == 0;
    return letters.find(cue) != std::string::npos;
}

// The M+ fonts' cue must begin a word ("M PLUS 1p", "rounded-mplus"):
// Latin families carry "Plus" as an edition ("Gentium Plus").
bool bWordCueIn(const std::string &family, std::string_view cue) {
    for (size_t i = 0; i < family.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(family[i]);
        unsigned char before = i > 0 ? static_cast<unsigned char>(family[i - 1]) : ' ';
        bool starts = std::isalnum(c) && (!std::isalnum(before) || (std::isupper(c) && std::islower(before)));
        if (starts && Letters(family.substr(i)).compare(0, cue.size(), cue) == 0) return true;
    }
    return false;
}

constexpr std::string_view WORD_CUES[] = {"mplus"};

// The blocks of letters that say a script; Han ideographs say Chinese
// unless kana or Hangul beside them say Japanese or Korean.
struct Block {
    unsigned first, last;
    const char *language;
};

constexpr Block BLOCKS[] = {
    {0x3040, 0x30FF, "ja"},    {0x31F0, 0x31FF, "ja"},    {0xFF66, 0xFF9F, "ja"},    {0x1100, 0x11FF, "ko"},
    {0x3130, 0x318F, "ko"},    {0xAC00, 0xD7AF, "ko"},    {0x3400, 0x4DBF, "zh-cn"}, {0x4E00, 0x9FFF, "zh-cn"},
    {0xF900, 0xFAFF, "zh-cn"}, {0x0590, 0x05FF, "he"},    {0x0600, 0x06FF, "ar"},    {0x0750, 0x077F, "ar"},
    {0xFB50, 0xFDFF, "ar"},    {0xFE70, 0xFEFF, "ar"},    {0x0700, 0x074F, "syr"},   {0x0900, 0x097F, "hi"},
    {0x0980, 0x09FF, "bn"},    {0x0A00, 0x0A7F, "pa"},    {0x0A80, 0x0AFF, "gu"},    {0x0B00, 0x0B7F, "or"},
    {0x0B80, 0x0BFF, "ta"},    {0x0C00, 0x0C7F, "te"},    {0x0C80, 0x0CFF, "kn"},    {0x0D00, 0x0D7F, "ml"},
    {0x0D80, 0x0DFF, "si"},    {0x0E00, 0x0E7F, "th"},    {0x0E80, 0x0EFF, "lo"},    {0x0F00, 0x0FFF, "bo"},
    {0x1000, 0x109F, "my"},    {0x10A0, 0x10FF, "ka"},    {0x1200, 0x139F, "am"},    {0x1780, 0x17FF, "km"},
    {0x0530, 0x058F, "hy"},
};

int ScriptOfLanguage(std::string_view language) {
    for (size_t i = 0; i < std::size(SCRIPTS); ++i)
        if (language == SCRIPTS[i].language) return static_cast<int>(i);
    return NO_SCRIPT;
}

int ScriptOfLetters(const std::string &family) {
    // Mincho is the Japanese word for the Ming style, which Chinese calls
    // Ming ti or Song ti; the traditional letter of "style" (ti) says
    // Traditional Chinese.
    if (family.find("\u660e\u671d") != std::string::npos) return ScriptOfLanguage("ja");
    if (family.find("\u9ad4") != std::string::npos) return ScriptOfLanguage("zh-tw");
    const char *found = nullptr;
    unsigned code = 0;
    for (size_t at = 0, n; at < family.size(); at += n ? n : 1) {
        n = Utf8CharLength(family, at, &code);
        if (n < 2) continue;
        for (const Block &b : BLOCKS) {
            if (code < b.first || code > b.last) continue;
            // Kana or Hangul beside Han ideographs name the region.
            if (found == nullptr || std::string_view(found) == "zh-cn") found = b.language;
            break;
        }
    }
    return found ? ScriptOfLanguage(found) : NO_SCRIPT;
}

struct CueOfScript {
    int script;
    std::string_view cue;
    unsigned bits;  // LetterBits of the cue
};

// The scripts' cues in their order, the empty slots of the tables left
// out: a name is tried against each.
const std::vector<CueOfScript> &CuesInOrder() {
    static const std::vector<CueOfScript> cues = [] {
        std::vector<CueOfScript> out;
        for (size_t i = 0; i < std::size(SCRIPTS); ++i)
            for (std::string_view cue : SCRIPTS[i].cues)
                if (!cue.empty()) out.push_back({static_cast<int>(i), cue, LetterBits(cue)});
        return out;
    }();
    return cues;
}

// The type houses of East Asia name a font by their mark and its style
// ("STXihei", "DFKai-SB", "HYGothic", "Adobe Myungjo Std", "MS PMincho"):
// a mark shared by several scripts, or too short to stand alone, says the
// script only with a style word of that script right after it (a "P" for
// proportional between them).
struct Scheme {
    const char *language;
    std::array<std::string_view, 11> marks;
    std::array<std::string_view, 20> styles;
};

constexpr Scheme SCHEMES[] = {
    {"zh-tw", {"df", "li"}, {"ming", "sung", "song", "hei", "kai", "yuan", "fangsong", "lishu", "wei"}},
    {"zh-cn", {"st", "ms", "adobe", "hy", "hanyi", "zy"},
     {"song", "sung", "hei", "kai", "fang", "yuan", "wei", "xing", "cai", "hupo", "xin", "zhong", "xi", "biao", "shu", "bao"}},
    {"ja", {"ms", "df", "dfg", "ume", "ud", "zen", "tb"},
     {"mincho", "min", "gothic", "goth", "kakugo", "kaku", "marugo", "maru", "kyokasho", "kaisho", "gyosho", "reisho", "soei"}},
    // Persian families under their houses' marks ("IRTitr", "BNazanin")
    {"ar", {"ir", "irx", "b", "x", "xb", "hm"},
     {"titr", "lotus", "nazanin", "zar", "mitra", "yekan", "koodak", "roya", "traffic", "homa", "yagut", "badr", "ferdosi",
      "compset", "davat", "elham"}},
    // Korean TeX's outline fonts shorten the styles to two letters after
    // a letter of their set ("umj36", "dmjsy", "wgt"): mj myeongjo, gt
    // gothic, gs gungseo, pg pilgi, gr graphic
    {"ko", {"adobe", "apple", "hy", "un", "seoul", "iropke", "ridi", "u", "w", "d", "nanum"},
     {"gothic", "myeongjo", "myungjo", "batang", "dotum", "gulim", "gungsuh", "gungseo", "pilgi", "graphic", "shinmun",
      "headline", "yetgul", "sin", "smyeongjo", "mj", "gt", "gs", "pg", "gr"}},
};

// TeX's CJK fonts come in subfonts of 256 characters each, named for the
// high byte of their characters' codes ("gbsnu4e", "cyberbu8a",
// "IGFCTT1-u9c"): Hangul syllables are Korean, the ideographs and the
// full-width forms Chinese unless the name says more.
int ScriptOfSubfont(const std::string &family) {
    size_t n = family.size();
    if (n < 6 || family[n - 3] != 'u' || !std::isxdigit(static_cast<unsigned char>(family[n - 2])) ||
        !std::isxdigit(static_cast<unsigned char>(family[n - 1])) || std::isupper(static_cast<unsigned char>(family[n - 2])) ||
        std::isupper(static_cast<unsigned char>(family[n - 1])))
        return NO_SCRIPT;
    unsigned high = static_cast<unsigned>(std::stoul(family.substr(n - 2), nullptr, 16));
    if (high >= 0xAC && high <= 0xD7) return ScriptOfLanguage("ko");
    if ((high >= 0x34 && high <= 0x9F) || high == 0xF9 || high == 0xFA || high == 0xFF) return ScriptOfLanguage("zh-cn");
    return NO_SCRIPT;
}

int ScriptOfScheme(const std::string &letters) {
    for (const Scheme &scheme : SCHEMES)
        for (std::string_view mark : scheme.marks) {
            if (mark.empty() || letters.compare(0, mark.size(), mark) != 0) continue;
            std::string_view rest = std::string_view(letters).substr(mark.size());
            // A one-letter mark is a code's ("umj36", "dmjsy"): the style
            // and a size or a few letters after it, nothing longer.
            bool code = mark.size() == 1;
            if (!code && !rest.empty() && rest.front() == 'p') rest.remove_prefix(1);
            for (std::string_view style : scheme.styles) {
                if (style.empty() || rest.compare(0, style.size(), style) != 0) continue;
                std::string_view after = rest.substr(style.size());
                bool letters3 = after.size() <= 3 && std::all_of(after.begin(), after.end(), [](char c) { return c >= 'a' && c <= 'z'; });
                bool digits = std::all_of(after.begin(), after.end(), [](char c) { return c >= '0' && c <= '9'; });
                if (!code || letters3 || digits) return ScriptOfLanguage(scheme.language);
            }
        }
    return NO_SCRIPT;
}

struct Region {
    std::string_view word;  // lower case
    std::string_view language;
    const char *region;     // as the pan-CJK families end ("Noto Sans CJK TC")
};

constexpr Region REGIONS[] = {{"j", "ja", "JP"},     {"jp", "ja", "JP"},       {"sc", "zh-cn", "SC"}, {"cn", "zh-cn", "SC"},
                              {"gb", "zh-cn", "SC"}, {"tc", "zh-tw", "TC"},     {"tw", "zh-tw", "TC"}, {"hk", "zh-tw", "HK"},
                              {"cl", "zh-tw", "TC"}, {"big5", "zh-tw", "TC"},   {"hkscs", "zh-tw", "HK"},
                              {"k", "ko", "KR"},     {"kr", "ko", "KR"}};

// The region a family's last word names ("Sarasa Mono SC", "Source Han
// Sans K", "Source Han Sans TC", "MingLiU_HKSCS"), or null.
const Region *RegionWord(const std::string &family) {
    size_t space = family.find_last_of(" -_");
    if (space == std::string::npos) return nullptr;
    std::string last;
    for (char c : family.substr(space + 1)) last += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const Region &r : REGIONS)
        if (last == r.word) return &r;
    return nullptr;
}

bool bCJK(int script) {
    std::string_view l = SCRIPTS[script].language;
    return l == "ja" || l == "zh-cn" || l == "zh-tw" || l == "ko";
}

// A pan-CJK family's region decides its script, whichever CJK cue the rest
// of its name gave.
int RegionOfPanCJK(const std::string &family, int script) {
    const Region *r = bCJK(script) ? RegionWord(family) : nullptr;
    return r ? ScriptOfLanguage(r->language) : script;
}

int ScriptOfWords(const std::string &family) {
    // Families whose short names are cues only as the whole name
    // ("Yas", not "Yasmin").
    static constexpr std::pair<std::string_view, std::string_view> WHOLE[] = {
        {"yas", "ar"}, {"dad", "ar"}, {"homa", "ar"}, {"zar", "ar"}, {"titr", "ar"}, {"mitra", "ar"},
        {"david", "he"}, {"rod", "he"},
        // the Persian families the system's font configuration lists
        {"lotoos", "ar"}, {"ferdosi", "ar"}, {"badr", "ar"}, {"jadid", "ar"}, {"arshia", "ar"}, {"elham", "ar"},
        {"farnaz", "ar"}, {"nasim", "ar"}, {"sina", "ar"}, {"roya", "ar"}, {"terafik", "ar"}, {"kamran", "ar"},
        {"fantezi", "ar"}, {"tabassom", "ar"}, {"traffic", "ar"}, {"parastoo", "ar"}, {"lalezar", "ar"}};
    std::string letters = Letters(family);
    for (auto [name, language] : WHOLE)
        if (letters == name) return ScriptOfLanguage(language);
    // The Arab Eyes project's fonts ("ae_AlMohanad", "ae_Cortoba")
    if (family.compare(0, 3, "ae_") == 0) return ScriptOfLanguage("ar");
    // Culmus's Hebrew families end in its mark ("Yehuda CLM", "SimpleCLM")
    if (letters.size() > 5 && letters.compare(letters.size() - 3, 3, "clm") == 0) return ScriptOfLanguage("he");
    // Fontworks's names ("FOT-Rodin Pro"); the Korean Un fonts, each "Un"
    // and a word ("UnGungseo", "UnPilgi")
    if (family.compare(0, 4, "FOT-") == 0) return ScriptOfLanguage("ja");
    if (family.size() > 4 && family.compare(0, 2, "Un") == 0 && family[2] >= 'A' && family[2] <= 'Z' &&
        family[3] >= 'a' && family[3] <= 'z' && family.compare(0, 3, "Uni") != 0)
        return ScriptOfLanguage("ko");
    const unsigned has = LetterBits(letters);
    for (const CueOfScript &c : CuesInOrder()) {
        if ((c.bits & ~has) != 0 || !bCueIn(letters, c.cue)) continue;
        if (std::find(std::begin(WORD_CUES), std::end(WORD_CUES), c.cue) != std::end(WORD_CUES) && !bWordCueIn(family, c.cue))
            continue;
        return RegionOfPanCJK(family, c.script);
    }
    if (int scheme = ScriptOfScheme(letters); scheme != NO_SCRIPT) return RegionOfPanCJK(family, scheme);
    if (int subfont = ScriptOfSubfont(family); subfont != NO_SCRIPT) return subfont;
    // A family's Japanese or Korean cut ("IBM Plex Sans JP", "Noto Serif
    // KR"); the other regions' marks are also Latin families' words ("SC"
    // small capitals)
    if (const Region *r = RegionWord(family); r != nullptr && (r->word == "jp" || r->word == "kr") &&
                                              family.find_first_of(" -") != std::string::npos)
        return ScriptOfLanguage(r->language);
    if (int named = NamedScript(family); named != NO_SCRIPT) return named;
    return ScriptOfLetters(family);
}

}  // namespace

int ScriptOfName(const std::string &family) {
    thread_local NameAnswers<int> answers;
    return AnswerOfName(answers, family, ScriptOfWords);
}

bool bFaceCoversScript(std::uint64_t scripts, const std::string &family, int script) {
    if (script < FIRST_NAMED_SCRIPT) return bCoversScript(scripts, script);
    return NamedScript(family) == script;
}

bool bMadeForAnotherScript(const std::string &family) {
    // A pan-CJK family names its region ("Noto Sans CJK HK"), which may be
    // one the cues do not list.
    thread_local NameAnswers<bool> answers;
    return AnswerOfName(answers, family, [](const std::string &f) {
        return ScriptOfName(f) != NO_SCRIPT || Letters(f).find("cjk") != std::string::npos;
    });
}

std::uint64_t ScriptsOfLanguages(const std::string &languages) {
    // One pass over the face's languages (hundreds for a large face),
    // each looked up among the scripts' few.
    static const std::unordered_map<std::string_view, std::uint64_t> bits = [] {
        std::unordered_map<std::string_view, std::uint64_t> m;
        for (size_t i = 0; i < std::size(SCRIPTS); ++i) m[SCRIPTS[i].language] |= std::uint64_t{1} << i;
        return m;
    }();
    std::uint64_t scripts = 0;
    const std::string_view all(languages);
    for (size_t at = 0; at < all.size();) {
        size_t end = all.find('|', at);
        if (end == std::string_view::npos) end = all.size();
        if (end > at)
            if (auto found = bits.find(all.substr(at, end - at)); found != bits.end()) scripts |= found->second;
        at = end + 1;
    }
    return scripts;
}

bool bEastAsianScript(int script) { return script >= 0 && static_cast<size_t>(script) < std::size(SCRIPTS) && bCJK(script); }

namespace {

// A script without a language, with its name as words and its cues, each
// with its LetterBits.
// A script without a language: its name as words, and its cues, which lie
// together among the scripts' cues in order.
struct UnlistedScript {
    size_t script;
    std::string words;
    unsigned wordsBits;
    size_t firstCue, endCue;
};

std::uint64_t ScriptsOfUnlistedWords(const std::string &family) {
    const std::vector<CueOfScript> &cues = CuesInOrder();
    static const std::vector<UnlistedScript> unlisted = [&cues] {
        std::vector<UnlistedScript> out;
        for (size_t i = 0; i < std::size(SCRIPTS); ++i) {
            if (std::string_view(SCRIPTS[i].language).compare(0, 2, "x-") != 0) continue;
            UnlistedScript u{i, ScriptWords(SCRIPTS[i].text), 0, 0, 0};
            u.wordsBits = LetterBits(u.words);
            while (u.firstCue < cues.size() && cues[u.firstCue].script != static_cast<int>(i)) ++u.firstCue;
            u.endCue = u.firstCue;
            while (u.endCue < cues.size() && cues[u.endCue].script == static_cast<int>(i)) ++u.endCue;
            out.push_back(std::move(u));
        }
        return out;
    }();
    std::uint64_t scripts = 0;
    const std::string letters = Letters(family), words = Words(family);
    const unsigned has = LetterBits(words);
    for (const UnlistedScript &u : unlisted) {
        bool named = (u.wordsBits & ~has) == 0 && words.find(u.words) != std::string::npos;
        for (size_t c = u.firstCue; !named && c < u.endCue; ++c)
            named = (cues[c].bits & ~has) == 0 && bCueIn(letters, cues[c].cue);
        if (named) scripts |= std::uint64_t{1} << u.script;
    }
    return scripts;
}

}  // namespace

std::uint64_t ScriptsOfUnlistedName(const std::string &family) {
    thread_local NameAnswers<std::uint64_t> answers;
    return AnswerOfName(answers, family, ScriptsOfUnlistedWords);
}

const char *ScriptText(int script) {
    if (script >= FIRST_NAMED_SCRIPT && static_cast<size_t>(script - FIRST_NAMED_SCRIPT) < std::size(NAMED_SCRIPTS))
        return NAMED_SCRIPTS[script - FIRST_NAMED_SCRIPT].data();
    return script >= 0 && static_cast<size_t>(script) < std::size(SCRIPTS) ? SCRIPTS[script].text : "Latin";
}

const char *ScriptRegion(int script) {
    return script >= 0 && static_cast<size_t>(script) < std::size(SCRIPTS) ? SCRIPTS[script].region : "";
}

const char *RegionOfName(const std::string &family, int script) {
    if (script < 0 || static_cast<size_t>(script) >= std::size(SCRIPTS) || !bCJK(script)) return ScriptRegion(script);
    const Region *r = RegionWord(family);
    return r && ScriptOfLanguage(r->language) == script ? r->region : ScriptRegion(script);
}

namespace {

// Founder's codes spell a style by its initials after "FZ", a "K" for the
// GBK edition last: "FZSSK" ShuSong, "FZXBSK" XiaoBiaoSong, "FZKTK" KaiTi,
// "FZFSK" FangSong are serif styles, "FZHTK" HeiTi, "FZLTXHK" LanTing XiHei
// and the Yuan (rounded) styles sans.
FontClass ClassOfFounderCode(const std::string &letters) {
    if (letters.compare(0, 2, "fz") != 0) return FontClass::unknown;
    std::string code = letters.substr(2, letters.find("gb") == std::string::npos ? std::string::npos : letters.find("gb") - 2);
    while (!code.empty() && std::isdigit(static_cast<unsigned char>(code.back()))) code.pop_back();
    if (code.size() > 6 || code.size() < 2) return FontClass::unknown;  // a spelled name ("FZShuSong")
    if (code.back() == 'k') code.pop_back();
    if (code.empty()) return FontClass::unknown;
    char last = code.back(), before = code.size() > 1 ? code[code.size() - 2] : ' ';
    if (last == 's' || (last == 't' && (before == 'k' || before == 's'))) return FontClass::serif;
    if (last == 'h' || last == 'y' || (last == 't' && (before == 'h' || before == 'y'))) return FontClass::sans;
    return FontClass::unknown;
}

FontClass ClassWithinScriptOfWords(const std::string &family) {
    // Brush hands first: the running and the cursive hands of the
    // calligraphers, and the handwriting of a pen
    static constexpr std::string_view BRUSH[] = {"gyosho", "sosho", "xingkai", "xingshu", "caoshu", "pilgi", "nanumpen",
                                                 "hanzipen", "brush", "nastaliq", "nastaleeq"};
    static constexpr std::string_view SERIF[] = {"mincho", "sun", "song", "ming", "batang", "kai", "fang", "naskh", "serif",
                                                 "scheherazade", "lateef", "abyssinica", "frankruehl", "david", "myeongjo",
                                                 "myungjo", "lisu", "gbsn", "bsmi", "ryumin", "futomin", "hiramin",
                                                 "kozmin", "tsukumin", "tsukuboldmin", "heiseimin", "kyokasho",
                                                 "lishu", "liti", "weibei", "gungsuh", "gungseo", "shinmun", "mj"};
    static constexpr std::string_view SANS[] = {"gothic", "hei", "yahei", "gulim", "dotum", "kufi", "sans", "nyala",
                                                "dengxian", "youyuan", "maru", "kakugo", "futogo", "shingo",
                                                "aharoni", "gisha", "miriam", "levenim", "hirakaku", "yuan", "kozgo",
                                                "midashigo", "headline", "graphic", "gt"};
    // The same words in the script's own letters: Mincho, Song, Ming and
    // Batang; Gothic, Hei, the plain "line" of DengXian, Dotum and Gulim.
    static constexpr std::string_view SERIF_WORDS[] = {"\u660e\u671d", "\u5b8b", "\u660e\u9ad4", "\u660e\u4f53",
                                                       "\u6977", "\u4eff\u5b8b", "\ubc14\ud0d5", "\uba85\uc870"};
    static constexpr std::string_view SANS_WORDS[] = {"\u30b4\u30b7\u30c3\u30af", "\u9ed1", "\u9ed2", "\u7b49\u7ebf",
                                                      "\u7b49\u7dda", "\u5706", "\uace0\ub515", "\ub3cb\uc6c0",
                                                      "\uad74\ub9bc"};
    std::string letters = Letters(family);
    // PingFang is a sans whatever its "fang"; Rashi is Hebrew's
    // semi-cursive for commentaries, no text face
    if (letters.find("pingfang") != std::string::npos) return FontClass::sans;
    if (letters.find("rashi") != std::string::npos) return FontClass::script;
    if (FontClass founder = ClassOfFounderCode(letters); founder != FontClass::unknown) return founder;
    for (std::string_view cue : BRUSH)
        if (letters.find(cue) != std::string::npos) return FontClass::script;
    for (std::string_view cue : SERIF)
        if (letters.find(cue) != std::string::npos) return FontClass::serif;
    for (std::string_view cue : SANS)
        if (letters.find(cue) != std::string::npos) return FontClass::sans;
    // Japanese names shorten Mincho to "Min" and Gothic to "Go", a
    // capital starting each ("HanaMinA", "KozGoPr6N", "MidashiGoMB31")
    if (family.find("Min") != std::string::npos) return FontClass::serif;
    if (family.find("Go") != std::string::npos) return FontClass::sans;
    // an interface cut ("Meiryo UI") ends the name; "Velthuis" is none
    if (letters.size() > 2 && letters.compare(letters.size() - 2, 2, "ui") == 0) return FontClass::sans;
    for (std::string_view word : SERIF_WORDS)
        if (family.find(word) != std::string::npos) return FontClass::serif;
    for (std::string_view word : SANS_WORDS)
        if (family.find(word) != std::string::npos) return FontClass::sans;
    // Arabic text is set in a naskh, Hebrew in its square book letters,
    // unless the name says another style.
    int script = ScriptOfName(family);
    if (script != NO_SCRIPT && script < FIRST_NAMED_SCRIPT && (std::string_view(SCRIPTS[script].language) == "ar" ||
                                std::string_view(SCRIPTS[script].language) == "he"))
        return FontClass::serif;
    return FontClass::unknown;
}

}  // namespace

FontClass ClassWithinScript(const std::string &family) {
    thread_local NameAnswers<FontClass> answers;
    return AnswerOfName(answers, family, ClassWithinScriptOfWords);
}
