// Reader of compiled resource files.  Every field is read through the
// bounded byte reader, so an entry that has been read lies wholly inside
// the bytes.
#include "platform/portable/resource_file.h"

#include <array>
#include <cstdlib>

#include "platform/byte_reader.h"

namespace {

constexpr WORD ID_MARKER = 0xFFFF;
constexpr size_t FIXED_TAIL = 16;  // DataVersion .. Characteristics

// An id or a NUL-terminated UTF-16 string.
void readKey(ByteReader &header, ResourceKey &key) {
    const size_t start = header.offset;
    WORD unit = header.u16le();
    if (unit == ID_MARKER) {
        key = ResourceKey{false, header.u16le(), {}};
        return;
    }
    while (unit != 0 && !header.failed) unit = header.u16le();
    if (!header.failed) key = ResourceKey{true, 0, header.bytes.subspan(start, header.offset - 2 - start)};
}

// One entry at c's place; on success c is at the start of the next one.
// The keys and the fixed tail are read within the entry's header only.
bool readEntry(ByteReader &c, ResourceEntry &entry) {
    ByteReader sizes = c;
    const DWORD dataSize = sizes.u32le(), headerSize = sizes.u32le();
    if (sizes.failed || headerSize < 8) return false;
    ByteReader header = c.sub(headerSize);
    header.skip(8);
    readKey(header, entry.type);
    readKey(header, entry.name);
    header.align(4);
    if (header.left() < FIXED_TAIL) return false;
    header.skip(6);
    entry.language = header.u16le();
    entry.data = c.take(dataSize);
    c.align(4);
    return !header.failed && !c.failed;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// A query for a key: an integer resource, "#nnn", or a name.
struct Query {
    bool isString;
    WORD id;
    LPCSTR text;
};

bool parseQuery(LPCSTR p, Query &q) {
    if (p == nullptr) return false;
    if (IS_INTRESOURCE(p)) {
        q = Query{false, static_cast<WORD>(reinterpret_cast<UINT_PTR>(p)), nullptr};
        return true;
    }
    if (p[0] == '#') {
        char *end = nullptr;
        unsigned long n = std::strtoul(p + 1, &end, 10);
        if (end == p + 1 || *end != '\0' || n > 0xFFFF) return false;
        q = Query{false, static_cast<WORD>(n), nullptr};
        return true;
    }
    q = Query{true, 0, p};
    return true;
}

bool keyMatches(const ResourceKey &key, const Query &q) {
    if (key.isString != q.isString) return false;
    if (!key.isString) return key.id == q.id;
    ByteReader text{key.text};
    size_t units = key.text.size() / 2;
    for (size_t i = 0; i < units; ++i) {
        WORD unit = text.u16le();
        char c = q.text[i];
        if (c == '\0' || unit > 0x7F || lower(static_cast<char>(unit)) != lower(c)) return false;
    }
    return q.text[units] == '\0';
}

// The bytes 0x80..0x9F of Windows Latin and the characters they stand for;
// the five the code page leaves unassigned stand for themselves.
constexpr std::array<WORD, 32> HIGH_CONTROLS = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool isHighSurrogate(WORD u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(WORD u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

bool ReadResourceFile(std::span<const BYTE> bytes, std::vector<ResourceEntry> &entries) {
    ByteReader c{bytes};
    while (c.left() > 0) {
        ResourceEntry entry{};
        if (!readEntry(c, entry)) return false;
        entries.push_back(entry);
    }
    return true;
}

const ResourceEntry *FindResourceEntry(std::span<const ResourceEntry> entries, LPCSTR name, LPCSTR type) {
    Query n, t;
    if (!parseQuery(name, n) || !parseQuery(type, t)) return nullptr;
    for (const ResourceEntry &e : entries)
        if (keyMatches(e.type, t) && keyMatches(e.name, n)) return &e;
    return nullptr;
}

BYTE WindowsLatinByte(WORD unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<BYTE>(unit);
    for (size_t i = 0; i < HIGH_CONTROLS.size(); ++i)
        if (HIGH_CONTROLS[i] == unit) return static_cast<BYTE>(0x80 + i);
    return '?';
}

int ReadStringFromBlock(std::span<const BYTE> block, UINT index, LPSTR buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    buffer[0] = '\0';
    if (index > 15) return 0;
    ByteReader c{block};
    ByteReader text;
    for (UINT i = 0; i <= index; ++i) text = c.sub(size_t{c.u16le()} * 2);
    if (c.failed) return 0;
    int stored = 0;
    while (text.left() > 0 && stored < size - 1) {
        WORD unit = text.u16le();
        // A character outside the 16-bit range is one character, one '?'.
        if (isHighSurrogate(unit) && isLowSurrogate(text.from(text.offset).u16le())) text.skip(2);
        buffer[stored++] = static_cast<char>(WindowsLatinByte(unit));
    }
    buffer[stored] = '\0';
    return stored;
}
