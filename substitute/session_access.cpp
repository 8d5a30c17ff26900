// Locking a session and its settings: only a live session the library
// issued is locked, anything else is refused untouched.
#include "session_access.h"

#include "session/session_lock.h"

SessionAccess::SessionAccess(HGLOBAL session) : handle_(session) {
    session_ = pLockSessionWithSettings(session);
    if (session_ != nullptr) settings_ = session_->settings;
}

SessionAccess::~SessionAccess() {
    if (session_ != nullptr) vUnlockSessionWithSettings(handle_, session_);
}
