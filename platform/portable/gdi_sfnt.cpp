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
#include <vector>

#include "platform/byte_reader.h"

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

// Up to n bytes at offset: those of them the file holds, for the byte
// reader to bound every field by.
std::vector<BYTE> bytesAt(File &file, long offset, long n) {
    if (offset < 0 || offset > file.size) return {};
    std::vector<BYTE> bytes(static_cast<size_t>(std::min(n, file.size - offset)));
    if (!readAt(file, offset, bytes.data(), static_cast<long>(bytes.size()))) bytes.clear();
    return bytes;
}

bool isSfntVersion(DWORD v) { return v == SFNT_VERSION_1 || v == TAG_OTTO || v == TAG_TRUE; }

bool isWrapped(DWORD magic) { return magic == TAG_WOFF || magic == TAG_WOFF2 || magic == RESOURCE_FORK_DATA; }

// Where the face's offset table starts; -1 when the file holds no sfnt
// face of that index that can be read in place (*wrapped: one in a wrapping).
long offsetTableOf(File &file, int faceIndex, bool *wrapped) {
    const std::vector<BYTE> head = bytesAt(file, 0, COLLECTION_HEADER_SIZE + 4L * (faceIndex + 1));
    ByteReader r{head};
    const DWORD magic = r.u32be();
    *wrapped = !r.failed && isWrapped(magic);
    if (r.failed) return -1;
    if (isSfntVersion(magic)) return faceIndex == 0 ? 0 : -1;
    if (magic != TAG_TTCF) return -1;
    r.skip(4);  // version
    const DWORD count = r.u32be();
    if (r.failed || static_cast<DWORD>(faceIndex) >= count) return -1;
    ByteReader entry = r.from(COLLECTION_HEADER_SIZE + 4L * faceIndex);
    const DWORD at = entry.u32be();
    return entry.failed ? -1 : static_cast<long>(at);
}

// The place and length of a table, bounded by the file.
bool findTable(File &file, long offsetTable, DWORD tag, long *at, long *length) {
    const std::vector<BYTE> head = bytesAt(file, offsetTable, OFFSET_TABLE_SIZE);
    ByteReader r{head};
    const DWORD version = r.u32be();
    const long count = r.u16be();
    if (r.failed || !isSfntVersion(version)) return false;
    const std::vector<BYTE> records = bytesAt(file, offsetTable + OFFSET_TABLE_SIZE, TABLE_RECORD_SIZE * count);
    ByteReader directory{records};
    for (long i = 0; i < count; ++i) {
        const DWORD recordTag = directory.u32be();
        directory.skip(4);  // checksum
        const DWORD offset = directory.u32be(), size = directory.u32be();
        if (directory.failed) return false;
        if (recordTag != tag) continue;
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
