/* Running a sub-dialog and passing a chained OK or Cancel on to its parent. */
#ifndef MAIHQ7_DIALOGS_SUB_DIALOG_H
#define MAIHQ7_DIALOGS_SUB_DIALOG_H

#include "dialogs/openers.h"

/* Runs the opener on the parent.  0: TRUE.  1: posts OK to the parent,
 * TRUE.  2: posts Cancel to the parent, FALSE.  A dialog that could not be
 * shown: FALSE.  The list dialogs refresh their list on TRUE. */
BOOL bRunSubDialog(HWND parent, DialogOpener opener);

#endif
