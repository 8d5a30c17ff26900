// Reader of compiled resource files.  Every field is read through a cursor
// that refuses to step past the end of the bytes, so an entry that has been
// read lies wholly inside them.
#include "platform/portable/resource_file.h"

#include <array>
#include <cstdlib>

namespace {

constexpr WORD ID_MARKER = 0xFFFF;
constexpr size_t FIXED_TAIL = 16;  // DataVersion .. Characteristics

struct Cursor {
    std::span<const BYTE> bytes;
    size_t at;

    bool has(size_t n) const { return at <= bytes.size() && bytes.size() - at >= n; }
    bool word(WORD &out) {
        if (!has(2)) return false;
        out = static_cast<WORD>(bytes[at] | bytes[at + 1] << 8);
        at += 2;
        return true;
    }
    bool dword(DWORD &out) {
        WORD lo, hi;
        if (!word(lo) || !word(hi)) return false;
        out = lo | static_cast<DWORD>(hi) << 16;
        return true;
    }
};

WORD wordAt(std::span<const BYTE> bytes, size_t at) { return static_cast<WORD>(bytes[at] | bytes[at + 1] << 8); }

size_t alignUp(size_t n) { return (n + 3) & ~static_cast<size_t>(3); }

// An id or a NUL-terminated UTF-16 string, bounded by `end`.
bool readKey(Cursor &c, size_t end, ResourceKey &key) {
    WORD first;
    if (c.at + 2 > end || !c.word(first)) return false;
    if (first == ID_MARKER) {
        key = ResourceKey{false, 0, {}};
        return c.at + 2 <= end && c.word(key.id);
    }
    size_t start = c.at - 2;
    for (WORD unit = first; unit != 0;)
        if (c.at + 2 > end || !c.word(unit)) return false;
    key = ResourceKey{true, 0, c.bytes.subspan(start, c.at - 2 - start)};
    return true;
}

// One entry at c.at; on success c.at is the start of the next one.
bool readEntry(Cursor &c, ResourceEntry &entry) {
    size_t start = c.at;
    DWORD dataSize, headerSize;
    if (!c.dword(dataSize) || !c.dword(headerSize)) return false;
    if (headerSize < 8 || !Cursor{c.bytes, start}.has(headerSize)) return false;
    size_t headerEnd = start + headerSize;
    if (!readKey(c, headerEnd, entry.type) || !readKey(c, headerEnd, entry.name)) return false;
    c.at = alignUp(c.at);
    if (c.at > headerEnd || headerEnd - c.at < FIXED_TAIL) return false;
    entry.language = wordAt(c.bytes, c.at + 6);
    Cursor data{c.bytes, headerEnd};
    if (!data.has(dataSize)) return false;
    entry.data = c.bytes.subspan(headerEnd, dataSize);
    c.at = alignUp(headerEnd + dataSize);
    return true;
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
    size_t units = key.text.size() / 2;
    for (size_t i = 0; i < units; ++i) {
        WORD unit = wordAt(key.text, i * 2);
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
    Cursor c{bytes, 0};
    while (c.at < bytes.size()) {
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
    Cursor c{block, 0};
    WORD length = 0;
    for (UINT i = 0;; ++i) {
        if (!c.word(length) || !c.has(static_cast<size_t>(length) * 2)) return 0;
        if (i == index) break;
        c.at += static_cast<size_t>(length) * 2;
    }
    int stored = 0;
    for (size_t i = 0; i < length && stored < size - 1; ++i) {
        WORD unit = wordAt(block, c.at + i * 2);
        // A character outside the 16-bit range is one character, one '?'.
        if (isHighSurrogate(unit) && i + 1 < length && isLowSurrogate(wordAt(block, c.at + i * 2 + 2))) ++i;
        buffer[stored++] = static_cast<char>(WindowsLatinByte(unit));
    }
    buffer[stored] = '\0';
    return stored;
}
