/*
 * Showing the library's modal dialogs.  A dialog that cannot be created is
 * MAI_ERR_FAILED; otherwise the result says how the dialog ended, as the
 * close chain needs to know.
 */
#ifndef MAIHQ7_DIALOGS_SHOW_DIALOG_H
#define MAIHQ7_DIALOGS_SHOW_DIALOG_H

#include "dialogs/close_chain.h"
#include "platform/winapi.h"

/* 0 whatever ended the dialog while the close-chain flag is clear; with it
 * set, 1 for OK and 2 for anything else; MAI_ERR_FAILED when it cannot be
 * created. */
WORD rcShowDialog(WORD templateId, HWND owner, DLGPROC proc);

#endif
