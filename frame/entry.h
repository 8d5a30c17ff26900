/*
 * Process-wide state set when the library is loaded: the module instance
 * (for resources and dialogs).  The registry head lives in registry.cpp.
 */
#ifndef MAIHQ7_FRAME_ENTRY_H
#define MAIHQ7_FRAME_ENTRY_H

#include "platform/winapi.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

/* The module instance recorded at process attach. */
HINSTANCE hLibraryInstance(void);

#endif
