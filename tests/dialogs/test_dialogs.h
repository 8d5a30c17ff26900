// Dialogs that belong to the scenarios, not to the library: each file of
// tests/dialogs/ may register some by name, and `open test dialog "name"`
// runs one (test_dialogs.md describes them for every player).
#ifndef MAIHQ7_TESTS_DIALOGS_TEST_DIALOGS_H
#define MAIHQ7_TESTS_DIALOGS_TEST_DIALOGS_H

#include <string>
#include <vector>

#include "platform/winapi.h"

/* Shows the dialog owned by `owner` for the session (open, not bound) and
 * returns what DialogBoxParamA returned. */
using TestDialogOpener = INT_PTR (*)(HWND owner, HGLOBAL session);

/* For a namespace-scope initialiser in the file that defines the dialog. */
bool bRegisterTestDialog(const char *name, TestDialogOpener open);
TestDialogOpener pFindTestDialog(const std::string &name);

/* Shows a dialog built from an in-memory template, as DialogBoxIndirectParam
 * does; each player's own (the portable window system, or user32). */
INT_PTR ShowTestTemplate(const std::vector<BYTE> &bytes, HWND owner, DLGPROC proc, LPARAM data);

#endif
