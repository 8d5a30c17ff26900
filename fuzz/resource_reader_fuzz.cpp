// The compiled-resource reader on any bytes: the entries it reads lie
// inside the bytes, lookups by id and by name find only entries it read,
// and string-table blocks give terminated strings that fit their buffer.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_bytes.h"
#include "platform/portable/resource_file.h"

namespace {

bool Inside(std::span<const BYTE> part, std::span<const BYTE> whole) {
    return part.empty() || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::span<const BYTE> bytes(data, size);
    std::vector<ResourceEntry> entries;
    ReadResourceFile(bytes, entries);
    for (const ResourceEntry &e : entries) {
        FUZZ_CHECK(Inside(e.data, bytes) && Inside(e.type.text, bytes) && Inside(e.name.text, bytes));
        if (!e.type.isString && !e.name.isString && e.type.id != 0 && e.name.id != 0) {
            const ResourceEntry *found =
                FindResourceEntry(entries, MAKEINTRESOURCEA(e.name.id), MAKEINTRESOURCEA(e.type.id));
            FUZZ_CHECK(found != nullptr && found->type.id == e.type.id && found->name.id == e.name.id);
        }
        if (!e.type.isString && e.type.id == 6) {
            for (UINT i = 0; i < 16; ++i) {
                char text[32];
                std::memset(text, 'x', sizeof text);
                int n = ReadStringFromBlock(e.data, i, text, 20);
                FUZZ_CHECK(n >= 0 && n < 20 && text[n] == '\0' && text[20] == 'x');
            }
        }
    }
    for (const char *name : {"#113", "MAIPREFS", "#5"}) FindResourceEntry(entries, name, MAKEINTRESOURCEA(10));
    return 0;
}
