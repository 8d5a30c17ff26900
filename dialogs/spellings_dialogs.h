/*
 * The alternate spellings dialogs.  The three procedures are exports,
 * declared in maihq7.h; the list fill is used by them alone and by tests.
 */
#ifndef MAIHQ7_DIALOGS_SPELLINGS_DIALOGS_H
#define MAIHQ7_DIALOGS_SPELLINGS_DIALOGS_H

#include "session/session.h"

/* Empties list 501 and fills it with one line per rule in Windows-name
 * order; Edit and Remove are enabled exactly when there is a line.
 * Returns the number of lines. */
WORD wFillSpellingList(HWND dialog, MappingSession *session);

#endif
