// The dialogs of the Windows player as real windows: which are open (the
// library's dialogs and message boxes, in the order they were created),
// what they show (the inspection records of the scenario language), the
// user's input sent to them, and a picture of one.
#ifndef MAIHQ7_TESTS_WINDOWS_REAL_DIALOGS_H
#define MAIHQ7_TESTS_WINDOWS_REAL_DIALOGS_H

#include <string>

#include "maihq7_desktop.h"
#include "platform/winapi.h"

/* Starts and stops following the dialog windows created on this thread. */
void vFollowDialogs(void);
void vStopFollowingDialogs(void);
/* The next dialog created is a message box of this type (set by the
 * player's MessageBoxA just before the real one runs). */
void vExpectMessageBox(UINT type);

/* The newest open window: a dialog, or a message box with its type. */
HWND hTopWindow(bool *isMessageBox, UINT *messageBoxType);
/* The newest open dialog that is not a message box. */
HWND hActiveDialog(void);

bool bInspectRealDialog(HWND dialog, DialogView *view);
/* Carries out the action as a user's input; false with the reason when the
 * user cannot (a disabled control, no such item ...). */
bool bPerformAction(const DesktopAction &action, std::string &why);
/* Lets go of the keys an action held (at the next idle moment). */
void vReleaseHeldKeys(void);

/* A message box as the user sees it: caption, text, and the buttons it
 * has as the scenario names them ("ok", "yes-no-cancel" ...). */
struct MessageBoxView {
    std::string caption, text, buttons;
};
MessageBoxView MessageBoxOf(HWND box);
/* Presses the button with this id. */
bool bPressButton(HWND box, int id);

/* Writes the window as it is drawn on the screen to a BMP file. */
bool bSaveWindowPicture(HWND window, const std::string &path);

#endif
