// The installed-font test: enumerate one face name on a session's device
// context (or the screen's, given back afterwards) and stop at the
// first font shown, whatever its type, size or style.
#include "fontinfo/font_available.h"

#include "base/names.h"
#include "session/registry.h"
#include "maihq7.h"

extern "C" int CALLBACK iAvailProc(const LOGFONTA *, const TEXTMETRICA *, DWORD, LPARAM data) {
    if (BOOL *flag = reinterpret_cast<BOOL *>(data)) *flag = TRUE;
    return 0;
}

BOOL bIsFontAvailable(const char *faceName) { return bIsFontAvailableOn(pCurrentSession(), faceName); }

BOOL bIsFontAvailableOn(const MappingSession *session, const char *faceName) {
    // No name names no face; enumerating it would list every family.
    if (faceName == nullptr || faceName[0] == '\0') return FALSE;
    if (session == nullptr) return FALSE;
    char name[FONT_NAME_SIZE];
    vCopyName(name, faceName, FONT_NAME_SIZE);
    HDC dc = session->deviceContext;
    bool borrowed = dc == nullptr;
    if (borrowed) dc = GetDC(nullptr);
    if (dc == nullptr) return FALSE;
    BOOL available = FALSE;
    EnumFontFamiliesA(dc, name, iAvailProc, reinterpret_cast<LPARAM>(&available));
    if (borrowed) ReleaseDC(nullptr, dc);
    return available;
}
