/* A host that keeps its preferences from one session to the next: it opens
 * a session on a settings file that does not exist yet, reads and sets the
 * preferences, saves them at close and finds them again in a new session. */
#include <stdio.h>
#include <string.h>

#include "maihq7.h"

/* Takes one settings file through two sessions: the first checks the defaults, changes them and
   closes with save, the second must find the changes. The file is removed at the start, so that
   the defaults are really seen, and again at the end. Both sessions name "Host System" at opening,
   which the default font check relies on. */
static const char *const PATH = "host_session_prefs.bin";
static int failures = 0;

static void check(int ok, const char *what) {
    if (!ok) {
        fprintf(stderr, "session_prefs: %s\n", what);
        ++failures;
    }
}

int main(void) {
    HGLOBAL session = NULL;
    WORD mapping = 0, tolerance = 0;
    DWORD show = 0;
    char font[42];

    remove(PATH);
    check(rcMAIOpenMappingSession(&session, PATH, NULL, "Host System", NULL, 7) == MAI_OK, "first open");
    check(bMAIMappingEnabled(session) != 0, "matching allowed by default");
    /* Values travel as untyped tag and pointer pairs, so each variable's width must fit its tag:
       WORD for mapping and tolerance, DWORD for show. */
    check(rcMAIGetPreferences(session, (DWORD)MAI_PREF_MAPPING, &mapping, (DWORD)MAI_PREF_TOLERANCE, &tolerance,
                              (DWORD)MAI_PREF_SHOW_RESULTS, &show, (DWORD)MAI_TAG_END) == MAI_OK,
          "get defaults");
    check(mapping == 8 && tolerance == 50 && show != 0, "default values");

    /* Each new value differs from its default (8, 50 and non-zero), so the second session cannot
       pass by merely returning defaults. */
    mapping = 0;
    tolerance = 25;
    show = 0;
    check(rcMAISetPreferences(session, (DWORD)MAI_PREF_MAPPING, &mapping, (DWORD)MAI_PREF_TOLERANCE, &tolerance,
                              (DWORD)MAI_PREF_SHOW_RESULTS, &show, (DWORD)MAI_PREF_DEFAULT_FONT,
                              "No Such Font Here", (DWORD)MAI_TAG_END) == MAI_OK,
          "set preferences");
    check(rcMAICloseMappingSession(session, MAI_CLOSE_SAVE) == MAI_OK, "close with save");

    session = NULL;
    check(rcMAIOpenMappingSession(&session, PATH, NULL, "Host System", NULL, 7) == MAI_OK, "second open");
    /* Filler values that match no expected result, so a preference the call fails to write is
       noticed. */
    mapping = tolerance = 0xEEEE;
    show = 0xEEEE;
    memset(font, 0, sizeof font);
    check(rcMAIGetPreferences(session, (DWORD)MAI_PREF_MAPPING, &mapping, (DWORD)MAI_PREF_TOLERANCE, &tolerance,
                              (DWORD)MAI_PREF_SHOW_RESULTS, &show, (DWORD)MAI_PREF_DEFAULT_FONT, font,
                              (DWORD)MAI_TAG_END) == MAI_OK,
          "get saved values");
    check(mapping == 0 && bMAIMappingEnabled(session) == 0, "matching stays forbidden");
    check(tolerance == 25, "tolerance kept");
    check(show == 0, "show results kept");
    check(strcmp(font, "Host System") == 0, "a missing default font falls back to the system font");
    check(rcMAICloseMappingSession(session, MAI_CLOSE_DISCARD) == MAI_OK, "close without save");
    remove(PATH);

    if (failures == 0) printf("session_prefs: ok\n");
    return failures == 0 ? 0 : 1;
}
