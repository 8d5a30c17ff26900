// The registry of issued handles: one array from the local heap, grown by
// doubling, unordered (a retired entry takes the last one's place).  The
// array exists only while some handle is live, so a process whose sessions
// and lists are all gone holds nothing of it.
#include "base/issued_handles.h"

#include <cstring>

#include "maihq7.h"

namespace {

struct IssuedHandle {
    HGLOBAL handle;
    BYTE kind;
};

constexpr DWORD FIRST_CAPACITY = 16;

IssuedHandle *issued = nullptr;
DWORD issuedCount = 0;
DWORD issuedCapacity = 0;

long lFindIssued(HGLOBAL handle) {
    for (DWORD i = 0; i < issuedCount; ++i)
        if (issued[i].handle == handle) return static_cast<long>(i);
    return -1;
}

bool bMakeRoom(void) {
    if (issuedCount < issuedCapacity) return true;
    DWORD capacity = issuedCapacity == 0 ? FIRST_CAPACITY : issuedCapacity * 2;
    auto *grown = static_cast<IssuedHandle *>(LocalAlloc(LPTR, capacity * sizeof(IssuedHandle)));
    if (grown == nullptr) return false;
    if (issuedCount > 0) std::memcpy(grown, issued, issuedCount * sizeof(IssuedHandle));
    if (issued != nullptr) LocalFree(issued);
    issued = grown;
    issuedCapacity = capacity;
    return true;
}

}  // namespace

WORD rcIssueHandle(HGLOBAL handle, BYTE kind) {
    if (handle == nullptr) return MAI_ERR_FAILED;
    long at = lFindIssued(handle);
    if (at >= 0) {
        issued[at].kind = kind;  // the platform gave a freed handle's value again
        return MAI_OK;
    }
    if (!bMakeRoom()) return MAI_ERR_MEMORY;
    issued[issuedCount++] = IssuedHandle{handle, kind};
    return MAI_OK;
}

void vRetireHandle(HGLOBAL handle) {
    long at = lFindIssued(handle);
    if (at < 0) return;
    issued[at] = issued[--issuedCount];
    if (issuedCount > 0) return;
    LocalFree(issued);
    issued = nullptr;
    issuedCapacity = 0;
}

BOOL bIssuedHandle(HGLOBAL handle, BYTE kind) {
    if (handle == nullptr) return FALSE;
    long at = lFindIssued(handle);
    return at >= 0 && issued[at].kind == kind;
}
