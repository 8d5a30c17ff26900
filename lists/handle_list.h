/*
 * Handle lists: a growable array of fixed-size elements in one movable
 * block, described by a header.  count <= capacity <= MAX_LIST_ITEMS after
 * every operation; the lock is a flag, not a count; element addresses are
 * valid only while the list stays locked and is not grown or restored.
 *
 * In memory the header holds real handles and addresses (so it is larger
 * than 32 bytes on a 64-bit build); its stored image is always 32 bytes.
 */
#ifndef MAIHQ7_LISTS_HANDLE_LIST_H
#define MAIHQ7_LISTS_HANDLE_LIST_H

#include "session/session.h"

constexpr WORD LIST_EXCEPTIONS = 0;
constexpr WORD LIST_SPELLINGS = 1;
constexpr WORD LIST_FONTS = 3;
constexpr WORD NO_INDEX = 0xFFFF;
constexpr int LIST_IMAGE_HEADER_SIZE = 32;
constexpr DWORD MAX_LIST_BLOCK = 65535;

struct HandleList {
    WORD kind;
    WORD reserved0;
    DWORD modified;
    WORD elementSize;
    WORD count;
    WORD capacity;
    WORD reserved1;
    HGLOBAL block;
    BYTE *lockedData;
    HGLOBAL snapshotBlock;
    WORD snapshotCount;
    WORD snapshotCapacity;
};

using ListCompare = int (*)(const void *newElement, const void *listed);

/* 0 when the block cannot be had, also when it would pass MAX_LIST_BLOCK. */
WORD wListCreate(HandleList *list, WORD kind, WORD elementSize, WORD capacity);
/* Frees both blocks and clears their handles, count and capacity, so a
 * second free of the same header releases nothing. */
void vListFree(HandleList *list);
WORD wListCount(const HandleList *list);
DWORD bListModified(const HandleList *list);
void vListSetModified(HandleList *list, DWORD value);
void vListLock(HandleList *list);
void vListUnlock(HandleList *list);
void *pListItem(const HandleList *list, WORD index);
void vListGetCopy(HandleList *list, WORD index, void *buffer);
void vListPut(HandleList *list, WORD index, const void *element);
WORD wListGrow(HandleList *list, WORD n);
WORD wListAppend(HandleList *list, const void *element);
WORD wListInsertAt(HandleList *list, WORD index, const void *element);
WORD wListInsertSorted(HandleList *list, const void *element, ListCompare compare);
/* Where sorted insertion would put the element (NO_INDEX when the list
 * cannot be locked). */
WORD wListSortedIndex(HandleList *list, const void *element, ListCompare compare);
/* True when inserting at `index` needs a growth that the list's limits
 * refuse (so the refusal is the limit's, not the memory manager's). */
BOOL bListInsertPassesLimit(const HandleList *list, WORD index);
void vListDelete(HandleList *list, WORD index);
WORD rcListSnapshot(HandleList *list);
void vListDropSnapshot(HandleList *list);
void vListRestoreSnapshot(HandleList *list);
/* List images: the 32-byte header, then capacity x elementSize slot bytes.
 * The reader takes the image from `size` bytes in memory and refuses an
 * image with count > capacity, capacity 0 or above MAX_LIST_ITEMS, element
 * size 0, slots above MAX_LIST_BLOCK bytes or beyond the bytes given, or
 * table kinds whose elements are not 85 bytes; it cuts each table name to
 * its field.  On refusal, or when the slots cannot be allocated (*noMemory
 * then TRUE), the header is left empty (no block, capacity and count 0) and
 * nothing stays allocated.  Both give the image's length, or 0. */
DWORD wListWrite(HandleList *list, HFILE file);
DWORD wListRead(HandleList *list, const BYTE *image, DWORD size, BOOL *noMemory = nullptr);

/* Fills index[0..n-1] with element indexes in ascending iCompareNames order
 * of the name that starts `keyOffset` bytes into each element (Shell sort;
 * only a strictly greater name moves).  n = min(count, MAX_LIST_ITEMS). */
void vSortIndexByName(HandleList *list, WORD *index, int keyOffset);

#endif
