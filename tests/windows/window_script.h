// Plays the dialog steps of a scenario on the real dialogs of MAIHQ7.dll:
// a thread timer looks at the dialogs each time their modal loop has
// nothing else to do (a timer message comes after every posted, input and
// paint message), checks the expectations up to the next action and
// carries the action out.  Message boxes are real ones, answered by
// pressing their buttons; help calls are recorded by a WinHelpA that the
// player puts in the DLL's import table.
#ifndef MAIHQ7_TESTS_WINDOWS_WINDOW_SCRIPT_H
#define MAIHQ7_TESTS_WINDOWS_WINDOW_SCRIPT_H

#include <string>

#include "scenario.h"

/* Puts the player's MessageBoxA and WinHelpA into the module's import
 * table; false unless the module imports both. */
bool bHookDialogImports(HMODULE module);

/* Starts playing the script (which must outlive the play) on this
 * thread's dialogs; `pictureFile`, when not empty, receives a BMP of the
 * active dialog at the first "show" step. */
void vStartScript(DialogScript &script, const std::string &pictureFile);
void vStopScript(void);

#endif
