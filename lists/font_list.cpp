// Font lists as the library uses them inside a call: counting, locking,
// lookup by name and the name-ordered index.
//
// Invariant: every name comparison goes through iCompareNames, so lookups,
// sorted insertion and the index agree on what "the same name" means.
#include "lists/font_list.h"

#include <cstddef>

#include "base/issued_handles.h"
#include "maihq7.h"

WORD wFontCount(const HandleList *list) {
    WORD n = wListCount(list);
    return n < MAX_LIST_ITEMS ? n : WORD(MAX_LIST_ITEMS);
}

FontRecord *pFontListLock(HandleList *list) {
    vListLock(list);
    return static_cast<FontRecord *>(pListItem(list, 0));
}

void vFontListUnlock(HandleList *list) { vListUnlock(list); }

FontRecord *pFindFontByName(HandleList *list, const char *name) {
    if (name == nullptr || pListItem(list, 0) == nullptr) return nullptr;
    // The slots of the locked list, walked in place: a map request looks
    // through every candidate for each name it maps.
    for (WORD i = 0; i < list->count; ++i) {
        auto *record = reinterpret_cast<FontRecord *>(list->lockedData + DWORD(i) * list->elementSize);
        if (iCompareNames(record->name, name) == 0) return record;
    }
    return nullptr;
}

void vSortFontIndex(HandleList *list, WORD *index) { vSortIndexByName(list, index, offsetof(FontRecord, name)); }

int iCompareFontNames(const void *newRecord, const void *listed) {
    return iCompareNames(static_cast<const FontRecord *>(newRecord)->name,
                         static_cast<const FontRecord *>(listed)->name);
}

BOOL bFontListHeaderValid(HGLOBAL headerBlock, const HandleList *header) {
    if (header == nullptr || GlobalSize(headerBlock) < sizeof(HandleList)) return FALSE;
    if (header->kind != LIST_FONTS || header->elementSize != sizeof(FontRecord)) return FALSE;
    if (header->count > header->capacity || header->capacity > MAX_LIST_ITEMS) return FALSE;
    return GlobalSize(header->block) >= SIZE_T(header->capacity) * header->elementSize;
}

HandleList *pLockFontListHeader(HGLOBAL headerBlock) {
    if (!bIssuedHandle(headerBlock, HANDLE_FONT_LIST)) return nullptr;
    auto *header = static_cast<HandleList *>(GlobalLock(headerBlock));
    if (header == nullptr || bFontListHeaderValid(headerBlock, header)) return header;
    GlobalUnlock(headerBlock);
    return nullptr;
}

HGLOBAL hNewFontList(WORD capacity) {
    HGLOBAL block = GlobalAlloc(GHND, sizeof(HandleList));
    if (block == nullptr) return nullptr;
    auto *header = static_cast<HandleList *>(GlobalLock(block));
    bool made = header != nullptr && wListCreate(header, LIST_FONTS, sizeof(FontRecord), capacity) != 0;
    if (header != nullptr) {
        if (made && rcIssueHandle(block, HANDLE_FONT_LIST) != MAI_OK) {
            vListFree(header);
            made = false;
        }
        GlobalUnlock(block);
    }
    if (made) return block;
    GlobalFree(block);
    return nullptr;
}

void vFreeFontList(HGLOBAL headerBlock) {
    vRetireHandle(headerBlock);
    if (auto *header = static_cast<HandleList *>(GlobalLock(headerBlock))) {
        vListFree(header);
        GlobalUnlock(headerBlock);
    }
    GlobalFree(headerBlock);
}
