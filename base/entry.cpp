// The module instance the library was loaded as, for resources and dialogs.
// DllMain (session/entry_point.cpp) records it at process attach.
#include "base/entry.h"

namespace {
HINSTANCE libraryInstance = nullptr;
}  // namespace

void vSetLibraryInstance(HINSTANCE instance) { libraryInstance = instance; }

HINSTANCE hLibraryInstance(void) { return libraryInstance; }
