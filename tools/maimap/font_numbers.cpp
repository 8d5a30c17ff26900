// Numbers of font names.  Without a fonts folder the library's own lookup
// gives the number; with one, the folder's font files stand in for the
// installed fonts, which the library reads only from the screen.
#include "font_numbers.h"

#include <cstring>

#include "fontinfo/font_database.h"
#include "fontinfo/installed_panose.h"
#include "frame/names.h"
#include "platform/winapi.h"

namespace {

constexpr DWORD OS2_TABLE = 0x322F534F;  // 'O','S','/','2' in memory order
constexpr DWORD OS2_PANOSE_OFFSET = 32;
constexpr WORD STYLE_UPRIGHT = 0;

// The database hands out a record of the external file in the caller's
// buffer and one of the built-in table where it stands.
const char *DatabaseNumber(const char *name, BYTE *panose) {
    FontDatabaseRecord buffer{};
    const FontDatabaseRecord *found = nullptr;
    if (bLockFontDatabase()) {
        found = pFindFontRecord(name, WEIGHT_ANY, STYLE_UPRIGHT, &buffer);
        if (found) std::memcpy(panose, found->panose, 10);
        vUnlockFontDatabase();
    }
    if (found == nullptr) return nullptr;
    return found == &buffer ? "external database" : "built-in database";
}

// The OS/2 digits of the folder's font of exactly this face name.
bool FolderNumber(HDC dc, const char *name, BYTE *panose) {
    LOGFONTA lf{};
    lf.lfHeight = -18;
    lf.lfCharSet = DEFAULT_CHARSET;
    vCopyName(lf.lfFaceName, name, LF_FACESIZE);
    HFONT font = CreateFontIndirectA(&lf);
    if (font == nullptr) return false;
    bool ok = false;
    HGDIOBJ previous = SelectObject(dc, font);
    if (previous != nullptr) {
        char chosen[LF_FACESIZE] = {};
        BYTE digits[10] = {};
        ok = GetTextFaceA(dc, LF_FACESIZE, chosen) > 0 && iCompareNames(chosen, name) == 0 &&
             GetFontData(dc, OS2_TABLE, OS2_PANOSE_OFFSET, digits, 10) == 10;
        if (ok) std::memcpy(panose, digits, 10);
        SelectObject(dc, previous);
    }
    DeleteObject(font);
    return ok;
}

}  // namespace

// The database has been asked already, so the installed font is read once,
// straight, as the library's own lookup would read it next.
std::string FontNumber(HGLOBAL, HDC folderDc, const char *name, BYTE *panose) {
    std::memset(panose, 1, 10);
    if (const char *source = DatabaseNumber(name, panose)) return source;
    if (folderDc != nullptr) return FolderNumber(folderDc, name, panose) ? "installed font" : "none";
    return bReadInstalledPanose(name, WEIGHT_ANY, STYLE_UPRIGHT, panose) ? "installed font" : "none";
}
