// The host's way to read and set preferences without a dialog.  Each call
// locks the session and its settings on entry and unlocks both on every
// way out; none of them binds the session or touches the changed flag.
#include <cstdarg>
#include <cstring>

#include "session/session_lock.h"
#include "maihq7.h"
#include "settings/settings.h"

namespace {

// Locks the session and its settings for the length of one call.
WORD rcLockSettings(HGLOBAL hSession, MappingSession **session) {
    *session = pLockSession(hSession);
    if (*session == nullptr) return MAI_ERR_FAILED;
    if (pLockSessionSettings(*session) != nullptr) return MAI_OK;
    GlobalUnlock(hSession);
    return MAI_ERR_SETTINGS;
}

// Host pointers need not be aligned: values go through memcpy.
template <typename T>
void vStore(void *at, T value) {
    std::memcpy(at, &value, sizeof value);
}

template <typename T>
T tLoad(const void *at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

using PreferenceStep = void (*)(MappingSession *, unsigned, void *);

bool bIsPreferenceTag(unsigned tag) { return tag >= MAI_PREF_DEFAULT_FONT && tag <= MAI_PREF_SHOW_RESULTS; }

void vGetPreference(MappingSession *session, unsigned tag, void *out) {
    SessionSettings *s = session->settings;
    switch (tag) {
        case MAI_PREF_DEFAULT_FONT: {
            const char *name = pGetDefaultFont(s);
            std::memcpy(out, name, std::strlen(name) + 1);
            break;
        }
        case MAI_PREF_MAPPING: vStore<WORD>(out, wGetMappingPreference(s)); break;
        case MAI_PREF_TOLERANCE: vStore<WORD>(out, wGetTolerance(s)); break;
        case MAI_PREF_SHOW_RESULTS: vStore<DWORD>(out, GetShowResults(s)); break;
    }
}

// The default font is tested on the named session, whichever is bound.
void vSetPreference(MappingSession *session, unsigned tag, void *in) {
    SessionSettings *s = session->settings;
    switch (tag) {
        case MAI_PREF_DEFAULT_FONT: SetDefaultFontFor(session, s, static_cast<const char *>(in)); break;
        case MAI_PREF_MAPPING: wSetMappingPreference(s, tLoad<WORD>(in)); break;
        case MAI_PREF_TOLERANCE: wSetTolerance(s, tLoad<WORD>(in)); break;
        case MAI_PREF_SHOW_RESULTS: SetShowResults(s, tLoad<DWORD>(in)); break;
    }
}

// Walks tag, pointer, ..., 254.  Tags before a bad tag or a null pointer
// keep their effect; handling stops there.
WORD rcWalkPreferenceTags(MappingSession *s, va_list args, PreferenceStep step) {
    unsigned tag = va_arg(args, unsigned int);
    if (tag == MAI_TAG_END) return MAI_ERR_NO_TAGS;
    for (; tag != MAI_TAG_END; tag = va_arg(args, unsigned int)) {
        if (!bIsPreferenceTag(tag)) return MAI_ERR_BAD_TAG;
        void *pointer = va_arg(args, void *);
        if (pointer == nullptr) return MAI_ERR_FAILED;
        step(s, tag, pointer);
    }
    return MAI_OK;
}

WORD rcPreferences(HGLOBAL hSession, va_list args, PreferenceStep step) {
    MappingSession *session = nullptr;
    WORD rc = rcLockSettings(hSession, &session);
    if (rc != MAI_OK) return rc;
    rc = rcWalkPreferenceTags(session, args, step);
    vUnlockSessionWithSettings(hSession, session);
    return rc;
}

}  // namespace

extern "C" {

MAI_API BOOL WINAPI bMAIMappingEnabled(HGLOBAL hSession) {
    MappingSession *session = nullptr;
    if (rcLockSettings(hSession, &session) != MAI_OK) return 0;
    BOOL enabled = static_cast<BOOL>(GetMappingAllowed(session->settings));
    vUnlockSessionWithSettings(hSession, session);
    return enabled;
}

MAI_API WORD rcMAIGetPreferences(HGLOBAL hSession, ...) {
    va_list args;
    va_start(args, hSession);
    WORD rc = rcPreferences(hSession, args, vGetPreference);
    va_end(args);
    return rc;
}

MAI_API WORD rcMAISetPreferences(HGLOBAL hSession, ...) {
    va_list args;
    va_start(args, hSession);
    WORD rc = rcPreferences(hSession, args, vSetPreference);
    va_end(args);
    return rc;
}

}  // extern "C"
