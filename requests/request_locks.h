/*
 * Locking what a request works on: the session with its settings, and the
 * header blocks of the host's font lists.  A block too small for its record
 * is refused like one that cannot be locked, so a handle of the wrong kind
 * is never read past its end.
 */
#ifndef MAIHQ7_REQUESTS_REQUEST_LOCKS_H
#define MAIHQ7_REQUESTS_REQUEST_LOCKS_H

#include "lists/handle_list.h"

/* Locks the session and its settings (into session->settings); null, with
 * nothing left locked, when either cannot be locked. */
MappingSession *pLockRequestSession(HGLOBAL session);
/* Unlocks the settings (clearing session->settings) and the session. */
void vUnlockRequestSession(HGLOBAL session, MappingSession *locked);

/* Locks a font list's header block; null when it cannot be. */
HandleList *pLockListHeader(HGLOBAL list);

#endif
