// Locks a session and its settings for a test to read or change them.
#include "support/session_peek.h"

SessionPeek::SessionPeek(HGLOBAL session)
    : handle_(session), session_(static_cast<MappingSession *>(GlobalLock(session))), settings_(nullptr) {
    if (session_) settings_ = static_cast<SessionSettings *>(GlobalLock(session_->hSettings));
}

SessionPeek::~SessionPeek() {
    if (settings_) GlobalUnlock(session_->hSettings);
    if (session_) GlobalUnlock(handle_);
}
