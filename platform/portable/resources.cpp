// The resource calls over the compiled resources embedded in the library.
//
// Only the library's own module has resources; a null module means it too,
// as a null module means the calling image on Windows.  The embedded bytes
// are read once into a table of checked entries that never changes
// afterwards, so a resource handle is the address of an entry in that table
// and loaded data is the address of its bytes.  Handles are looked up in the
// table before use: a foreign handle fails instead of being followed.
#include "platform/portable/portable.h"
#include "platform/portable/resource_file.h"

extern const unsigned char maihq7ResourceBytes[];
extern const std::size_t maihq7ResourceBytesSize;

namespace {

const std::vector<ResourceEntry> &ownEntries() {
    static const std::vector<ResourceEntry> table = [] {
        std::vector<ResourceEntry> entries;
        ReadResourceFile(std::span<const BYTE>(maihq7ResourceBytes, maihq7ResourceBytesSize), entries);
        return entries;
    }();
    return table;
}

bool isOwnModule(HMODULE module) { return module == nullptr || module == PortableSelfModule(); }

const ResourceEntry *entryOf(HRSRC resource) {
    for (const ResourceEntry &e : ownEntries())
        if (&e == resource) return &e;
    return nullptr;
}

}  // namespace

extern "C" {

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
    if (!isOwnModule(module)) return nullptr;
    return const_cast<ResourceEntry *>(FindResourceEntry(ownEntries(), name, type));
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    const ResourceEntry *e = entryOf(resource);
    return e ? const_cast<BYTE *>(e->data.data()) : nullptr;
}

LPVOID LockResource(HGLOBAL data) {
    if (data == nullptr) return nullptr;
    for (const ResourceEntry &e : ownEntries())
        if (e.data.data() == data) return data;
    return nullptr;
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
    const ResourceEntry *e = entryOf(resource);
    return e ? static_cast<DWORD>(e->data.size()) : 0;
}

int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    buffer[0] = '\0';
    if (!isOwnModule(module) || id > 0xFFFF) return 0;
    const ResourceEntry *block = FindResourceEntry(ownEntries(), MAKEINTRESOURCEA(id / 16 + 1), RT_STRING);
    return block ? ReadStringFromBlock(block->data, id % 16, buffer, size) : 0;
}

}  // extern "C"
