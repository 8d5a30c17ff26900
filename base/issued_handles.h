/*
 * The handles this library gave its host, and only those.  A session or a
 * font list is recognised by membership here, never by the contents or the
 * size of a block, so that a stale handle, a handle of the other kind or a
 * host's own block is refused on every export in both builds.
 */
#ifndef MAIHQ7_BASE_ISSUED_HANDLES_H
#define MAIHQ7_BASE_ISSUED_HANDLES_H

#include "platform/winapi.h"

constexpr BYTE HANDLE_SESSION = 1;
constexpr BYTE HANDLE_FONT_LIST = 2;

/* Records a handle given to the host; MAI_ERR_MEMORY when it cannot. */
WORD rcIssueHandle(HGLOBAL handle, BYTE kind);
/* Forgets a handle that is about to be freed (nothing when unknown). */
void vRetireHandle(HGLOBAL handle);
/* True when the handle is live and was issued as this kind. */
BOOL bIssuedHandle(HGLOBAL handle, BYTE kind);

#endif
