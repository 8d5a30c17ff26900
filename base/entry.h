/*
 * Process-wide state set when the library is loaded: the module instance
 * (for resources and dialogs).  The entry point itself, which also empties
 * the session registry, is session/entry_point.cpp.
 */
#ifndef MAIHQ7_BASE_ENTRY_H
#define MAIHQ7_BASE_ENTRY_H

#include "platform/winapi.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

/* The module instance recorded at process attach. */
HINSTANCE hLibraryInstance(void);
void vSetLibraryInstance(HINSTANCE instance);

#endif
