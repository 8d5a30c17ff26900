// Device contexts: a font set, the font selected into it and, once asked
// for, the face chosen for that font.
//
// Screen contexts (GetDC) share the screen's set and are given back with
// ReleaseDC; a folder context owns its set and is given back with
// PortableDeleteDC, which is the only thing that frees it.  The chosen face
// is worked out on the first query after a selection and kept until the
// next, so a run of queries asks fontconfig once.
#include "platform/portable/gdi_fontset.h"
#include "platform/portable/gdi_objects.h"
#include "platform/portable/portable.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace {

constexpr int SCREEN_DPI = 96;

struct DeviceContext {
    FontSet *set;
    bool ownsSet;    // a folder context; the screen's set is never freed
    HGDIOBJ font;
    bool realized;   // the fields below describe the selected font
    bool matched;
    FaceInfo face;
    std::string faceName;
    LONG height;
};

std::unordered_map<UINT_PTR, DeviceContext> &contexts() {
    static std::unordered_map<UINT_PTR, DeviceContext> table;
    return table;
}

DeviceContext *findDC(HDC dc) {
    auto it = contexts().find(reinterpret_cast<UINT_PTR>(dc));
    return it == contexts().end() ? nullptr : &it->second;
}

HDC newDC(FontSet *set, bool ownsSet) {
    DeviceContext d{set, ownsSet, hDefaultFont(), false, false, {}, {}, 0};
    if (FontObject *f = pFindFont(d.font)) ++f->selections;
    UINT_PTR handle = uNextGdiHandle();
    contexts().emplace(handle, std::move(d));
    return reinterpret_cast<HDC>(handle);
}

void dropDC(HDC dc) {
    DeviceContext *d = findDC(dc);
    if (FontObject *f = pFindFont(d->font)) --f->selections;
    if (d->ownsSet) vDestroyFontSet(d->set);
    contexts().erase(reinterpret_cast<UINT_PTR>(dc));
}

// A face found under the requested name shows that name (a face may have
// several); a substitute shows its own first family name.
std::string chosenName(const FaceInfo &face, const char *requested) {
    std::string name = face.families.front();
    for (const std::string &family : face.families)
        if (bSameFaceName(family.c_str(), requested)) name = family;
    if (name.size() > LF_FACESIZE - 1) name.resize(LF_FACESIZE - 1);
    return name;
}

bool realize(DeviceContext &d) {
    if (d.realized) return d.matched;
    d.realized = true;
    d.matched = false;
    const FontObject *f = pFindFont(d.font);
    if (f == nullptr || !bMatchFace(d.set, f->logfont, d.face)) return false;
    d.faceName = chosenName(d.face, f->logfont.lfFaceName);
    d.height = f->logfont.lfHeight;
    d.matched = true;
    return true;
}

// Windows gives table tags in memory order ('O','S','/','2' as a
// little-endian DWORD); FreeType wants the big-endian value.
DWORD sfntTag(DWORD table) {
    return (table >> 24) | ((table >> 8) & 0xFF00u) | ((table << 8) & 0xFF0000u) | (table << 24);
}

}  // namespace

FontSet *pDeviceFontSet(HDC dc) {
    DeviceContext *d = findDC(dc);
    return d ? d->set : nullptr;
}

extern "C" {

// Every window sees the screen's fonts; a stale window has no context.
HDC GetDC(HWND window) {
    if (window != nullptr && !IsWindow(window)) return nullptr;
    FontSet *screen = pScreenFontSet();
    return screen ? newDC(screen, false) : nullptr;
}

int ReleaseDC(HWND, HDC dc) {
    DeviceContext *d = findDC(dc);
    if (d == nullptr || d->ownsSet) return 0;
    dropDC(dc);
    return 1;
}

HDC PortableCreateFolderDC(const char *folder) {
    FontSet *set = pCreateFolderFontSet(folder);
    return set ? newDC(set, true) : nullptr;
}

BOOL PortableDeleteDC(HDC dc) {
    DeviceContext *d = findDC(dc);
    if (d == nullptr || !d->ownsSet) return FALSE;
    dropDC(dc);
    return TRUE;
}

void *PortableFontConfig(HDC dc) {
    DeviceContext *d = findDC(dc);
    return d ? pFontSetConfig(d->set) : nullptr;
}

void PortableKeepScreenFonts(const char *file) { vKeepScreenFontSet(file); }

long PortableLiveGdiObjects(void) { return static_cast<long>(contexts().size()) + lLiveFonts(); }

int GetDeviceCaps(HDC dc, int index) {
    if (findDC(dc) == nullptr) return 0;
    return index == LOGPIXELSX || index == LOGPIXELSY ? SCREEN_DPI : 0;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    DeviceContext *d = findDC(dc);
    FontObject *f = pFindFont(object);
    if (d == nullptr || f == nullptr) return nullptr;
    HGDIOBJ previous = d->font;
    if (previous == object) return previous;
    if (FontObject *old = pFindFont(previous)) --old->selections;
    ++f->selections;
    d->font = object;
    d->realized = false;
    return previous;
}

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA *metrics) {
    DeviceContext *d = findDC(dc);
    if (d == nullptr || metrics == nullptr || !realize(*d)) return FALSE;
    return bFaceMetrics(d->set, d->face, d->height, *metrics) ? TRUE : FALSE;
}

// With a buffer: the characters copied, without the terminator; without
// one: the size a buffer needs, terminator included.
int GetTextFaceA(HDC dc, int size, LPSTR face) {
    DeviceContext *d = findDC(dc);
    if (d == nullptr || !realize(*d)) return 0;
    const std::string &name = d->faceName;
    if (face == nullptr) return static_cast<int>(name.size()) + 1;
    if (size <= 0) return 0;
    int n = std::min(size - 1, static_cast<int>(name.size()));
    std::memcpy(face, name.data(), static_cast<std::size_t>(n));
    face[n] = '\0';
    return n;
}

DWORD GetFontData(HDC dc, DWORD table, DWORD offset, LPVOID buffer, DWORD size) {
    DeviceContext *d = findDC(dc);
    if (d == nullptr || !realize(*d)) return GDI_ERROR;
    return dwFaceTableData(d->set, d->face, sfntTag(table), offset, buffer, size);
}

DWORD PortableFaceTableData(const char *file, int index, DWORD table, DWORD offset, LPVOID buffer, DWORD size) {
    return dwFileTableData(file, index, sfntTag(table), offset, buffer, size);
}

}  // extern "C"

const std::vector<FaceInfo> *PortableFaces(HDC dc) {
    DeviceContext *d = findDC(dc);
    return d ? &FontSetFaces(d->set) : nullptr;
}

std::vector<std::pair<std::string, int>> PortableSubstitutedFamilies(HDC dc, const std::string &family) {
    DeviceContext *d = findDC(dc);
    return d ? SubstitutedFamilies(d->set, family) : std::vector<std::pair<std::string, int>>{};
}
