// Font sets over fontconfig and FreeType.
//
// A set owns one FcConfig and the list of its faces, read when the set is
// made and never again, so lookups and enumerations cost no disk scan.  The
// screen's set lives for the process; a folder's set uses a private config
// with only that folder's files in it (not its subfolders) and none of the
// system's rules.
//
// For a name the set carries, fontconfig chooses among the faces of that
// name only (the name as fontconfig compares names: without spaces or case):
// it ranks the family above everything else a logical font describes, so
// its choice over the whole set is one of those faces anyway, and the search
// costs the family's size instead of the set's.  Table bytes
// of sfnt files are read from the file itself; a FreeType face is opened
// only for metrics (or a table of some other kind of file) and closed
// before the call returns, so no font file stays open or mapped.
//
// The screen's set may be kept between processes (gdi_screen_image.h): then
// a process whose image still holds takes its faces and fontconfig's
// earlier answers from it, and loads the configuration only for a question
// the image cannot answer; what it learns is written back at exit.
#include "platform/portable/gdi_fontset.h"

#include "platform/byte_reader.h"
#include "platform/portable/gdi_screen_image.h"
#include "platform/portable/gdi_sfnt.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <new>
#include <unordered_map>
#include <sys/stat.h>
#include <utility>

struct FontSet {
    FcConfig *config = nullptr;  // null for a screen set taken from its image, until needed
    bool screen = false;
    std::vector<FaceInfo> faces;
    std::vector<FcPattern *> patterns;  // of each face, owned by the config
    std::unordered_map<std::string, std::vector<size_t>> byName;  // name key -> faces, in set order
    std::unordered_map<std::string, bool> sfntFiles;  // CFF files looked at: in an sfnt container?
    FT_Library library = nullptr;
    ScreenImage image;  // the answers kept for the screen's set
    bool imageChanged = false;
};

