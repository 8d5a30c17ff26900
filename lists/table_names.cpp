// What the two user tables share: trimming typed names, the pending message
// of a refused entry, and reading built-in name pairs from a data resource.
//
// Invariant: only the space character is trimmed; a pair reader never reads
// past the bytes it was given and every name it stores is terminated.
#include "lists/table_names.h"

#include <array>
#include <cstring>

#include "base/names.h"
#include "session/registry.h"

void vTrimLeadingSpaces(char *name) {
    if (name == nullptr) return;
    size_t spaces = 0;
    while (name[spaces] == ' ') ++spaces;
    if (spaces == 0 || name[spaces] == '\0') return;  // all spaces: left as it is
    std::memmove(name, name + spaces, std::strlen(name + spaces) + 1);
}

void vTrimTrailingSpaces(char *name) {
    if (name == nullptr) return;
    for (size_t n = std::strlen(name); n > 0 && name[n - 1] == ' '; --n) name[n - 1] = '\0';
}

void vSetPendingMessage(WORD n) {
    MappingSession *session = pCurrentSession();
    if (session) session->pendingMessage = n;
}

namespace {

// Length of the name at data[at], or -1 when no NUL ends it within size.
long nameLength(const BYTE *data, DWORD size, DWORD at) {
    for (DWORD i = at; i < size; ++i)
        if (data[i] == 0) return long(i - at);
    return -1;
}

}  // namespace

WORD wAppendNamePairs(HandleList *list, const BYTE *data, DWORD size, BYTE kind, BOOL *refused) {
    if (refused) *refused = FALSE;
    if (list == nullptr || data == nullptr || list->elementSize != TABLE_ENTRY_SIZE) return 0;
    WORD added = 0;
    DWORD at = 0;
    while (at < size && data[at] != 0) {
        long first = nameLength(data, size, at);
        if (first < 0) break;
        DWORD second = at + DWORD(first) + 1;
        long secondLength = nameLength(data, size, second);
        if (secondLength < 0) break;
        std::array<BYTE, TABLE_ENTRY_SIZE> entry{};
        vCopyName(reinterpret_cast<char *>(&entry[0]), reinterpret_cast<const char *>(data + at), FONT_NAME_SIZE);
        vCopyName(reinterpret_cast<char *>(&entry[FONT_NAME_SIZE]), reinterpret_cast<const char *>(data + second),
                  FONT_NAME_SIZE);
        entry[TABLE_ENTRY_SIZE - 1] = kind;
        if (wListAppend(list, entry.data()) == NO_INDEX) {
            if (refused) *refused = TRUE;
            break;
        }
        ++added;
        at = second + DWORD(secondLength) + 1;
    }
    return added;
}
