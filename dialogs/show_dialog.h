/*
 * Showing the library's modal dialogs and chaining them.  A dialog that
 * cannot be created is MAI_ERR_FAILED; otherwise the result says how the
 * dialog ended, as the close chain needs to know.
 *
 * The close chain: OK or Cancel chosen with the menu key held in a dialog
 * reached from the preferences dialog closes every dialog up the chain with
 * the same choice.  One flag records it for the whole process.
 */
#ifndef MAIHQ7_DIALOGS_SHOW_DIALOG_H
#define MAIHQ7_DIALOGS_SHOW_DIALOG_H

#include "platform/winapi.h"

/* 0 or 1. */
int iCloseChainFlag(void);
void vSetCloseChainFlag(int value);

/* Every OK and Cancel handler calls this just before it ends its dialog:
 * sets the flag when the menu key is down for the message being handled,
 * and never clears it.  A failed validation clears the flag itself with
 * vSetCloseChainFlag(0) before it shows its message. */
void vTestCloseChain(void);

/* 0 whatever ended the dialog while the close-chain flag is clear; with it
 * set, 1 for OK and 2 for anything else; MAI_ERR_FAILED when it cannot be
 * created. */
WORD rcShowDialog(WORD templateId, HWND owner, DLGPROC proc);

/* The openers: each shows one template with its procedure, owned by the
 * parent dialog, and answers as rcShowDialog does. */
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

/* Runs the opener on the parent.  0: TRUE.  1: posts OK to the parent,
 * TRUE.  2: posts Cancel to the parent, FALSE.  A dialog that could not be
 * shown: FALSE.  The list dialogs refresh their list on TRUE. */
BOOL bRunSubDialog(HWND parent, DialogOpener opener);

/* Centres the window on the whole screen (not the work area, not the
 * owner), `offset` pixels lower, keeping its size. */
void CenterDialog(HWND dialog, int offset);

#endif
