// Reading sfnt tables from the file.
//
// Layout read here (all big-endian): a collection starts with 'ttcf', a
// version (4 bytes), the face count (4) and one 4-byte offset per face to
// that face's offset table.  An offset table is the sfnt version (4 bytes:
// 0x00010000, 'OTTO' or 'true'), the table count (2) and 6 bytes of search
// hints, then 16 bytes per table: tag, checksum, offset, length.  WOFF,
// WOFF2 and resource-fork files are left to FreeType, which unwraps them.
#include "platform/portable/gdi_sfnt.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr DWORD TAG_TTCF = 0x74746366;
constexpr DWORD TAG_OTTO = 0x4F54544F;
constexpr DWORD TAG_TRUE = 0x74727565;
constexpr DWORD SFNT_VERSION_1 = 0x00010000;
constexpr DWORD TAG_WOFF = 0x774F4646;
constexpr DWORD TAG_WOFF2 = 0x774F4632;
constexpr DWORD RESOURCE_FORK_DATA = 0x00000100;  // where a resource fork's data begins
constexpr long OFFSET_TABLE_SIZE = 12;
constexpr long TABLE_RECORD_SIZE = 16;
constexpr long COLLECTION_HEADER_SIZE = 12;

struct File {
    std::FILE *f = nullptr;
    long size = 0;
    ~File() {
        if (f) std::fclose(f);
    }
};

// Exactly n bytes at offset, or false when they are not all in the file.
bool readAt(File &file, long offset, void *out, long n) {
    if (offset < 0 || n < 0 || offset > file.size || n > file.size - offset) return false;
    if (std::fseek(file.f, offset, SEEK_SET) != 0) return false;
    return std::fread(out, 1, static_cast<size_t>(n), file.f) == static_cast<size_t>(n);
}

bool read32(File &file, long offset, DWORD *value) {
    unsigned char b[4];
    if (!readAt(file, offset, b, 4)) return false;
    *value = (DWORD{b[0]} << 24) | (DWORD{b[1]} << 16) | (DWORD{b[2]} << 8) | b[3];
    return true;
}

bool isSfntVersion(DWORD v) { return v == SFNT_VERSION_1 || v == TAG_OTTO || v == TAG_TRUE; }

bool isWrapped(DWORD magic) { return magic == TAG_WOFF || magic == TAG_WOFF2 || magic == RESOURCE_FORK_DATA; }

// Where the face's offset table starts; -1 when the file holds no sfnt
// face of that index that can be read in place (*wrapped: one in a wrapping).
long offsetTableOf(File &file, int faceIndex, bool *wrapped) {
    DWORD magic = 0;
    *wrapped = false;
    if (!read32(file, 0, &magic)) return -1;
    *wrapped = isWrapped(magic);
    if (isSfntVersion(magic)) return faceIndex == 0 ? 0 : -1;
    if (magic != TAG_TTCF) return -1;
    DWORD count = 0, at = 0;
    if (!read32(file, 8, &count) || static_cast<DWORD>(faceIndex) >= count) return -1;
    if (!read32(file, COLLECTION_HEADER_SIZE + 4L * faceIndex, &at)) return -1;
    return static_cast<long>(at);
}

// The place and length of a table, bounded by the file.
bool findTable(File &file, long offsetTable, DWORD tag, long *at, long *length) {
    DWORD version = 0;
    unsigned char countBytes[2];
    if (!read32(file, offsetTable, &version) || !isSfntVersion(version)) return false;
    if (!readAt(file, offsetTable + 4, countBytes, 2)) return false;
    const long count = (countBytes[0] << 8) | countBytes[1];
    for (long i = 0; i < count; ++i) {
        const long record = offsetTable + OFFSET_TABLE_SIZE + TABLE_RECORD_SIZE * i;
        DWORD recordTag = 0, offset = 0, size = 0;
        if (!read32(file, record, &recordTag)) return false;
        if (recordTag != tag) continue;
        if (!read32(file, record + 8, &offset) || !read32(file, record + 12, &size)) return false;
        if (offset > static_cast<DWORD>(file.size) || size > static_cast<DWORD>(file.size) - offset) return false;
        *at = static_cast<long>(offset);
        *length = static_cast<long>(size);
        return true;
    }
    return false;
}

}  // namespace

SfntRead SfntTableData(const std::string &path, int faceIndex, DWORD tag, DWORD offset, void *buffer,
                       DWORD size, DWORD *delivered) {
    *delivered = 0;
    File file;
    file.f = std::fopen(path.c_str(), "rb");
    if (file.f == nullptr) return SfntRead::missing;
    if (std::fseek(file.f, 0, SEEK_END) != 0 || (file.size = std::ftell(file.f)) < 0) return SfntRead::missing;
    bool wrapped = false;
    const long offsetTable = offsetTableOf(file, faceIndex & 0xFFFF, &wrapped);
    if (wrapped) return SfntRead::wrapped;
    if (offsetTable < 0) return SfntRead::missing;
    long at = 0, length = file.size;
    if (tag != 0 && !findTable(file, offsetTable, tag, &at, &length)) return SfntRead::missing;
    if (offset > static_cast<DWORD>(length)) return SfntRead::missing;
    const long n = std::min<long>(length - static_cast<long>(offset), static_cast<long>(size));
    if (buffer == nullptr) {
        *delivered = static_cast<DWORD>(length - static_cast<long>(offset));
        return SfntRead::done;
    }
    if (n > 0 && !readAt(file, at + static_cast<long>(offset), buffer, n)) return SfntRead::missing;
    *delivered = static_cast<DWORD>(n);
    return SfntRead::done;
}
