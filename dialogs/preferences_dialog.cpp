// The font matching preferences dialog and the export that shows it.
//
// Invariant: while the dialog is open the preferences block of the
// session's settings holds what the controls show, because every control
// writes its value through at once; the spare copy holds the block as it
// was after initialisation, which is what Cancel puts back.
#include "dialogs/preferences_dialog.h"

#include "dialogs/plumbing.h"
#include "fontinfo/font_database.h"
#include "fontinfo/installed_panose.h"
#include "session/registry.h"
#include "session/session_lock.h"
#include "maihq7.h"
#include "settings/settings.h"

namespace {

// Enabled exactly when font matching is allowed, in this order.
constexpr int MATCHING_GROUP[] = {IDC_SHOW_RESULTS,     IDC_DEFAULT_FONT,       IDC_TOLERANCE_BAR,
                                  IDC_TOLERANCE_LABEL,  IDC_DEFAULT_FONT_LABEL, IDC_TOLERANCE_VALUE,
                                  IDC_EXACT_LABEL,      IDC_NORMAL_LABEL,       IDC_LOOSE_LABEL};
constexpr int LIST_BUTTONS[] = {IDC_SPELLINGS, IDC_EXCEPTIONS};

constexpr int TOLERANCE_MAX = 100;

// The session whose settings the exported call has locked, or null.
SessionSettings *pDialogSettings(void) {
    MappingSession *session = pCurrentSession();
    return session ? session->settings : nullptr;
}

HWND hToleranceBar(HWND dialog) { return GetDlgItem(dialog, IDC_TOLERANCE_BAR); }

void vCheck(HWND dialog, int id, DWORD on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

DWORD dwChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1 : 0; }

void vEnableControlGroups(HWND dialog, DWORD allowed) {
    for (int id : MATCHING_GROUP) EnableWindow(GetDlgItem(dialog, id), allowed ? TRUE : FALSE);
    for (int id : LIST_BUTTONS) EnableWindow(GetDlgItem(dialog, id), allowed ? TRUE : FALSE);
}

void vShowTolerance(HWND dialog, SessionSettings *settings) {
    SetScrollPos(hToleranceBar(dialog), SB_CTL, wGetTolerance(settings), TRUE);
    SetDlgItemInt(dialog, IDC_TOLERANCE_VALUE, wGetTolerance(settings), FALSE);
}

// Makes `name` the default font, with the PANOSE number of the name that
// was stored (the installed-font test may have put the system font there).
void vChooseDefaultFont(SessionSettings *settings, const char *name) {
    SetDefaultFont(settings, name);
    SetDefaultPanose(settings, pGetFontPanose(pGetDefaultFont(settings), 0, STYLE_ANY, nullptr));
    SetSettingsChanged(settings, 1);
}

// The text of combo box item `index` of 606 into `name`; false when there
// is no such item or its text does not fit a font name.
bool bFontItemText(HWND dialog, LRESULT index, char (&name)[FONT_NAME_SIZE]) {
    if (index < 0) return false;
    LRESULT length = SendDlgItemMessageA(dialog, IDC_DEFAULT_FONT, CB_GETLBTEXTLEN, WPARAM(index), 0);
    if (length < 0 || length >= FONT_NAME_SIZE) return false;
    return SendDlgItemMessageA(dialog, IDC_DEFAULT_FONT, CB_GETLBTEXT, WPARAM(index), LPARAM(name)) >= 0;
}

// Shows the default font in 606: the first family whose name begins with
// it (a raster-only default stays as stored when a listed family begins
// with its name); when none does, the first family becomes the default.
void vSelectDefaultFont(HWND dialog, SessionSettings *settings) {
    LRESULT found = SendDlgItemMessageA(dialog, IDC_DEFAULT_FONT, CB_SELECTSTRING, WPARAM(-1),
                                        LPARAM(pGetDefaultFont(settings)));
    if (found != CB_ERR) return;
    char first[FONT_NAME_SIZE] = {};
    SendDlgItemMessageA(dialog, IDC_DEFAULT_FONT, CB_SETCURSEL, 0, 0);
    if (bFontItemText(dialog, 0, first)) vChooseDefaultFont(settings, first);
}

BOOL bInitPreferences(HWND dialog) {
    CenterDialog(dialog, 0);
    SetScrollRange(hToleranceBar(dialog), SB_CTL, 0, TOLERANCE_MAX, TRUE);
    MappingSession *session = pCurrentSession();
    if (session == nullptr || session->settings == nullptr) return FALSE;
    SessionSettings *settings = session->settings;
    EnableWindow(GetDlgItem(dialog, IDC_ALLOW_MATCHING), TRUE);
    vCheck(dialog, IDC_ALLOW_MATCHING, GetMappingAllowed(settings));
    vCheck(dialog, IDC_SHOW_RESULTS, GetShowResults(settings));
    vShowTolerance(dialog, settings);
    FillFontComboBox(dialog, IDC_DEFAULT_FONT, session->deviceContext);
    SetDefaultFont(settings, nullptr);
    vSelectDefaultFont(dialog, settings);
    vEnableControlGroups(dialog, GetMappingAllowed(settings));
    SavePreferencesCopy(settings);
    return FALSE;
}

void vEndPreferences(HWND dialog, INT_PTR result) {
    vTestCloseChain();
    EndDialog(dialog, result);
}

void vAllowMatchingClicked(HWND dialog, SessionSettings *settings) {
    SetMappingAllowed(settings, dwChecked(dialog, IDC_ALLOW_MATCHING));
    vCheck(dialog, IDC_ALLOW_MATCHING, GetMappingAllowed(settings));
    vEnableControlGroups(dialog, GetMappingAllowed(settings));
    SetSettingsChanged(settings, 1);
}

void vShowResultsClicked(HWND dialog, SessionSettings *settings) {
    SetShowResults(settings, dwChecked(dialog, IDC_SHOW_RESULTS));
    vCheck(dialog, IDC_SHOW_RESULTS, GetShowResults(settings));
    SetSettingsChanged(settings, 1);
}

BOOL bDefaultFontCommand(HWND dialog, SessionSettings *settings, WORD notification) {
    if (notification == CBN_SELENDOK) {
        char chosen[FONT_NAME_SIZE] = {};
        LRESULT index = SendDlgItemMessageA(dialog, IDC_DEFAULT_FONT, CB_GETCURSEL, 0, 0);
        if (bFontItemText(dialog, index, chosen)) vChooseDefaultFont(settings, chosen);
        return TRUE;
    }
    return notification == CBN_SELENDCANCEL ? TRUE : FALSE;
}

BOOL bPreferencesCommand(HWND dialog, WORD id, WORD notification) {
    SessionSettings *settings = pDialogSettings();
    if (settings == nullptr) return FALSE;
    switch (id) {
        case IDOK: vEndPreferences(dialog, IDOK); break;
        case IDCANCEL:
            RestorePreferencesCopy(settings);
            vEndPreferences(dialog, IDCANCEL);
            break;
        case IDC_HELP_BUTTON: bShowHelp(dialog, HELP_KEY, ULONG_PTR(MAI_HELP_KEY_PREFERENCES)); break;
        case IDC_ALLOW_MATCHING: vAllowMatchingClicked(dialog, settings); break;
        case IDC_SPELLINGS: bRunSubDialog(dialog, rcOpenSpellings); break;
        case IDC_EXCEPTIONS: bRunSubDialog(dialog, rcOpenExceptions); break;
        case IDC_SHOW_RESULTS: vShowResultsClicked(dialog, settings); break;
        case IDC_DEFAULT_FONT: return bDefaultFontCommand(dialog, settings, notification);
    }
    return FALSE;
}

BOOL bToleranceScrolled(HWND dialog, WORD code, WORD thumb) {
    SessionSettings *settings = pDialogSettings();
    if (settings == nullptr) return FALSE;
    wSetTolerance(settings, wScrolledTolerance(wGetTolerance(settings), code, thumb));
    vShowTolerance(dialog, settings);
    SetSettingsChanged(settings, 1);
    return TRUE;
}

// Shows the dialog for the session bound to this process, with the close
// chain starting and ending clear.
WORD rcShowPreferences(void) {
    MappingSession *session = pCurrentSession();
    if (session == nullptr) return MAI_ERR_FAILED;
    vSetCloseChainFlag(0);
    WORD result = rcShowDialog(IDD_PREFERENCES, session->ownerWindow, bEditDialogProc);
    vSetCloseChainFlag(0);
    return result;
}

}  // namespace

