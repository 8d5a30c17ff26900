/* A host that lets its user edit the font matching preferences: it opens a
 * session, shows the preferences dialog through rcMAIEditPreferences with a
 * scripted user at the screen, and reads back what the user chose.  It
 * links the static library with the scripted desktop, since libmaihq7.so
 * exports nothing but the host interface. */
#include <stdio.h>

#include "maihq7.h"
#include "support/scripted_desktop.h"

static const char *const PATH = "host_preferences_dialog.bin";
static int failures = 0;

static void check(int ok, const char *what) {
    if (!ok) {
        fprintf(stderr, "preferences_dialog: %s\n", what);
        ++failures;
    }
}

/* Shows the dialog to a user who does `script`; the export's result. */
static WORD edit(HGLOBAL session, const char *script) {
    WORD result;
    check(iInstallScriptedDesktop(script) == 0, "script read");
    result = rcMAIEditPreferences(session);
    check(iRemoveScriptedDesktop() == 0, "script played to its end");
    return result;
}

static WORD tolerance(HGLOBAL session) {
    WORD value = 0xEEEE;
    rcMAIGetPreferences(session, (DWORD)MAI_PREF_TOLERANCE, &value, (DWORD)MAI_TAG_END);
    return value;
}

int main(void) {
    HGLOBAL session = NULL;
    DWORD show = 0xEEEE;
    WORD value = 50;

    remove(PATH);
    check(rcMAIOpenMappingSession(&session, PATH, NULL, "Host System", NULL, 7) == MAI_OK, "open");
    check(rcMAISetPreferences(session, (DWORD)MAI_PREF_TOLERANCE, &value, (DWORD)MAI_TAG_END) == MAI_OK,
          "set tolerance");

    check(rcMAIEditPreferences(NULL) == MAI_ERR_FAILED, "no session");
    check(rcMAIEditPreferences(session) == MAI_ERR_FAILED, "nobody at the screen");

    check(edit(session, "scroll 601 thumb 30\nclick 605\nclick 1\n") == 0, "OK returns 0");
    rcMAIGetPreferences(session, (DWORD)MAI_PREF_SHOW_RESULTS, &show, (DWORD)MAI_TAG_END);
    check(tolerance(session) == 30 && show == 0, "OK keeps the edits");

    check(edit(session, "scroll 601 thumb 80\nclick 2\n") == 0, "Cancel returns 0");
    check(tolerance(session) == 30, "Cancel undoes the edits");

    check(edit(session, "click 1 with alt\n") == 1, "OK with the menu key held returns 1");
    check(edit(session, "scroll 601 thumb 5\nclick 2 with alt\n") == 2, "Cancel with the menu key held returns 2");
    check(tolerance(session) == 30, "Cancel with the menu key held undoes the edits");

    check(rcMAICloseMappingSession(session, MAI_CLOSE_DISCARD) == MAI_OK, "close");
    remove(PATH);
    if (failures == 0) printf("preferences_dialog: ok\n");
    return failures == 0 ? 0 : 1;
}
