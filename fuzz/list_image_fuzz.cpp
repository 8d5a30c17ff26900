// The list-image reader on any bytes: an image it takes keeps the list
// invariants, holds exactly the slot bytes given (table names cut to their
// fields) and frees cleanly; an image it refuses leaves an empty header.
#include <cstdint>
#include <cstring>

#include "base/names.h"
#include "fuzz/fuzz_bytes.h"
#include "lists/handle_list.h"
#include "lists/table_names.h"
#include "platform/portable/portable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const long live = PortableLiveBlocks();
    HandleList list{};
    BOOL noMemory = TRUE;
    DWORD n = wListRead(&list, data, DWORD(size), &noMemory);
    FUZZ_CHECK(!noMemory);
    if (n == 0) {
        FUZZ_CHECK(list.block == nullptr && list.count == 0 && list.capacity == 0);
    } else {
        DWORD slots = DWORD(list.capacity) * list.elementSize;
        FUZZ_CHECK(n == LIST_IMAGE_HEADER_SIZE + slots && n <= size);
        FUZZ_CHECK(list.count <= list.capacity && list.capacity <= MAX_LIST_ITEMS && list.elementSize > 0);
        FUZZ_CHECK(list.lockedData == nullptr && list.snapshotBlock == nullptr);
        bool table = list.kind == LIST_EXCEPTIONS || list.kind == LIST_SPELLINGS;
        FUZZ_CHECK(!table || list.elementSize == TABLE_ENTRY_SIZE);
        vListLock(&list);
        const BYTE *got = list.lockedData;
        FUZZ_CHECK(got != nullptr);
        for (DWORD i = 0; i < slots; ++i) {
            DWORD inSlot = i % list.elementSize;
            // A table entry is two names, each cut to its field's last byte.
            bool cut = table && (inSlot == FONT_NAME_SIZE - 1 || inSlot == 2 * FONT_NAME_SIZE - 1);
            FUZZ_CHECK(got[i] == (cut ? 0 : data[LIST_IMAGE_HEADER_SIZE + i]));
        }
        vListUnlock(&list);
        vListFree(&list);
    }
    FUZZ_CHECK(PortableLiveBlocks() == live);
    FUZZ_CHECK(PortableLockedBlocks() == 0);
    return 0;
}
