// The naming of the help file.  Its path lives in the session record,
// always terminated because its field is one byte longer than the longest
// path it keeps.
#include "session/session_lock.h"

#include "maihq7.h"

#include <cstring>

WORD WINAPI rcMAISetHelpFile(HGLOBAL session, const char *path) {
    if (path == nullptr) return MAI_ERR_FAILED;
    MappingSession *s = pLockSession(session);
    if (s == nullptr) return MAI_ERR_FAILED;
    std::strncpy(s->helpFile, path, HELP_PATH_CHARS);
    s->helpFile[HELP_PATH_CHARS] = '\0';
    GlobalUnlock(session);
    return MAI_OK;
}