namespace {

constexpr LONG DEFAULT_EM = 16;  // a logical height of 0 asks for the default size
constexpr LONG MAX_EM = 4096;

char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// A family name as fontconfig compares it (spaces left out, letters
// folded), for ASCII names; empty for others, whose folding is fontconfig's
// own business.
std::string nameKey(const char *name) {
    std::string key;
    for (; *name != '\0'; ++name) {
        if (static_cast<unsigned char>(*name) >= 0x80) return {};
        if (*name != ' ') key.push_back(fold(*name));
    }
    return key;
}

// OpenType-flavoured sfnt files keep CFF outlines inside the same container
// as TrueType ones, so they count as TrueType faces, as they do on Windows.
bool isSfntFile(const std::string &path) {
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    unsigned char magic[4] = {};
    bool read = std::fread(magic, 1, 4, f) == 4;
    std::fclose(f);
    if (!read) return false;
    const std::uint32_t tag = ByteReader{magic}.u32be();
    return tag == 0x00010000 || tag == 0x4F54544F /* OTTO */ || tag == 0x74727565 /* true */ ||
           tag == 0x74746366 /* ttcf */;
}

FaceKind kindOf(FcPattern *p) {
    FcBool outline = FcTrue;
    FcPatternGetBool(p, FC_OUTLINE, 0, &outline);
    if (!outline) return FaceKind::raster;
    FcChar8 *format = nullptr;
    if (FcPatternGetString(p, FC_FONTFORMAT, 0, &format) != FcResultMatch) return FaceKind::vector;
    std::string f(reinterpret_cast<const char *>(format));
    if (f == "TrueType") return FaceKind::truetype;
    if (f == "CFF") return FaceKind::cff;
    return FaceKind::vector;
}

int weightOf(FcPattern *p) {
    double w = 0;
    if (FcPatternGetDouble(p, FC_WEIGHT, 0, &w) != FcResultMatch) return FW_NORMAL;
    double ot = FcWeightToOpenTypeDouble(w);
    if (ot < 1) return FW_NORMAL;
    return static_cast<int>(std::min(ot, 1000.0) + 0.5);
}

constexpr FcChar32 LATIN_FIRST = 0x20, LATIN_LAST = 0x24F;

struct CharRange {
    FcChar32 first, last;
};

FcCharSet *setOf(std::initializer_list<CharRange> ranges) {
    FcCharSet *set = FcCharSetCreate();
    for (CharRange r : ranges)
        for (FcChar32 c = r.first; c <= r.last; ++c) FcCharSetAddChar(set, c);
    return set;
}

// The characters of U+0020..U+024F, the letters A-Z and a-z, and those
// symbol fonts are told apart by: made once, then each face's coverage is
// a few set operations.
struct LatinSets {
    FcCharSet *range = setOf({{LATIN_FIRST, LATIN_LAST}});
    FcCharSet *letters = setOf({{'A', 'Z'}, {'a', 'z'}});
    FcCharSet *signs = setOf({{0x2190, 0x25FF}});
    FcCharSet *pictographs = setOf({{0x2600, 0x27BF}, {0x1F300, 0x1FAFF}});
    ~LatinSets() {
        for (FcCharSet *set : {range, letters, signs, pictographs}) FcCharSetDestroy(set);
    }
};

void readCoverage(FcPattern *p, FaceInfo &face) {
    static const LatinSets latin;
    FcCharSet *set = nullptr;
    if (FcPatternGetCharSet(p, FC_CHARSET, 0, &set) == FcResultMatch) {
        face.latinCoverage = static_cast<int>(FcCharSetIntersectCount(set, latin.range));
        face.coversLatin = FcCharSetIsSubset(latin.letters, set);
        face.signs = static_cast<int>(FcCharSetIntersectCount(set, latin.signs));
        face.pictographs = static_cast<int>(FcCharSetIntersectCount(set, latin.pictographs));
    }
    FcLangSet *languages = nullptr;
    if (FcPatternGetLangSet(p, FC_LANG, 0, &languages) != FcResultMatch) return;
    FcStrSet *all = FcLangSetGetLangs(languages);
    FcStrList *list = all ? FcStrListCreate(all) : nullptr;
    face.languages = "|";
    while (FcChar8 *language = list ? FcStrListNext(list) : nullptr) {
        for (const FcChar8 *c = language; *c != 0; ++c) face.languages.push_back(fold(static_cast<char>(*c)));
        face.languages.push_back('|');
    }
    if (list) FcStrListDone(list);
    if (all) FcStrSetDestroy(all);
}

bool faceFromPattern(FcPattern *p, FaceInfo &face) {
    FcChar8 *s = nullptr;
    for (int i = 0; FcPatternGetString(p, FC_FAMILY, i, &s) == FcResultMatch; ++i)
        face.families.emplace_back(reinterpret_cast<const char *>(s));
    if (face.families.empty()) return false;
    if (FcPatternGetString(p, FC_FILE, 0, &s) != FcResultMatch) return false;
    face.file = reinterpret_cast<const char *>(s);
    int n = 0;
    face.index = FcPatternGetInteger(p, FC_INDEX, 0, &n) == FcResultMatch ? n : 0;
    face.weight = weightOf(p);
    face.italic = FcPatternGetInteger(p, FC_SLANT, 0, &n) == FcResultMatch && n > FC_SLANT_ROMAN;
    face.fixedPitch = FcPatternGetInteger(p, FC_SPACING, 0, &n) == FcResultMatch && n >= FC_MONO;
    face.kind = kindOf(p);
    double size = 0;
    if (face.kind == FaceKind::raster && FcPatternGetDouble(p, FC_PIXEL_SIZE, 0, &size) == FcResultMatch)
        face.pixelSize = static_cast<int>(size + 0.5);
    if (FcPatternGetString(p, FC_STYLE, 0, &s) == FcResultMatch) face.style = reinterpret_cast<const char *>(s);
    if (FcPatternGetString(p, FC_POSTSCRIPT_NAME, 0, &s) == FcResultMatch)
        face.postscriptName = reinterpret_cast<const char *>(s);
    face.condensed = FcPatternGetInteger(p, FC_WIDTH, 0, &n) == FcResultMatch && n < FC_WIDTH_NORMAL;
    FcBool flag = FcFalse;
    face.symbol = FcPatternGetBool(p, FC_SYMBOL, 0, &flag) == FcResultMatch && flag;
    flag = FcFalse;
    face.variable = FcPatternGetBool(p, FC_VARIABLE, 0, &flag) == FcResultMatch && flag;
    readCoverage(p, face);
    return true;
}

void indexNames(FontSet *set) {
    set->byName.clear();
    for (size_t i = 0; i < set->faces.size(); ++i)
        for (const std::string &family : set->faces[i].families) {
            std::string key = nameKey(family.c_str());
            if (key.empty()) continue;
            std::vector<size_t> &named = set->byName[key];
            if (named.empty() || named.back() != i) named.push_back(i);
        }
}

// The faces of the set's config, with their patterns.  A set taken from its
// image keeps the image's records when the config lists the same faces;
// otherwise the image's answers, which point into its faces, go.
void readFaces(FontSet *set) {
    std::vector<FaceInfo> faces;
    set->patterns.clear();
    for (FcSetName which : {FcSetSystem, FcSetApplication}) {
        FcFontSet *fonts = FcConfigGetFonts(set->config, which);
        if (fonts == nullptr) continue;
        for (int i = 0; i < fonts->nfont; ++i) {
            FaceInfo face;
            if (!faceFromPattern(fonts->fonts[i], face)) continue;
            faces.push_back(std::move(face));
            set->patterns.push_back(fonts->fonts[i]);
        }
    }
    bool same = faces.size() == set->faces.size();
    for (size_t i = 0; same && i < faces.size(); ++i)
        same = faces[i].file == set->faces[i].file && faces[i].index == set->faces[i].index;
    if (same) return;
    set->faces = std::move(faces);
    vForgetFaceAnswers(&set->image);
    set->imageChanged = true;
    indexNames(set);
}

FontSet *adoptConfig(FcConfig *config) {
    FcConfigSetRescanInterval(config, 0);  // the set is read once; never rescan behind our back
    auto *set = new (std::nothrow) FontSet;
    if (set == nullptr) {
        FcConfigDestroy(config);
        return nullptr;
    }
    set->config = config;
    readFaces(set);
    return set;
}

std::vector<PathStamp> stampConfig(FontSet *set);

// The screen's config, loaded when first needed; false when it cannot be.
bool haveConfig(FontSet *set) {
    if (set->config != nullptr) return true;
    if (!set->screen) return false;
    set->config = FcConfigReference(nullptr);
    if (set->config == nullptr) return false;
    FcConfigSetRescanInterval(set->config, 0);
    readFaces(set);
    set->image.stamps = stampConfig(set);
    return true;
}

// A logical font as the key of fontconfig's answer for it: every field
// requestPattern reads.
std::string matchKey(const LOGFONTA &font, bool wholeSet) {
    char name[LF_FACESIZE] = {};
    for (int i = 0; i < LF_FACESIZE - 1 && font.lfFaceName[i] != '\0'; ++i) name[i] = font.lfFaceName[i];
    return std::string(name) + '\n' + std::to_string(font.lfWeight > 0 ? std::min<LONG>(font.lfWeight, 1000) : 0) +
           (font.lfItalic ? " i" : " r") + ((font.lfPitchAndFamily & 0x03) == FIXED_PITCH ? " m " : " p ") +
           std::to_string(font.lfHeight) + (wholeSet ? " all" : "");
}

// A face for the caller alone, who closes it with FT_Done_Face.
FT_Face openFace(FontSet *set, const FaceInfo &face) {
    if (set->library == nullptr && FT_Init_FreeType(&set->library) != 0) {
        set->library = nullptr;
        return nullptr;
    }
    FT_Face f = nullptr;
    if (FT_New_Face(set->library, face.file.c_str(), face.index, &f) != 0) return nullptr;
    return f;
}

// 26.6 pixels rounded up to whole pixels, never below 0.
LONG ceilPixels(FT_Pos v) { return v <= 0 ? 0 : static_cast<LONG>((v + 63) / 64); }

bool setSize(FT_Face f, LONG height) {
    if (FT_IS_SCALABLE(f)) {
        LONG em = DEFAULT_EM;
        if (height < 0) {
            em = height < -MAX_EM ? MAX_EM : -height;
        } else if (height > 0) {
            // A positive height is the cell (ascent + descent), not the em.
            long cell = static_cast<long>(f->ascender) - f->descender;
            long h = std::min<long>(height, MAX_EM);
            em = cell > 0 ? static_cast<LONG>((h * f->units_per_EM + cell / 2) / cell) : h;
            em = std::clamp<LONG>(em, 1, MAX_EM);
        }
        return FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(em)) == 0;
    }
    if (f->num_fixed_sizes <= 0) return false;
    long want = height < 0 ? -static_cast<long>(height) : height;
    int best = 0;
    for (int i = 1; i < f->num_fixed_sizes; ++i)
        if (std::labs(f->available_sizes[i].height - want) < std::labs(f->available_sizes[best].height - want))
            best = i;
    return FT_Select_Size(f, best) == 0;
}

