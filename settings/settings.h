/*
 * Session settings: the preferences, the two user tables, the file they
 * came from and the changed flag; and the process-wide system default
 * font.  Every other module reads and changes preferences through here.
 */
#ifndef MAIHQ7_SETTINGS_SETTINGS_H
#define MAIHQ7_SETTINGS_SETTINGS_H

#include "session/datafiles.h"
#include "base/names.h"
#include "lists/handle_list.h"

constexpr int FONT_LABEL_SIZE = 74;
constexpr int PREFERENCES_SIZE = 136;
constexpr int SETTINGS_HEADER_SIZE = 20;
constexpr WORD SETTINGS_MAGIC = 0x1204;
constexpr WORD SETTINGS_VERSION = 2;

struct DefaultFontRecord {
    char name[FONT_NAME_SIZE];
    char label[FONT_LABEL_SIZE];
    BYTE panose[10];
};

struct PreferencesBlock {
    DWORD mappingAllowed;
    DWORD showResults;
    short tolerance;
    DefaultFontRecord defaultFont;
};
static_assert(sizeof(PreferencesBlock) == PREFERENCES_SIZE);

struct SettingsFileHeader {
    WORD magic;
    WORD version;
    WORD reserved4;
    WORD reserved6;
    DWORD preferencesOffset;
    DWORD exceptionsOffset;
    DWORD spellingsOffset;
};

struct SessionSettings {
    DWORD changed;
    char path[DATA_PATH_SIZE];
    SettingsFileHeader header;
    PreferencesBlock preferences;
    PreferencesBlock preferencesCopy;
    HandleList exceptions;
    HandleList spellings;
};

DWORD GetMappingAllowed(SessionSettings *s);
void SetMappingAllowed(SessionSettings *s, DWORD value);
WORD wGetMappingPreference(SessionSettings *s);
WORD wSetMappingPreference(SessionSettings *s, WORD value);
DWORD GetShowResults(SessionSettings *s);
void SetShowResults(SessionSettings *s, DWORD value);
WORD wGetTolerance(SessionSettings *s);
WORD wSetTolerance(SessionSettings *s, WORD value);
const char *pGetDefaultFont(SessionSettings *s);
/* Tests the name on the session bound to the calling process. */
void SetDefaultFont(SessionSettings *s, const char *name);
/* Tests the name on the session a call names, bound or not. */
void SetDefaultFontFor(const MappingSession *session, SessionSettings *s, const char *name);
const char *pGetDefaultFontLabel(SessionSettings *s);
const BYTE *pGetDefaultPanose(SessionSettings *s);
void SetDefaultPanose(SessionSettings *s, const BYTE *panose);
void SavePreferencesCopy(SessionSettings *s);
void RestorePreferencesCopy(SessionSettings *s);
void SetSettingsChanged(SessionSettings *s, DWORD value);
BOOL bSettingsChanged(SessionSettings *s);

const char *pGetSystemFont(void);
const char *pGetSystemFontLabel(void);
const BYTE *pGetSystemPanose(void);
void SetSystemFont(const char *name);
void SetSystemPanose(const BYTE *panose);
void SetSystemDefaultFont(const char *name);

#endif
