// The installed-face inventory, from the faces the device context sees
// (the screen's, or the fonts folder's), as the platform layer read them
// from fontconfig or kept them from an earlier run.  A face's own PANOSE number
// comes from its OS/2 table, read from the file as GetFontData reads it and
// judged by the library's OS/2 reader, so that maimap accepts exactly the
// tables the library accepts; for the system's fonts the face cache keeps
// it between runs.
#include "installed_faces.h"

#include "font_scripts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>

#include "face_cache.h"
#include "panose_measure.h"
#include "fontinfo/installed_panose.h"
#include "platform/portable/gdi_fontset.h"
#include "platform/portable/portable.h"

namespace {

// The face's OS/2 PANOSE field, when the library's reader accepts it.
void ReadOwnNumber(InstalledFace *face) {
    face->panoseSource = bReadTableNumber(face->file, face->index, face->panose) ? "font file" : "none";
}

bool bTableSaysNothing(const InstalledFace &face) {
    return face.panoseSource == "none" || bCarriesNoNumber(face.panose) || !bMAIVerifyPANOSENumber(face.panose);
}

// The glyphs' number of every face whose table says nothing and that was
// not measured before, once the faces are known (a design shipped in two
// formats is measured only if neither carries a number).  Its cache
// record notes it, a failed measurement too, so no face is measured twice.
void MeasureWhereNothing(std::vector<InstalledFace> *faces, FaceCache *cache) {
    for (InstalledFace &face : *faces) {
        if (face.measureTried || !bTableSaysNothing(face)) continue;
        MeasureFace(&face);
        if (cache == nullptr) continue;
        for (CachedNumber &number : cache->current) {
            if (number.stamp.path != face.file || number.stamp.index != face.index) continue;
            number.measured = true;
            std::memcpy(number.measuredPanose, face.measuredPanose, sizeof number.measuredPanose);
            cache->changed = true;
        }
    }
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
        face->measureTried = number.measured;
        face->measured = number.measured && !bCarriesNoNumber(number.measuredPanose);
        std::memcpy(face->measuredPanose, number.measuredPanose, sizeof face->measuredPanose);
    } else {
        ReadOwnNumber(face);
        number.stamp = stamp;
        number.read = face->panoseSource != "none";
        std::memcpy(number.panose, face->panose, sizeof number.panose);
    }
    RememberNumber(cache, number);
}

// A face as this inventory keeps it; false for one it leaves out (no
// family or file, or a variable font itself rather than its instances).
// The faces of a family mostly come one after another with the same
// languages: their scripts are worked out once.
struct ScriptsOfLast {
    const std::string *languages = nullptr;
    std::uint64_t scripts = 0;
    std::uint64_t of(const std::string &given) {
        if (languages == nullptr || *languages != given) scripts = ScriptsOfLanguages(given);
        languages = &given;
        return scripts;
    }
};

bool TakeFace(const FaceInfo &info, ScriptsOfLast &last, InstalledFace *face) {
    if (info.families.empty() || info.file.empty() || info.variable) return false;
    face->family = info.families.front();
    face->otherFamilies.assign(info.families.begin() + 1, info.families.end());
    face->style = info.style;
    face->postscriptName = info.postscriptName;
    face->file = info.file;
    face->index = info.index;
    face->weight = std::clamp(info.weight, 1, 1000);
    face->italic = info.italic;
    face->condensed = info.condensed;
    face->monospace = info.fixedPitch;
    face->symbol = info.symbol;
    face->coversLatin = info.coversLatin;
    face->latinCoverage = info.latinCoverage;
    face->signs = info.signs;
    face->pictographs = info.pictographs;
    face->scripts = last.of(info.languages) | ScriptsOfUnlistedName(face->family);
    return true;
}

std::string FaceKey(const InstalledFace &face) {
    std::string key = face.family + '\n' + face.style;
    for (char &c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

}  // namespace

void MeasureFace(InstalledFace *face) {
    face->measureTried = true;
    face->measured = false;
    std::memset(face->measuredPanose, 0, sizeof face->measuredPanose);
    if (face->file.empty()) return;
    MeasuredPanose measured = MeasurePanose(face->file, face->index);
    face->measured = measured.measured && bMAIVerifyPANOSENumber(measured.digits) && !bCarriesNoNumber(measured.digits);
    if (face->measured) std::memcpy(face->measuredPanose, measured.digits, sizeof face->measuredPanose);
}

bool bMeasuredOnly() {
    const char *only = std::getenv("MAIMAP_MEASURED_ONLY");
    return only != nullptr && std::strcmp(only, "1") == 0;
}

bool bReadTableNumber(const std::string &file, int index, BYTE *panose) {
    BYTE table[OS2_PANOSE_END] = {};
    DWORD n = PortableFaceTableData(file.c_str(), index, OS2_TABLE, 0, table, sizeof table);
    return n != GDI_ERROR && bPanoseFromOs2(table, n, panose);
}

std::vector<InstalledFace> InstalledFaces(HDC folderDc, bool useCache) {
    std::vector<InstalledFace> faces;
    HDC dc = folderDc ? folderDc : GetDC(nullptr);
    const std::vector<FaceInfo> *infos = PortableFaces(dc);
    if (infos == nullptr) {
        if (dc && !folderDc) ReleaseDC(nullptr, dc);
        return faces;
    }
    const std::string cacheFile = useCache && folderDc == nullptr ? FaceCacheFile() : "";
    FaceCache cache;
    // A face's number is its file's: only the reader of the files counts.
    if (!cacheFile.empty()) cache = LoadFaceCache(cacheFile, "fontconfig " + std::to_string(FcGetVersion()));
    std::map<std::string, size_t> seen;
    ScriptsOfLast last;
    faces.reserve(infos->size());
    for (const FaceInfo &info : *infos) {
        InstalledFace face;
        if (!TakeFace(info, last, &face)) continue;
        NumberOfFace(cacheFile.empty() ? nullptr : &cache, &face);
        auto [at, fresh] = seen.emplace(FaceKey(face), faces.size());
        if (fresh) faces.push_back(std::move(face));
        else if (faces[at->second].panoseSource == "none" && face.panoseSource != "none") faces[at->second] = face;
    }
    MeasureWhereNothing(&faces, cacheFile.empty() ? nullptr : &cache);
    if (!cacheFile.empty()) bSaveFaceCache(cacheFile, &cache);
    if (!folderDc) ReleaseDC(nullptr, dc);
    // Their order is worked out over their places, then each face is moved
    // once: a face is a large record.
    std::vector<size_t> order(faces.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t i, size_t j) {
        const InstalledFace &a = faces[i], &b = faces[j];
        return a.family != b.family ? a.family < b.family : a.style < b.style;
    });
    std::vector<InstalledFace> sorted;
    sorted.reserve(faces.size());
    for (size_t i : order) sorted.push_back(std::move(faces[i]));
    return sorted;
}
