// Locks for the requests.
#include "requests/request_locks.h"

#include "frame/session_lock.h"

// Takes the session lock first and the settings lock second, undoing the first if the second
// fails; unlocking runs in reverse.
MappingSession *pLockRequestSession(HGLOBAL session) {
    MappingSession *locked = pLockSession(session);
    if (locked == nullptr || pLockSessionSettings(locked) != nullptr) return locked;
    GlobalUnlock(session);
    return nullptr;
}

void vUnlockRequestSession(HGLOBAL session, MappingSession *locked) {
    vUnlockSessionSettings(locked);
    GlobalUnlock(session);
}
