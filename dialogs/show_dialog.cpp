// Showing a modal dialog from the library's templates and turning the way it
// ended into the close chain's answer.
#include "dialogs/show_dialog.h"

#include "base/entry.h"
#include "maihq7.h"

WORD rcShowDialog(WORD templateId, HWND owner, DLGPROC proc) {
    INT_PTR ended = DialogBoxParamA(hLibraryInstance(), MAKEINTRESOURCEA(templateId), owner, proc, 0);
    if (ended == -1) return MAI_ERR_FAILED;
    if (iCloseChainFlag() == 0) return 0;
    return ended == IDOK ? 1 : 2;
}
