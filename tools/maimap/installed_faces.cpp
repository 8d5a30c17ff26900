// The installed-face inventory, from fontconfig's font lists.  A face's
// own PANOSE number comes from its OS/2 table, read with FreeType and
// judged by the library's OS/2 reader, so that maimap accepts exactly the
// tables the library accepts.
#include "installed_faces.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <map>
#include <sys/stat.h>

#include "fontinfo/installed_panose.h"

namespace {

// From the space to the end of Latin Extended-B, both ends included: 560 code points for
// ReadCoverage to test.
constexpr FcChar32 LATIN_FIRST = 0x20, LATIN_LAST = 0x24F;

// Takes the first value of the property, or empty text when it is missing. The string belongs to
// the pattern, so it is copied.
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

// A pattern without a character set leaves both coverage fields as they were. coversLatin needs
// all 52 unaccented letters; a missing accented one only lowers latinCoverage.
void ReadCoverage(FcPattern *p, InstalledFace *face) {
    FcCharSet *set = nullptr;
    if (FcPatternGetCharSet(p, FC_CHARSET, 0, &set) != FcResultMatch) return;
    bool letters = true;
    for (FcChar32 c = LATIN_FIRST; c <= LATIN_LAST; ++c) {
        bool has = FcCharSetHasChar(set, c);
        face->latinCoverage += has ? 1 : 0;
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (letter && !has) letters = false;
    }
    face->coversLatin = letters;
}

// The face's OS/2 PANOSE field, when the library's reader accepts it.
void ReadOwnNumber(FT_Library library, InstalledFace *face) {
    // Set first, so that each way out before an accepted table leaves "none".
    face->panoseSource = "none";
    FT_Face f = nullptr;
    if (library == nullptr || FT_New_Face(library, face->file.c_str(), face->index, &f) != 0) return;
    BYTE table[OS2_PANOSE_END] = {};
    FT_ULong length = 0;
    // With a null buffer and a zero length FreeType only reports the table's size. The second call
    // reads at most up to the end of the PANOSE field, and n must not be 0, or it would again ask
    // for the size instead of reading.
    if (FT_IS_SFNT(f) && FT_Load_Sfnt_Table(f, TTAG_OS2, 0, nullptr, &length) == 0) {
        FT_ULong n = std::min<FT_ULong>(length, sizeof table);
        if (n > 0 && FT_Load_Sfnt_Table(f, TTAG_OS2, 0, table, &n) == 0 &&
            bPanoseFromOs2(table, static_cast<DWORD>(n), face->panose))
            face->panoseSource = "font file";
    }
    FT_Done_Face(f);
}

// On false the face may be partly filled, so the caller must drop it. Patterns for a whole
// variable font are refused because they describe ranges rather than one face.
bool FaceFromPattern(FcPattern *p, InstalledFace *face) {
    face->family = Text(p, FC_FAMILY);
    face->file = Text(p, FC_FILE);
    if (face->family.empty() || face->file.empty() || Flag(p, FC_VARIABLE)) return false;
    FcChar8 *other = nullptr;
    // Starts at 1 because value 0 is already the main family.
    for (int i = 1; FcPatternGetString(p, FC_FAMILY, i, &other) == FcResultMatch; ++i)
        face->otherFamilies.emplace_back(reinterpret_cast<const char *>(other));
    face->style = Text(p, FC_STYLE);
    face->postscriptName = Text(p, FC_POSTSCRIPT_NAME);
    face->index = Integer(p, FC_INDEX, 0);
    double weight = 0;
    // Converts fontconfig's weight scale to OpenType's, 80 to 400 and 200 to 700 for instance,
    // rounding to the nearest whole number. Without a weight the field keeps its default.
    if (FcPatternGetDouble(p, FC_WEIGHT, 0, &weight) == FcResultMatch)
        face->weight = std::clamp(static_cast<int>(FcWeightToOpenTypeDouble(weight) + 0.5), 1, 1000);
    // Oblique ranks above roman too, so it counts as italic.
    face->italic = Integer(p, FC_SLANT, FC_SLANT_ROMAN) > FC_SLANT_ROMAN;
    face->condensed = Integer(p, FC_WIDTH, FC_WIDTH_NORMAL) < FC_WIDTH_NORMAL;
    // Dual-width spacing lies below FC_MONO and does not count; character-cell spacing lies above
    // and does.
    face->monospace = Integer(p, FC_SPACING, FC_PROPORTIONAL) >= FC_MONO;
    face->symbol = Flag(p, FC_SYMBOL);
    ReadCoverage(p, face);
    return true;
}

// Takes regular files directly in the folder, without subfolders or names starting with a dot. The
// caller owns the returned configuration; null means the folder could not be opened or the
// configuration not created.
FcConfig *FolderConfig(const std::string &folder) {
    DIR *dir = ::opendir(folder.c_str());
    if (dir == nullptr) return nullptr;
    std::vector<std::string> files;
    while (const dirent *entry = ::readdir(dir)) {
        std::string path = folder + "/" + entry->d_name;
        struct stat st;
        if (entry->d_name[0] != '.' && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) files.push_back(path);
    }
    ::closedir(dir);
    // readdir gives no fixed order; sorting makes the choice between duplicate faces repeatable.
    std::sort(files.begin(), files.end());
    FcConfig *config = FcConfigCreate();
    if (config == nullptr) return nullptr;
    for (const std::string &file : files) FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8 *>(file.c_str()));
    return config;
}

// The line break keeps family "A B" with style "C" apart from "A" with "B C". The cast matters
// because tolower is undefined for negative values.
std::string FaceKey(const InstalledFace &face) {
    std::string key = face.family + '\n' + face.style;
    for (char &c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

}  // namespace

std::vector<InstalledFace> InstalledFaces(const std::string &fontsDir) {
    std::vector<InstalledFace> faces;
    FcConfig *config = fontsDir.empty() ? FcInitLoadConfigAndFonts() : FolderConfig(fontsDir);
    if (config == nullptr) return faces;
    FT_Library library = nullptr;
    // Without FreeType the faces are still listed, each with the source "none".
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
    std::map<std::string, size_t> seen;
    // Fonts of the system configuration are in the first set, files added by FolderConfig in the
    // second.
    for (FcSetName which : {FcSetSystem, FcSetApplication}) {
        FcFontSet *set = FcConfigGetFonts(config, which);
        for (int i = 0; set != nullptr && i < set->nfont; ++i) {
            InstalledFace face;
            if (!FaceFromPattern(set->fonts[i], &face)) continue;
            ReadOwnNumber(library, &face);
            // faces.size() is the position a new face is about to take. For a repeated key the
            // earlier face stays, unless it has no PANOSE number and the later one does.
            auto [at, fresh] = seen.emplace(FaceKey(face), faces.size());
            if (fresh) faces.push_back(std::move(face));
            else if (faces[at->second].panoseSource == "none" && face.panoseSource != "none") faces[at->second] = face;
        }
    }
    if (library) FT_Done_FreeType(library);
    FcConfigDestroy(config);
    // Sorting must wait until the loop is done, because seen holds positions in faces.
    std::sort(faces.begin(), faces.end(), [](const InstalledFace &a, const InstalledFace &b) {
        return a.family != b.family ? a.family < b.family : a.style < b.style;
    });
    return faces;
}
