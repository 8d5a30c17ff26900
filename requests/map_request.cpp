// The map request: one result record per requested font, in the requested
// list's order.  For each font the first decision that applies wins: the
// font itself (when asked), a matching exception whose substitute is
// available, the nearest PANOSE number within the tolerance, the default
// font of the preferences when it is available, else the system default.
//
// Every way out unlocks what the call locked.  A failure after the bind
// also frees the result list and releases the session from the registry.
#include "requests/map_request.h"

#include <cstring>

#include "dialogs/show_dialog.h"
#include "engine/match_engine.h"
#include "session/registry.h"
#include "session/session_lock.h"
#include "lists/exceptions.h"
#include "maihq7.h"
#include "requests/spell_request.h"
#include "settings/settings.h"

namespace {

// The substitute an exception names.  The two default kinds stand for
// whatever the default fonts are now, so the label a dialog stored in the
// entry does not keep them from taking effect.
const char *pExceptionSubstitute(SessionSettings *settings, const ExceptionEntry *entry) {
    if (entry->substituteKind == SUBST_PREF_DEFAULT) return pGetDefaultFont(settings);
    if (entry->substituteKind == SUBST_SYSTEM_DEFAULT) return pGetSystemFont();
    return entry->substituteName;
}

DWORD dwExceptionFlag(BYTE kind) {
    if (kind == SUBST_PREF_DEFAULT) return FR_PREF_DEFAULT;
    if (kind == SUBST_SYSTEM_DEFAULT) return FR_SYSTEM_DEFAULT;
    return 0;
}

// PANOSE search among the available fonts of the requested font's family
// kind.  Writes the distance into the work record (NO_MATCH when nothing is
// within the threshold) and the index of the nearest font into *found.
void vSearchNearestFont(MappingSession *session, FontRecord *work, const FontRecord *requested,
                        HandleList *available, WORD *found) {
    vListLock(available);
    auto *first = static_cast<const FontRecord *>(pListItem(available, 0));
    *found = 0;
    work->distance = NO_MATCH;
    if (first != nullptr)
        wFindBestMatches(session->engine, found, &work->distance, requested->panose, 1, first->panose,
                         wFontCount(available), static_cast<short>(sizeof(FontRecord)), requested->panose[0]);
}

// Copies the available record the search found; false when it is gone.
bool bFillFromMatch(FontRecord *work, HandleList *available, WORD found) {
    vListLock(available);
    auto *match = static_cast<const FontRecord *>(pListItem(available, found));
    if (match != nullptr) {
        vCopyName(work->name, match->name, FONT_NAME_SIZE);
        std::memcpy(work->panose, match->panose, PANOSE_SIZE);
        work->substituteHostValue = match->hostValue;
        work->matchKind = MATCH_BY_PANOSE;
    }
    vListUnlock(available);
    return match != nullptr;
}

void vFillDefault(FontRecord *work, SessionSettings *settings, bool defaultAvailable) {
    if (defaultAvailable) {
        vCopyName(work->name, pGetDefaultFont(settings), FONT_NAME_SIZE);
        std::memcpy(work->panose, pGetDefaultPanose(settings), PANOSE_SIZE);
        work->flags |= FR_PREF_DEFAULT;
        work->matchKind = MATCH_DEFAULT_FONT;
    } else {
        vCopyName(work->name, pGetSystemFont(), FONT_NAME_SIZE);
        std::memcpy(work->panose, pGetSystemPanose(), PANOSE_SIZE);
        work->flags |= FR_SYSTEM_DEFAULT;
        work->matchKind = MATCH_BY_NAME;
    }
    work->distance = NO_MATCH;
    work->substituteHostValue = NO_HOST_VALUE;
}

// Decides one requested font into `work`; false when the lists fail.
bool bDecideFont(MappingSession *session, FontRecord *work, const FontRecord *requested, HandleList *available,
                 DWORD availability, bool defaultAvailable) {
    std::memset(work, 0, sizeof(*work));
    work->hostValue = requested->hostValue;
    if (availability != 0 && bTakeAvailableFont(work, requested, available)) return true;
    if (bApplyException(work, requested, available)) return true;
    WORD found = 0;
    vSearchNearestFont(session, work, requested, available, &found);
    if (work->distance != NO_MATCH) return bFillFromMatch(work, available, found);
    vFillDefault(work, session->settings, defaultAvailable);
    return true;
}

// Someone is at the screen when the process's window station is the
// visible, interactive one.  Without anyone there no dialog can be seen.
bool bSomeoneAtScreen(void) {
    HWINSTA station = GetProcessWindowStation();
    USEROBJECTFLAGS flags{};
    DWORD needed = 0;
    return station != nullptr && GetUserObjectInformationA(station, UOI_FLAGS, &flags, sizeof flags, &needed) &&
           (flags.dwFlags & WSF_VISIBLE) != 0;
}

// An explicit "show" insists on the dialog (and fails without a screen);
// "by preference" goes without it when nobody could look at it.
bool bShowsResults(UINT resultsMode, SessionSettings *settings) {
    BYTE mode = static_cast<BYTE>(resultsMode & 0xFF);
    if (mode == MAI_RESULTS_SHOW) return true;
    return mode == MAI_RESULTS_BY_PREFERENCE && GetShowResults(settings) != 0 && bSomeoneAtScreen();
}

// The review of the results, editing them in place; false when the dialog
// cannot be created.  The results fields point into the locked lists only
// while it runs.
bool bReviewResults(MappingSession *session, HandleList *result, HandleList *available, HandleList *requested) {
    session->resultList = result;
    session->availableList = available;
    session->requestedList = requested;
    WORD shown = rcShowResultsDialog(session->ownerWindow);
    session->resultList = nullptr;
    session->availableList = nullptr;
    session->requestedList = nullptr;
    return shown != MAI_ERR_FAILED;
}

// One result record per requested font, appended to `result`.
bool bMapFonts(MappingSession *session, HandleList *result, HandleList *available, HandleList *requested,
               DWORD availability) {
    SessionSettings *settings = session->settings;
    vListLock(requested);
    vListLock(available);
    bool defaultAvailable = pFindFontByName(available, pGetDefaultFont(settings)) != nullptr;
    WORD n = wFontCount(requested);
    for (WORD i = 0; i < n; ++i) {
        // The requested list may also be the available list, which the
        // decisions unlock: lock it again and work on a copy of the record.
        vListLock(requested);
        auto *listed = static_cast<const FontRecord *>(pListItem(requested, i));
        if (listed == nullptr) return false;
        FontRecord wanted = *listed;
        wanted.name[FONT_NAME_SIZE - 1] = '\0';
        FontRecord work;
        if (!bDecideFont(session, &work, &wanted, available, availability, defaultAvailable)) return false;
        if (wListAppend(result, &work) == NO_INDEX) return false;
    }
    return true;
}

// Steps after the bind; on success *out holds the unlocked result list.
bool bRunMapRequest(MappingSession *session, HandleList *available, HandleList *requested, UINT spellingMode,
                    UINT resultsMode, DWORD availability, HGLOBAL *out) {
    vListLock(available);
    if (wFontCount(available) == 0 || wFontCount(requested) == 0) return false;
    HGLOBAL hResult = hNewFontList(wFontCount(requested));
    if (hResult == nullptr) return false;
    auto *result = static_cast<HandleList *>(GlobalLock(hResult));
    if (result == nullptr) {
        vFreeFontList(hResult);
        return false;
    }
    BYTE spelling = static_cast<BYTE>(spellingMode & 0xFF);
    if (spelling == MAI_SPELL_TO_MACINTOSH || spelling == MAI_SPELL_TO_WINDOWS)
        wConvertSpellings(session, requested, spelling);
    bSetMatchThreshold(session->engine, wGetTolerance(session->settings));
    wSetUseDefault(session->engine, 0);
    bool ok = bMapFonts(session, result, available, requested, availability);
    if (ok && bShowsResults(resultsMode, session->settings))
        ok = bReviewResults(session, result, available, requested);
    if (!ok) {
        GlobalUnlock(hResult);
        vFreeFontList(hResult);
        return false;
    }
    GlobalUnlock(hResult);
    *out = hResult;
    return true;
}

}  // namespace

