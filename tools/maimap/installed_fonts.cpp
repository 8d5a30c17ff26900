// Enumerating installed families through the platform's font enumeration.
#include "installed_fonts.h"

#include <cstring>

#include "frame/names.h"
#include "platform/winapi.h"

namespace {

int CALLBACK iCollectFamily(const LOGFONTA *font, const TEXTMETRICA *, DWORD, LPARAM data) {
    auto *families = reinterpret_cast<std::vector<std::string> *>(data);
    // One byte longer than the field, so that a name filling it still ends in a null.
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, font->lfFaceName, LF_FACESIZE);
    // Returning 1 goes on with the enumeration, so a family already known is skipped without
    // ending it.
    for (const std::string &known : *families)
        if (iCompareNames(known.c_str(), face) == 0) return 1;
    if (face[0] != '\0') families->push_back(face);
    return 1;
}

}  // namespace

std::vector<std::string> InstalledFamilies(HDC dc) {
    std::vector<std::string> families;
    HDC used = dc ? dc : GetDC(nullptr);
    if (used == nullptr) return families;
    EnumFontFamiliesA(used, nullptr, iCollectFamily, reinterpret_cast<LPARAM>(&families));
    // Only a context obtained here is released; one passed in stays the caller's.
    if (dc == nullptr) ReleaseDC(nullptr, used);
    return families;
}

// Compares with iCompareNames, as the collection above does, so both agree on which names are
// equal.
bool bFamilyInstalled(const std::vector<std::string> &fonts, const std::string &name) {
    for (const std::string &font : fonts)
        if (iCompareNames(font.c_str(), name.c_str()) == 0) return true;
    return false;
}
