// Handle lists: one snapshot of the slots, taken when a table dialog opens
// and either dropped (OK) or restored (Cancel).
//
// Invariant: snapshotBlock is null or a block of the size the list's block
// had when the snapshot was taken, holding its bytes; a failed snapshot
// leaves no snapshot behind and the list unchanged.
#include "lists/handle_list.h"

#include <cstring>

#include "maihq7.h"

namespace {

void freeSnapshot(HandleList *list) {
    if (list->snapshotBlock) GlobalFree(list->snapshotBlock);
    list->snapshotBlock = nullptr;
}

}  // namespace

WORD rcListSnapshot(HandleList *list) {
    if (list == nullptr) return MAI_ERR_FAILED;
    freeSnapshot(list);
    SIZE_T size = GlobalSize(list->block);
    HGLOBAL copy = GlobalAlloc(GHND, size);
    if (copy == nullptr) return MAI_ERR_MEMORY;
    vListLock(list);
    BYTE *target = static_cast<BYTE *>(GlobalLock(copy));
    if (target == nullptr || list->lockedData == nullptr) {
        // Nothing half-made stays behind: the copy goes with the failure.
        if (target) GlobalUnlock(copy);
        GlobalFree(copy);
        vListUnlock(list);
        return MAI_ERR_FAILED;
    }
    std::memcpy(target, list->lockedData, size);
    GlobalUnlock(copy);
    vListUnlock(list);
    list->snapshotBlock = copy;
    list->snapshotCount = list->count;
    list->snapshotCapacity = list->capacity;
    return MAI_OK;
}

void vListDropSnapshot(HandleList *list) {
    if (list == nullptr) return;
    freeSnapshot(list);
    list->snapshotCount = 0;
    list->snapshotCapacity = 0;
}

void vListRestoreSnapshot(HandleList *list) {
    if (list == nullptr || list->snapshotBlock == nullptr) return;
    vListUnlock(list);
    if (list->block) GlobalFree(list->block);
    list->block = list->snapshotBlock;
    list->count = list->snapshotCount;
    list->capacity = list->snapshotCapacity;
    list->snapshotBlock = nullptr;
    list->snapshotCount = 0;
    list->snapshotCapacity = 0;
    list->modified = 0;
}
