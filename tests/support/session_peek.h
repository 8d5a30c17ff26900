// Looks inside an open session from a test: locks the session record and
// its settings for the lifetime of the object and unlocks both after.
#ifndef MAIHQ7_TESTS_SUPPORT_SESSION_PEEK_H
#define MAIHQ7_TESTS_SUPPORT_SESSION_PEEK_H

#include "session/session.h"
#include "settings/settings.h"

class SessionPeek {
public:
    explicit SessionPeek(HGLOBAL session);
    ~SessionPeek();
    SessionPeek(const SessionPeek &) = delete;
    SessionPeek &operator=(const SessionPeek &) = delete;

    MappingSession *session() const { return session_; }
    SessionSettings *settings() const { return settings_; }

private:
    HGLOBAL handle_;
    MappingSession *session_;
    SessionSettings *settings_;
};

#endif
