// The host's PANOSE lookups.  They take the session only to check that it
// is a live session of this process; the number itself comes from the
// database or the installed font, whatever the session.
#include "fontinfo/installed_panose.h"

#include "fontinfo/font_database.h"
#include "base/names.h"
#include "session/session_lock.h"
#include "maihq7.h"

extern "C" {

WORD WINAPI wMAIExGetPANOSENumber(HGLOBAL session, BYTE format, WORD weight, WORD style, const char *name,
                                  BYTE *panose) {
    if (session == nullptr) return 0;
    if (panose == nullptr) return format == MAI_PANOSE_FORMAT ? PANOSE_SIZE : 0;
    MappingSession *s = pLockSession(session);
    if (s == nullptr) return 0;
    WORD written = 0;
    if (s->processId == dwProcessIdentity() && format == MAI_PANOSE_FORMAT) {
        // A null name has no source and gets the all-no-fit number.
        char bounded[FONT_NAME_SIZE];
        if (name != nullptr) vCopyName(bounded, name, FONT_NAME_SIZE);
        pGetFontPanose(name != nullptr ? bounded : nullptr, weight, style, panose);
        written = PANOSE_SIZE;
    }
    GlobalUnlock(session);
    return written;
}

WORD WINAPI wMAIGetPANOSENumber(HGLOBAL session, BYTE format, const char *name, BYTE *panose) {
    return wMAIExGetPANOSENumber(session, format, WEIGHT_ANY, STYLE_ANY, name, panose);
}

}  // extern "C"
