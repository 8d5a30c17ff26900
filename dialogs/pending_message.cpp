// Showing the pending validation warning as a message box over the active
// window.
#include "dialogs/pending_message.h"

#include "base/entry.h"
#include "session/registry.h"
#include "maihq7.h"
#include "resources/resource_ids.h"

namespace {
// Turns the session's pending number into a pair of string resources and shows them in one box.
constexpr int MESSAGE_TEXT_SIZE = 255;
}  // namespace

WORD rcShowPendingMessage(WORD clear) {
    MappingSession *session = pCurrentSession();
    if (session == nullptr) return MAI_ERR_FAILED;
    WORD n = session->pendingMessage;
    if (n == 0) return MAI_OK;
    char caption[MESSAGE_TEXT_SIZE];
    char text[MESSAGE_TEXT_SIZE];
    HINSTANCE module = hLibraryInstance();
    // Caption and text have neighbouring ids: n = 4 loads base + 4 and base + 5, so a message 5
    // would have that text as its caption.
    if (LoadStringA(module, IDS_PENDING_BASE + n, caption, MESSAGE_TEXT_SIZE) == 0 ||
        LoadStringA(module, IDS_PENDING_BASE + n + 1, text, MESSAGE_TEXT_SIZE) == 0) {
        return MAI_ERR_FAILED;
    }
    MessageBoxA(GetActiveWindow(), text, caption, MB_OK | MB_ICONEXCLAMATION);
    // MessageBoxA returns once the box is closed, so n stays pending until then.
    if (clear != 0) session->pendingMessage = 0;
    return MAI_OK;
}
