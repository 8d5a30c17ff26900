// The host calls of scenario_host.h over the library's own session, table
// and plumbing code.  Natively they are linked into the player beside the
// library; in the Windows build they are linked into the scenario DLL with
// the library's objects and exported next to its export table.
#include "scenario_host.h"

#include <cstring>

#include "dialogs/plumbing.h"
#include "lists/exceptions.h"
#include "lists/font_list.h"
#include "lists/handle_list.h"
#include "lists/spellings.h"
#include "lists/table_names.h"
#include "session/registry.h"
#include "session/session.h"
#include "session/session_lock.h"
#include "settings/font_label.h"
#include "settings/settings.h"

// The kind byte is copied between ScenarioException and ExceptionEntry without conversion, so both
// sets of constants must have the same values.
static_assert(SCENARIO_PREFERENCES_DEFAULT == SUBST_PREF_DEFAULT && SCENARIO_SYSTEM_DEFAULT == SUBST_SYSTEM_DEFAULT &&
              SCENARIO_NAMED == SUBST_NAMED);
// FONT_NAME_SIZE is the limit given to vCopyName even when it fills the scenario structs, whose
// arrays are SCENARIO_NAME_SIZE long. If the two differed, that limit would no longer match the
// array.
static_assert(SCENARIO_NAME_SIZE == FONT_NAME_SIZE);

namespace {

// A session and its settings, locked for the length of a scope.
class Locked {
public:
    // Each lock is tried only when the one before it succeeded, so a null settings() covers a null
    // handle, a failed session lock and a failed settings lock alike. Callers test that alone.
    explicit Locked(HGLOBAL handle) : handle_(handle) {
        session_ = handle ? pLockSession(handle) : nullptr;
        settings_ = session_ ? pLockSessionSettings(session_) : nullptr;
    }
    // Releases only what was obtained, the settings first, because unlocking them still uses the
    // session pointer that GlobalUnlock gives up.
    ~Locked() {
        if (settings_) vUnlockSessionSettings(session_);
        if (session_) GlobalUnlock(handle_);
    }
    // A copy would release the same two locks a second time.
    Locked(const Locked &) = delete;
    Locked &operator=(const Locked &) = delete;
    SessionSettings *settings() const { return settings_; }

private:
    HGLOBAL handle_;
    MappingSession *session_ = nullptr;
    SessionSettings *settings_ = nullptr;
};

}  // namespace

