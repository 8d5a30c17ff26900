// Cues are matched on the family's letters alone, lower case, so that
// "MS PMincho", "MSPMincho" and "ms-pmincho" read alike.  A cue is either
// a whole family ("nyala") or a word designers use for the script; cues
// that Latin families also carry ("gothic", "sans") are never script cues.
// A family written in the letters of its script ("等线", "맑은 고딕") is
// of that script whatever its words.
#include "font_scripts.h"

#include <array>
#include <cctype>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "letter_bits.h"
#include "name_answers.h"
#include "utf8_text.h"

namespace {

struct Script {
    const char *language;  // fontconfig's language tag
    const char *text;
    const char *region;
    std::array<std::string_view, 56> cues;
};

constexpr Script SCRIPTS[] = {
    {"ja", "Japanese", "JP", {"mincho", "msgothic", "mspgothic", "msuigothic", "ipaex", "ipagothic", "ipapgothic", "ipamincho",
                              "ipapmincho", "ipaui", "sazanami", "takao", "vlgothic", "vlpgothic", "hiragino", "meiryo",
                              "yugothic", "kozmin", "kozgo", "hanamin", "sourcehan", "cjkjp", "umeplus", "motoya",
                              "hiramin", "hiramaru", "hirakaku", "mplus", "ryumin", "gothicbbb", "heiseimin",
                              "heiseikaku", "heiseimaru", "futomin", "futogo", "midashi", "shinmgo", "osaka",
                              "haranoaji", "tsukumin", "tsukubold", "tsukugo", "shingopr", "reimpr", "sarasa", "hg"}},
    {"zh-cn", "Chinese", "SC", {"simsun", "simhei", "simkai", "simfang", "kaiti", "fangsong", "yahei", "songti", "stsong",
                                "stheiti", "stkaiti", "fzsung", "fzhei", "fzkai", "fzwen", "bousung", "shanheisun", "uming",
                                "ukai", "wenquanyi", "wqy", "fandol", "cjksc", "mingliu", "dengxian", "lisu", "youyuan",
                                "xiaowei", "fzss", "fzshk", "fzhtk", "fzkt", "sunextb", "stfangsong", "stbaoli",
                                "fanheiti", "fansongti", "cjktc", "gbsn", "gkai", "bsmi", "bkai", "msung", "mhei", "dfkai",
                                "biaukai", "adobesong", "adobeming", "adobekaiti", "jhenghei", "pingfang"}},
    {"ko", "Korean", "KR", {"batang", "gulim", "dotum", "gungsuh", "malgun", "unbatang", "undotum", "nanum", "baekmuk",
                            "cjkkr", "myeongjo", "myungjo", "hcrbatang", "hcrdotum", "kopub", "jejuhallasan",
                            "jejugothic", "notosanskr", "notoserifkr", "unjamo", "dmj", "outbtm", "hygothic",
                            "hysmyeongjo", "applegothic", "applesdgothic"}},
    {"ar", "Arabic", "", {"scheherazade", "lateef", "nazli", "arabic", "naskh", "kufi", "amiri", "kacst", "hosny", "urdu",
                          "nastaliq", "andalus", "harmattan", "farsi", "koodak", "nazanin", "alkalami", "mohanad", "decotype",
                          "persianmodern", "thuluth", "alotus", "blotus", "bmitra", "btitr", "byekan", "bnazanin",
                          "iransans", "vazir", "sahel", "samim", "shabnam", "majalla", "arabictypesetting",
                          // the XB and HM series of Persian fonts, arabtex's naskh
                          "xb", "hmx", "xnsh", "nash"}},
    {"he", "Hebrew", "", {"aharoni", "hebrew", "miriam", "narkisim", "frankruehl", "ezra", "taamey", "culmus", "drugulin",
                          "davidclm", "levenim", "gisha", "hclassic", "hcaption", "cjheb"}},
    {"hi", "Devanagari", "", {"annapurna", "mangal", "kalimati", "nakula", "sahadeva", "devanagari", "gargi", "aparajita",
                              "kokila", "utsaah", "sanskrit", "chandas", "samanata", "kalika", "velthuis", "yashovenu",
                              "sharad", "shobhika", "mukta", "lohitdevanagari", "siddhanta", "dvng", "dvpn",
                              "dvnb", "dvpb", "dvnc", "dvpc", "dvnn"}},
    {"bn", "Bengali", "", {"akaash", "bengali", "vrinda", "mukti", "solaimanlipi", "kalpurush", "likhan"}},
    {"gu", "Gujarati", "", {"rekha", "shruti", "gujarati", "padmaa", "kalapi"}},
    {"pa", "Gurmukhi", "", {"raavi", "gurmukhi", "saab"}},
    {"kn", "Kannada", "", {"sampige", "tunga", "kannada", "kedage", "mallige"}},
    {"ta", "Tamil", "", {"latha", "tamil", "vijaya", "tscu"}},
    {"te", "Telugu", "", {"gautami", "pothana", "telugu", "vemana"}},
    {"ml", "Malayalam", "", {"kartika", "rachana", "meera", "malayalam", "anjali", "suruma"}},
    {"or", "Oriya", "", {"kalinga", "oriya", "utkal"}},
    {"si", "Sinhala", "", {"sinhala", "iskoola", "lklug"}},
    {"am", "Ethiopic", "", {"abyssinica", "nyala", "ethiopic", "ethiopia", "geez", "jiret", "ebrima", "ethb", "ethr"}},
    {"my", "Myanmar", "", {"padauk", "myanmar", "zawgyi", "pyidaungsu", "mmrtext"}},
    {"km", "Khmer", "", {"daunpenh", "moolboran", "khmer", "hanuman", "battambang"}},
    {"th", "Thai", "", {"loma", "thai", "garuda", "kinnari", "norasi", "tlwg", "angsana", "cordia", "browallia", "sarabun",
                        "purisa", "umpush", "sawasdee", "waree", "laksaman", "dbthai", "leelawadee",
                        "angsanaupc", "cordiaupc", "browalliaupc", "dilleniaupc", "eucrosiaupc", "freesiaupc",
                        "irisupc", "jasmineupc", "kodchiangupc", "lilyupc"}},
    {"lo", "Lao", "", {"saysettha", "dokchampa", "phetsarath", "lao"}},
    {"bo", "Tibetan", "", {"tibetan", "jomolhari", "himalaya", "kailasa"}},
    {"ka", "Georgian", "", {"georgian", "bpgglaho"}},
    {"hy", "Armenian", "", {"armenian"}},
    {"syr", "Syriac", "", {"syriac", "estrangelo", "serto", "eastsyriac"}},
};
static_assert(std::size(SCRIPTS) <= 32, "a face's scripts are one bit each in an unsigned");

std::string Letters(const std::string &name) {
    std::string out;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c))) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A short cue must begin the name ("Loma", not "Palomar").
