// Modal dialogs.  A dialog needs someone at the screen; until a desktop is
// installed there is none, so a dialog cannot be created and the call says
// so with -1, exactly as on a machine without a display.
#include "platform/portable/portable.h"

extern "C" {

INT_PTR DialogBoxParamA(HINSTANCE, LPCSTR, HWND, DLGPROC, LPARAM) { return -1; }

// No dialog is running, so there is none to end.
BOOL EndDialog(HWND, INT_PTR) { return FALSE; }

}  // extern "C"
