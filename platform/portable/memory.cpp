// Movable memory blocks behind checked handles.
//
// A handle is an opaque number that is issued once and never reused, so a
// null, freed or foreign handle is simply not in the table: GlobalLock gives
// null and GlobalFree/GlobalSize fail instead of touching memory.  Resizing an
// unlocked block always moves it, so a caller that keeps an address across a
// reallocation is caught at once by the sanitizers.
#include "platform/portable/portable.h"

#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace {

struct Block {
    BYTE *data;
    SIZE_T size;
    UINT lockCount;
};

constexpr UINT MAX_LOCK_COUNT = 255;

std::unordered_map<UINT_PTR, Block> &blocks() {
    static std::unordered_map<UINT_PTR, Block> table;
    return table;
}

std::unordered_set<void *> &localBlocks() {
    static std::unordered_set<void *> table;
    return table;
}

UINT_PTR nextHandle = 0x4000;
long lockedBlocks = 0;  // blocks whose lock count is above zero
long allocationCalls = 0;
long failAt = 0;

// Counts one allocation attempt; true when the test hook says it must fail.
bool allocationFails() {
    ++allocationCalls;
    if (failAt > 0 && --failAt == 0) return true;
    return false;
}

Block *findBlock(HGLOBAL handle) {
    if (handle == nullptr) return nullptr;
    auto it = blocks().find(reinterpret_cast<UINT_PTR>(handle));
    return it == blocks().end() ? nullptr : &it->second;
}

// At least one byte, so that a zero-size block still has an address.
BYTE *allocateBytes(SIZE_T bytes, bool zero) {
    SIZE_T n = bytes == 0 ? 1 : bytes;
    BYTE *p = static_cast<BYTE *>(zero ? std::calloc(n, 1) : std::malloc(n));
    if (p && !zero) std::memset(p, 0xCD, n);
    return p;
}

}  // namespace

extern "C" {

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
    if (allocationFails()) return nullptr;
    BYTE *data = allocateBytes(bytes, (flags & GMEM_ZEROINIT) != 0);
    if (data == nullptr) return nullptr;
    nextHandle += 4;
    blocks().emplace(nextHandle, Block{data, bytes, 0});
    return reinterpret_cast<HGLOBAL>(nextHandle);
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, SIZE_T bytes, UINT flags) {
    Block *b = findBlock(handle);
    if (b == nullptr) return nullptr;
    if (allocationFails()) return nullptr;
    if (b->lockCount > 0 && bytes > b->size) return nullptr;  // a locked block cannot move
    if (b->lockCount > 0) {
        b->size = bytes;
        return handle;
    }
    // Only the bytes past the old end are filled: the rest are copied over.
    const SIZE_T kept = bytes < b->size ? bytes : b->size;
    BYTE *data = static_cast<BYTE *>(std::malloc(bytes == 0 ? 1 : bytes));
    if (data == nullptr) return nullptr;
    std::memcpy(data, b->data, kept);
    std::memset(data + kept, (flags & GMEM_ZEROINIT) ? 0 : 0xCD, (bytes == 0 ? 1 : bytes) - kept);
    std::free(b->data);
    b->data = data;
    b->size = bytes;
    return handle;
}

SIZE_T GlobalSize(HGLOBAL handle) {
    Block *b = findBlock(handle);
    return b ? b->size : 0;
}

LPVOID GlobalLock(HGLOBAL handle) {
    Block *b = findBlock(handle);
    if (b == nullptr || b->size == 0) return nullptr;
    if (b->lockCount == 0) ++lockedBlocks;
    if (b->lockCount < MAX_LOCK_COUNT) ++b->lockCount;
    return b->data;
}

BOOL GlobalUnlock(HGLOBAL handle) {
    Block *b = findBlock(handle);
    if (b == nullptr || b->lockCount == 0) return FALSE;
    if (--b->lockCount == 0) --lockedBlocks;
    return b->lockCount > 0;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
    Block *b = findBlock(handle);
    if (b == nullptr) return handle;
    if (b->lockCount > 0) --lockedBlocks;
    std::free(b->data);
    blocks().erase(reinterpret_cast<UINT_PTR>(handle));
    return nullptr;
}

HLOCAL LocalAlloc(UINT flags, SIZE_T bytes) {
    if (allocationFails()) return nullptr;
    void *p = allocateBytes(bytes, (flags & LMEM_ZEROINIT) != 0);
    if (p) localBlocks().insert(p);
    return p;
}

HLOCAL LocalFree(HLOCAL block) {
    if (block == nullptr) return nullptr;
    if (localBlocks().erase(block) == 0) return block;
    std::free(block);
    return nullptr;
}

void PortableFailAllocationAt(long n) { failAt = n > 0 ? n : 0; }

long PortableAllocationCount(void) { return allocationCalls; }

long PortableLockedBlocks(void) { return lockedBlocks; }

long PortableLiveBlocks(void) { return static_cast<long>(blocks().size() + localBlocks().size()); }

}  // extern "C"
