/*
 * The openers: each shows one template with its procedure, owned by the
 * parent dialog, and answers as rcShowDialog does.
 */
#ifndef MAIHQ7_DIALOGS_OPENERS_H
#define MAIHQ7_DIALOGS_OPENERS_H

#include "platform/winapi.h"

typedef WORD (*DialogOpener)(HWND parent);

WORD rcOpenSpellings(HWND parent);
WORD rcOpenSpellingAdd(HWND parent);
WORD rcOpenSpellingChange(HWND parent);
WORD rcOpenExceptions(HWND parent);
WORD rcOpenExceptionAdd(HWND parent);
WORD rcOpenExceptionChange(HWND parent);

/* The results dialog of a map request: 0 once it has closed, MAI_ERR_FAILED
 * when it cannot be created.  Takes no part in the close chain. */
WORD rcShowResultsDialog(HWND owner);

#endif
