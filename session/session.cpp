// Opening and closing sessions.  An open either returns a session that is
// bound, has its settings and an initialised engine, and holds nothing
// locked; or it fails having freed everything it allocated and left no
// registry entry pointing at the freed block.  A close releases the
// session whatever it reports, once the handle could be locked.
#include "session/session.h"

#include "engine/match_engine.h"
#include "fontinfo/font_database.h"
#include "base/issued_handles.h"
#include "session/registry.h"
#include "session/session_lock.h"
#include "base/resource_data.h"
#include "maihq7.h"
#include "settings/settings.h"
#include "settings/settings_file.h"

#include <cstring>

namespace {

char tempLabel[STATUS_LABEL_SIZE] = {};
char permLabel[STATUS_LABEL_SIZE] = {};

// What an open changes of the process before it can fail: the binding of
// the registry and the system default font.  A failed open puts both back.
struct ProcessState {
    MappingSession *bound;
    char systemFont[FONT_NAME_SIZE];
    BYTE systemPanose[PANOSE_SIZE];
};

ProcessState psSaveProcessState(void) {
    ProcessState state{};
    state.bound = pCurrentSession();
    vCopyName(state.systemFont, pGetSystemFont(), FONT_NAME_SIZE);
    std::memcpy(state.systemPanose, pGetSystemPanose(), PANOSE_SIZE);
    return state;
}

// Unlocks and frees a session whose open failed, and leaves the process as
// it was before the open; the host's handle is cleared so that it cannot be
// mistaken for a live one.
WORD rcAbandonOpen(HGLOBAL *out, MappingSession *session, const ProcessState &before, bool databaseLoaded, WORD rc) {
    session->settings = nullptr;
    vUndoBind(session, before.bound);
    SetSystemFont(before.systemFont);
    SetSystemPanose(before.systemPanose);
    GlobalUnlock(*out);
    if (databaseLoaded) FreeFontDatabase();
    FreeSession(*out);
    *out = nullptr;
    return rc;
}

// A failed open keeps nothing: the registry's free entry (identity 0),
// made for a first session, goes again.  Releasing identity 0 removes
// exactly that placeholder and never a bound entry.
void vDropFreeRegistryEntry(void) {
    MappingSession placeholder = {};
    rcReleaseSession(&placeholder);
}

// Step 10 of an open: the settings are in place; finish the record.
bool bFinishSession(MappingSession *session, HDC dc, HWND owner, WORD hostWord) {
    auto *settings = static_cast<SessionSettings *>(GlobalLock(session->hSettings));
    if (settings == nullptr) return false;
    session->settings = settings;
    SetSettingsChanged(settings, 0);
    session->hostWord = hostWord;
    SetDefaultFontFor(session, settings, nullptr);  // the device context is not stored yet: the screen's fonts
    session->deviceContext = dc;
    session->ownerWindow = owner;
    session->helpFile[0] = '\0';
    bool ok = wInitMatchEngine(session->engine, ENGINE_AREA_SIZE) > 0;
    session->settings = nullptr;
    GlobalUnlock(session->hSettings);
    return ok;
}

// Everything a close does after the save decision, in order.
void vReleaseClosedSession(HGLOBAL hSession, MappingSession *session, bool bound) {
    vUnlockSessionSettings(session);
    if (bound) rcReleaseSession(session);
    bClearMatchEngine(session->engine);
    GlobalUnlock(hSession);
    FreeSession(hSession);
    FreeFontDatabase();
}

WORD rcSaveForMode(MappingSession *session, UINT mode) {
    BYTE action = static_cast<BYTE>(mode & 0xFF);
    bool save = action == MAI_CLOSE_SAVE || (action == MAI_CLOSE_SAVE_CHANGED && bSettingsChanged(session->settings));
    if (!save) return MAI_OK;
    return rcWriteSettingsFile(session->hSettings) == MAI_OK ? MAI_OK : MAI_ERR_SAVE;
}

}  // namespace

