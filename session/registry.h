/*
 * The session registry: binds the calling process to the session of the
 * latest binding export, so that callbacks and lookups without a session
 * argument find it.  Entries come from the local heap.
 */
#ifndef MAIHQ7_SESSION_REGISTRY_H
#define MAIHQ7_SESSION_REGISTRY_H

#include "session/session.h"

WORD rcInitSessionRegistry(void);
WORD rcBindSession(MappingSession *session);
WORD rcReleaseSession(MappingSession *session);
MappingSession *pCurrentSession(void);

/* Removes any entry that points at this session, whatever its identity
 * (used when a session is freed on a failure path). */
void vForgetSession(MappingSession *session);

/* Undoes the bind of a session whose open failed: the process is bound
 * again to `previous`, or has no entry when there was none before. */
void vUndoBind(MappingSession *session, MappingSession *previous);

/* Empties the registry without freeing (the library entry at process attach). */
void vResetSessionRegistry(void);

#endif
