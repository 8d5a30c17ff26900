// Logical fonts and the stock fonts.
//
// A logical font is only its description until a device context chooses a
// face for it.  The stock fonts describe the face fontconfig chooses for
// "sans-serif" on the screen, worked out the first time one is asked for,
// and stay for the process.  A font still selected into a device context
// cannot be deleted, so no context is ever left holding a freed font.
#include "platform/portable/gdi_fontset.h"
#include "platform/portable/gdi_objects.h"
#include "platform/portable/portable.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace {

// Far from the values memory handles take, so that no block handle is ever
// mistaken for a graphics object.
constexpr UINT_PTR GDI_HANDLE_BASE = sizeof(UINT_PTR) > 4 ? static_cast<UINT_PTR>(0x47440000ull << 16) : 0x47440000u;
constexpr UINT_PTR STOCK_ANSI_VAR = GDI_HANDLE_BASE + 4;
constexpr UINT_PTR STOCK_SYSTEM = GDI_HANDLE_BASE + 8;

UINT_PTR lastHandle = GDI_HANDLE_BASE + 8;

std::unordered_map<UINT_PTR, FontObject> &fonts() {
    static std::unordered_map<UINT_PTR, FontObject> table;
    return table;
}

void copyFaceName(char (&dest)[LF_FACESIZE], const char *src) {
    std::memset(dest, 0, LF_FACESIZE);
    for (int i = 0; i < LF_FACESIZE - 1 && src[i] != '\0'; ++i) dest[i] = src[i];
}

// The family fontconfig picks for sans-serif on the screen; empty without fonts.
void sansSerifFace(char (&face)[LF_FACESIZE]) {
    std::memset(face, 0, LF_FACESIZE);
    FontSet *screen = pScreenFontSet();
    if (screen == nullptr) return;
    LOGFONTA request{};
    copyFaceName(request.lfFaceName, "sans-serif");
    FaceInfo chosen;
    if (bMatchFace(screen, request, chosen)) copyFaceName(face, chosen.families.front().c_str());
}

HGDIOBJ stockFont(UINT_PTR handle) {
    auto &table = fonts();
    if (table.find(handle) == table.end()) {
        FontObject f{};
        f.stock = true;
        f.logfont.lfHeight = handle == STOCK_SYSTEM ? 16 : 12;
        f.logfont.lfWeight = handle == STOCK_SYSTEM ? FW_BOLD : FW_NORMAL;
        f.logfont.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        sansSerifFace(f.logfont.lfFaceName);
        table.emplace(handle, f);
    }
    return reinterpret_cast<HGDIOBJ>(handle);
}

}  // namespace

UINT_PTR uNextGdiHandle(void) { return lastHandle += 4; }

FontObject *pFindFont(HGDIOBJ handle) {
    auto it = fonts().find(reinterpret_cast<UINT_PTR>(handle));
    return it == fonts().end() ? nullptr : &it->second;
}

HGDIOBJ hDefaultFont(void) { return stockFont(STOCK_SYSTEM); }

long lLiveFonts(void) {
    return static_cast<long>(std::count_if(fonts().begin(), fonts().end(),
                                           [](const auto &entry) { return !entry.second.stock; }));
}

extern "C" {

HFONT CreateFontIndirectA(const LOGFONTA *font) {
    if (font == nullptr) return nullptr;
    FontObject f{};
    f.logfont = *font;
    copyFaceName(f.logfont.lfFaceName, font->lfFaceName);
    UINT_PTR handle = uNextGdiHandle();
    fonts().emplace(handle, f);
    return reinterpret_cast<HFONT>(handle);
}

BOOL DeleteObject(HGDIOBJ object) {
    FontObject *f = pFindFont(object);
    if (f == nullptr) return FALSE;
    if (f->stock) return TRUE;
    if (f->selections > 0) return FALSE;  // still in use by a device context
    fonts().erase(reinterpret_cast<UINT_PTR>(object));
    return TRUE;
}

HGDIOBJ GetStockObject(int object) {
    if (object == ANSI_VAR_FONT) return stockFont(STOCK_ANSI_VAR);
    if (object == SYSTEM_FONT) return stockFont(STOCK_SYSTEM);
    return nullptr;
}

int GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
    FontObject *f = pFindFont(object);
    if (f == nullptr) return 0;
    if (buffer == nullptr) return static_cast<int>(sizeof(LOGFONTA));
    if (size <= 0) return 0;
    int n = std::min(size, static_cast<int>(sizeof(LOGFONTA)));
    std::memcpy(buffer, &f->logfont, static_cast<std::size_t>(n));
    return n;
}

}  // extern "C"
