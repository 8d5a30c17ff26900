/*
 * The matching exceptions dialogs.  The three procedures are exports,
 * declared in maihq7.h; the list fill is used by them alone and by tests.
 */
#ifndef MAIHQ7_DIALOGS_EXCEPTIONS_DIALOGS_H
#define MAIHQ7_DIALOGS_EXCEPTIONS_DIALOGS_H

#include "session/session.h"

/* Empties list 501 and fills it with one line per exception in missing-name
 * order; Edit and Remove are enabled exactly when there is a line.
 * Returns the number of lines. */
WORD wFillExceptionList(HWND dialog, MappingSession *session);

#endif
