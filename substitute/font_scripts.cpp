// Cues are matched on the family's letters alone, lower case, so that
// "MS PMincho", "MSPMincho" and "ms-pmincho" read alike.  A cue is either
// a whole family ("nyala") or a word designers use for the script; cues
// that Latin families also carry ("gothic", "sans") are never script cues.
#include "font_scripts.h"

#include <array>
#include <cctype>
#include <string_view>
#include <unordered_map>

namespace {

struct Script {
    const char *language;  // fontconfig's language tag
    const char *text;
    const char *region;
    std::array<std::string_view, 24> cues;
};

constexpr Script SCRIPTS[] = {
    {"ja", "Japanese", "JP", {"mincho", "msgothic", "mspgothic", "msuigothic", "ipaex", "ipagothic", "ipapgothic", "ipamincho",
                              "ipapmincho", "ipaui", "sazanami", "takao", "vlgothic", "vlpgothic", "hiragino", "meiryo",
                              "yugothic", "kozmin", "kozgo", "hanamin", "sourcehan", "cjkjp", "umeplus", "motoya"}},
    {"zh-cn", "Chinese", "SC", {"simsun", "simhei", "simkai", "simfang", "kaiti", "fangsong", "yahei", "songti", "stsong",
                                "stheiti", "stkaiti", "fzsung", "fzhei", "fzkai", "fzwen", "bousung", "shanheisun", "uming",
                                "ukai", "wenquanyi", "wqy", "fandol", "cjksc", "mingliu"}},
    {"ko", "Korean", "KR", {"batang", "gulim", "dotum", "gungsuh", "malgun", "unbatang", "undotum", "nanum", "baekmuk",
                            "cjkkr"}},
    {"ar", "Arabic", "", {"scheherazade", "lateef", "nazli", "arabic", "naskh", "kufi", "amiri", "kacst", "hosny", "urdu",
                          "nastaliq", "andalus", "harmattan", "farsi", "koodak", "nazanin"}},
    {"he", "Hebrew", "", {"aharoni", "hebrew", "miriam", "narkisim", "frankruehl", "ezra", "taamey", "culmus", "drugulin",
                          "davidclm", "levenim", "gisha"}},
    {"hi", "Devanagari", "", {"annapurna", "mangal", "kalimati", "nakula", "sahadeva", "devanagari", "gargi", "aparajita",
                              "kokila", "utsaah", "sanskrit", "chandas", "samanata", "kalika"}},
    {"bn", "Bengali", "", {"akaash", "bengali", "vrinda", "mukti", "solaimanlipi", "kalpurush", "likhan"}},
    {"gu", "Gujarati", "", {"rekha", "shruti", "gujarati", "padmaa", "kalapi"}},
    {"pa", "Gurmukhi", "", {"raavi", "gurmukhi", "saab"}},
    {"kn", "Kannada", "", {"sampige", "tunga", "kannada", "kedage", "mallige"}},
    {"ta", "Tamil", "", {"latha", "tamil", "vijaya", "tscu"}},
    {"te", "Telugu", "", {"gautami", "pothana", "telugu", "vemana"}},
    {"ml", "Malayalam", "", {"kartika", "rachana", "meera", "malayalam", "anjali", "suruma"}},
    {"or", "Oriya", "", {"kalinga", "oriya", "utkal"}},
    {"si", "Sinhala", "", {"sinhala", "iskoola", "lklug"}},
    {"am", "Ethiopic", "", {"abyssinica", "nyala", "ethiopic", "ethiopia", "geez", "jiret", "ebrima"}},
    {"my", "Myanmar", "", {"padauk", "myanmar", "zawgyi", "pyidaungsu", "mmrtext"}},
    {"km", "Khmer", "", {"daunpenh", "moolboran", "khmer", "hanuman", "battambang"}},
    {"th", "Thai", "", {"loma", "thai", "garuda", "kinnari", "norasi", "tlwg", "angsana", "cordia", "browallia", "sarabun",
                        "purisa", "umpush", "sawasdee", "waree"}},
    {"lo", "Lao", "", {"saysettha", "dokchampa", "phetsarath", "lao"}},
    {"bo", "Tibetan", "", {"tibetan", "jomolhari", "himalaya", "kailasa"}},
    {"ka", "Georgian", "", {"georgian", "bpgglaho"}},
    {"hy", "Armenian", "", {"armenian"}},
    {"syr", "Syriac", "", {"syriac", "estrangelo"}},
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

// A bit for each letter a text has (digits share six bits): a cue can be
// in a name only when each of its bits is, which rules out most cues at
// once.
unsigned LetterBits(std::string_view letters) {
    unsigned bits = 0;
    for (char c : letters) bits |= 1u << (c >= 'a' && c <= 'z' ? c - 'a' : 26 + (c & 0x7F) % 6);
    return bits;
}

using CueBits = std::array<std::array<unsigned, 24>, std::size(SCRIPTS)>;

const CueBits &CuesLetterBits() {
    static const CueBits bits = [] {
        CueBits out{};
        for (size_t i = 0; i < std::size(SCRIPTS); ++i)
            for (size_t j = 0; j < SCRIPTS[i].cues.size(); ++j) out[i][j] = LetterBits(SCRIPTS[i].cues[j]);
        return out;
    }();
    return bits;
}

}  // namespace

int ScriptOfName(const std::string &family) {
    std::string letters = Letters(family);
    const unsigned has = LetterBits(letters);
    const CueBits &cueBits = CuesLetterBits();
    for (size_t i = 0; i < std::size(SCRIPTS); ++i)
        for (size_t j = 0; j < SCRIPTS[i].cues.size(); ++j) {
            std::string_view cue = SCRIPTS[i].cues[j];
            if (!cue.empty() && (cueBits[i][j] & ~has) == 0 && bCueIn(letters, cue)) return static_cast<int>(i);
        }
    return NO_SCRIPT;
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

FontClass ClassWithinScript(const std::string &family) {
    static constexpr std::string_view SERIF[] = {"mincho", "sun", "song", "ming", "batang", "kai", "fang", "naskh", "serif",
                                                 "scheherazade", "lateef", "abyssinica", "frankruehl", "david"};
    static constexpr std::string_view SANS[] = {"gothic", "hei", "yahei", "gulim", "dotum", "kufi", "sans", "nyala", "ui"};
    std::string letters = Letters(family);
    for (std::string_view cue : SERIF)
        if (letters.find(cue) != std::string::npos) return FontClass::serif;
    for (std::string_view cue : SANS)
        if (letters.find(cue) != std::string::npos) return FontClass::sans;
    return FontClass::unknown;
}
