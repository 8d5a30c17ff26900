// List images: how a list is stored in the settings file.
//
//   offset  size  field
//        0     2  kind
//        2     2  reserved, 0
//        4     4  modified
//        8     2  elementSize
//       10     2  count
//       12     2  capacity
//       14     2  reserved, 0
//       16     4  block          (written as 0, never read back)
//       20     4  lockedData     (written as 0, never read back)
//       24     4  snapshotBlock  (written as 0, never read back)
//       28     2  snapshotCount
//       30     2  snapshotCapacity
//       32     capacity x elementSize bytes: every slot, used or not
//
// All integers little-endian.  The reader works on bytes already in memory
// (the file layer loads them) and checks the header before it allocates
// anything; an image it refuses, or one whose bytes end early, leaves the
// caller's header empty (no block, capacity and count 0).
#include "lists/handle_list.h"

#include <array>
#include <cstring>

#include "session/datafiles.h"
#include "base/names.h"
#include "lists/table_names.h"
#include "platform/byte_reader.h"

namespace {

using ImageHeader = std::array<BYTE, LIST_IMAGE_HEADER_SIZE>;

void putWord(BYTE *at, WORD v) {
    at[0] = BYTE(v);
    at[1] = BYTE(v >> 8);
}
void putDword(BYTE *at, DWORD v) {
    for (int i = 0; i < 4; ++i) at[i] = BYTE(v >> (8 * i));
}

// The fields the reader uses; the rest of the header is not read back.
HandleList decodeHeader(ByteReader header) {
    HandleList h{};
    h.kind = header.u16le();
    header.skip(2);
    h.modified = header.u32le();
    h.elementSize = header.u16le();
    h.count = header.u16le();
    h.capacity = header.u16le();
    return h;
}

ImageHeader encodeHeader(const HandleList *list) {
    ImageHeader h{};
    putWord(&h[0], list->kind);
    putDword(&h[4], list->modified);
    putWord(&h[8], list->elementSize);
    putWord(&h[10], list->count);
    putWord(&h[12], list->capacity);
    putWord(&h[28], list->snapshotCount);
    putWord(&h[30], list->snapshotCapacity);
    return h;
}

DWORD slotBytes(const HandleList *list) { return DWORD(list->capacity) * list->elementSize; }

// The tables' entries are two names and a byte; any other element size
// would make their readers run past the block.
bool imageAcceptable(const HandleList *h) {
    if (h->elementSize == 0 || h->capacity == 0) return false;
    if (h->count > h->capacity || h->capacity > MAX_LIST_ITEMS) return false;
    if (slotBytes(h) > MAX_LIST_BLOCK) return false;
    if ((h->kind == LIST_EXCEPTIONS || h->kind == LIST_SPELLINGS) && h->elementSize != TABLE_ENTRY_SIZE)
        return false;
    return true;
}

// Names read from a file are cut to their fields: each table slot holds two.
void terminateTableNames(BYTE *slots, const HandleList *h) {
    if (h->kind != LIST_EXCEPTIONS && h->kind != LIST_SPELLINGS) return;
    for (DWORD i = 0; i < h->capacity; ++i) {
        BYTE *slot = slots + i * h->elementSize;
        slot[FONT_NAME_SIZE - 1] = 0;
        slot[2 * FONT_NAME_SIZE - 1] = 0;
    }
}

}  // namespace

DWORD wListWrite(HandleList *list, HFILE file) {
    if (list == nullptr) return 0;
    DWORD bytes = slotBytes(list);
    if (bytes == 0 || bytes > MAX_LIST_BLOCK || GlobalSize(list->block) < bytes) return 0;
    vListLock(list);
    if (list->lockedData == nullptr) return 0;
    ImageHeader h = encodeHeader(list);
    bool ok = wWriteBytes(file, h.data(), WORD(h.size())) == 0 &&
              wWriteBytes(file, list->lockedData, WORD(bytes)) == 0;
    vListUnlock(list);
    return ok ? LIST_IMAGE_HEADER_SIZE + bytes : 0;
}

DWORD wListRead(HandleList *list, const BYTE *image, DWORD size, BOOL *noMemory) {
    if (noMemory) *noMemory = FALSE;
    if (list == nullptr) return 0;
    *list = HandleList{};
    if (image == nullptr) return 0;
    ByteReader r{{image, size}};
    ByteReader header = r.sub(LIST_IMAGE_HEADER_SIZE);
    HandleList h = decodeHeader(header);
    if (header.failed || !imageAcceptable(&h)) return 0;
    DWORD bytes = slotBytes(&h);
    std::span<const BYTE> stored = r.take(bytes);
    if (r.failed) return 0;
    h.block = GlobalAlloc(GHND, bytes);
    BYTE *slots = h.block ? static_cast<BYTE *>(GlobalLock(h.block)) : nullptr;
    if (slots == nullptr) {
        if (h.block) GlobalFree(h.block);
        if (noMemory) *noMemory = TRUE;
        return 0;
    }
    std::memcpy(slots, stored.data(), bytes);
    terminateTableNames(slots, &h);
    GlobalUnlock(h.block);
    *list = h;
    return LIST_IMAGE_HEADER_SIZE + bytes;
}
