// Process identity and the windows the library asks about outside dialogs.
#include "platform/portable/portable.h"

namespace {
// Any stable non-null value will do: nothing but the library compares it.
HWND const desktopWindow = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0xDE5C));
}  // namespace

extern "C" {

// As on Windows, a pseudo-handle that is the same on every call.
HANDLE GetCurrentProcess(void) { return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-1)); }

// No window is active until a desktop is installed.
HWND GetActiveWindow(void) { return nullptr; }

HWND GetDesktopWindow(void) { return desktopWindow; }

}  // extern "C"
