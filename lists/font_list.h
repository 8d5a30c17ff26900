/*
 * Font records and font lists.  A font list is a HandleList of kind
 * LIST_FONTS whose header lives alone in a movable block; the host holds
 * that block's handle.  Lists built by packing stay in name order.
 */
#ifndef MAIHQ7_LISTS_FONT_LIST_H
#define MAIHQ7_LISTS_FONT_LIST_H

#include "base/names.h"
#include "lists/handle_list.h"

constexpr BYTE PANOSE_NOT_GIVEN = 255;

constexpr DWORD FR_PERMANENT = 1;
constexpr DWORD FR_PREF_DEFAULT = 2;
constexpr DWORD FR_SYSTEM_DEFAULT = 4;
constexpr DWORD FR_CHANGED = 8;

/* substituteHostValue of a substitute that is no font of the host's. */
constexpr DWORD NO_HOST_VALUE = 0xFFFFFFFFu;

struct FontRecord {
    char name[FONT_NAME_SIZE];
    BYTE panose[PANOSE_SIZE];
    DWORD hostValue;
    DWORD flags;
    WORD distance;
    DWORD substituteHostValue;
    BYTE matchKind;
};

WORD wFontCount(const HandleList *list);
FontRecord *pFontListLock(HandleList *list);
void vFontListUnlock(HandleList *list);
FontRecord *pFindFontByName(HandleList *list, const char *name);
void vSortFontIndex(HandleList *list, WORD *index);
int iCompareFontNames(const void *newRecord, const void *listed);
void vCompleteFontRecord(FontRecord *record);

/* True when the locked header block `headerBlock` (at `header`) holds a
 * font list whose fields can be trusted: big enough for a header, kind
 * LIST_FONTS, FontRecord elements, count <= capacity <= MAX_LIST_ITEMS and
 * a slot block that holds every slot. */
BOOL bFontListHeaderValid(HGLOBAL headerBlock, const HandleList *header);
/* Locks a host's list handle; null, with nothing left locked, when it is
 * not a live font list this library issued. */
HandleList *pLockFontListHeader(HGLOBAL headerBlock);
/* A new, empty, unlocked font list of `capacity` slots, issued to the host;
 * null (nothing left allocated) when memory is short. */
HGLOBAL hNewFontList(WORD capacity);
/* Frees an issued font list: its storage, its header block, its issue. */
void vFreeFontList(HGLOBAL headerBlock);

#endif
