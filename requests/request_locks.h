/*
 * Locking what a request works on: the session with its settings.  Either
 * both are locked or nothing is.
 */
#ifndef MAIHQ7_REQUESTS_REQUEST_LOCKS_H
#define MAIHQ7_REQUESTS_REQUEST_LOCKS_H

#include "frame/session.h"

/* Locks the session and its settings (into session->settings); null, with
 * nothing left locked, when either cannot be locked. */
MappingSession *pLockRequestSession(HGLOBAL session);
/* Unlocks the settings (clearing session->settings) and the session. */
void vUnlockRequestSession(HGLOBAL session, MappingSession *locked);

#endif
