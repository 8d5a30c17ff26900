// Handle lists: creation, release, the lock flag and element access.
//
// Invariant: count <= capacity, and lockedData is either null or the
// address of slot 0 of `block` (one GlobalLock per lock, however often
// vListLock is called).  Operations on a null list do nothing.
#include "lists/handle_list.h"

#include <cstring>

#include "maihq7.h"

WORD wListCreate(HandleList *list, WORD kind, WORD elementSize, WORD capacity) {
    if (list == nullptr) return 0;
    list->kind = kind;
    list->reserved0 = 0;
    list->elementSize = elementSize;
    list->count = 0;
    list->reserved1 = 0;
    list->modified = 0;
    list->lockedData = nullptr;
    list->snapshotBlock = nullptr;
    list->snapshotCount = 0;
    list->snapshotCapacity = 0;
    list->capacity = 0;
    DWORD bytes = DWORD(elementSize) * capacity;
    // No block of a list may pass the 16-bit size limit.
    list->block = bytes <= MAX_LIST_BLOCK ? GlobalAlloc(GHND, bytes) : nullptr;
    if (list->block == nullptr) return 0;
    list->capacity = capacity;
    return capacity;
}

// The handles are cleared as they are freed, so that a second free of the
// same header releases nothing twice.
void vListFree(HandleList *list) {
    if (list == nullptr) return;
    vListUnlock(list);
    if (list->block) GlobalFree(list->block);
    if (list->snapshotBlock) GlobalFree(list->snapshotBlock);
    list->block = nullptr;
    list->snapshotBlock = nullptr;
    list->count = 0;
    list->capacity = 0;
    list->snapshotCount = 0;
    list->snapshotCapacity = 0;
}

WORD wListCount(const HandleList *list) { return list ? list->count : 0; }

DWORD bListModified(const HandleList *list) { return list ? list->modified : 0; }

void vListSetModified(HandleList *list, DWORD value) {
    if (list) list->modified = value;
}

void vListLock(HandleList *list) {
    if (list == nullptr || list->lockedData != nullptr) return;
    list->lockedData = static_cast<BYTE *>(GlobalLock(list->block));
}

void vListUnlock(HandleList *list) {
    if (list == nullptr || list->lockedData == nullptr) return;
    GlobalUnlock(list->block);
    list->lockedData = nullptr;
}

void *pListItem(const HandleList *list, WORD index) {
    if (list == nullptr || list->lockedData == nullptr || index >= list->count) return nullptr;
    return list->lockedData + DWORD(index) * list->elementSize;
}

void vListGetCopy(HandleList *list, WORD index, void *buffer) {
    if (list == nullptr || buffer == nullptr || index >= list->count) return;
    vListLock(list);
    if (list->lockedData)
        std::memcpy(buffer, list->lockedData + DWORD(index) * list->elementSize, list->elementSize);
    vListUnlock(list);
}

void vListPut(HandleList *list, WORD index, const void *element) {
    if (list == nullptr || element == nullptr || index >= list->capacity) return;
    vListLock(list);
    if (list->lockedData == nullptr) return;
    std::memcpy(list->lockedData + DWORD(index) * list->elementSize, element, list->elementSize);
    vListUnlock(list);
    list->modified = 1;
}
