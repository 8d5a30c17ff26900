// The PANOSE number of a font name: the font database first, then the
// installed TrueType font's own OS/2 table, else ten 1s (no fit).
//
// The database wins over the font itself.  A font is read only when the
// screen's choice for the name is a TrueType face under exactly that name,
// so a substituted face never lends its number to another name; a name that
// no installed font enumerates under can only be substituted, so it is not
// looked up at all.  Every way out gives back the font, the selection and
// the device context it took.
#include "fontinfo/installed_panose.h"

#include "fontinfo/font_database.h"
#include "base/names.h"
#include "session/registry.h"
#include "maihq7.h"
#include "platform/byte_reader.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr int READ_POINT_SIZE = 18;
constexpr int LOGFONT_FACE_CHARS = LF_FACESIZE - 1;  // a face name is 31 characters
constexpr int CHOSEN_FACE_SIZE = 32;
constexpr DWORD OS2_PANOSE_OFFSET = 32;  // the same in every published version
static_assert(OS2_PANOSE_END == OS2_PANOSE_OFFSET + PANOSE_SIZE);
constexpr int OS2_LATEST_VERSION = 5;
constexpr BYTE NO_FIT = 1;

// Weight codes 2 to 11 are PANOSE weight digits; 0 and anything else mean any weight.
constexpr std::array<LONG, 12> FONT_WEIGHT_OF_CODE{0, 0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 900};

LONG fontWeight(WORD code) { return code < FONT_WEIGHT_OF_CODE.size() ? FONT_WEIGHT_OF_CODE[code] : 0; }

LOGFONTA describeFont(HDC dc, const char *name, WORD weight, WORD style) {
    LOGFONTA lf{};
    lf.lfHeight = -MulDiv(READ_POINT_SIZE, GetDeviceCaps(dc, LOGPIXELSY), 72);
    lf.lfWeight = fontWeight(weight);
    lf.lfItalic = (style & 1) ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    vCopyName(lf.lfFaceName, name, LOGFONT_FACE_CHARS + 1);
    return lf;
}

// Reads the PANOSE bytes of the font selected into dc; the output is
// written only when all ten arrived.
BOOL readSelectedPanose(HDC dc, const char *name, BYTE *out) {
    TEXTMETRICA tm{};
    char chosen[CHOSEN_FACE_SIZE] = {};
    if (!GetTextMetricsA(dc, &tm) || !(tm.tmPitchAndFamily & TMPF_TRUETYPE)) return FALSE;
    if (GetTextFaceA(dc, CHOSEN_FACE_SIZE, chosen) <= 0 || iCompareNames(chosen, name) != 0) return FALSE;
    BYTE table[OS2_PANOSE_END] = {};
    DWORD got = GetFontData(dc, OS2_TABLE, 0, table, sizeof table);
    if (got == GDI_ERROR) return FALSE;
    return bPanoseFromOs2(table, got, out);
}

// An empty name would enumerate every family; it names none.
bool bAnyFontNamed(HDC dc, const char *name) {
    if (name[0] == '\0') return false;
    BOOL found = FALSE;
    EnumFontFamiliesA(dc, name, iAvailProc, reinterpret_cast<LPARAM>(&found));
    return found != 0;
}

}  // namespace

BOOL bPanoseFromOs2(const BYTE *table, DWORD size, BYTE *panose) {
    if (table == nullptr || panose == nullptr || size < OS2_PANOSE_END) return FALSE;
    ByteReader os2{{table, size}};
    if (os2.u16be() > OS2_LATEST_VERSION) return FALSE;
    os2.seek(OS2_PANOSE_OFFSET);
    os2.copy(panose, PANOSE_SIZE);
    return TRUE;
}

BOOL bReadInstalledPanose(const char *name, WORD weight, WORD style, BYTE *buffer) {
    if (buffer == nullptr || name == nullptr) return FALSE;
    HWND desktop = GetDesktopWindow();
    HDC dc = GetDC(desktop);
    if (dc == nullptr) return FALSE;
    LOGFONTA lf = describeFont(dc, name, weight, style);
    BOOL ok = FALSE;
    if (!bAnyFontNamed(dc, lf.lfFaceName)) {
        ReleaseDC(desktop, dc);
        return FALSE;
    }
    if (HFONT font = CreateFontIndirectA(&lf)) {
        HGDIOBJ previous = SelectObject(dc, font);
        if (previous != nullptr) {
            ok = readSelectedPanose(dc, name, buffer);
            SelectObject(dc, previous);
        }
        DeleteObject(font);
    }
    ReleaseDC(desktop, dc);
    return ok;
}

BYTE *pGetFontPanose(const char *name, WORD weight, WORD style, BYTE *buffer) {
    BYTE *target = buffer;
    if (target == nullptr) {
        MappingSession *session = pCurrentSession();
        if (session == nullptr) return nullptr;
        target = session->panoseScratch;
    }
    bool found = false;
    if (name != nullptr && bLockFontDatabase()) {
        FontDatabaseRecord record{};
        if (const FontDatabaseRecord *r = pFindFontRecord(name, weight, style, &record)) {
            std::memcpy(target, r->panose, PANOSE_SIZE);
            found = true;
        }
        vUnlockFontDatabase();
    }
    if (!found) found = bReadInstalledPanose(name, weight, style, target);
    if (!found) std::fill_n(target, PANOSE_SIZE, NO_FIT);
    return target;
}
