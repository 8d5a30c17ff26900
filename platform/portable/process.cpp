// Process identity.
#include "platform/portable/portable.h"

extern "C" {

// As on Windows, a pseudo-handle that is the same on every call.
HANDLE GetCurrentProcess(void) { return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-1)); }

}  // extern "C"
