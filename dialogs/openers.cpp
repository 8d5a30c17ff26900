// The openers of the six sub-dialogs, one template and procedure each.
#include "dialogs/openers.h"

#include "dialogs/show_dialog.h"
#include "maihq7.h"
#include "resources/resource_ids.h"

// All six share the DialogOpener signature, so callers can pass them around as plain function
// pointers, as the preferences dialog does when it hands the two list openers to bRunSubDialog;
// the result of rcShowDialog goes back to the caller unchanged.
WORD rcOpenSpellings(HWND parent) { return rcShowDialog(IDD_SPELLINGS, parent, bSpellingDialogProc); }
WORD rcOpenSpellingAdd(HWND parent) { return rcShowDialog(IDD_SPELLING_ADD, parent, bSpellingAddDialogProc); }
WORD rcOpenSpellingChange(HWND parent) { return rcShowDialog(IDD_SPELLING_CHANGE, parent, bSpellingChangeDialogProc); }
WORD rcOpenExceptions(HWND parent) { return rcShowDialog(IDD_EXCEPTIONS, parent, bExceptionDialogProc); }
WORD rcOpenExceptionAdd(HWND parent) { return rcShowDialog(IDD_EXCEPTION_ADD, parent, bExceptionAddDialogProc); }
WORD rcOpenExceptionChange(HWND parent) { return rcShowDialog(IDD_EXCEPTION_CHANGE, parent, bExceptionChangeDialogProc); }
