// Renaming the names of a font list between Macintosh and Windows spellings.
// Each record is looked up once, in the column of its own spelling; the
// first rule in table order wins and the list is not reordered afterwards.
#include "requests/spell_request.h"

#include "session/registry.h"
#include "session/session_lock.h"
#include "lists/spellings.h"
#include "maihq7.h"
#include "settings/settings.h"

// The exported request locks the session, its settings and the list, binds the session to the
// process, and has the converter rewrite the names in place and count the replacements. An empty
// list ends with the binding released, while a list with records leaves the session bound. The
// converter reads session->settings, so the settings must be locked before it is called.
WORD wConvertSpellings(MappingSession *session, HandleList *list, UINT direction) {
    BYTE dir = static_cast<BYTE>(direction & 0xFF);
    vListLock(list);
    WORD n = wFontCount(list);
    if (n == 0) {
        vListUnlock(list);
        return 0;
    }
    SessionSettings *settings = session->settings;
    pLockSpellings(settings);
    // Only the low byte selects the direction; a value other than these two skips the loop, so the
    // result is 0.
    bool renames = dir == MAI_SPELL_TO_MACINTOSH || dir == MAI_SPELL_TO_WINDOWS;
    WORD replaced = 0;
    for (WORD i = 0; renames && i < n; ++i) {
        auto *record = static_cast<FontRecord *>(pListItem(list, i));
        if (record == nullptr) break;
        // Terminated before the lookup, so that reading the name as a string stops inside its
        // field.
        record->name[FONT_NAME_SIZE - 1] = '\0';
        const char *spelling = dir == MAI_SPELL_TO_MACINTOSH ? pMacintoshSpelling(settings, record->name)
                                                             : pWindowsSpelling(settings, record->name);
        if (spelling == nullptr) continue;
        vCopyName(record->name, spelling, FONT_NAME_SIZE);
        ++replaced;
    }
    vUnlockSpellings(settings);
    vListUnlock(list);
    return replaced;
}

extern "C" WORD WINAPI wMAISpellRequest(HGLOBAL hSession, HGLOBAL hList, UINT direction) {
    MappingSession *session = pLockSessionWithSettings(hSession);
    if (session == nullptr) return 0;
    HandleList *list = pLockFontListHeader(hList);
    // A null list stops before the bind and leaves the registry as it was.
    if (list == nullptr || rcBindSession(session) != MAI_OK) {
        if (list) GlobalUnlock(hList);
        vUnlockSessionWithSettings(hSession, session);
        return 0;
    }
    vListLock(list);
    WORD replaced = 0;
    if (wFontCount(list) == 0) {
        vListUnlock(list);
        rcReleaseSession(session);
    } else {
        replaced = wConvertSpellings(session, list, direction);
        vListUnlock(list);
    }
    GlobalUnlock(hList);
    vUnlockSessionWithSettings(hSession, session);
    return replaced;
}
