// The preferences of one session, read and changed on its locked settings
// record.  Every name stored here fits its field and is terminated; the
// default font is always one the installed-font test accepted, or the
// system default font.
#include "settings/settings.h"

#include <cstring>

#include "fontinfo/font_available.h"
#include "session/registry.h"
#include "lists/exceptions.h"
#include "lists/spellings.h"
#include "settings/font_label.h"

DWORD GetMappingAllowed(SessionSettings *s) { return s->preferences.mappingAllowed; }

void SetMappingAllowed(SessionSettings *s, DWORD value) { s->preferences.mappingAllowed = value; }

WORD wGetMappingPreference(SessionSettings *s) { return GetMappingAllowed(s) ? 8 : 0; }

WORD wSetMappingPreference(SessionSettings *s, WORD value) {
    WORD previous = wGetMappingPreference(s);
    SetMappingAllowed(s, value == 8 || value == 9 ? 1 : 0);
    return previous;
}

DWORD GetShowResults(SessionSettings *s) { return s->preferences.showResults; }

void SetShowResults(SessionSettings *s, DWORD value) { s->preferences.showResults = value; }

WORD wGetTolerance(SessionSettings *s) { return static_cast<WORD>(s->preferences.tolerance); }

WORD wSetTolerance(SessionSettings *s, WORD value) {
    short v = static_cast<short>(value);
    if (v < 0) v = 0;
    if (v > 100) v = 100;
    s->preferences.tolerance = v;
    return static_cast<WORD>(v);
}

const char *pGetDefaultFont(SessionSettings *s) { return s->preferences.defaultFont.name; }

void SetDefaultFont(SessionSettings *s, const char *name) { SetDefaultFontFor(pCurrentSession(), s, name); }

void SetDefaultFontFor(const MappingSession *session, SessionSettings *s, const char *name) {
    DefaultFontRecord &font = s->preferences.defaultFont;
    // A local copy: the name may be the field itself, and is cut to fit.
    char candidate[FONT_NAME_SIZE];
    vCopyName(candidate, name ? name : font.name, FONT_NAME_SIZE);
    // A font that is not installed gives way to the system font, number
    // and all: results must never pair one font's name with another's digits.
    if (!bIsFontAvailableOn(session, candidate)) {
        vCopyName(candidate, pGetSystemFont(), FONT_NAME_SIZE);
        SetDefaultPanose(s, pGetSystemPanose());
    }
    vCopyName(font.name, candidate, FONT_NAME_SIZE);
    vBuildFontLabel(font.label, font.name, IDS_PANOSE_DEFAULT);
}

const char *pGetDefaultFontLabel(SessionSettings *s) { return s->preferences.defaultFont.label; }

const BYTE *pGetDefaultPanose(SessionSettings *s) { return s->preferences.defaultFont.panose; }

void SetDefaultPanose(SessionSettings *s, const BYTE *panose) {
    if (panose) std::memcpy(s->preferences.defaultFont.panose, panose, sizeof s->preferences.defaultFont.panose);
}

void SavePreferencesCopy(SessionSettings *s) { s->preferencesCopy = s->preferences; }

void RestorePreferencesCopy(SessionSettings *s) {
    s->preferences = s->preferencesCopy;
    s->changed = 0;
}

void SetSettingsChanged(SessionSettings *s, DWORD value) { s->changed = value; }

BOOL bSettingsChanged(SessionSettings *s) {
    return s->changed != 0 || bExceptionsModified(s) != 0 || bSpellingsModified(s) != 0;
}
