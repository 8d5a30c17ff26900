// Session and settings locks.  Each lock either succeeds completely or
// leaves nothing locked behind it.
#include "session/session_lock.h"

#include "base/issued_handles.h"
#include "settings/settings.h"

namespace {

void *pLockSized(HGLOBAL block, SIZE_T size) {
    // The size is tested before locking, so a block too small for the record is refused with no
    // lock count to undo.
    if (block == nullptr || GlobalSize(block) < size) return nullptr;
    return GlobalLock(block);
}

}  // namespace

MappingSession *pLockSession(HGLOBAL session) {
    if (!bIssuedHandle(session, HANDLE_SESSION)) return nullptr;
    return static_cast<MappingSession *>(pLockSized(session, sizeof(MappingSession)));
}

SessionSettings *pLockSessionSettings(MappingSession *session) {
    // A failed lock stores null here, which later tells vUnlockSessionSettings there is nothing to
    // unlock.
    session->settings = static_cast<SessionSettings *>(pLockSized(session->hSettings, sizeof(SessionSettings)));
    return session->settings;
}

void vUnlockSessionSettings(MappingSession *session) {
    if (session->settings != nullptr) GlobalUnlock(session->hSettings);
    session->settings = nullptr;
}

MappingSession *pLockSessionWithSettings(HGLOBAL session) {
    MappingSession *locked = pLockSession(session);
    // A null session and full success both return here; only a settings failure goes on to release
    // the session.
    if (locked == nullptr || pLockSessionSettings(locked) != nullptr) return locked;
    GlobalUnlock(session);
    return nullptr;
}

void vUnlockSessionWithSettings(HGLOBAL session, MappingSession *locked) {
    // Settings go first, because their handle is read from the still-locked session.
    vUnlockSessionSettings(locked);
    GlobalUnlock(session);
}
