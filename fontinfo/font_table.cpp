// The built-in font table (resource type 114, id 113), little-endian:
//
//   0  u16 magic 0x6512      2  u16 version 5     4  u16 reserved
//   6  u16 record count      8  10 bytes reserved
//  18  u16 highest name offset in use
//  20  u16 offset of the string pool from the start of the table
//  22  16-byte records: u16 name offset (from the pool), u16 style,
//      u16 weight, 10 PANOSE bytes; ascending by normalised name
//  pool: the names, each ended by a zero byte
//
// The table is valid only if every one of these holds, so that a lookup
// never reads outside it; a table that fails is treated as missing.
#include "fontinfo/font_table.h"

#include "base/names.h"
#include "base/resource_data.h"
#include "platform/byte_reader.h"

#include <array>
#include <cstring>

namespace {

constexpr DWORD HEADER_SIZE = 22;
// Offsets are 16-bit, so no valid table holds more records than this.
constexpr int MAX_RECORDS = (0xFFFF - HEADER_SIZE) / FONTDB_RECORD_SIZE;

struct FontTable {
    const BYTE *bytes = nullptr;
    WORD poolOffset = 0;
    int count = 0;
    std::array<FontDatabaseRecord, MAX_RECORDS> records{};
    // Each record's normalised name, made once at loading: a run looks up
    // thousands of names, each search passing a dozen records.
    std::array<std::array<char, FONT_NAME_SIZE>, MAX_RECORDS> keys{};
};

FontTable table;

// The name starting at `offset` ends inside the table and fits a name field.
bool nameFits(const BYTE *bytes, DWORD size, DWORD offset) {
    if (offset >= size) return false;
    const void *end = std::memchr(bytes + offset, 0, size - offset);
    return end != nullptr && static_cast<const BYTE *>(end) - (bytes + offset) < FONT_NAME_SIZE;
}

const char *nameOf(const FontDatabaseRecord &record) {
    return reinterpret_cast<const char *>(table.bytes + table.poolOffset + record.nameOffset);
}

}  // namespace

BOOL bReadFontTable(const BYTE *bytes, DWORD size, FontDatabaseRecord *records, int capacity, int *count) {
    if (count) *count = 0;
    if (bytes == nullptr || records == nullptr) return FALSE;
    ByteReader t{{bytes, size}};
    WORD magic = t.u16le(), version = t.u16le();
    t.skip(2);
    int n = t.u16le();
    t.skip(10);
    WORD highest = t.u16le();
    DWORD pool = t.u16le();
    if (t.failed || magic != FONTDB_MAGIC || version != FONTDB_VERSION) return FALSE;
    if (n == 0 || n > capacity || pool < HEADER_SIZE + DWORD(n) * FONTDB_RECORD_SIZE || pool >= size) return FALSE;
    for (int i = 0; i < n; ++i) {
        FontDatabaseRecord &r = records[i];
        r.nameOffset = t.u16le();
        r.style = t.u16le();
        r.weight = t.u16le();
        t.copy(r.panose, sizeof r.panose);
        if (r.nameOffset > highest || !nameFits(bytes, size, pool + r.nameOffset)) return FALSE;
    }
    if (count) *count = n;
    return TRUE;
}

BOOL bLoadFontTable(void) {
    if (table.bytes != nullptr) return TRUE;
    DWORD size = 0;
    const BYTE *bytes = pLoadDataResource(IDR_FONT_TABLE, RT_FONT_TABLE, &size);
    int count = 0;
    if (!bReadFontTable(bytes, size, table.records.data(), MAX_RECORDS, &count)) return FALSE;
    table.bytes = bytes;
    table.poolOffset = ByteReader{{bytes, size}}.from(FONT_TABLE_POOL_AT).u16le();
    table.count = count;
    for (int i = 0; i < count; ++i)
        NormalizeFontName(nameOf(table.records[static_cast<size_t>(i)]), table.keys[static_cast<size_t>(i)].data(), FONT_NAME_SIZE);
    return TRUE;
}

BOOL bFontTableLoaded(void) { return table.bytes != nullptr; }

const FontDatabaseRecord *pFindTableRecord(const char *key) {
    if (table.bytes == nullptr || key == nullptr) return nullptr;
    int low = 0, high = table.count - 1;
    while (low <= high) {
        int middle = (low + high) / 2;
        int order = iCompareNames(key, table.keys[static_cast<size_t>(middle)].data());
        if (order < 0)
            high = middle - 1;
        else if (order > 0)
            low = middle + 1;
        else
            return &table.records[middle];
    }
    return nullptr;
}
