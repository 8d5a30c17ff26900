// The host's way to read and set preferences without a dialog.  Each call
// locks the session and its settings on entry and unlocks both on every
// way out; none of them binds the session or touches the changed flag.
#include <cstdarg>
#include <cstring>

#include "frame/session.h"
#include "maihq7.h"
#include "settings/settings.h"

namespace {

// The session and its settings, both locked for the length of one call.
struct LockedSettings {
    HGLOBAL hSession = nullptr;
    MappingSession *session = nullptr;
    SessionSettings *previous = nullptr;
    SessionSettings *settings = nullptr;
};

WORD rcLockSettings(HGLOBAL hSession, LockedSettings &locked) {
    if (hSession == nullptr) return MAI_ERR_FAILED;
    auto *session = static_cast<MappingSession *>(GlobalLock(hSession));
    if (session == nullptr) return MAI_ERR_FAILED;
    auto *settings = static_cast<SessionSettings *>(GlobalLock(session->hSettings));
    if (settings == nullptr) {
        GlobalUnlock(hSession);
        return MAI_ERR_SETTINGS;
    }
    locked = {hSession, session, session->settings, settings};
    session->settings = settings;
    return MAI_OK;
}

void vUnlockSettings(LockedSettings &locked) {
    locked.session->settings = locked.previous;
    GlobalUnlock(locked.session->hSettings);
    GlobalUnlock(locked.hSession);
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

using PreferenceStep = void (*)(SessionSettings *, unsigned, void *);

bool bIsPreferenceTag(unsigned tag) { return tag >= MAI_PREF_DEFAULT_FONT && tag <= MAI_PREF_SHOW_RESULTS; }

void vGetPreference(SessionSettings *s, unsigned tag, void *out) {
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

void vSetPreference(SessionSettings *s, unsigned tag, void *in) {
    switch (tag) {
        case MAI_PREF_DEFAULT_FONT: SetDefaultFont(s, static_cast<const char *>(in)); break;
        case MAI_PREF_MAPPING: wSetMappingPreference(s, tLoad<WORD>(in)); break;
        case MAI_PREF_TOLERANCE: wSetTolerance(s, tLoad<WORD>(in)); break;
        case MAI_PREF_SHOW_RESULTS: SetShowResults(s, tLoad<DWORD>(in)); break;
    }
}

// Walks tag, pointer, ..., 254.  Tags before a bad tag or a null pointer
// keep their effect; handling stops there.
WORD rcWalkPreferenceTags(SessionSettings *s, va_list args, PreferenceStep step) {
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
    LockedSettings locked;
    WORD rc = rcLockSettings(hSession, locked);
    if (rc != MAI_OK) return rc;
    rc = rcWalkPreferenceTags(locked.settings, args, step);
    vUnlockSettings(locked);
    return rc;
}

}  // namespace

extern "C" {

MAI_API BOOL WINAPI bMAIMappingEnabled(HGLOBAL hSession) {
    LockedSettings locked;
    if (rcLockSettings(hSession, locked) != MAI_OK) return 0;
    BOOL enabled = static_cast<BOOL>(GetMappingAllowed(locked.settings));
    vUnlockSettings(locked);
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
