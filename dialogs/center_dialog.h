/* Placing a dialog in the middle of the primary screen. */
#ifndef MAIHQ7_DIALOGS_CENTER_DIALOG_H
#define MAIHQ7_DIALOGS_CENTER_DIALOG_H

#include "platform/winapi.h"

/* Centres the window on the whole screen (not the work area, not the
 * owner), `offset` pixels lower, keeping its size. */
void CenterDialog(HWND dialog, int offset);

#endif
