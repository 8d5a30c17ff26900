// Help runs the help engine over the file the host named, or shows a
// task-modal warning without an owner when it named none; the pending
// validation warning is a message box over the active window.
#include "dialogs/messages.h"

#include <cstring>

#include "base/entry.h"
#include "resources/resource_ids.h"
#include "session/registry.h"

namespace {

constexpr int HELP_TEXT_SIZE = 256;
constexpr int HELP_CAPTION_SIZE = 64;
constexpr int MESSAGE_TEXT_SIZE = 255;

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

WORD rcShowPendingMessage(WORD clear) {
    MappingSession *session = pCurrentSession();
    if (session == nullptr) return MAI_ERR_FAILED;
    WORD n = session->pendingMessage;
    if (n == 0) return MAI_OK;
    char caption[MESSAGE_TEXT_SIZE];
    char text[MESSAGE_TEXT_SIZE];
    HINSTANCE module = hLibraryInstance();
    if (LoadStringA(module, IDS_PENDING_BASE + n, caption, MESSAGE_TEXT_SIZE) == 0 ||
        LoadStringA(module, IDS_PENDING_BASE + n + 1, text, MESSAGE_TEXT_SIZE) == 0) {
        return MAI_ERR_FAILED;
    }
    MessageBoxA(GetActiveWindow(), text, caption, MB_OK | MB_ICONEXCLAMATION);
    if (clear != 0) session->pendingMessage = 0;
    return MAI_OK;
}