// What FreeType measures of the face at the height (see MeasuredMetrics).
bool measureFace(FT_Face f, LONG height, MeasuredMetrics &out) {
    if (!setSize(f, height)) return false;
    const FT_Size_Metrics &sm = f->size->metrics;
    const LONG ascent = ceilPixels(sm.ascender), descent = ceilPixels(-sm.descender);
    const LONG cell = ascent + descent, widest = ceilPixels(sm.max_advance);
    LONG average = (widest + 1) / 2;
    const auto *os2 = FT_IS_SFNT(f) ? static_cast<const TT_OS2 *>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2)) : nullptr;
    if (os2 != nullptr && os2->version != 0xFFFF && os2->xAvgCharWidth > 0 && FT_IS_SCALABLE(f))
        average = ceilPixels(FT_MulFix(os2->xAvgCharWidth, sm.x_scale));
    out = {ascent, descent, std::max<LONG>(0, cell - sm.y_ppem), std::max<LONG>(0, ceilPixels(sm.height) - cell), widest,
           average};
    return true;
}

TEXTMETRICA metricsOf(const MeasuredMetrics &measured, const FaceInfo &face, BYTE pitch) {
    TEXTMETRICA m{};
    m.tmAscent = measured[0];
    m.tmDescent = measured[1];
    m.tmHeight = m.tmAscent + m.tmDescent;
    m.tmInternalLeading = measured[2];
    m.tmExternalLeading = measured[3];
    m.tmMaxCharWidth = measured[4];
    m.tmAveCharWidth = measured[5];
    m.tmWeight = face.weight;
    m.tmDigitizedAspectX = 96;
    m.tmDigitizedAspectY = 96;
    m.tmFirstChar = 0x20;
    m.tmLastChar = 0xFF;
    m.tmDefaultChar = 0x1F;
    m.tmBreakChar = 0x20;
    m.tmItalic = face.italic ? 0xFF : 0;
    m.tmPitchAndFamily = pitch;
    m.tmCharSet = 0;  // ANSI
    return m;
}