bool bCueIn(const std::string &letters, std::string_view cue) {
    if (cue.size() <= 4) return letters.compare(0, cue.size(), cue) == 0;
    return letters.find(cue) != std::string::npos;
}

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
    // Ming ti or Song ti.
    if (family.find("\u660e\u671d") != std::string::npos) return ScriptOfLanguage("ja");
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

struct Region {
    std::string_view word;  // lower case
    std::string_view language;
    const char *region;     // as the pan-CJK families end ("Noto Sans CJK TC")
};

constexpr Region REGIONS[] = {{"j", "ja", "JP"},     {"jp", "ja", "JP"},     {"sc", "zh-cn", "SC"}, {"cn", "zh-cn", "SC"},
                              {"tc", "zh-cn", "TC"}, {"tw", "zh-cn", "TC"}, {"hk", "zh-cn", "HK"}, {"cl", "zh-cn", "TC"},
                              {"k", "ko", "KR"},     {"kr", "ko", "KR"}};

// The region a family's last word names ("Sarasa Mono SC", "Source Han
// Sans K", "Source Han Sans TC"), or null.
const Region *RegionWord(const std::string &family) {
    size_t space = family.find_last_of(" -");
    if (space == std::string::npos) return nullptr;
    std::string last;
    for (char c : family.substr(space + 1)) last += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const Region &r : REGIONS)
        if (last == r.word) return &r;
    return nullptr;
}

