// The library entry: records the module instance and empties the session
// registry when the library is loaded into a process.  Sessions still open
// at unload are not released.
#include "frame/entry.h"

#include "frame/registry.h"

namespace {
HINSTANCE libraryInstance = nullptr;
}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        libraryInstance = instance;
        vResetSessionRegistry();
    }
    return TRUE;
}

HINSTANCE hLibraryInstance(void) { return libraryInstance; }
