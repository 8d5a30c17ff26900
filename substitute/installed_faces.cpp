// The installed-face inventory, from the font lists of the fontconfig
// configuration behind the device context (the screen's, or the fonts
// folder's, read once by the platform layer).  A face's own PANOSE number
// comes from its OS/2 table, read from the file as GetFontData reads it and
// judged by the library's OS/2 reader, so that maimap accepts exactly the
// tables the library accepts; for the system's fonts the face cache keeps
// it between runs.
#include "installed_faces.h"

#include "font_scripts.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <initializer_list>
#include <map>

#include "face_cache.h"
#include "fontinfo/installed_panose.h"
#include "platform/portable/portable.h"

namespace {

constexpr FcChar32 LATIN_FIRST = 0x20, LATIN_LAST = 0x24F;
constexpr DWORD OS2_TABLE = 0x322F534F;  // 'O','S','/','2' as GetFontData takes it

std::string Text(FcPattern *p, const char *object) {
    FcChar8 *s = nullptr;
    return FcPatternGetString(p, object, 0, &s) == FcResultMatch ? reinterpret_cast<const char *>(s) : "";
}

int Integer(FcPattern *p, const char *object, int otherwise) {
    int n = 0;
    return FcPatternGetInteger(p, object, 0, &n) == FcResultMatch ? n : otherwise;
}

bool Flag(FcPattern *p, const char *object) {
    FcBool b = FcFalse;
    return FcPatternGetBool(p, object, 0, &b) == FcResultMatch && b;
}

struct CharRange {
    FcChar32 first, last;
};
constexpr CharRange SIGNS[] = {{0x2190, 0x25FF}};
constexpr CharRange PICTOGRAPHS[] = {{0x2600, 0x27BF}, {0x1F300, 0x1FAFF}};

FcCharSet *SetOf(std::initializer_list<CharRange> ranges) {
    FcCharSet *set = FcCharSetCreate();
    for (CharRange r : ranges)
        for (FcChar32 c = r.first; c <= r.last; ++c) FcCharSetAddChar(set, c);
    return set;
}

// The characters of U+0020..U+024F, the letters A-Z and a-z, and those
// symbol fonts are told apart by: made once, then each face's coverage is
// a few set operations.
struct LatinSets {
    FcCharSet *range = SetOf({{LATIN_FIRST, LATIN_LAST}});
    FcCharSet *letters = SetOf({{'A', 'Z'}, {'a', 'z'}});
    FcCharSet *signs = SetOf({SIGNS[0]});
    FcCharSet *pictographs = SetOf({PICTOGRAPHS[0], PICTOGRAPHS[1]});
    ~LatinSets() {
        for (FcCharSet *set : {range, letters, signs, pictographs}) FcCharSetDestroy(set);
    }
};

void ReadCoverage(FcPattern *p, const LatinSets &latin, InstalledFace *face) {
    FcCharSet *set = nullptr;
    if (FcPatternGetCharSet(p, FC_CHARSET, 0, &set) != FcResultMatch) return;
    face->latinCoverage = static_cast<int>(FcCharSetIntersectCount(set, latin.range));
    face->coversLatin = FcCharSetIsSubset(latin.letters, set);
    face->signs = static_cast<int>(FcCharSetIntersectCount(set, latin.signs));
    face->pictographs = static_cast<int>(FcCharSetIntersectCount(set, latin.pictographs));
}

// The face's OS/2 PANOSE field, when the library's reader accepts it.
void ReadOwnNumber(InstalledFace *face) {
    face->panoseSource = "none";
    BYTE table[OS2_PANOSE_END] = {};
    DWORD n = PortableFaceTableData(face->file.c_str(), face->index, OS2_TABLE, 0, table, sizeof table);
    if (n != GDI_ERROR && bPanoseFromOs2(table, n, face->panose)) face->panoseSource = "font file";
}

// The number from the cache while the face's file is unchanged, else from
// the file; either way it is what this run's cache keeps.
void NumberOfFace(FaceCache *cache, InstalledFace *face) {
    FaceStamp stamp;
    if (cache == nullptr || !bStampFace(face->file, face->index, &stamp)) {
        ReadOwnNumber(face);
        return;
    }
    CachedNumber number;
    if (const CachedNumber *kept = pCachedNumber(*cache, stamp)) {
        number = *kept;
        face->panoseSource = number.read ? "font file" : "none";
        std::memcpy(face->panose, number.panose, sizeof face->panose);
    } else {
        ReadOwnNumber(face);
        number.stamp = stamp;
        number.read = face->panoseSource != "none";
        std::memcpy(number.panose, face->panose, sizeof number.panose);
    }
    RememberNumber(cache, number);
}

// What the cache's numbers depend on besides the font files: fontconfig's
// version and its configuration files as they are now.
std::string ConfigKey(FcConfig *config) {
    std::string key = "fontconfig " + std::to_string(FcGetVersion());
    FcStrList *files = FcConfigGetConfigFiles(config);
    while (FcChar8 *file = files ? FcStrListNext(files) : nullptr) {
        struct stat st {};
        const char *path = reinterpret_cast<const char *>(file);
        ::stat(path, &st);
        key += '\n' + std::string(path) + ' ' + std::to_string(st.st_size) + ' ' + std::to_string(st.st_mtim.tv_sec) +
               '.' + std::to_string(st.st_mtim.tv_nsec);
    }
    if (files) FcStrListDone(files);
    return key;
}

bool FaceFromPattern(FcPattern *p, const LatinSets &latin, InstalledFace *face) {
    face->family = Text(p, FC_FAMILY);
    face->file = Text(p, FC_FILE);
    if (face->family.empty() || face->file.empty() || Flag(p, FC_VARIABLE)) return false;
    FcChar8 *other = nullptr;
    for (int i = 1; FcPatternGetString(p, FC_FAMILY, i, &other) == FcResultMatch; ++i)
        face->otherFamilies.emplace_back(reinterpret_cast<const char *>(other));
    face->style = Text(p, FC_STYLE);
    face->postscriptName = Text(p, FC_POSTSCRIPT_NAME);
    face->index = Integer(p, FC_INDEX, 0);
    double weight = 0;
    if (FcPatternGetDouble(p, FC_WEIGHT, 0, &weight) == FcResultMatch)
        face->weight = std::clamp(static_cast<int>(FcWeightToOpenTypeDouble(weight) + 0.5), 1, 1000);
    face->italic = Integer(p, FC_SLANT, FC_SLANT_ROMAN) > FC_SLANT_ROMAN;
    face->condensed = Integer(p, FC_WIDTH, FC_WIDTH_NORMAL) < FC_WIDTH_NORMAL;
    face->monospace = Integer(p, FC_SPACING, FC_PROPORTIONAL) >= FC_MONO;
    face->symbol = Flag(p, FC_SYMBOL);
    ReadCoverage(p, latin, face);
    FcLangSet *languages = nullptr;
    if (FcPatternGetLangSet(p, FC_LANG, 0, &languages) == FcResultMatch) face->scripts = ScriptsOfLanguages(languages);
    return true;
}

std::string FaceKey(const InstalledFace &face) {
    std::string key = face.family + '\n' + face.style;
    for (char &c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

}  // namespace

std::vector<InstalledFace> InstalledFaces(HDC folderDc, bool useCache) {
    std::vector<InstalledFace> faces;
    HDC dc = folderDc ? folderDc : GetDC(nullptr);
    auto *config = static_cast<FcConfig *>(PortableFontConfig(dc));
    if (config == nullptr) {
        if (dc && !folderDc) ReleaseDC(nullptr, dc);
        return faces;
    }
    const std::string cacheFile = useCache && folderDc == nullptr ? FaceCacheFile() : "";
    FaceCache cache;
    if (!cacheFile.empty()) cache = LoadFaceCache(cacheFile, ConfigKey(config));
    const LatinSets latin;
    std::map<std::string, size_t> seen;
    for (FcSetName which : {FcSetSystem, FcSetApplication}) {
        FcFontSet *set = FcConfigGetFonts(config, which);
        for (int i = 0; set != nullptr && i < set->nfont; ++i) {
            InstalledFace face;
            if (!FaceFromPattern(set->fonts[i], latin, &face)) continue;
            NumberOfFace(cacheFile.empty() ? nullptr : &cache, &face);
            auto [at, fresh] = seen.emplace(FaceKey(face), faces.size());
            if (fresh) faces.push_back(std::move(face));
            else if (faces[at->second].panoseSource == "none" && face.panoseSource != "none") faces[at->second] = face;
        }
    }
    if (!cacheFile.empty()) bSaveFaceCache(cacheFile, &cache);
    if (!folderDc) ReleaseDC(nullptr, dc);
    std::sort(faces.begin(), faces.end(), [](const InstalledFace &a, const InstalledFace &b) {
        return a.family != b.family ? a.family < b.family : a.style < b.style;
    });
    return faces;
}
