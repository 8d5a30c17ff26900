// Help: the help engine over the file the host named, or a task-modal
// warning without an owner when it named none.
#include "dialogs/help.h"

#include <cstring>

#include "base/entry.h"
#include "session/registry.h"
#include "resources/resource_ids.h"

namespace {

constexpr int HELP_TEXT_SIZE = 256;
constexpr int HELP_CAPTION_SIZE = 64;

void LoadOr(UINT id, char *buffer, int size, const char *fallback) {
    if (LoadStringA(hLibraryInstance(), id, buffer, size) == 0) std::strcpy(buffer, fallback);
}

}  // namespace

BOOL bShowHelp(HWND window, UINT command, ULONG_PTR data) {
    MappingSession *session = pCurrentSession();
    if (session != nullptr && session->helpFile[0] != '\0') {
        return WinHelpA(window, session->helpFile, LOWORD(command), data);
    }
    char text[HELP_TEXT_SIZE];
    char caption[HELP_CAPTION_SIZE];
    LoadOr(IDS_HELP_NOT_FOUND, text, HELP_TEXT_SIZE, "Help file not found.");
    LoadOr(IDS_HELP_CAPTION, caption, HELP_CAPTION_SIZE, "Help");
    MessageBoxA(nullptr, text, caption, MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
    return FALSE;
}