void FreeSession(HGLOBAL hSession) {
    if (hSession == nullptr) return;
    auto *session = static_cast<MappingSession *>(GlobalLock(hSession));
    if (session) {
        vForgetSession(session);
        FreeSettings(session->hSettings);
        session->hSettings = nullptr;
        GlobalUnlock(hSession);
    }
    vRetireHandle(hSession);
    GlobalFree(hSession);
}

void LoadStatusLabels(void) {
    if (iLoadLibraryString(IDS_STATUS_TEMP, tempLabel, STATUS_LABEL_SIZE) <= 0) tempLabel[0] = '\0';
    if (iLoadLibraryString(IDS_STATUS_PERM, permLabel, STATUS_LABEL_SIZE) <= 0) permLabel[0] = '\0';
    tempLabel[STATUS_LABEL_SIZE - 1] = permLabel[STATUS_LABEL_SIZE - 1] = '\0';
}

const char *pGetTempLabel(void) { return tempLabel; }

const char *pGetPermLabel(void) { return permLabel; }

extern "C" {

MAI_API WORD WINAPI rcMAIOpenMappingSession(HGLOBAL *out, const char *settingsPath, HDC dc,
                                            const char *systemFontName, HWND owner, WORD hostWord) {
    if (out == nullptr) return MAI_ERR_FAILED;
    *out = nullptr;
    if (rcInitSessionRegistry() != MAI_OK) return MAI_ERR_MEMORY;
    *out = GlobalAlloc(GHND, sizeof(MappingSession));
    if (*out != nullptr && rcIssueHandle(*out, HANDLE_SESSION) != MAI_OK) {
        GlobalFree(*out);
        *out = nullptr;
    }
    if (*out == nullptr) {
        vDropFreeRegistryEntry();
        return MAI_ERR_MEMORY;
    }
    auto *session = static_cast<MappingSession *>(GlobalLock(*out));
    if (session == nullptr) {
        FreeSession(*out);
        *out = nullptr;
        vDropFreeRegistryEntry();
        return MAI_ERR_FAILED;
    }
    session->processId = dwProcessIdentity();

    const ProcessState before = psSaveProcessState();
    if (rcBindSession(session) != MAI_OK) return rcAbandonOpen(out, session, before, false, MAI_ERR_FAILED);
    WORD rc = rcLoadFontDatabase();
    if (rc != MAI_OK) return rcAbandonOpen(out, session, before, false, rc);
    SetSystemDefaultFont(systemFontName);
    LoadStatusLabels();

    // A file that is there but cannot be held for want of memory is no
    // reason to fall back to the defaults: the next save would replace it.
    session->hSettings = hReadSettingsFile(settingsPath, &rc);
    if (session->hSettings == nullptr && rc != MAI_ERR_MEMORY) session->hSettings = hDefaultSettings(settingsPath, &rc);
    if (session->hSettings == nullptr)
        return rcAbandonOpen(out, session, before, true, rc == MAI_ERR_MEMORY ? MAI_ERR_MEMORY : MAI_ERR_FAILED);
    if (!bFinishSession(session, dc, owner, hostWord))
        return rcAbandonOpen(out, session, before, true, MAI_ERR_FAILED);

    GlobalUnlock(*out);
    return MAI_OK;
}

MAI_API WORD WINAPI rcMAICloseMappingSession(HGLOBAL hSession, UINT mode) {
    MappingSession *session = pLockSession(hSession);
    if (session == nullptr) return MAI_ERR_FAILED;

    if (pLockSessionSettings(session) == nullptr) {
        vReleaseClosedSession(hSession, session, false);
        return MAI_ERR_FAILED;
    }
    if (rcBindSession(session) != MAI_OK) {
        vReleaseClosedSession(hSession, session, false);
        return MAI_ERR_FAILED;
    }
    WORD rc = rcSaveForMode(session, mode);
    vReleaseClosedSession(hSession, session, true);
    return rc;
}

}  // extern "C"
