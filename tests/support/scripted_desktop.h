/*
 * A scripted desktop for hosts written in C: the dialog steps of the
 * scenario language (tests/dialogs/README.md), one a line, played whenever
 * a dialog of the library waits for the user.  Link with maihq7_core and
 * maihq7_scenarios.
 */
#ifndef MAIHQ7_TESTS_SUPPORT_SCRIPTED_DESKTOP_H
#define MAIHQ7_TESTS_SUPPORT_SCRIPTED_DESKTOP_H

#ifdef __cplusplus
extern "C" {
#endif

/* Installs a desktop playing the script; 0, or -1 when the script cannot be
 * read (the reason goes to stderr). */
int iInstallScriptedDesktop(const char *script);

/* Removes it, writes each failure to stderr (a step left over or a dialog
 * left open counts) and returns how many there were. */
int iRemoveScriptedDesktop(void);

#ifdef __cplusplus
}
#endif

#endif