std::string metricsKey(const FaceInfo &face, LONG height) {
    return face.file + '\n' + std::to_string(face.index) + '\n' + std::to_string(height);
}

// Table bytes through FreeType, for sfnt faces in a wrapping.
DWORD freetypeTableData(FT_Face f, DWORD tag, DWORD offset, void *buffer, DWORD size) {
    if (!FT_IS_SFNT(f)) return GDI_ERROR;
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(f, tag, 0, nullptr, &length) != 0) return GDI_ERROR;
    if (offset > length) return GDI_ERROR;
    FT_ULong available = length - offset;
    if (buffer == nullptr || size == 0) return static_cast<DWORD>(std::min<FT_ULong>(available, GDI_ERROR - 1));
    FT_ULong n = std::min<FT_ULong>(available, size);
    if (n == 0) return 0;  // FreeType reads a length of 0 as "how long is it"
    if (FT_Load_Sfnt_Table(f, tag, offset, static_cast<FT_Byte *>(buffer), &n) != 0) return GDI_ERROR;
    return static_cast<DWORD>(n);
}

// The pattern a logical font asks fontconfig for, after the set's rules.
FcPattern *requestPattern(FontSet *set, const LOGFONTA &font) {
    char name[LF_FACESIZE] = {};
    for (int i = 0; i < LF_FACESIZE - 1 && font.lfFaceName[i] != '\0'; ++i) name[i] = font.lfFaceName[i];
    FcPattern *p = FcPatternCreate();
    if (p == nullptr) return nullptr;
    if (name[0] != '\0') FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name));
    if (font.lfWeight > 0)
        FcPatternAddDouble(p, FC_WEIGHT, FcWeightFromOpenTypeDouble(std::min<LONG>(font.lfWeight, 1000)));
    FcPatternAddInteger(p, FC_SLANT, font.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if ((font.lfPitchAndFamily & 0x03) == FIXED_PITCH) FcPatternAddInteger(p, FC_SPACING, FC_MONO);
    if (font.lfHeight != 0)
        FcPatternAddDouble(p, FC_PIXEL_SIZE, std::min(std::abs(static_cast<double>(font.lfHeight)), 4096.0));
    FcConfigSubstitute(set->config, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    return p;
}

// fontconfig's choice among some faces of the set, in set order (all of them when null).
FcPattern *chooseAmong(FontSet *set, FcPattern *request, const std::vector<size_t> *faces) {
    FcResult result = FcResultNoMatch;
    if (faces == nullptr) return FcFontMatch(set->config, request, &result);
    FcFontSet *some = FcFontSetCreate();
    if (some == nullptr) return nullptr;
    for (size_t i : *faces) {
        FcPatternReference(set->patterns[i]);
        if (!FcFontSetAdd(some, set->patterns[i])) FcPatternDestroy(set->patterns[i]);
    }
    FcFontSet *sets[] = {some};
    FcPattern *match = FcFontSetMatch(set->config, sets, 1, request, &result);
    FcFontSetDestroy(some);
    return match;
}

bool askFontconfig(FontSet *set, const LOGFONTA &font, FaceInfo &face, bool wholeSet);

bool matchFace(FontSet *set, const LOGFONTA &font, FaceInfo &face, bool wholeSet) {
    if (!set->screen) return askFontconfig(set, font, face, wholeSet);
    const std::string key = matchKey(font, wholeSet);
    if (int kept = -1; bImageMatch(set->image, key, &kept)) {
        if (kept < 0) return false;
        face = set->faces[static_cast<size_t>(kept)];
        return true;
    }
    if (!haveConfig(set)) return false;
    const bool found = askFontconfig(set, font, face, wholeSet);
    // Only a face of the set can be kept: the image holds nothing else.
    auto known = std::find_if(set->faces.begin(), set->faces.end(),
                              [&](const FaceInfo &f) { return f.file == face.file && f.index == face.index; });
    if (!found || known != set->faces.end()) {
        set->image.matches[key] = found ? static_cast<int>(known - set->faces.begin()) : -1;
        set->imageChanged = true;
    }
    return found;
}

bool askFontconfig(FontSet *set, const LOGFONTA &font, FaceInfo &face, bool wholeSet) {
    FcPattern *request = requestPattern(set, font);
    if (request == nullptr) return false;
    const std::vector<size_t> *faces = nullptr;
    if (!wholeSet) {
        char name[LF_FACESIZE] = {};
        for (int i = 0; i < LF_FACESIZE - 1 && font.lfFaceName[i] != '\0'; ++i) name[i] = font.lfFaceName[i];
        auto named = set->byName.find(nameKey(name));
        if (named != set->byName.end()) faces = &named->second;
    }
    FcPattern *match = chooseAmong(set, request, faces);
    FcPatternDestroy(request);
    if (match == nullptr) return false;
    FaceInfo chosen;
    bool ok = faceFromPattern(match, chosen);
    FcPatternDestroy(match);
    if (!ok) return false;
    // Prefer the record read with the set: same face, no second look at the file.
    auto known = std::find_if(set->faces.begin(), set->faces.end(), [&](const FaceInfo &f) {
        return f.file == chosen.file && f.index == chosen.index;
    });
    face = known != set->faces.end() ? *known : chosen;
    return true;
}

// Every path fontconfig's answers for the screen come from: its
// configuration files and their folders, the user's configuration and font
// folders it would read were they there, its font folders and cache
// folders, and every font file.
std::vector<PathStamp> stampConfig(FontSet *set) {
    std::vector<std::string> paths;
    auto take = [&](FcStrList *list, bool withFolder) {
        while (FcChar8 *path = list ? FcStrListNext(list) : nullptr) {
            paths.emplace_back(reinterpret_cast<const char *>(path));
            if (withFolder && paths.back().rfind('/') != std::string::npos)
                paths.push_back(paths.back().substr(0, paths.back().rfind('/')));
        }
        if (list) FcStrListDone(list);
    };
    // The folders of the included files, for a file added among them; not
    // the main file's, where other things come and go.
    FcChar8 *main = FcConfigFilename(nullptr);
    if (main) {
        paths.emplace_back(reinterpret_cast<const char *>(main));
        FcStrFree(main);
    }
    take(FcConfigGetConfigFiles(set->config), true);
    if (main) std::erase(paths, paths.front().substr(0, paths.front().rfind('/')));
    take(FcConfigGetFontDirs(set->config), false);
    take(FcConfigGetCacheDirs(set->config), false);
    const char *home = std::getenv("HOME");
    const char *config = std::getenv("XDG_CONFIG_HOME");
    const char *data = std::getenv("XDG_DATA_HOME");
    const std::string h = home && home[0] == '/' ? home : "";
    const std::string c = config && config[0] == '/' ? config : h.empty() ? "" : h + "/.config";
    const std::string d = data && data[0] == '/' ? data : h.empty() ? "" : h + "/.local/share";
    for (const std::string &path : {c.empty() ? "" : c + "/fontconfig/fonts.conf", c.empty() ? "" : c + "/fontconfig/conf.d",
                                    c.empty() ? "" : c + "/fontconfig", d.empty() ? "" : d + "/fonts",
                                    h.empty() ? "" : h + "/.fonts.conf", h.empty() ? "" : h + "/.fonts.conf.d",
                                    h.empty() ? "" : h + "/.fonts"})
        if (!path.empty()) paths.push_back(path);
    for (const FaceInfo &face : set->faces) paths.push_back(face.file);
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    std::vector<PathStamp> stamps;
    FolderOfStamps folder;
    for (const std::string &path : paths) stamps.push_back(StampPath(path, &folder));
    return stamps;
}

// The screen's set, read at most once, over fontconfig's current config,
// so that anything else in the process asking fontconfig for the system's
// fonts shares the one load; or taken from its image, when one is kept and
// still holds.  It is destroyed when the process exits (the image written
// first, when it learnt anything), and fontconfig with it, because
// fontconfig keeps parts of a live config where a leak checker cannot see
// them; after that the screen has no fonts.
struct ScreenSet {
    FontSet *set = nullptr;
    bool tried = false;
    std::string imageFile;  // empty: nothing kept
    ~ScreenSet() {
        if (set == nullptr) return;
        if (!imageFile.empty() && set->imageChanged && set->config != nullptr) {
            set->image.environment = FontEnvironment(FcGetVersion());
            set->image.faces = set->faces;
            bSaveScreenImage(imageFile, set->image);
        }
        const bool loaded = set->config != nullptr;
        vDestroyFontSet(set);
        set = nullptr;
        if (loaded) FcFini();
    }
} screen;

FontSet *screenFromImage() {
    auto *set = new (std::nothrow) FontSet;
    if (set == nullptr) return nullptr;
    set->screen = true;
    if (!bLoadScreenImage(screen.imageFile, FontEnvironment(FcGetVersion()), &set->image)) {
        delete set;
        return nullptr;
    }
    set->faces = std::move(set->image.faces);
    set->image.faces.clear();
    indexNames(set);
    return set;
}

}  // namespace

