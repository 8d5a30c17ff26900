// The writer of external font database files, the inverse of the reader in
// font_db_file.cpp (whose comment gives the layout).  The index follows the
// header; the blocks follow the index, one per hash value in use, all of
// one block size (a multiple of 4, so each block's offset / 4 is exact).
// Within a block the records keep the order of the entries, so the first
// entry of a name is the one a query with any weight and style finds; each
// name is stored once and shared by its variants.
#include "fontinfo/font_db_writer.h"

#include "session/datafiles.h"
#include "maihq7.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr DWORD HEADER_SIZE = 20;
constexpr DWORD MAX_BLOCK_OFFSET = 0xFFFFu * 4;
constexpr DWORD MAX_MODULUS = 32749;  // the largest prime whose index size fits 16 bits

struct Work {
    std::span<const FontDbEntry> entries;
    char (*keys)[FONTDB_QUERY_SIZE] = nullptr;  // normalised names
    DWORD *order = nullptr;                      // hash << 16 | entry, ascending
    WORD modulus = 0;
    WORD *badEntry = nullptr;
};

bool isPrime(DWORD n) {
    if (n < 2) return false;
    for (DWORD d = 2; d * d <= n; ++d)
        if (n % d == 0) return false;
    return true;
}

WORD chooseModulus(size_t count) {
    DWORD n = static_cast<DWORD>(count + count / 2 + 1);
    if (n > MAX_MODULUS) return static_cast<WORD>(MAX_MODULUS);
    while (!isPrime(n)) ++n;
    return static_cast<WORD>(n);
}

void put16(BYTE *p, DWORD v) {
    p[0] = static_cast<BYTE>(v & 0xFF);
    p[1] = static_cast<BYTE>((v >> 8) & 0xFF);
}

void put32(BYTE *p, DWORD v) {
    put16(p, v & 0xFFFF);
    put16(p + 2, v >> 16);
}

WORD hashOf(DWORD key) { return static_cast<WORD>(key >> 16); }
WORD entryOf(DWORD key) { return static_cast<WORD>(key & 0xFFFF); }

bool refuse(Work &w, WORD entry) {
    if (w.badEntry) *w.badEntry = entry;
    return false;
}

// Normalises every name and orders the entries by hash, keeping their order
// within a hash value.
bool prepare(Work &w) {
    for (size_t i = 0; i < w.entries.size(); ++i) {
        const char *name = w.entries[i].name;
        if (std::memchr(name, 0, FONT_NAME_SIZE) == nullptr) return refuse(w, static_cast<WORD>(i));
        if (NormalizeFontName(name, w.keys[i], FONTDB_QUERY_SIZE) == 0) return refuse(w, static_cast<WORD>(i));
        w.order[i] = (DWORD(wHashFontName(w.keys[i], w.modulus)) << 16) | DWORD(i);
    }
    std::sort(w.order, w.order + w.entries.size());
    return true;
}

// The earlier entry of the group [begin, at) with the same normalised name,
// or -1.  A repeat of its weight and style too can never be found: refused.
long sameName(Work &w, size_t begin, size_t at, bool &repeat) {
    WORD e = entryOf(w.order[at]);
    repeat = false;
    for (size_t j = begin; j < at; ++j) {
        WORD f = entryOf(w.order[j]);
        if (std::strcmp(w.keys[f], w.keys[e]) != 0) continue;
        repeat = w.entries[f].weight == w.entries[e].weight && w.entries[f].style == w.entries[e].style;
        return static_cast<long>(j);
    }
    return -1;
}

size_t groupEnd(const Work &w, size_t begin) {
    size_t end = begin + 1;
    while (end < w.entries.size() && hashOf(w.order[end]) == hashOf(w.order[begin])) ++end;
    return end;
}

// Bytes the group [begin, end) needs: count, records, each name once.
bool groupSize(Work &w, size_t begin, size_t end, DWORD &size) {
    size = 2 + DWORD(end - begin) * FONTDB_RECORD_SIZE;
    for (size_t i = begin; i < end; ++i) {
        bool repeat = false;
        if (sameName(w, begin, i, repeat) >= 0) {
            if (repeat) return refuse(w, entryOf(w.order[i]));
            continue;
        }
        size += DWORD(std::strlen(w.entries[entryOf(w.order[i])].name)) + 1;
    }
    return true;
}

void writeGroup(Work &w, size_t begin, size_t end, BYTE *block) {
    put16(block, DWORD(end - begin));
    DWORD names = 2 + DWORD(end - begin) * FONTDB_RECORD_SIZE;
    for (size_t i = begin; i < end; ++i) {
        const FontDbEntry &e = w.entries[entryOf(w.order[i])];
        BYTE *record = block + 2 + (i - begin) * FONTDB_RECORD_SIZE;
        bool repeat = false;
        long earlier = sameName(w, begin, i, repeat);
        if (earlier >= 0) {
            std::memcpy(record, block + 2 + (size_t(earlier) - begin) * FONTDB_RECORD_SIZE, 2);
        } else {
            put16(record, names);
            size_t length = std::strlen(e.name);
            std::memcpy(block + names, e.name, length + 1);
            names += DWORD(length) + 1;
        }
        put16(record + 2, e.style);
        put16(record + 4, e.weight);
        std::memcpy(record + 6, e.panose, sizeof e.panose);
    }
}

