// Data resources and strings of the library's own module.  The module is
// the one recorded by the library entry; before any entry (the core linked
// into a program) it is null, which the platform takes as the library's own.
#include "base/resource_data.h"

#include "base/entry.h"

const BYTE *pLoadDataResource(WORD id, WORD type, DWORD *size) {
    if (size) *size = 0;
    HMODULE module = hLibraryInstance();
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(type));
    if (found == nullptr) return nullptr;
    HGLOBAL loaded = LoadResource(module, found);
    if (loaded == nullptr) return nullptr;
    const BYTE *bytes = static_cast<const BYTE *>(LockResource(loaded));
    if (bytes && size) *size = SizeofResource(module, found);
    return bytes;
}

int iLoadLibraryString(UINT id, char *buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    return LoadStringA(hLibraryInstance(), id, buffer, size);
}