void vKeepScreenFontSet(const char *file) {
    if (!screen.tried) screen.imageFile = file ? file : "";
}

FontSet *pScreenFontSet(void) {
    if (!screen.tried) {
        screen.tried = true;
        if (!screen.imageFile.empty()) screen.set = screenFromImage();
        if (screen.set == nullptr)
            if (FcConfig *config = FcConfigReference(nullptr)) {
                screen.set = adoptConfig(config);
                if (screen.set) {
                    screen.set->screen = true;
                    screen.set->imageChanged = true;
                    screen.set->image.stamps = stampConfig(screen.set);
                }
            }
    }
    return screen.set;
}

bool bScreenStamp(const std::string &path, PathStamp *stamp) {
    if (screen.set == nullptr) return false;
    const std::vector<PathStamp> &stamps = screen.set->image.stamps;  // sorted by path
    auto at = std::lower_bound(stamps.begin(), stamps.end(), path,
                               [](const PathStamp &s, const std::string &p) { return s.path < p; });
    if (at == stamps.end() || at->path != path) return false;
    *stamp = *at;
    return true;
}

FontSet *pCreateFolderFontSet(const char *folder) {
    struct stat st;
    if (folder == nullptr || ::stat(folder, &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
    DIR *dir = ::opendir(folder);
    if (dir == nullptr) return nullptr;
    std::vector<std::string> files;
    while (const dirent *entry = ::readdir(dir)) {
        std::string path = std::string(folder) + "/" + entry->d_name;
        if (entry->d_name[0] != '.' && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            files.push_back(std::move(path));
    }
    ::closedir(dir);
    std::sort(files.begin(), files.end());
    FcConfig *config = FcConfigCreate();
    if (config == nullptr) return nullptr;
    // File by file: adding the folder would try to write a cache for it,
    // and a private config has no cache folder to write to.
    for (const std::string &file : files) FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8 *>(file.c_str()));
    return adoptConfig(config);
}

void vDestroyFontSet(FontSet *set) {
    if (set == nullptr) return;
    if (set->library) FT_Done_FreeType(set->library);
    if (set->config) FcConfigDestroy(set->config);
    delete set;
}

const std::vector<FaceInfo> &FontSetFaces(const FontSet *set) { return set->faces; }

void *pFontSetConfig(FontSet *set) { return haveConfig(set) ? set->config : nullptr; }

std::vector<std::pair<std::string, int>> SubstitutedFamilies(FontSet *set, const std::string &family) {
    BoundFamilies families;
    if (set->screen && bImageSubstitution(set->image, family, &families)) return families;
    FcPattern *p = haveConfig(set) ? FcPatternCreate() : nullptr;
    if (p == nullptr) return families;
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.c_str()));
    FcConfigSubstitute(set->config, p, FcMatchPattern);
    FcPatternIter it;
    FcPatternIterStart(p, &it);
    do {
        const char *object = FcPatternIterGetObject(p, &it);
        if (object == nullptr || std::string(object) != FC_FAMILY) continue;
        int n = FcPatternIterValueCount(p, &it);
        for (int i = 0; i < n; ++i) {
            FcValue value;
            FcValueBinding binding = FcValueBindingWeak;
            if (FcPatternIterGetValue(p, &it, i, &value, &binding) != FcResultMatch || value.type != FcTypeString) break;
            families.emplace_back(reinterpret_cast<const char *>(value.u.s), static_cast<int>(binding));
        }
    } while (FcPatternIterNext(p, &it));
    FcPatternDestroy(p);
    if (set->screen) {
        set->image.substitutions[family] = families;
        set->imageChanged = true;
    }
    return families;
}

