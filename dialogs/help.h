/* The Help buttons: the session's help file, or a message saying there is none. */
#ifndef MAIHQ7_DIALOGS_HELP_H
#define MAIHQ7_DIALOGS_HELP_H

#include "maihq7.h"
#include "platform/winapi.h"

/* With a help file set for the calling process's session: what the help
 * engine returns for the command (low 16 bits) and its data.  Otherwise
 * shows "Help file not found." and returns 0. */
BOOL bShowHelp(HWND window, UINT command, ULONG_PTR data);

#endif
