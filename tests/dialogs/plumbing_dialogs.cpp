// The test dialogs "chain" and "pending N": the dialog plumbing with
// procedures of the scenarios' own, over the library's own templates.
//
// "chain" is a parent on the exceptions template and a child on the
// add-exception template.  The parent's Add... (502) runs the child through
// bRunSubDialog and writes what it returned into its list (501); OK and
// Cancel of both end their dialog after the close-chain test.  The child's
// OK refuses an empty missing name (401) as a failed validation does: it
// clears the close-chain flag, leaves "Blank Font Name" pending and shows
// it.  The call's result is rcShowDialog's answer for the parent, with the
// flag cleared before and after, as the preferences export does.
//
// "pending N" (N = 0, 1, 9) shows the add-exception template; while it
// opens it leaves message N pending and shows it with rcShowPendingMessage,
// then writes "<result> <message still pending>" into 401.
#include <cstdio>
#include <string>

#include "dialogs/plumbing.h"
#include "session/registry.h"
#include "session/session_lock.h"
#include "lists/table_names.h"
#include "maihq7.h"
#include "test_dialogs.h"

namespace {

INT_PTR EndWithChainTest(HWND dialog, WORD id) {
    vTestCloseChain();
    EndDialog(dialog, id);
    return TRUE;
}

INT_PTR CALLBACK iChainChildProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        CenterDialog(dialog, 0);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    WORD id = LOWORD(wParam);
    if (id == IDOK) {
        char name[42] = {};
        GetDlgItemTextA(dialog, IDC_MISSING, name, sizeof name);
        if (name[0] == '\0') {
            vSetCloseChainFlag(0);
            vSetPendingMessage(PM_BLANK_NAME);
            rcShowPendingMessage(1);
            return TRUE;
        }
        return EndWithChainTest(dialog, IDOK);
    }
    return id == IDCANCEL ? EndWithChainTest(dialog, IDCANCEL) : FALSE;
}

WORD rcOpenChainChild(HWND parent) { return rcShowDialog(IDD_EXCEPTION_ADD, parent, iChainChildProc); }

INT_PTR CALLBACK iChainParentProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        CenterDialog(dialog, 0);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    WORD id = LOWORD(wParam);
    if (id == IDC_ADD) {
        const char *line = bRunSubDialog(dialog, rcOpenChainChild) ? "Add: TRUE" : "Add: FALSE";
        SendDlgItemMessageA(dialog, IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
        return TRUE;
    }
    return id == IDOK || id == IDCANCEL ? EndWithChainTest(dialog, id) : FALSE;
}

// Runs `show` with the session bound and its settings locked, as a binding
// export does; 25018 when the session cannot be had.
INT_PTR ShowBound(HGLOBAL hSession, WORD (*show)(HWND owner), HWND owner) {
    MappingSession *session = pLockSession(hSession);
    if (session == nullptr) return MAI_ERR_FAILED;
    INT_PTR result = MAI_ERR_FAILED;
    if (pLockSessionSettings(session) != nullptr) {
        if (rcBindSession(session) == MAI_OK) result = show(owner);
        vUnlockSessionSettings(session);
    }
    GlobalUnlock(hSession);
    return result;
}

WORD rcShowChain(HWND owner) {
    vSetCloseChainFlag(0);
    WORD result = rcShowDialog(IDD_EXCEPTIONS, owner, iChainParentProc);
    vSetCloseChainFlag(0);
    return result;
}

INT_PTR OpenChain(HWND owner, HGLOBAL session) { return ShowBound(session, rcShowChain, owner); }

template <WORD N>
INT_PTR CALLBACK iPendingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        vSetPendingMessage(N);
        WORD result = rcShowPendingMessage(1);
        MappingSession *session = pCurrentSession();
        char line[32];
        std::snprintf(line, sizeof line, "%u %u", result, session ? session->pendingMessage : 0xFFFFu);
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
    return rcShowDialog(IDD_EXCEPTION_ADD, owner, iPendingProc<N>);
}

template <WORD N>
INT_PTR OpenPending(HWND owner, HGLOBAL session) {
    return ShowBound(session, rcShowPending<N>, owner);
}

const bool registered = bRegisterTestDialog("chain", OpenChain) && bRegisterTestDialog("pending 0", OpenPending<0>) &&
                        bRegisterTestDialog("pending 1", OpenPending<1>) &&
                        bRegisterTestDialog("pending 9", OpenPending<9>);

}  // namespace
