/*
 * What the dialogs tell the user in a box of its own: the Help buttons
 * (the session's help file, or a message saying there is none) and the
 * warning a table operation leaves pending in the session when it refuses
 * an entry (lists/table_names.h), shown by the dialog that asked.
 */
#ifndef MAIHQ7_DIALOGS_MESSAGES_H
#define MAIHQ7_DIALOGS_MESSAGES_H

#include "maihq7.h"
#include "platform/winapi.h"

/* With a help file set for the calling process's session: what the help
 * engine returns for the command (low 16 bits) and its data.  Otherwise
 * shows "Help file not found." and returns 0. */
BOOL bShowHelp(HWND window, UINT command, ULONG_PTR data);

/* Shows message n of the calling process's session (caption string
 * 300 + n, text 301 + n) and, when `clear` is non-zero, resets it.  0 also
 * when nothing is pending; MAI_ERR_FAILED without a session or when either
 * string is missing (the message then stays pending). */
WORD rcShowPendingMessage(WORD clear);

#endif
