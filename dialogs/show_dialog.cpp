// Showing a modal dialog from the library's templates and turning the way it
// ended into the close chain's answer.  The close-chain flag belongs to the
// process: OK or Cancel with the menu key held sets it, so every dialog up a
// nested chain ends with the same choice.
#include "dialogs/show_dialog.h"

#include "frame/entry.h"
#include "maihq7.h"

namespace {

int closeChainFlag = 0;

// Stands in for the results review until that dialog exists: it accepts the
// results as the request made them.
INT_PTR CALLBACK iAcceptResultsProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return FALSE;
    EndDialog(dialog, 1);
    return TRUE;
}

}  // namespace

int iCloseChainFlag(void) { return closeChainFlag; }

void vSetCloseChainFlag(int value) { closeChainFlag = value ? 1 : 0; }

WORD rcShowDialog(WORD templateId, HWND owner, DLGPROC proc) {
    INT_PTR ended = DialogBoxParamA(hLibraryInstance(), MAKEINTRESOURCEA(templateId), owner, proc, 0);
    if (ended == -1) return MAI_ERR_FAILED;
    if (closeChainFlag == 0) return 0;
    return ended == 1 ? 1 : 2;
}

WORD rcShowResultsDialog(HWND owner) {
    WORD shown = rcShowDialog(DLG_RESULTS, owner, iAcceptResultsProc);
    return shown == MAI_ERR_FAILED ? MAI_ERR_FAILED : MAI_OK;
}
