// Locks for the requests.  Each lock either succeeds completely or leaves
// nothing locked behind it.
#include "requests/request_locks.h"

#include "settings/settings.h"

namespace {

// GlobalLock that also refuses a block smaller than the record read from it.
void *pLockSized(HGLOBAL block, SIZE_T size) {
    if (block == nullptr || GlobalSize(block) < size) return nullptr;
    return GlobalLock(block);
}

}  // namespace

MappingSession *pLockRequestSession(HGLOBAL session) {
    auto *locked = static_cast<MappingSession *>(pLockSized(session, sizeof(MappingSession)));
    if (locked == nullptr) return nullptr;
    locked->settings = static_cast<SessionSettings *>(pLockSized(locked->hSettings, sizeof(SessionSettings)));
    if (locked->settings == nullptr) {
        GlobalUnlock(session);
        return nullptr;
    }
    return locked;
}

void vUnlockRequestSession(HGLOBAL session, MappingSession *locked) {
    GlobalUnlock(locked->hSettings);
    locked->settings = nullptr;
    GlobalUnlock(session);
}

HandleList *pLockListHeader(HGLOBAL list) {
    return static_cast<HandleList *>(pLockSized(list, sizeof(HandleList)));
}
