// The library entry: records the module instance and empties the session
// registry when the library is loaded into a process.  Sessions still open
// at unload are not released.
#include "base/entry.h"
#include "session/registry.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        vSetLibraryInstance(instance);
        vResetSessionRegistry();
    }
    return TRUE;
}