extern "C" {

BOOL ScenarioForceDefaultFont(HGLOBAL session, const char *name, const BYTE *panose) {
    Locked locked(session);
    if (locked.settings() == nullptr || name == nullptr || panose == nullptr) return FALSE;
    DefaultFontRecord &font = locked.settings()->preferences.defaultFont;
    vCopyName(font.name, name, FONT_NAME_SIZE);
    // The label is built from the stored name, so the name has to be copied first.
    vBuildFontLabel(font.label, font.name, IDS_PANOSE_DEFAULT);
    std::memcpy(font.panose, panose, 10);
    return TRUE;
}

// Returns the index wAddException gives, or NO_INDEX when the settings or the entry are missing.
WORD ScenarioAddException(HGLOBAL session, const ScenarioException *entry) {
    Locked locked(session);
    if (locked.settings() == nullptr || entry == nullptr) return NO_INDEX;
    ExceptionEntry e{};
    vCopyName(e.missingName, entry->missing, FONT_NAME_SIZE);
    vCopyName(e.substituteName, entry->substitute, FONT_NAME_SIZE);
    e.substituteKind = entry->kind;
    return wAddException(locked.settings(), &e);
}

BOOL ScenarioAppendSpelling(HGLOBAL session, const ScenarioSpelling *entry) {
    Locked locked(session);
    if (locked.settings() == nullptr || entry == nullptr) return FALSE;
    SpellingEntry e{};
    vCopyName(e.macName, entry->macintosh, FONT_NAME_SIZE);
    vCopyName(e.windowsName, entry->windows, FONT_NAME_SIZE);
    return wListAppend(&locked.settings()->spellings, &e) != NO_INDEX;
}

// Each selected table is emptied from the front, with the count read again before every deletion:
// a table of three entries has index 0 deleted three times. A table whose flag is zero is left
// alone.
BOOL ScenarioEmptyTables(HGLOBAL session, BOOL exceptions, BOOL spellings) {
    Locked locked(session);
    SessionSettings *s = locked.settings();
    if (s == nullptr) return FALSE;
    while (exceptions && wExceptionCount(s) > 0) vDeleteException(s, 0);
    while (spellings && wSpellingCount(s) > 0) vDeleteSpelling(s, 0);
    return TRUE;
}

BOOL ScenarioMarkUnchanged(HGLOBAL session) {
    Locked locked(session);
    SessionSettings *s = locked.settings();
    if (s == nullptr) return FALSE;
    // The settings and the two tables carry separate marks, so all three are cleared.
    SetSettingsChanged(s, 0);
    vSetExceptionsModified(s, 0);
    vSetSpellingsModified(s, 0);
    return TRUE;
}

int ScenarioSettingsChanged(HGLOBAL session) {
    Locked locked(session);
    if (locked.settings() == nullptr) return -1;
    return bSettingsChanged(locked.settings()) ? 1 : 0;
}

WORD ScenarioExceptionCount(HGLOBAL session) {
    Locked locked(session);
    return locked.settings() ? wExceptionCount(locked.settings()) : NO_INDEX;
}

BOOL ScenarioGetException(HGLOBAL session, WORD index, ScenarioException *entry) {
    Locked locked(session);
    SessionSettings *s = locked.settings();
    // Valid indexes end at the count less one: with two exceptions, index 2 returns FALSE and the
    // caller's entry is not written.
    if (s == nullptr || entry == nullptr || index >= wExceptionCount(s)) return FALSE;
    ExceptionEntry e{};
    vGetException(s, index, &e);
    *entry = ScenarioException{};
    vCopyName(entry->missing, e.missingName, FONT_NAME_SIZE);
    vCopyName(entry->substitute, e.substituteName, FONT_NAME_SIZE);
    entry->kind = e.substituteKind;
    return TRUE;
}

WORD ScenarioSpellingCount(HGLOBAL session) {
    Locked locked(session);
    return locked.settings() ? wSpellingCount(locked.settings()) : NO_INDEX;
}

BOOL ScenarioGetSpelling(HGLOBAL session, WORD index, ScenarioSpelling *entry) {
    Locked locked(session);
    SessionSettings *s = locked.settings();
    if (s == nullptr || entry == nullptr || index >= wSpellingCount(s)) return FALSE;
    SpellingEntry e{};
    vGetSpelling(s, index, &e);
    *entry = ScenarioSpelling{};
    vCopyName(entry->macintosh, e.macName, FONT_NAME_SIZE);
    vCopyName(entry->windows, e.windowsName, FONT_NAME_SIZE);
    return TRUE;
}

// The list handle is locked to reach the header, and the header to reach the records. The answer
// stays -1 unless both locks succeed and the index is below the font count; then FR_CHANGED
// decides between 1 and 0.
int ScenarioRecordChanged(HGLOBAL list, WORD index) {
    auto *header = static_cast<HandleList *>(list ? GlobalLock(list) : nullptr);
    if (header == nullptr) return -1;
    FontRecord *records = pFontListLock(header);
    int changed = -1;
    if (records && index < wFontCount(header)) changed = (records[index].flags & FR_CHANGED) ? 1 : 0;
    // The records are unlocked through the header, so this comes before the list handle is
    // unlocked.
    if (records) vFontListUnlock(header);
    GlobalUnlock(list);
    return changed;
}

// Locks the session, then its settings, then binds, and calls show only if all three succeed. Both
// locks are held until show returns, so a modal dialog runs entirely under them. Its WORD result
// is passed back widened to INT_PTR.
INT_PTR ScenarioRunBound(HGLOBAL hSession, ScenarioShow show, HWND owner) {
    MappingSession *session = hSession ? pLockSession(hSession) : nullptr;
    if (session == nullptr || show == nullptr) {
        // With a null show the session may already be locked, and that lock must be given back
        // before leaving.
        if (session) GlobalUnlock(hSession);
        return MAI_ERR_FAILED;
    }
    INT_PTR result = MAI_ERR_FAILED;
    // The pointer is only tested here; the lock is what matters to the code that show runs.
    if (pLockSessionSettings(session) != nullptr) {
        if (rcBindSession(session) == MAI_OK) result = show(owner);
        vUnlockSessionSettings(session);
    }
    GlobalUnlock(hSession);
    return result;
}

WORD ScenarioShowDialog(WORD templateId, HWND owner, DLGPROC proc) { return rcShowDialog(templateId, owner, proc); }

BOOL ScenarioRunSubDialog(HWND parent, ScenarioOpener opener) { return bRunSubDialog(parent, opener); }

void ScenarioCenterDialog(HWND dialog) { CenterDialog(dialog, 0); }

void ScenarioSetCloseChainFlag(int value) { vSetCloseChainFlag(value); }

void ScenarioTestCloseChain(void) { vTestCloseChain(); }

void ScenarioSetPendingMessage(WORD n) { vSetPendingMessage(n); }

WORD ScenarioShowPendingMessage(WORD clear) { return rcShowPendingMessage(clear); }

// Reads the message from the session that is bound now, not from a handle, so it needs a binding
// such as ScenarioRunBound makes.
WORD ScenarioPendingMessage(void) {
    MappingSession *session = pCurrentSession();
    return session ? session->pendingMessage : 0xFFFF;
}

}  // extern "C"