struct Layout {
    DWORD blockSize = 0, groups = 0, firstBlock = 0, total = 0;
};

bool plan(Work &w, Layout &l) {
    for (size_t begin = 0; begin < w.entries.size(); begin = groupEnd(w, begin)) {
        DWORD size = 0;
        if (!groupSize(w, begin, groupEnd(w, begin), size)) return false;
        l.blockSize = std::max(l.blockSize, (size + 3) & ~3u);
        ++l.groups;
    }
    l.firstBlock = (HEADER_SIZE + 2 * DWORD(w.modulus) + 3) & ~3u;
    if (l.blockSize > 0xFFFC || l.firstBlock + (l.groups - 1) * l.blockSize > MAX_BLOCK_OFFSET) return false;
    l.total = l.firstBlock + l.groups * l.blockSize;
    return true;
}

void build(Work &w, const Layout &l, BYTE *image) {
    put16(image, FONTDB_MAGIC);
    put16(image + 2, FONTDB_VERSION);
    put16(image + 6, DWORD(w.entries.size()));
    put16(image + 8, l.blockSize);
    put32(image + 12, HEADER_SIZE);
    put16(image + 16, 2 * DWORD(w.modulus));
    put16(image + 18, w.modulus);
    DWORD offset = l.firstBlock;
    for (size_t begin = 0; begin < w.entries.size(); begin = groupEnd(w, begin), offset += l.blockSize) {
        put16(image + HEADER_SIZE + 2 * hashOf(w.order[begin]), offset / 4);
        writeGroup(w, begin, groupEnd(w, begin), image + offset);
    }
}

// A file already at the path is replaced only once the new one is complete.
bool writeImage(const char *path, const BYTE *image, DWORD size) {
    char temp[REPLACEMENT_PATH_SIZE];
    HFILE file = hOpenReplacement(path, temp);
    if (file == 0) return false;
    bool ok = true;
    for (DWORD at = 0; ok && at < size;) {
        WORD n = static_cast<WORD>(std::min<DWORD>(size - at, 0x8000));
        ok = wWriteBytes(file, image + at, n) == 0;
        at += n;
    }
    return bFinishReplacement(file, temp, path, ok);
}

// The image in a new unlocked block of *size bytes.
WORD buildWith(Work &w, HGLOBAL *imageBlock, DWORD *size) {
    Layout layout;
    if (!prepare(w) || !plan(w, layout)) return MAI_ERR_FAILED;
    *imageBlock = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, layout.total);
    BYTE *image = *imageBlock ? static_cast<BYTE *>(GlobalLock(*imageBlock)) : nullptr;
    if (image == nullptr) {
        if (*imageBlock) GlobalFree(*imageBlock);
        *imageBlock = nullptr;
        return MAI_ERR_MEMORY;
    }
    build(w, layout, image);
    GlobalUnlock(*imageBlock);
    *size = layout.total;
    return MAI_OK;
}

}  // namespace

WORD rcBuildFontDatabaseImage(std::span<const FontDbEntry> entries, HGLOBAL *image, DWORD *size, WORD *badEntry) {
    if (badEntry) *badEntry = FONTDB_NO_ENTRY;
    *image = nullptr;
    *size = 0;
    if (entries.empty() || entries.size() > 0xFFFF) return MAI_ERR_FAILED;
    Work w;
    w.entries = entries;
    w.badEntry = badEntry;
    w.modulus = chooseModulus(entries.size());
    HGLOBAL keys = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, entries.size() * FONTDB_QUERY_SIZE);
    HGLOBAL order = keys ? GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, entries.size() * sizeof(DWORD)) : nullptr;
    w.keys = keys ? static_cast<char (*)[FONTDB_QUERY_SIZE]>(GlobalLock(keys)) : nullptr;
    w.order = order ? static_cast<DWORD *>(GlobalLock(order)) : nullptr;
    WORD rc = w.keys && w.order ? buildWith(w, image, size) : MAI_ERR_MEMORY;
    if (w.order) GlobalUnlock(order);
    if (w.keys) GlobalUnlock(keys);
    if (order) GlobalFree(order);
    if (keys) GlobalFree(keys);
    return rc;
}

WORD rcWriteFontDatabase(const char *path, std::span<const FontDbEntry> entries, WORD *badEntry) {
    if (badEntry) *badEntry = FONTDB_NO_ENTRY;
    if (path == nullptr || path[0] == '\0') return MAI_ERR_FAILED;
    HGLOBAL image = nullptr;
    DWORD size = 0;
    WORD rc = rcBuildFontDatabaseImage(entries, &image, &size, badEntry);
    if (rc != MAI_OK) return rc;
    auto *bytes = static_cast<const BYTE *>(GlobalLock(image));
    rc = bytes != nullptr && writeImage(path, bytes, size) ? MAI_OK : MAI_ERR_FAILED;
    if (bytes) GlobalUnlock(image);
    GlobalFree(image);
    return rc;
}
