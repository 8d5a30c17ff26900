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
#include "fontinfo/font_db_file.h"

#include "frame/datafiles.h"
#include "frame/names.h"

#include <cstring>

namespace {

struct FontDbFile {
    HFILE file = 0;
    HGLOBAL index = nullptr;
    HGLOBAL block = nullptr;
    WORD blockSize = 0;
    WORD entries = 0;
    const BYTE *lockedIndex = nullptr;
};

FontDbFile db;

WORD get16(const BYTE *p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
DWORD get32(const BYTE *p) { return get16(p) | (static_cast<DWORD>(get16(p + 2)) << 16); }

struct Header {
    WORD records, blockSize, indexSize, entries;
    DWORD indexOffset;
};

bool readHeader(HFILE file, Header &h) {
    BYTE raw[FONTDB_HEADER_SIZE];
    WORD got = 0;
    if (wReadBytes(file, raw, sizeof raw, &got) != 0 || got != sizeof raw) return false;
    if (get16(raw) != FONTDB_MAGIC || get16(raw + 2) != FONTDB_VERSION) return false;
    h = {get16(raw + 6), get16(raw + 8), get16(raw + 16), get16(raw + 18), get32(raw + 12)};
    return h.records != 0 && h.blockSize != 0 && h.indexOffset != 0 && h.entries != 0 &&
           DWORD(h.indexSize) == 2 * DWORD(h.entries);
}

// The index must be read whole from inside the file.
bool readIndex(HFILE file, const Header &h, HGLOBAL index) {
    LONG end = lSeekFile(file, 0, FILE_END);
    if (end < 0 || DWORD(end) < h.indexOffset || DWORD(end) - h.indexOffset < h.indexSize) return false;
    if (lSeekFile(file, static_cast<LONG>(h.indexOffset), FILE_BEGIN) != static_cast<LONG>(h.indexOffset)) return false;
    BYTE *bytes = static_cast<BYTE *>(GlobalLock(index));
    if (bytes == nullptr) return false;
    WORD got = 0;
    bool ok = wReadBytes(file, bytes, h.indexSize, &got) == 0 && got == h.indexSize;
    GlobalUnlock(index);
    return ok;
}

void release() {
    if (db.file != 0) wCloseFile(db.file);
    if (db.index) GlobalFree(db.index);
    if (db.block) GlobalFree(db.block);
    db = FontDbFile{};
}

// The name at nameOffset equals `key`, judged only by the `got` bytes read.
bool nameMatches(const BYTE *block, DWORD got, WORD nameOffset, const char *key) {
    if (nameOffset == 0 || nameOffset >= got) return false;
    const char *name = reinterpret_cast<const char *>(block + nameOffset);
    const void *end = std::memchr(name, 0, got - nameOffset);
    if (end == nullptr) return false;
    if (static_cast<const char *>(end) - name >= FONTDB_BLOCK_NAME_SIZE) return false;
    char normal[FONTDB_BLOCK_NAME_SIZE];
    return NormalizeFontName(name, normal, sizeof normal) > 0 && iCompareNames(normal, key) == 0;
}

const FontDatabaseRecord *scanBlock(const BYTE *block, WORD got, const char *key, WORD weight, WORD style,
                                    FontDatabaseRecord *buffer) {
    if (got < 2) return nullptr;
    DWORD count = get16(block);
    DWORD room = (got - 2u) / FONTDB_RECORD_SIZE;
    if (count > room) count = room;
    for (DWORD i = 0; i < count; ++i) {
        const BYTE *p = block + 2 + i * FONTDB_RECORD_SIZE;
        WORD recordStyle = get16(p + 2), recordWeight = get16(p + 4);
        if (!bCodesMatch(recordWeight, recordStyle, weight, style)) continue;
        if (!nameMatches(block, got, get16(p), key)) continue;
        buffer->nameOffset = 0;
        buffer->style = recordStyle;
        buffer->weight = recordWeight;
        std::memcpy(buffer->panose, p + 6, sizeof buffer->panose);
        return buffer;
    }
    return nullptr;
}

}  // namespace

BOOL bCodesMatch(WORD recordWeight, WORD recordStyle, WORD weight, WORD style) {
    return (style == STYLE_ANY || style == recordStyle) && (weight == WEIGHT_ANY || weight == recordWeight);
}

BOOL bOpenFontDbFile(const char *path) {
    if (db.file != 0) return TRUE;
    if (path == nullptr || path[0] == '\0' || !hProbeFile(path)) return FALSE;
    HFILE file = hOpenFileMode(path, OF_READ);
    if (file == 0) return FALSE;
    db.file = file;
    Header h{};
    if (!readHeader(file, h)) {
        release();
        return FALSE;
    }
    db.block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, h.blockSize);
    db.index = db.block ? GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, h.indexSize) : nullptr;
    if (db.index == nullptr || !readIndex(file, h, db.index)) {
        release();
        return FALSE;
    }
    db.blockSize = h.blockSize;
    db.entries = h.entries;
    return TRUE;
}

BOOL bFontDbFileOpen(void) { return db.file != 0; }

void vCloseFontDbFile(void) { release(); }

BOOL bLockFontDbIndex(void) {
    if (db.file == 0) return TRUE;
    if (db.lockedIndex == nullptr) db.lockedIndex = static_cast<const BYTE *>(GlobalLock(db.index));
    return db.lockedIndex != nullptr;
}

void vUnlockFontDbIndex(void) {
    if (db.lockedIndex == nullptr) return;
    GlobalUnlock(db.index);
    db.lockedIndex = nullptr;
}

const FontDatabaseRecord *pFindFileRecord(const char *key, WORD weight, WORD style, FontDatabaseRecord *buffer) {
    if (db.file == 0 || buffer == nullptr || key == nullptr || key[0] == '\0') return nullptr;
    bool ownLock = db.lockedIndex == nullptr;
    if (ownLock && !bLockFontDbIndex()) return nullptr;
    WORD entry = get16(db.lockedIndex + 2 * wHashFontName(key, db.entries));
    if (ownLock) vUnlockFontDbIndex();
    if (entry == 0) return nullptr;
    LONG offset = static_cast<LONG>(entry) * 4;
    if (lSeekFile(db.file, offset, FILE_BEGIN) != offset) return nullptr;
    BYTE *block = static_cast<BYTE *>(GlobalLock(db.block));
    if (block == nullptr) return nullptr;
    WORD got = 0;
    const FontDatabaseRecord *found = nullptr;
    if (wReadBytes(db.file, block, db.blockSize, &got) == 0)
        found = scanBlock(block, got, key, weight, style, buffer);
    GlobalUnlock(db.block);
    return found;
}
