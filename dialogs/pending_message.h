/*
 * The warning a table operation leaves pending in the session when it
 * refuses an entry (lists/table_names.h), shown by the dialog that asked.
 */
#ifndef MAIHQ7_DIALOGS_PENDING_MESSAGE_H
#define MAIHQ7_DIALOGS_PENDING_MESSAGE_H

#include "platform/winapi.h"

/* Shows message n of the calling process's session (caption string
 * 300 + n, text 301 + n) and, when `clear` is non-zero, resets it.  0 also
 * when nothing is pending; MAI_ERR_FAILED without a session or when either
 * string is missing (the message then stays pending). */
WORD rcShowPendingMessage(WORD clear);

#endif
