// Text extents in the system font's fixed metrics: every character is one
// dialog base unit wide and one high, on every machine, so that texts are
// measured the same wherever the tests run.
#include "maihq7_desktop.h"
#include "platform/winapi.h"
#include "platform/portable/gdi_objects.h"

extern "C" {

BOOL GetTextExtentPointA(HDC dc, LPCSTR text, int length, SIZE *size) {
    if (pDeviceFontSet(dc) == nullptr || size == nullptr || length < 0 || (text == nullptr && length > 0)) return FALSE;
    size->cx = length * SYSTEM_CHAR_WIDTH;
    size->cy = SYSTEM_CHAR_HEIGHT;
    return TRUE;
}

}  // extern "C"
