// Calls the library entry when the shared library is loaded and unloaded,
// as the system loader does for a DLL.
#include "base/entry.h"
#include "platform/portable/portable.h"

namespace {
__attribute__((constructor)) void onLoad() { DllMain(PortableSelfModule(), DLL_PROCESS_ATTACH, nullptr); }
__attribute__((destructor)) void onUnload() { DllMain(PortableSelfModule(), DLL_PROCESS_DETACH, nullptr); }
}  // namespace
