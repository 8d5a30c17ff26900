// Loading the external font database file: the header and the index once,
// at open; one block per lookup, into the one block buffer.  What the bytes
// mean, and whether they can be trusted, is font_db_format.cpp's.
#include "fontinfo/font_db_file.h"

#include "session/datafiles.h"
#include "maihq7.h"

namespace {

// Keeps one font database file open in a single shared state and answers name lookups from it.
// Opening checks the header, sizes both memory blocks from it and reads the index; a lookup then
// takes an offset from the index, reads that block and scans it. The block buffer is overwritten
// by each read, so matches are handed back in the caller's buffer.
struct FontDbFile {
    HFILE file = 0;
    HGLOBAL index = nullptr;
    HGLOBAL block = nullptr;
    WORD blockSize = 0;
    WORD entries = 0;
    // Non-null only while the index is locked; lookups test it to tell whether they must lock for
    // themselves.
    const BYTE *lockedIndex = nullptr;
};

FontDbFile db;

bool readHeader(HFILE file, FontDbHeader &h) {
    BYTE raw[FONTDB_HEADER_SIZE];
    WORD got = 0;
    if (wReadBytes(file, raw, sizeof raw, &got) != 0) return false;
    return bReadFontDbHeader(raw, got, &h);
}

// The index must be read whole from inside the file.
bool readIndex(HFILE file, const FontDbHeader &h, HGLOBAL index) {
    LONG end = lSeekFile(file, 0, FILE_END);
    if (end < 0 || !bFontDbIndexInside(&h, DWORD(end))) return false;
    if (lSeekFile(file, static_cast<LONG>(h.indexOffset), FILE_BEGIN) != static_cast<LONG>(h.indexOffset)) return false;
    BYTE *bytes = static_cast<BYTE *>(GlobalLock(index));
    if (bytes == nullptr) return false;
    WORD got = 0;
    bool ok = wReadBytes(file, bytes, h.indexSize, &got) == 0 && got == h.indexSize;
    GlobalUnlock(index);
    return ok;
}

// Copes with a half-finished open, since unset fields are skipped, and the reset makes a second
// call harmless.
void release() {
    if (db.file != 0) wCloseFile(db.file);
    if (db.index) GlobalFree(db.index);
    if (db.block) GlobalFree(db.block);
    db = FontDbFile{};
}

}  // namespace

WORD rcOpenFontDbFile(const char *path) {
    if (db.file != 0) return MAI_OK;
    if (path == nullptr || path[0] == '\0' || !hProbeFile(path)) return MAI_ERR_FAILED;
    HFILE file = hOpenFileMode(path, OF_READ);
    if (file == 0) return MAI_ERR_FAILED;
    // Stored before the checks so that release() closes the handle on each failure below.
    db.file = file;
    FontDbHeader h{};
    if (!readHeader(file, h)) {
        release();
        return MAI_ERR_FAILED;
    }
    db.block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, h.blockSize);
    // Tried only once the block exists, so the one null test below covers both allocations.
    db.index = db.block ? GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, h.indexSize) : nullptr;
    if (db.index == nullptr) {
        release();
        return MAI_ERR_MEMORY;
    }
    if (!readIndex(file, h, db.index)) {
        release();
        return MAI_ERR_FAILED;
    }
    db.blockSize = h.blockSize;
    db.entries = h.entries;
    return MAI_OK;
}

BOOL bFontDbFileOpen(void) { return db.file != 0; }

void vCloseFontDbFile(void) { release(); }

BOOL bLockFontDbIndex(void) {
    // With no file there is nothing to lock, which counts as success.
    if (db.file == 0) return TRUE;
    // Repeated calls do not nest: one unlock ends them all.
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
    // An entry of 25 gives offset 100; the largest, 65535, gives 262140, which fits a LONG.
    LONG offset = static_cast<LONG>(dwFontDbBlockOffset(db.lockedIndex, db.entries, key));
    if (ownLock) vUnlockFontDbIndex();
    if (offset == 0) return nullptr;
    if (lSeekFile(db.file, offset, FILE_BEGIN) != offset) return nullptr;
    BYTE *block = static_cast<BYTE *>(GlobalLock(db.block));
    if (block == nullptr) return nullptr;
    WORD got = 0;
    const FontDatabaseRecord *found = nullptr;
    // A short read is accepted, as the scan is bounded by got rather than blockSize.
    if (wReadBytes(db.file, block, db.blockSize, &got) == 0)
        found = pScanFontDbBlock(block, got, key, weight, style, buffer);
    GlobalUnlock(db.block);
    return found;
}
