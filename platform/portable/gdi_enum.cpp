// Font enumeration.  Without a face name: one callback per family name,
// shown by its most regular face (outlines before bitmaps).  With one: one callback per face of that
// family.  The callbacks get copies made before the first call, so a
// callback that releases the context or selects fonts cannot pull the list
// out from under the loop.
#include "platform/portable/gdi_fontset.h"
#include "platform/portable/gdi_objects.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr LONG OUTLINE_ENUM_HEIGHT = 16;

struct Entry {
    LOGFONTA font;
    TEXTMETRICA metrics;
    DWORD type;
};

// Face names hold 31 characters; longer family names show cut.
std::string faceNameOf(const std::string &family) {
    return family.size() > LF_FACESIZE - 1 ? family.substr(0, LF_FACESIZE - 1) : family;
}

std::string foldKey(std::string name) {
    for (char &c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    return name;
}

DWORD fontType(FaceKind kind) {
    if (kind == FaceKind::raster) return RASTER_FONTTYPE;
    if (kind == FaceKind::truetype) return TRUETYPE_FONTTYPE;
    return 0;  // vector fonts have no type bit of their own
}

Entry makeEntry(FontSet *set, const FaceInfo &face, const std::string &name) {
    Entry e{};
    LONG height = face.kind == FaceKind::raster && face.pixelSize > 0 ? face.pixelSize : OUTLINE_ENUM_HEIGHT;
    e.font.lfHeight = height;
    e.font.lfWeight = face.weight;
    e.font.lfItalic = face.italic ? 1 : 0;
    e.font.lfPitchAndFamily = face.fixedPitch ? FIXED_PITCH : VARIABLE_PITCH;
    std::memcpy(e.font.lfFaceName, name.data(), name.size());
    e.metrics.tmHeight = height;
    e.metrics.tmWeight = face.weight;
    e.metrics.tmItalic = face.italic ? 0xFF : 0;
    e.metrics.tmPitchAndFamily = TextMetricPitch(set, face);
    e.metrics.tmFirstChar = 0x20;
    e.metrics.tmLastChar = 0xFF;
    e.metrics.tmDigitizedAspectX = 96;
    e.metrics.tmDigitizedAspectY = 96;
    e.type = fontType(FaceKindOf(set, face));
    return e;
}

// An upright outline face of regular weight best stands for its family; a
// family with any outline face is not shown as raster.
int irregularity(const FaceInfo &face) {
    return (face.kind == FaceKind::raster ? 10000 : 0) + (face.italic ? 1000 : 0) + std::abs(face.weight - FW_NORMAL);
}

std::vector<Entry> familyEntries(FontSet *set) {
    std::vector<Entry> entries;
    std::unordered_map<std::string, std::pair<std::size_t, int>> seen;  // key -> entry, irregularity
    for (const FaceInfo &face : FontSetFaces(set)) {
        for (const std::string &family : face.families) {
            std::string name = faceNameOf(family);
            int score = irregularity(face);
            auto [it, fresh] = seen.try_emplace(foldKey(name), entries.size(), score);
            if (fresh) {
                entries.push_back(makeEntry(set, face, name));
            } else if (score < it->second.second) {
                entries[it->second.first] = makeEntry(set, face, name);
                it->second.second = score;
            }
        }
    }
    return entries;
}

std::vector<Entry> faceEntries(FontSet *set, const char *family) {
    std::vector<Entry> entries;
    for (const FaceInfo &face : FontSetFaces(set))
        for (const std::string &f : face.families) {
            std::string name = faceNameOf(f);
            if (bSameFaceName(name.c_str(), family)) {
                entries.push_back(makeEntry(set, face, name));
                break;
            }
        }
    return entries;
}

}  // namespace

extern "C" {

int EnumFontFamiliesA(HDC dc, LPCSTR family, FONTENUMPROCA proc, LPARAM data) {
    FontSet *set = pDeviceFontSet(dc);
    if (set == nullptr || proc == nullptr) return 0;
    bool named = family != nullptr && family[0] != '\0';
    std::vector<Entry> entries = named ? faceEntries(set, family) : familyEntries(set);
    int result = 1;
    for (const Entry &e : entries) {
        result = proc(&e.font, &e.metrics, e.type, data);
        if (result == 0) break;
    }
    return result;
}

}  // extern "C"
