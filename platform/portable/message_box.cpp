// Message boxes and help requests go to whoever sits at the screen.  With
// no desktop there is nobody to answer: a message box fails (0) and help
// cannot be shown (FALSE), as on a machine without a display.
#include "platform/portable/window_system.h"

extern "C" {

// Modal to its owner's dialog while the desktop answers; a stale owner
// fails the call.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    const Desktop *desktop = PortableCurrentDesktop();
    if (desktop == nullptr || desktop->messageBox == nullptr) return 0;
    if (owner && !IsWindow(owner)) return 0;
    Window *o = pDialogOf(owner);
    HWND ownerDialog = o ? o->handle : nullptr;
    bool disabled = ownerDialog && IsWindowEnabled(ownerDialog);
    if (disabled) EnableWindow(ownerDialog, FALSE);
    int answer = desktop->messageBox(desktop->context, owner, text ? text : "", caption ? caption : "Error", type);
    if (disabled && pFindWindow(ownerDialog)) EnableWindow(ownerDialog, TRUE);
    return answer;
}

BOOL MessageBeep(UINT) { return TRUE; }

BOOL WinHelpA(HWND window, LPCSTR helpFile, UINT command, ULONG_PTR data) {
    const Desktop *desktop = PortableCurrentDesktop();
    if (desktop == nullptr || desktop->help == nullptr) return FALSE;
    if (window && !IsWindow(window)) return FALSE;
    return desktop->help(desktop->context, window, helpFile ? helpFile : "", command, data);
}

}  // extern "C"
