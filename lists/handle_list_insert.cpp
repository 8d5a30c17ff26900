// Handle lists: growth, appending, insertion and deletion.
//
// Invariant: a refused growth leaves the list exactly as it was, so an
// append or insertion that cannot get room stores nothing.  Appends grow by
// two slots, insertions by one; capacity never passes MAX_LIST_ITEMS and the
// block never passes MAX_LIST_BLOCK bytes.  Capacity never shrinks.
#include "lists/handle_list.h"

#include <cstring>

namespace {

// True when the slots can be written: the block locks.  Leaves the list
// locked for the vListPut that follows (which unlocks it).
bool slotWritable(HandleList *list) {
    vListLock(list);
    return list->lockedData != nullptr;
}

}  // namespace

WORD wListGrow(HandleList *list, WORD n) {
    if (list == nullptr || n == 0) return 0;
    if (DWORD(list->capacity) + n > DWORD(MAX_LIST_ITEMS)) return 0;
    vListUnlock(list);
    SIZE_T size = GlobalSize(list->block) + SIZE_T(n) * list->elementSize;
    if (size > MAX_LIST_BLOCK) return 0;
    // New slots start zeroed: list images store every slot, and a file
    // must never carry whatever the heap held there before.
    HGLOBAL grown = GlobalReAlloc(list->block, size, GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (grown == nullptr) return 0;
    list->block = grown;
    list->capacity = WORD(list->capacity + n);
    return n;
}

WORD wListAppend(HandleList *list, const void *element) {
    if (list == nullptr || element == nullptr) return NO_INDEX;
    vListUnlock(list);
    if (list->count >= list->capacity && wListGrow(list, 2) != 2) return NO_INDEX;
    if (!slotWritable(list)) return NO_INDEX;
    vListPut(list, list->count, element);
    ++list->count;
    list->modified = 1;
    return WORD(list->count - 1);
}

WORD wListInsertAt(HandleList *list, WORD index, const void *element) {
    if (list == nullptr || element == nullptr) return 1;
    if (index >= list->count) return wListAppend(list, element) == NO_INDEX ? 1 : 0;
    if (list->capacity - list->count < 1 && wListGrow(list, 1) == 0) return 1;
    if (!slotWritable(list)) return 1;
    BYTE *slot = list->lockedData + DWORD(index) * list->elementSize;
    std::memmove(slot + list->elementSize, slot, DWORD(list->count - index) * list->elementSize);
    vListPut(list, index, element);
    ++list->count;
    list->modified = 1;
    return 0;
}

WORD wListSortedIndex(HandleList *list, const void *element, ListCompare compare) {
    if (list == nullptr || element == nullptr || compare == nullptr) return NO_INDEX;
    if (list->count == 0) return 0;
    vListLock(list);
    if (list->lockedData == nullptr) return NO_INDEX;
    int lo = 0, hi = list->count - 1, position = -1;
    while (hi >= lo) {
        int mid = (lo + hi) / 2;
        int r = compare(element, list->lockedData + DWORD(mid) * list->elementSize);
        if (r < 0) hi = mid - 1;
        else if (r > 0) lo = mid + 1;
        else {
            position = mid;
            break;
        }
    }
    vListUnlock(list);
    return WORD(position >= 0 ? position : lo);
}

BOOL bListInsertPassesLimit(const HandleList *list, WORD index) {
    if (list == nullptr || list->count < list->capacity) return FALSE;
    WORD growth = index >= list->count ? 2 : 1;
    return DWORD(list->capacity) + growth > DWORD(MAX_LIST_ITEMS) ||
           GlobalSize(list->block) + SIZE_T(growth) * list->elementSize > MAX_LIST_BLOCK;
}

WORD wListInsertSorted(HandleList *list, const void *element, ListCompare compare) {
    WORD index = wListSortedIndex(list, element, compare);
    if (index == NO_INDEX) return 1;
    return wListInsertAt(list, index, element);
}

void vListDelete(HandleList *list, WORD index) {
    if (list == nullptr || index >= list->count) return;
    // Leave the lock as the caller had it: a list unlocked before the call
    // is unlocked after it.
    bool wasLocked = list->lockedData != nullptr;
    vListLock(list);
    if (list->lockedData == nullptr) return;
    BYTE *slot = list->lockedData + DWORD(index) * list->elementSize;
    std::memmove(slot, slot + list->elementSize, DWORD(list->count - 1 - index) * list->elementSize);
    // The freed slot is cleared, so that a deleted entry does not live on in
    // the saved list image.
    std::memset(list->lockedData + DWORD(list->count - 1) * list->elementSize, 0, list->elementSize);
    if (!wasLocked) vListUnlock(list);
    --list->count;
    list->modified = 1;
}
