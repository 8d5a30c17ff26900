// The test dialogs "chain" and "pending N": the dialog plumbing with
// procedures of the scenarios' own, over the library's own templates,
// reached through the host calls of the library record.
//
// "chain" is a parent on the exceptions template and a child on the
// add-exception template.  The parent's Add... (502) runs the child as a
// sub-dialog and writes what the run returned into its list (501); OK and
// Cancel of both end their dialog after the close-chain test.  The child's
// OK refuses an empty missing name (401) as a failed validation does: it
// clears the close-chain flag, leaves "Blank Font Name" pending and shows
// it.  The call's result is the showing's answer for the parent, with the
// flag cleared before and after, as the preferences export does.
//
// "pending N" (N = 0, 1, 9) shows the add-exception template; while it
// opens it leaves message N pending and shows it with the pending-message
// display, then writes "<result> <message still pending>" into 401.
#include <cstdio>
#include <string>

#include "resources/resource_ids.h"
#include "scenario_library.h"
#include "test_dialogs.h"

namespace {

constexpr WORD BLANK_NAME = 1;  // the pending message of an empty font name

INT_PTR EndWithChainTest(HWND dialog, WORD id) {
    Library().ScenarioTestCloseChain();
    EndDialog(dialog, id);
    return TRUE;
}

INT_PTR CALLBACK iChainChildProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        Library().ScenarioCenterDialog(dialog);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    WORD id = LOWORD(wParam);
    if (id == IDOK) {
        char name[42] = {};
        GetDlgItemTextA(dialog, IDC_MISSING, name, sizeof name);
        if (name[0] == '\0') {
            Library().ScenarioSetCloseChainFlag(0);
            Library().ScenarioSetPendingMessage(BLANK_NAME);
            Library().ScenarioShowPendingMessage(1);
            return TRUE;
        }
        return EndWithChainTest(dialog, IDOK);
    }
    return id == IDCANCEL ? EndWithChainTest(dialog, IDCANCEL) : FALSE;
}

WORD rcOpenChainChild(HWND parent) { return Library().ScenarioShowDialog(IDD_EXCEPTION_ADD, parent, iChainChildProc); }

INT_PTR CALLBACK iChainParentProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        Library().ScenarioCenterDialog(dialog);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    WORD id = LOWORD(wParam);
    if (id == IDC_ADD) {
        const char *line = Library().ScenarioRunSubDialog(dialog, rcOpenChainChild) ? "Add: TRUE" : "Add: FALSE";
        SendDlgItemMessageA(dialog, IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
        return TRUE;
    }
    return id == IDOK || id == IDCANCEL ? EndWithChainTest(dialog, id) : FALSE;
}

WORD rcShowChain(HWND owner) {
    Library().ScenarioSetCloseChainFlag(0);
    WORD result = Library().ScenarioShowDialog(IDD_EXCEPTIONS, owner, iChainParentProc);
    Library().ScenarioSetCloseChainFlag(0);
    return result;
}

INT_PTR OpenChain(HWND owner, HGLOBAL session) { return Library().ScenarioRunBound(session, rcShowChain, owner); }

template <WORD N>
INT_PTR CALLBACK iPendingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        Library().ScenarioSetPendingMessage(N);
        WORD result = Library().ScenarioShowPendingMessage(1);
        char line[32];
        std::snprintf(line, sizeof line, "%u %u", result, Library().ScenarioPendingMessage());
        SetDlgItemTextA(dialog, IDC_MISSING, line);
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

template <WORD N>
WORD rcShowPending(HWND owner) {
    return Library().ScenarioShowDialog(IDD_EXCEPTION_ADD, owner, iPendingProc<N>);
}

template <WORD N>
INT_PTR OpenPending(HWND owner, HGLOBAL session) {
    return Library().ScenarioRunBound(session, rcShowPending<N>, owner);
}

const bool registered = bRegisterTestDialog("chain", OpenChain) && bRegisterTestDialog("pending 0", OpenPending<0>) &&
                        bRegisterTestDialog("pending 1", OpenPending<1>) &&
                        bRegisterTestDialog("pending 9", OpenPending<9>);

}  // namespace
