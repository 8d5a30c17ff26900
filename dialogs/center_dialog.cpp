// Centring on the full screen; every division truncates toward zero, so a
// dialog one pixel wider than even lands half a pixel to the right.
#include "dialogs/center_dialog.h"

void CenterDialog(HWND dialog, int offset) {
    RECT r;
    if (!GetWindowRect(dialog, &r)) return;
    int w = r.right - r.left;
    int h = r.bottom - r.top;
    int x = GetSystemMetrics(SM_CXSCREEN) / 2 - w / 2;
    int y = GetSystemMetrics(SM_CYSCREEN) / 2 - h / 2 + offset;
    MoveWindow(dialog, x, y, w, h, FALSE);
}
