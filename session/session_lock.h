/*
 * Locking a host's session handle for the length of one call.  Only a live
 * session this library issued is locked; anything else (a list, a freed
 * session, a host's own block, a made-up number) is refused untouched.
 */
#ifndef MAIHQ7_SESSION_SESSION_LOCK_H
#define MAIHQ7_SESSION_SESSION_LOCK_H

#include "session/session.h"

/* The locked session, or null (nothing locked). */
MappingSession *pLockSession(HGLOBAL session);
/* Locks the session's settings into session->settings and returns them;
 * null (nothing locked) when they cannot be locked. */
SessionSettings *pLockSessionSettings(MappingSession *session);
/* Unlocks the settings and clears session->settings. */
void vUnlockSessionSettings(MappingSession *session);
/* Both at once, for the calls that work on the session's settings: null,
 * with nothing left locked, when either cannot be locked. */
MappingSession *pLockSessionWithSettings(HGLOBAL session);
/* Unlocks the settings (clearing session->settings) and the session. */
void vUnlockSessionWithSettings(HGLOBAL session, MappingSession *locked);

#endif