BOOL bTakeAvailableFont(FontRecord *work, const FontRecord *source, HandleList *available) {
    vListLock(available);
    auto *hit = static_cast<const FontRecord *>(pFindFontByName(available, source->name));
    if (hit != nullptr) {
        vCopyName(work->name, hit->name, FONT_NAME_SIZE);
        std::memcpy(work->panose, hit->panose, PANOSE_SIZE);
        work->hostValue = source->hostValue;
        work->substituteHostValue = hit->hostValue;
        work->matchKind = MATCH_BY_NAME;
    }
    vListUnlock(available);
    return hit != nullptr;
}

BOOL bApplyException(FontRecord *work, const FontRecord *requested, HandleList *available) {
    MappingSession *session = pCurrentSession();
    if (session == nullptr || session->settings == nullptr) return FALSE;
    SessionSettings *settings = session->settings;
    pLockExceptions(settings);
    const ExceptionEntry *entry = pFindException(settings, requested->name, NO_INDEX);
    BOOL taken = FALSE;
    if (entry != nullptr) {
        FontRecord source{};
        vCopyName(source.name, pExceptionSubstitute(settings, entry), FONT_NAME_SIZE);
        source.hostValue = requested->hostValue;
        BYTE kind = entry->substituteKind;
        taken = bTakeAvailableFont(work, &source, available);
        if (taken) work->flags |= dwExceptionFlag(kind);
    }
    vUnlockExceptions(settings);
    return taken;
}

extern "C" HGLOBAL WINAPI hMAIMapRequest(HGLOBAL hSession, HGLOBAL hAvailable, HGLOBAL hRequested, UINT spellingMode,
                                         UINT resultsMode, DWORD availability) {
    MappingSession *session = pLockSessionWithSettings(hSession);
    if (session == nullptr) return nullptr;
    HandleList *available = pLockFontListHeader(hAvailable);
    HandleList *requested = available ? pLockFontListHeader(hRequested) : nullptr;
    if (requested == nullptr || rcBindSession(session) != MAI_OK) {
        if (requested) GlobalUnlock(hRequested);
        if (available) GlobalUnlock(hAvailable);
        vUnlockSessionWithSettings(hSession, session);
        return nullptr;
    }
    HGLOBAL result = nullptr;
    bool ok = bRunMapRequest(session, available, requested, spellingMode, resultsMode, availability, &result);
    vListUnlock(available);
    vListUnlock(requested);
    if (!ok) rcReleaseSession(session);
    GlobalUnlock(hRequested);
    GlobalUnlock(hAvailable);
    vUnlockSessionWithSettings(hSession, session);
    return ok ? result : nullptr;
}
