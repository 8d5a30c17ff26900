/*
 * The font matching preferences dialog (template 105, bEditDialogProc),
 * shown by rcMAIEditPreferences.
 */
#ifndef MAIHQ7_DIALOGS_PREFERENCES_DIALOG_H
#define MAIHQ7_DIALOGS_PREFERENCES_DIALOG_H

#include "platform/winapi.h"

/* The tolerance a scroll code of the tolerance bar asks for, before it is
 * clamped to 0..100 as a signed value: one step for the arrows, five for
 * the trough, the ends for Home and End, the thumb's place while it is
 * dragged; unchanged for any other code. */
WORD wScrolledTolerance(WORD tolerance, WORD code, WORD thumb);

#endif