FaceKind FaceKindOf(FontSet *set, const FaceInfo &face) {
    if (face.kind != FaceKind::cff) return face.kind;
    auto [at, fresh] = set->sfntFiles.try_emplace(face.file, false);
    if (fresh) at->second = isSfntFile(face.file);
    return at->second ? FaceKind::truetype : FaceKind::vector;
}

BYTE TextMetricPitch(FontSet *set, const FaceInfo &face) {
    // As on Windows, the "fixed pitch" bit set means a variable-pitch font.
    BYTE pitch = face.fixedPitch ? 0 : TMPF_FIXED_PITCH;
    const FaceKind kind = FaceKindOf(set, face);
    if (kind == FaceKind::truetype) pitch |= TMPF_TRUETYPE | TMPF_VECTOR;
    if (kind == FaceKind::vector) pitch |= TMPF_VECTOR;
    return pitch;
}

bool bSameFaceName(const char *a, const char *b) {
    for (;; ++a, ++b) {
        if (fold(*a) != fold(*b)) return false;
        if (*a == '\0') return true;
    }
}

bool bMatchFace(FontSet *set, const LOGFONTA &font, FaceInfo &face) { return matchFace(set, font, face, false); }

bool bMatchFaceInWholeSet(FontSet *set, const LOGFONTA &font, FaceInfo &face) {
    return matchFace(set, font, face, true);
}

