// maimap prefs edit: the preferences dialog, and behind its buttons the
// exceptions and spellings dialogs, in the terminal.  The settings file is
// saved only when OK closed the preferences dialog (on its own or through
// the close chain) and something changed; a table kept with OK in a
// dialog behind it and the preferences then cancelled is not saved.
#include <string>

#include "cli.h"
#include "display_text.h"
#include "maihq7_window_styles.h"
#include "commands.h"
#include "terminal_desktop.h"

namespace {

// Mode 17: the library writes the file only when the settings or a table
// changed.
int SaveChangedAndCloseSession(Session *session) {
    WORD rc = rcMAICloseMappingSession(session->handle, MAI_CLOSE_SAVE_CHANGED);
    session->handle = nullptr;
    CloseSession(session);
    if (rc != MAI_OK) return Fail("cannot write settings file: " + Shown(session->settingsPath));
    return 0;
}

}  // namespace

int RunPrefsEdit(const std::string &fontsDir, const std::string &settingsPath) {
    if (int rc = RequireTerminal("prefs edit")) return rc;
    Session session;
    if (int rc = OpenSession(settingsPath, fontsDir, &session, true)) return rc;
    rcMAISetHelpFile(session.handle, TERMINAL_HELP_FILE);
    WORD shown = MAI_ERR_FAILED;
    bool ok = false;
    {
        TerminalDesktopScope desktop;
        if (desktop.started()) {
            shown = rcMAIEditPreferences(session.handle);
            // 1: OK with the menu key held; 0: the dialog's own OK or Cancel.
            ok = shown == 1 || (shown == 0 && iLastOutermostCommand() == IDOK);
        }
    }
    if (shown == MAI_ERR_FAILED) {
        CloseSession(&session);
        return Fail("cannot show the preferences dialog");
    }
    if (!ok) {
        CloseSession(&session);
        return 0;
    }
    return SaveChangedAndCloseSession(&session);
}