WORD wScrolledTolerance(WORD tolerance, WORD code, WORD thumb) {
    switch (code) {
        case SB_LINELEFT: return WORD(tolerance - 1);
        case SB_LINERIGHT: return WORD(tolerance + 1);
        case SB_PAGELEFT: return WORD(tolerance - 5);
        case SB_PAGERIGHT: return WORD(tolerance + 5);
        case SB_THUMBTRACK: return thumb;
        case SB_LEFT: return 0;
        case SB_RIGHT: return TOLERANCE_MAX;
        default: return tolerance;
    }
}

extern "C" {

MAI_API INT_PTR CALLBACK bEditDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: return bInitPreferences(dialog);
        case WM_COMMAND: return bPreferencesCommand(dialog, LOWORD(wParam), HIWORD(wParam));
        case WM_HSCROLL:
            if (HWND(lParam) != hToleranceBar(dialog)) return FALSE;
            return bToleranceScrolled(dialog, LOWORD(wParam), HIWORD(wParam));
        case WM_CLOSE:
            // Ends as Cancel would, but keeps the edits made so far.
            if (pDialogSettings() != nullptr) EndDialog(dialog, IDCANCEL);
            return FALSE;
    }
    return FALSE;
}

MAI_API WORD WINAPI rcMAIEditPreferences(HGLOBAL hSession) {
    MappingSession *session = pLockSessionWithSettings(hSession);
    if (session == nullptr) return MAI_ERR_FAILED;
    WORD result = rcBindSession(session);
    if (result == MAI_OK) result = rcShowPreferences();
    vUnlockSessionWithSettings(hSession, session);
    return result;
}

}  // extern "C"
