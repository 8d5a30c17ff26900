// The version query and the naming of the help file.  The version text is
// constant and belongs to the library; the help file path lives in the
// session record, always terminated because its field is one byte longer
// than the longest path it keeps.
#include "frame/session.h"

#include "maihq7.h"

#include <cstring>

namespace {
constexpr char VERSION_TEXT[] = "1.0.060";
}  // namespace

const char *WINAPI pMAIGetVersion(void) { return VERSION_TEXT; }

WORD WINAPI rcMAISetHelpFile(HGLOBAL session, const char *path) {
    if (path == nullptr || session == nullptr) return MAI_ERR_FAILED;
    // A block too small to be a session (a list handle, say) is refused
    // before anything is written into it.
    if (GlobalSize(session) < sizeof(MappingSession)) return MAI_ERR_FAILED;
    auto *s = static_cast<MappingSession *>(GlobalLock(session));
    if (s == nullptr) return MAI_ERR_FAILED;
    std::strncpy(s->helpFile, path, HELP_PATH_CHARS);
    s->helpFile[HELP_PATH_CHARS] = '\0';
    GlobalUnlock(session);
    return MAI_OK;
}
