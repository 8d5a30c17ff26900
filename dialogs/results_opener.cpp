// The results dialog's opener.  The dialog takes no part in the close
// chain, so however it ends the answer is 0.
#include "dialogs/openers.h"

#include "dialogs/show_dialog.h"
#include "maihq7.h"
#include "resources/resource_ids.h"

namespace {

// Stands in for the results review until that dialog exists: it accepts the
// results as the request made them.
INT_PTR CALLBACK iAcceptResultsProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return FALSE;
    EndDialog(dialog, IDOK);
    return TRUE;
}

}  // namespace

WORD rcShowResultsDialog(HWND owner) {
    WORD shown = rcShowDialog(IDD_RESULTS, owner, iAcceptResultsProc);
    return shown == MAI_ERR_FAILED ? MAI_ERR_FAILED : MAI_OK;
}
