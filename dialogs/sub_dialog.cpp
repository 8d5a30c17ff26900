// A sub-dialog closed through the close chain closes its parent the same
// way: the parent gets the command as if the user had chosen it there,
// after the current message, and runs its own OK or Cancel handler.
#include "dialogs/sub_dialog.h"

BOOL bRunSubDialog(HWND parent, DialogOpener opener) {
    switch (opener(parent)) {
    case 0:
        return TRUE;
    case 1:
        PostMessageA(parent, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
        return TRUE;
    case 2:
        PostMessageA(parent, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
        return FALSE;
    default:
        return FALSE;
    }
}
