// The version query and the naming of the help file.  The version text is
// constant and belongs to the library; the help file path lives in the
// session record, always terminated because its field is one byte longer
// than the longest path it keeps.
#include "frame/session_lock.h"

#include "maihq7.h"

#include <cstring>

namespace {
constexpr char VERSION_TEXT[] = "1.0.060";
}  // namespace

const char *WINAPI pMAIGetVersion(void) { return VERSION_TEXT; }

WORD WINAPI rcMAISetHelpFile(HGLOBAL session, const char *path) {
    if (path == nullptr) return MAI_ERR_FAILED;
    MappingSession *s = pLockSession(session);
    if (s == nullptr) return MAI_ERR_FAILED;
    std::strncpy(s->helpFile, path, HELP_PATH_CHARS);
    s->helpFile[HELP_PATH_CHARS] = '\0';
    GlobalUnlock(session);
    return MAI_OK;
}
