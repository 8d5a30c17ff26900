// The external font database file "\vomr10.dat", little-endian:
//
//   header (20 bytes)
//     0 u16 magic 0x6512    2 u16 version 5     4 u16 reserved
//     6 u16 record count (not 0)                8 u16 block size (not 0)
//    10 u16 reserved       12 u32 index offset (not 0)
//    16 u16 index size = 2 x entries           18 u16 index entries (not 0)
//   index: one u16 per hash value, the block's file offset / 4, 0 = none
//   block: u16 record count, 16-byte records from byte 2, names anywhere
//          in the block at the records' name offsets (from the block)
//
// The file is outside input.  The whole index must lie inside the file; a
// block is trusted only as far as the bytes actually read: its count is cut
// to the records those bytes hold, and a record whose name offset points
// outside them or whose name has no terminator inside them never matches.
#include "fontinfo/font_db_format.h"

#include "base/names.h"
#include "platform/byte_reader.h"

#include <cstring>

namespace {

// The name at nameOffset equals `key`, judged only by the `got` bytes read.
bool nameMatches(const BYTE *block, DWORD got, WORD nameOffset, const char *key) {
    if (nameOffset == 0 || nameOffset >= got) return false;
    const char *name = reinterpret_cast<const char *>(block + nameOffset);
    const void *end = std::memchr(name, 0, got - nameOffset);
    if (end == nullptr) return false;
    if (static_cast<const char *>(end) - name >= FONTDB_BLOCK_NAME_SIZE) return false;
    // The name's key (NormalizeFontName's: its spaces and hyphens left out)
    // against key but for case, as iCompareNames would, read only until the
    // first difference: a block holds many names, and most differ at once.
    auto fold = [](unsigned char c) -> unsigned { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    const unsigned char *k = reinterpret_cast<const unsigned char *>(key);
    bool kept = false;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(name);; ++p) {
        if (*p == ' ' || *p == '-') continue;
        if (fold(*p) != fold(*k)) return false;
        if (*p == '\0') return kept;
        ++k;
        kept = true;
    }
}

}  // namespace

BOOL bReadFontDbHeader(const BYTE *raw, DWORD size, FontDbHeader *h) {
    if (raw == nullptr || h == nullptr) return FALSE;
    ByteReader r{{raw, size}};
    WORD magic = r.u16le(), version = r.u16le();
    FontDbHeader d{};
    r.skip(2);
    d.records = r.u16le();
    d.blockSize = r.u16le();
    r.skip(2);
    d.indexOffset = r.u32le();
    d.indexSize = r.u16le();
    d.entries = r.u16le();
    if (r.failed || magic != FONTDB_MAGIC || version != FONTDB_VERSION) return FALSE;
    *h = d;
    return h->records != 0 && h->blockSize != 0 && h->indexOffset != 0 && h->entries != 0 &&
           DWORD(h->indexSize) == 2 * DWORD(h->entries);
}

BOOL bFontDbIndexInside(const FontDbHeader *h, DWORD fileSize) {
    return fileSize >= h->indexOffset && fileSize - h->indexOffset >= h->indexSize;
}

DWORD dwFontDbBlockOffset(const BYTE *index, WORD entries, const char *key) {
    if (index == nullptr || entries == 0 || key == nullptr || key[0] == '\0') return 0;
    ByteReader r{{index, 2u * entries}};
    return DWORD(r.from(2u * wHashFontName(key, entries)).u16le()) * 4;
}

const FontDatabaseRecord *pScanFontDbBlock(const BYTE *block, DWORD got, const char *key, WORD weight, WORD style,
                                           FontDatabaseRecord *buffer) {
    if (block == nullptr || buffer == nullptr) return nullptr;
    ByteReader r{{block, got}};
    DWORD count = r.u16le();
    if (r.failed) return nullptr;
    DWORD room = r.left() / FONTDB_RECORD_SIZE;
    if (count > room) count = room;
    for (DWORD i = 0; i < count; ++i) {
        ByteReader p = r.sub(FONTDB_RECORD_SIZE);
        WORD nameOffset = p.u16le(), recordStyle = p.u16le(), recordWeight = p.u16le();
        if (!bCodesMatch(recordWeight, recordStyle, weight, style)) continue;
        if (!nameMatches(block, got, nameOffset, key)) continue;
        buffer->nameOffset = 0;
        buffer->style = recordStyle;
        buffer->weight = recordWeight;
        p.copy(buffer->panose, sizeof buffer->panose);
        return buffer;
    }
    return nullptr;
}

BOOL bCodesMatch(WORD recordWeight, WORD recordStyle, WORD weight, WORD style) {
    return (style == STYLE_ANY || style == recordStyle) && (weight == WEIGHT_ANY || weight == recordWeight);
}
