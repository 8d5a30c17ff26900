// A name-ordered index over any list whose elements hold a name at a fixed
// offset: the row order of the list dialogs.
//
// Invariant: index[0..n-1] is a permutation of 0..n-1, n = min(count, 620);
// only a strictly greater name is swapped with the one a gap after it, so
// equal names come out in the order this gap sequence gives.
#include "lists/handle_list.h"

#include <utility>

#include "base/names.h"

namespace {

const char *nameAt(const HandleList *list, WORD element, int keyOffset) {
    return reinterpret_cast<const char *>(list->lockedData) + DWORD(element) * list->elementSize + keyOffset;
}

}  // namespace

void vSortIndexByName(HandleList *list, WORD *index, int keyOffset) {
    if (list == nullptr || index == nullptr) return;
    vListLock(list);
    int n = list->count < MAX_LIST_ITEMS ? list->count : MAX_LIST_ITEMS;
    for (int i = 0; i < n; ++i) index[i] = WORD(i);
    if (list->lockedData != nullptr) {
        for (int gap = n / 2; gap > 0; gap /= 2)
            for (int i = gap; i < n; ++i)
                for (int j = i - gap; j >= 0; j -= gap) {
                    if (iCompareNames(nameAt(list, index[j], keyOffset), nameAt(list, index[j + gap], keyOffset)) <= 0)
                        break;
                    std::swap(index[j], index[j + gap]);
                }
    }
    vListUnlock(list);
}
