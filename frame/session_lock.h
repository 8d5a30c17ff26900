/*
 * Locking a host's session handle for the length of one call.  A block too
 * small to be a session (a list handle, say) is refused like one that
 * cannot be locked, so that it is never read or written past its end.
 */
#ifndef MAIHQ7_FRAME_SESSION_LOCK_H
#define MAIHQ7_FRAME_SESSION_LOCK_H

#include "frame/session.h"

/* The locked session, or null (nothing locked). */
MappingSession *pLockSession(HGLOBAL session);
/* Locks the session's settings into session->settings and returns them;
 * null (nothing locked) when they cannot be locked. */
SessionSettings *pLockSessionSettings(MappingSession *session);
/* Unlocks the settings and clears session->settings. */
void vUnlockSessionSettings(MappingSession *session);

#endif
