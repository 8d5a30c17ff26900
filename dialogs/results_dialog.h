/*
 * The font matching results dialog (template 112, bResultsDialogProc),
 * shown by a map request over the session's three results lists.
 */
#ifndef MAIHQ7_DIALOGS_RESULTS_DIALOG_H
#define MAIHQ7_DIALOGS_RESULTS_DIALOG_H

#include "session/session.h"

/* Empties list 703 and fills it in requested-name order, one line
 * "requested\tsubstitute\tstatus" per result record, the item data being
 * the record's index; returns the number of lines. */
WORD wFillResultsList(HWND dialog, MappingSession *session);

/* Empties combo box 702 and fills it with the two default fonts' labels
 * (item data 0xFFFF and 0xFFFE) and every available font's name (item data
 * its index in the available list). */
void FillSubstituteComboBox(HWND dialog, MappingSession *session);

#endif
