// Showing a modal dialog from the library's templates, turning the way it
// ended into the close chain's answer, and passing a chained answer on.
#include "dialogs/show_dialog.h"

#include "base/entry.h"
#include "maihq7.h"
#include "resources/resource_ids.h"

namespace {
// The flag belongs to the process, not to a session: the dialogs of one
// chain all run inside one exported call.
int closeChainFlag = 0;
}  // namespace

int iCloseChainFlag(void) { return closeChainFlag; }

void vSetCloseChainFlag(int value) { closeChainFlag = value ? 1 : 0; }

void vTestCloseChain(void) {
    // The high bit of the key state is set while the key is down.
    if (GetKeyState(VK_MENU) & 0x8000) closeChainFlag = 1;
}

WORD rcShowDialog(WORD templateId, HWND owner, DLGPROC proc) {
    INT_PTR ended = DialogBoxParamA(hLibraryInstance(), MAKEINTRESOURCEA(templateId), owner, proc, 0);
    if (ended == -1) return MAI_ERR_FAILED;
    if (iCloseChainFlag() == 0) return 0;
    return ended == IDOK ? 1 : 2;
}

WORD rcOpenSpellings(HWND parent) { return rcShowDialog(IDD_SPELLINGS, parent, bSpellingDialogProc); }
WORD rcOpenSpellingAdd(HWND parent) { return rcShowDialog(IDD_SPELLING_ADD, parent, bSpellingAddDialogProc); }
WORD rcOpenSpellingChange(HWND parent) { return rcShowDialog(IDD_SPELLING_CHANGE, parent, bSpellingChangeDialogProc); }
WORD rcOpenExceptions(HWND parent) { return rcShowDialog(IDD_EXCEPTIONS, parent, bExceptionDialogProc); }
WORD rcOpenExceptionAdd(HWND parent) { return rcShowDialog(IDD_EXCEPTION_ADD, parent, bExceptionAddDialogProc); }
WORD rcOpenExceptionChange(HWND parent) { return rcShowDialog(IDD_EXCEPTION_CHANGE, parent, bExceptionChangeDialogProc); }

// The results dialog takes no part in the close chain, so however it ends
// the answer is 0.
WORD rcShowResultsDialog(HWND owner) {
    WORD shown = rcShowDialog(IDD_RESULTS, owner, bResultsDialogProc);
    return shown == MAI_ERR_FAILED ? MAI_ERR_FAILED : MAI_OK;
}

// A sub-dialog closed through the close chain closes its parent the same
// way: the parent gets the command as if the user had chosen it there,
// after the current message, and runs its own OK or Cancel handler.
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

// Centring on the full screen; every division truncates toward zero, so a
// dialog one pixel wider than even lands half a pixel to the right.
void CenterDialog(HWND dialog, int offset) {
    RECT r;
    if (!GetWindowRect(dialog, &r)) return;
    int w = r.right - r.left;
    int h = r.bottom - r.top;
    int x = GetSystemMetrics(SM_CXSCREEN) / 2 - w / 2;
    int y = GetSystemMetrics(SM_CYSCREEN) / 2 - h / 2 + offset;
    MoveWindow(dialog, x, y, w, h, FALSE);
}
