/*
 * The one door from the library to its platform.
 *
 * On Windows this is <windows.h>.  Elsewhere it is the portable layer's own
 * declarations of exactly the Win32 subset the library calls, with the same
 * names, constants and meanings.  Subsystem code includes nothing else of
 * the platform.
 */
#ifndef MAIHQ7_PLATFORM_WINAPI_H
#define MAIHQ7_PLATFORM_WINAPI_H

#ifdef _WIN32
#include <windows.h>
#else
#include "portable/win32.h"
#endif

#endif
