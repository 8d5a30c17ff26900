/*
 * A session's record and settings, locked for the length of a scope: how
 * the tables and the review reach what the exports keep inside a session.
 * Unlocked on every way out.
 */
#ifndef SUBSTITUTE_SESSION_ACCESS_H
#define SUBSTITUTE_SESSION_ACCESS_H

#include "maihq7.h"

struct MappingSession;
struct SessionSettings;

class SessionAccess {
public:
    explicit SessionAccess(HGLOBAL session);
    ~SessionAccess();
    SessionAccess(const SessionAccess &) = delete;
    SessionAccess &operator=(const SessionAccess &) = delete;
    /* Both null when the handle is no session. */
    MappingSession *session() const { return session_; }
    SessionSettings *settings() const { return settings_; }

private:
    HGLOBAL handle_;
    MappingSession *session_ = nullptr;
    SessionSettings *settings_ = nullptr;
};

#endif