bool bCJK(int script) {
    std::string_view l = SCRIPTS[script].language;
    return l == "ja" || l == "zh-cn" || l == "ko";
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
        {"david", "he"}, {"rod", "he"}};
    std::string letters = Letters(family);
    for (auto [name, language] : WHOLE)
        if (letters == name) return ScriptOfLanguage(language);
    // The Arab Eyes project's fonts ("ae_AlMohanad", "ae_Cortoba")
    if (family.compare(0, 3, "ae_") == 0) return ScriptOfLanguage("ar");
    const unsigned has = LetterBits(letters);
    for (const CueOfScript &c : CuesInOrder())
        if ((c.bits & ~has) == 0 && bCueIn(letters, c.cue)) return RegionOfPanCJK(family, c.script);
    return ScriptOfLetters(family);
}

}  // namespace

int ScriptOfName(const std::string &family) {
    thread_local NameAnswers<int> answers;
    return AnswerOfName(answers, family, ScriptOfWords);
}

bool bMadeForAnotherScript(const std::string &family) {
    // A pan-CJK family names its region ("Noto Sans CJK HK"), which may be
    // one the cues do not list.
    return ScriptOfName(family) != NO_SCRIPT || Letters(family).find("cjk") != std::string::npos;
}

unsigned ScriptsOfLanguages(const std::string &languages) {
    // One pass over the face's languages (hundreds for a large face),
    // each looked up among the scripts' few.
    static const std::unordered_map<std::string_view, unsigned> bits = [] {
        std::unordered_map<std::string_view, unsigned> m;
        for (size_t i = 0; i < std::size(SCRIPTS); ++i) m[SCRIPTS[i].language] |= 1u << i;
        return m;
    }();
    unsigned scripts = 0;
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

const char *ScriptText(int script) {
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

FontClass ClassWithinScriptOfWords(const std::string &family) {
    static constexpr std::string_view SERIF[] = {"mincho", "sun", "song", "ming", "batang", "kai", "fang", "naskh", "serif",
                                                 "scheherazade", "lateef", "abyssinica", "frankruehl", "david", "myeongjo",
                                                 "myungjo", "lisu", "gbsn", "bsmi", "ryumin", "futomin", "hiramin",
                                                 "kozmin", "tsukumin", "tsukuboldmin", "heiseimin"};
    static constexpr std::string_view SANS[] = {"gothic", "hei", "yahei", "gulim", "dotum", "kufi", "sans", "nyala",
                                                "dengxian", "youyuan", "maru", "kakugo", "futogo", "shingo",
                                                "aharoni", "gisha", "miriam", "levenim", "hirakaku"};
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
    for (std::string_view cue : SERIF)
        if (letters.find(cue) != std::string::npos) return FontClass::serif;
    for (std::string_view cue : SANS)
        if (letters.find(cue) != std::string::npos) return FontClass::sans;
    // an interface cut ("Meiryo UI") ends the name; "Velthuis" is none
    if (letters.size() > 2 && letters.compare(letters.size() - 2, 2, "ui") == 0) return FontClass::sans;
    for (std::string_view word : SERIF_WORDS)
        if (family.find(word) != std::string::npos) return FontClass::serif;
    for (std::string_view word : SANS_WORDS)
        if (family.find(word) != std::string::npos) return FontClass::sans;
    // Arabic text is set in a naskh, Hebrew in its square book letters,
    // unless the name says another style.
    int script = ScriptOfName(family);
    if (script != NO_SCRIPT && (std::string_view(SCRIPTS[script].language) == "ar" ||
                                std::string_view(SCRIPTS[script].language) == "he"))
        return FontClass::serif;
    return FontClass::unknown;
}

}  // namespace

FontClass ClassWithinScript(const std::string &family) {
    thread_local NameAnswers<FontClass> answers;
    return AnswerOfName(answers, family, ClassWithinScriptOfWords);
}
