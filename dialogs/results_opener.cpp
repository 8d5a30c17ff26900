// The results dialog's opener.  The dialog takes no part in the close
// chain, so however it ends the answer is 0.
#include "dialogs/openers.h"

#include "dialogs/show_dialog.h"
#include "maihq7.h"
#include "resources/resource_ids.h"

WORD rcShowResultsDialog(HWND owner) {
    WORD shown = rcShowDialog(IDD_RESULTS, owner, bResultsDialogProc);
    return shown == MAI_ERR_FAILED ? MAI_ERR_FAILED : MAI_OK;
}
