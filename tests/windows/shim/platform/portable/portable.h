// For the test dialogs built into the Windows player: the one call of the
// portable layer that they make, over the real one.  (The player's include
// path puts this folder first.)
#ifndef MAIHQ7_TESTS_WINDOWS_SHIM_PORTABLE_H
#define MAIHQ7_TESTS_WINDOWS_SHIM_PORTABLE_H

#include "platform/winapi.h"

inline INT_PTR PortableDialogBoxIndirectParam(HINSTANCE module, const void *dialogTemplate, SIZE_T, HWND owner,
                                              DLGPROC procedure, LPARAM data) {
    return DialogBoxIndirectParamA(module, static_cast<LPCDLGTEMPLATEA>(dialogTemplate), owner, procedure, data);
}

#endif
