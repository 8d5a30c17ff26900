/*
 * The installed-font test: does a session's device context (or the
 * screen, when it has none) have at least one font of a face name?
 */
#ifndef MAIHQ7_FONTINFO_FONT_AVAILABLE_H
#define MAIHQ7_FONTINFO_FONT_AVAILABLE_H

#include "session/session.h"

/* On the session's device context; FALSE without a session. */
BOOL bIsFontAvailableOn(const MappingSession *session, const char *faceName);
/* On the session bound to the calling process (dialogs, callbacks). */
BOOL bIsFontAvailable(const char *faceName);

#endif
