/*
 * The close chain.  OK or Cancel chosen with the menu key held in a dialog
 * reached from the preferences dialog closes every dialog up the chain
 * with the same choice.  One flag records it for the whole process.
 */
#ifndef MAIHQ7_DIALOGS_CLOSE_CHAIN_H
#define MAIHQ7_DIALOGS_CLOSE_CHAIN_H

/* 0 or 1. */
int iCloseChainFlag(void);
void vSetCloseChainFlag(int value);

/* Every OK and Cancel handler calls this just before it ends its dialog:
 * sets the flag when the menu key is down for the message being handled,
 * and never clears it.  A failed validation clears the flag itself with
 * vSetCloseChainFlag(0) before it shows its message. */
void vTestCloseChain(void);

#endif
