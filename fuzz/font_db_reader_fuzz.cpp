// The font database readers on any bytes.  The first byte chooses the
// format: the external file (header, index, blocks; looked up for names
// taken from the input and from the blocks themselves) or the built-in
// table.  Nothing may be read outside the bytes, and a record found must
// really have the name and codes asked for.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "fontinfo/font_db_format.h"
#include "fontinfo/font_table.h"
#include "base/names.h"
#include "fuzz/fuzz_bytes.h"

namespace {

// The bytes a lookup would read for the block at `offset`, as a read from
// a file of these bytes gives them (cut short at its end).
const FontDatabaseRecord *Lookup(const BYTE *file, DWORD size, const FontDbHeader &h, const char *name, WORD weight,
                                 WORD style, FontDatabaseRecord *buffer) {
    char key[FONTDB_QUERY_SIZE];
    if (NormalizeFontName(name, key, sizeof key) == 0) return nullptr;
    DWORD offset = dwFontDbBlockOffset(file + h.indexOffset, h.entries, key);
    if (offset == 0 || offset >= size) return nullptr;
    DWORD got = size - offset < h.blockSize ? size - offset : h.blockSize;
    const FontDatabaseRecord *found = pScanFontDbBlock(file + offset, got, key, weight, style, buffer);
    if (found != nullptr) {
        FUZZ_CHECK(found == buffer && found->nameOffset == 0);
        FUZZ_CHECK(bCodesMatch(found->weight, found->style, weight, style));
    }
    return found;
}

void ExternalFile(FuzzBytes in) {
    const BYTE *file = in.data + in.at;
    const DWORD size = DWORD(in.size - in.at);
    FontDbHeader h{};
    if (!bReadFontDbHeader(file, size, &h) || !bFontDbIndexInside(&h, size)) return;
    FontDatabaseRecord buffer{};
    // Names from the end of the input, then every name a block could hold.
    FuzzBytes tail{file, size, size > 64 ? size - 64 : 0};
    for (int i = 0; i < 4 && !tail.done(); ++i) {
        char name[48] = {};
        std::span<const std::uint8_t> part = tail.take(1 + tail.u8() % 40);
        std::memcpy(name, part.data(), part.size());
        Lookup(file, size, h, name, tail.u8() % 3 == 0 ? WEIGHT_ANY : tail.u8(), tail.u8() % 2 ? STYLE_ANY : 1,
               &buffer);
    }
    for (DWORD e = 0; e < h.entries && e < 64; ++e) {
        DWORD offset = DWORD(file[h.indexOffset + 2 * e] | (file[h.indexOffset + 2 * e + 1] << 8)) * 4;
        if (offset == 0 || offset + 2 > size) continue;
        DWORD got = size - offset < h.blockSize ? size - offset : h.blockSize;
        DWORD count = DWORD(file[offset] | (file[offset + 1] << 8));
        for (DWORD r = 0; r < count && r < 8 && 2 + (r + 1) * FONTDB_RECORD_SIZE <= got; ++r) {
            const BYTE *p = file + offset + 2 + r * FONTDB_RECORD_SIZE;
            DWORD nameAt = DWORD(p[0] | (p[1] << 8));
            if (nameAt == 0 || nameAt >= got) continue;
            char name[FONTDB_BLOCK_NAME_SIZE] = {};
            std::size_t n = strnlen(reinterpret_cast<const char *>(file + offset + nameAt), got - nameAt);
            std::memcpy(name, file + offset + nameAt, n < sizeof name - 1 ? n : sizeof name - 1);
            Lookup(file, size, h, name, WEIGHT_ANY, STYLE_ANY, &buffer);
        }
    }
}

void BuiltInTable(FuzzBytes in) {
    static std::array<FontDatabaseRecord, 4096> records;
    int count = 0;
    const BYTE *bytes = in.data + in.at;
    const DWORD size = DWORD(in.size - in.at);
    if (!bReadFontTable(bytes, size, records.data(), int(records.size()), &count)) return;
    FUZZ_CHECK(count > 0 && count <= int(records.size()));
    const DWORD pool = DWORD(bytes[FONT_TABLE_POOL_AT] | (bytes[FONT_TABLE_POOL_AT + 1] << 8));
    for (int i = 0; i < count; ++i) {
        const DWORD at = pool + records[i].nameOffset;
        FUZZ_CHECK(at < size && std::memchr(bytes + at, 0, size - at) != nullptr);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    FuzzBytes in{data, size};
    if (in.u8() % 2 == 0) ExternalFile(in);
    else BuiltInTable(in);
    return 0;
}