// The screen's faces are measured once and kept in its image, so that a
// later process opens no face (nor FreeType) for them.
bool bFaceMetrics(FontSet *set, const FaceInfo &face, LONG height, TEXTMETRICA &m) {
    const std::string key = set->screen ? metricsKey(face, height) : std::string();
    MeasuredMetrics measured{};
    if (!set->screen || !bImageMetrics(set->image, key, &measured)) {
        FT_Face f = openFace(set, face);
        if (f == nullptr) return false;
        const bool ok = measureFace(f, height, measured);
        FT_Done_Face(f);
        if (!ok) return false;
        if (set->screen) {
            set->image.metrics[key] = measured;
            set->imageChanged = true;
        }
    }
    m = metricsOf(measured, face, TextMetricPitch(set, face));
    return true;
}

DWORD dwFaceTableData(FontSet *set, const FaceInfo &face, DWORD tag, DWORD offset, void *buffer, DWORD size) {
    if (buffer == nullptr) size = 0;
    DWORD delivered = 0;
    switch (SfntTableData(face.file, face.index, tag, offset, size ? buffer : nullptr, size, &delivered)) {
    case SfntRead::done: return size ? delivered : std::min<DWORD>(delivered, GDI_ERROR - 1);
    case SfntRead::missing: return GDI_ERROR;
    case SfntRead::wrapped: break;
    }
    FT_Face f = openFace(set, face);
    if (f == nullptr) return GDI_ERROR;
    DWORD n = freetypeTableData(f, tag, offset, buffer, size);
    FT_Done_Face(f);
    return n;
}

DWORD dwFileTableData(const char *file, int index, DWORD tag, DWORD offset, void *buffer, DWORD size) {
    if (file == nullptr) return GDI_ERROR;
    FontSet alone;  // no fonts of its own: only FreeType, should the file need it
    FaceInfo face;
    face.file = file;
    face.index = index;
    DWORD n = dwFaceTableData(&alone, face, tag, offset, buffer, size);
    if (alone.library) FT_Done_FreeType(alone.library);
    return n;
}
