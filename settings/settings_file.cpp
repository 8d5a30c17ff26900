// The settings file, little-endian, each part at the offset its header
// gives.  The layout, written once here beside its reader and writer:
//
//   header, 20 bytes at 0
//     0 u16 magic 0x1204      2 u16 version 2       4 u16 reserved, kept
//     6 2 bytes reserved      8 u32 preferences offset (20 when written)
//    12 u32 exceptions offset (156)    16 u32 spellings offset
//   preferences, 136 bytes
//     0 u32 mapping allowed   4 u32 show results    8 i16 tolerance
//    10 42 bytes default font name    52 74 bytes label   126 10 bytes PANOSE
//   exceptions list image, then spellings list image: a 32-byte list
//   header (8 u16 elementSize, 10 u16 count, 12 u16 capacity) followed by
//   capacity slots of elementSize bytes.
//
// A file is outside input: it is used only when its magic and version are
// right, both list images are sound (85-byte elements, count <= capacity
// <= 620, every slot present) and every name in it ends within its field;
// anything else yields no record and the caller falls back to the
// defaults.  A save never loses the previous file: the new one is written
// and flushed under a temporary name, then renamed over the old one.
#include "settings/settings_file.h"

#include <algorithm>
#include <cstring>

#include "fontinfo/font_database.h"
#include "fontinfo/installed_panose.h"
#include "base/resource_data.h"
#include "lists/exceptions.h"
#include "lists/spellings.h"
#include "maihq7.h"
#include "platform/byte_reader.h"

namespace {

constexpr DWORD PREFERENCES_OFFSET = SETTINGS_HEADER_SIZE;
constexpr DWORD EXCEPTIONS_OFFSET = PREFERENCES_OFFSET + PREFERENCES_SIZE;
constexpr int NAME_AT = 10;
constexpr int LABEL_AT = NAME_AT + FONT_NAME_SIZE;
constexpr int PANOSE_AT = LABEL_AT + FONT_LABEL_SIZE;
static_assert(PANOSE_AT + 10 == PREFERENCES_SIZE);
static_assert(EXCEPTIONS_OFFSET == 156);

void put16(BYTE *p, WORD v) {
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
}
void put32(BYTE *p, DWORD v) {
    put16(p, static_cast<WORD>(v));
    put16(p + 2, static_cast<WORD>(v >> 16));
}

void vDecodeHeader(ByteReader raw, SettingsFileHeader &h) {
    h.magic = raw.u16le();
    h.version = raw.u16le();
    h.reserved4 = raw.u16le();
    h.reserved6 = raw.u16le();
    h.preferencesOffset = raw.u32le();
    h.exceptionsOffset = raw.u32le();
    h.spellingsOffset = raw.u32le();
}

void vEncodeHeader(const SettingsFileHeader &h, BYTE *raw) {
    put16(raw, h.magic);
    put16(raw + 2, h.version);
    put16(raw + 4, h.reserved4);
    put16(raw + 6, h.reserved6);
    put32(raw + 8, h.preferencesOffset);
    put32(raw + 12, h.exceptionsOffset);
    put32(raw + 16, h.spellingsOffset);
}

bool bPreferenceNamesEnd(const BYTE *raw) {
    return std::memchr(raw + NAME_AT, 0, FONT_NAME_SIZE) && std::memchr(raw + LABEL_AT, 0, FONT_LABEL_SIZE);
}

// The name fields are taken byte for byte, so that a round trip is exact;
// callers make sure they are terminated.
void vDecodePreferences(ByteReader raw, PreferencesBlock &p) {
    p.mappingAllowed = raw.u32le();
    p.showResults = raw.u32le();
    p.tolerance = static_cast<short>(raw.u16le());
    raw.copy(p.defaultFont.name, FONT_NAME_SIZE);
    raw.copy(p.defaultFont.label, FONT_LABEL_SIZE);
    raw.copy(p.defaultFont.panose, sizeof p.defaultFont.panose);
}

void vEncodePreferences(const PreferencesBlock &p, BYTE *raw) {
    put32(raw, p.mappingAllowed);
    put32(raw + 4, p.showResults);
    put16(raw + 8, static_cast<WORD>(p.tolerance));
    std::memcpy(raw + NAME_AT, p.defaultFont.name, FONT_NAME_SIZE);
    std::memcpy(raw + LABEL_AT, p.defaultFont.label, FONT_LABEL_SIZE);
    std::memcpy(raw + PANOSE_AT, p.defaultFont.panose, sizeof p.defaultFont.panose);
}

// The host's path or the one beside the companion module.  A host's path
// that does not fit the field is refused rather than cut: a cut path names
// another file.  With neither, the path is empty: settings that come from
// no file and that no save can write.
bool bTakePath(const char *path, char *out) {
    if (path == nullptr) {
        if (rcBuildDataFilePath(IDS_SETTINGS_FILE_NAME, out) != MAI_OK) out[0] = '\0';
        return true;
    }
    size_t n = strnlen(path, DATA_PATH_SIZE);
    if (n == 0 || n >= static_cast<size_t>(DATA_PATH_SIZE)) return false;
    std::memcpy(out, path, n + 1);
    return true;
}

bool bFileOpened(HFILE file) { return file != 0 && file != HFILE_ERROR; }

/* ---- Reading ---- */

// Files the library writes are at most 105,620 bytes; a file far larger
// than any it could have written is no settings file.
constexpr DWORD MAX_SETTINGS_FILE = 1u << 20;

ByteReader FileReader(SettingsBytes f) { return ByteReader{{f.bytes, f.size}}; }

// n bytes at offset into out; what lies past the end of the file is zero,
// as a short read leaves it.
bool bCopyAt(SettingsBytes f, DWORD offset, BYTE *out, DWORD n) {
    std::memset(out, 0, n);
    if (offset > 0x7FFFFFFFu) return false;
    ByteReader r = FileReader(f).from(offset);
    r.copy(out, std::min<size_t>(n, r.left()));
    return true;
}

// Both names of an entry end within their 42-byte fields.
bool bEntryNamesEnd(const BYTE *entry) {
    return std::memchr(entry, 0, FONT_NAME_SIZE) && std::memchr(entry + FONT_NAME_SIZE, 0, FONT_NAME_SIZE);
}

// The list image at offset is one of this table: its kind, 85-byte
// elements, 0 < capacity <= 620, count <= capacity, every slot inside the
// file, and both names of every entry in use terminated.  Checked on the
// file's own bytes, before the list reader sees (and repairs) them.
bool bTableImageSound(SettingsBytes f, DWORD offset, WORD kind) {
    ByteReader r = FileReader(f).from(offset);
    ByteReader header = r.sub(LIST_IMAGE_HEADER_SIZE);
    WORD imageKind = header.u16le();
    header.skip(6);
    WORD elementSize = header.u16le(), count = header.u16le(), capacity = header.u16le();
    if (header.failed || imageKind != kind || elementSize != TABLE_ENTRY_SIZE) return false;
    if (capacity == 0 || capacity > MAX_LIST_ITEMS || count > capacity) return false;
    if (r.left() < DWORD(capacity) * elementSize) return false;
    for (WORD i = 0; i < count; ++i)
        if (!bEntryNamesEnd(r.take(elementSize).data())) return false;
    return true;
}

// MAI_OK, MAI_ERR_FAILED for an image the file cannot give, or
// MAI_ERR_MEMORY when a sound image cannot be held.
WORD rcReadTableImage(SettingsBytes f, DWORD offset, WORD kind, HandleList *list) {
    if (!bTableImageSound(f, offset, kind)) return MAI_ERR_FAILED;
    BOOL noMemory = FALSE;
    if (wListRead(list, f.bytes + offset, f.size - offset, &noMemory) != 0) return MAI_OK;
    return noMemory ? MAI_ERR_MEMORY : MAI_ERR_FAILED;
}

WORD rcParseSettingsBody(SettingsBytes f, SessionSettings *s) {
    BYTE raw[PREFERENCES_SIZE];
    if (!bCopyAt(f, 0, raw, SETTINGS_HEADER_SIZE)) return MAI_ERR_FAILED;
    vDecodeHeader(ByteReader{raw}, s->header);
    if (!bCopyAt(f, s->header.preferencesOffset, raw, PREFERENCES_SIZE) || !bPreferenceNamesEnd(raw))
        return MAI_ERR_FAILED;
    vDecodePreferences(ByteReader{raw}, s->preferences);
    WORD rc = rcReadTableImage(f, s->header.exceptionsOffset, LIST_EXCEPTIONS, &s->exceptions);
    if (rc == MAI_OK) rc = rcReadTableImage(f, s->header.spellingsOffset, LIST_SPELLINGS, &s->spellings);
    return rc;
}

// Reads the whole open file into a new block of *size bytes.
WORD rcLoadOpenFile(HFILE file, HGLOBAL *block, DWORD *size) {
    LONG end = lSeekFile(file, 0, FILE_END);
    if (end < 0 || DWORD(end) > MAX_SETTINGS_FILE || lSeekFile(file, 0, FILE_BEGIN) != 0) return MAI_ERR_FAILED;
    *block = GlobalAlloc(GMEM_MOVEABLE, end > 0 ? DWORD(end) : 1);
    BYTE *bytes = *block ? static_cast<BYTE *>(GlobalLock(*block)) : nullptr;
    if (bytes == nullptr) return MAI_ERR_MEMORY;
    WORD rc = MAI_OK;
    DWORD at = 0;
    while (rc == MAI_OK && at < DWORD(end)) {
        WORD got = 0;
        if (wReadBytes(file, bytes + at, static_cast<WORD>(std::min<DWORD>(DWORD(end) - at, 0x8000)), &got) != 0)
            rc = MAI_ERR_FAILED;
        if (got == 0) break;  // the file shrank while it was read
        at += got;
    }
    *size = at;
    GlobalUnlock(*block);
    return rc;
}

// Loads the whole file at path into a new block; MAI_ERR_FAILED when there
// is no usable file, MAI_ERR_MEMORY when its bytes cannot be held.
WORD rcLoadSettingsFile(const char *path, HGLOBAL *block, DWORD *size) {
    *block = nullptr;
    *size = 0;
    if (!hProbeFile(path)) return MAI_ERR_FAILED;
    HFILE file = hOpenFileMode(path, OF_READ);
    if (!bFileOpened(file)) return MAI_ERR_FAILED;
    WORD rc = rcLoadOpenFile(file, block, size);
    wCloseFile(file);
    if (rc != MAI_OK && *block != nullptr) {
        GlobalFree(*block);
        *block = nullptr;
    }
    return rc;
}

/* ---- Defaults ---- */

// One built-in table, whole: MAI_ERR_FAILED without its resource,
// MAI_ERR_MEMORY when the list cannot hold every rule.
WORD rcFillDefaultTable(HandleList *list, WORD kind, UINT resource, BYTE entryKind) {
    DWORD size = 0;
    const BYTE *pairs = pLoadDataResource(resource, RCDATA_TYPE, &size);
    if (pairs == nullptr) return MAI_ERR_FAILED;
    if (wListCreate(list, kind, TABLE_ENTRY_SIZE, 1) == 0) return MAI_ERR_MEMORY;
    BOOL refused = FALSE;
    wAppendNamePairs(list, pairs, size, entryKind, &refused);
    return refused ? MAI_ERR_MEMORY : MAI_OK;
}

WORD rcFillDefaults(SessionSettings *s) {
    DWORD size = 0;
    const BYTE *prefs = pLoadDataResource(IDR_DEFAULT_PREFERENCES, RCDATA_TYPE, &size);
    if (prefs == nullptr) return MAI_ERR_FAILED;
    BYTE raw[PREFERENCES_SIZE] = {};
    std::memcpy(raw, prefs, std::min<DWORD>(size, PREFERENCES_SIZE));
    raw[LABEL_AT - 1] = raw[PANOSE_AT - 1] = 0;
    vDecodePreferences(ByteReader{raw}, s->preferences);

    BYTE panose[10];
    SetDefaultPanose(s, pGetFontPanose(pGetDefaultFont(s), WEIGHT_ANY, STYLE_ANY, panose));
    SetDefaultFont(s, pGetDefaultFont(s));

    WORD rc = rcFillDefaultTable(&s->exceptions, LIST_EXCEPTIONS, IDR_DEFAULT_EXCEPTIONS, SUBST_NAMED);
    if (rc == MAI_OK) rc = rcFillDefaultTable(&s->spellings, LIST_SPELLINGS, IDR_DEFAULT_SPELLINGS, 0);
    return rc;
}

/* ---- Writing ---- */

bool bWriteSettingsBody(HFILE file, SessionSettings *s) {
    BYTE raw[PREFERENCES_SIZE];
    s->header.preferencesOffset = PREFERENCES_OFFSET;
    vEncodeHeader(s->header, raw);
    if (wWriteBytes(file, raw, SETTINGS_HEADER_SIZE) != 0) return false;
    vEncodePreferences(s->preferences, raw);
    if (wWriteBytes(file, raw, PREFERENCES_SIZE) != 0) return false;

    s->header.exceptionsOffset = EXCEPTIONS_OFFSET;
    DWORD n = wListWrite(&s->exceptions, file);
    if (n == 0) return false;
    s->header.spellingsOffset = EXCEPTIONS_OFFSET + n;
    if (wListWrite(&s->spellings, file) == 0) return false;

    if (lSeekFile(file, 0, FILE_BEGIN) != 0) return false;
    vEncodeHeader(s->header, raw);
    return wWriteBytes(file, raw, SETTINGS_HEADER_SIZE) == 0;
}

WORD rcWriteReplacing(SessionSettings *s) {
    if (std::memchr(s->path, 0, DATA_PATH_SIZE) == nullptr) return MAI_ERR_FAILED;
    char temp[REPLACEMENT_PATH_SIZE];
    HFILE file = hOpenReplacement(s->path, temp);
    if (!bFileOpened(file)) return MAI_ERR_FAILED;
    BOOL written = bWriteSettingsBody(file, s);
    return bFinishReplacement(file, temp, s->path, written) ? MAI_OK : MAI_ERR_FAILED;
}

}  // namespace

HGLOBAL hParseSettings(SettingsBytes file, const char *path, WORD *failure) {
    WORD rc = MAI_ERR_FAILED;
    HGLOBAL h = nullptr;
    ByteReader start = FileReader(file);
    WORD magic = start.u16le(), version = start.u16le();
    if (file.bytes != nullptr && file.size >= 6 && magic == SETTINGS_MAGIC && version == SETTINGS_VERSION) {
        h = GlobalAlloc(GHND, sizeof(SessionSettings));
        auto *s = h ? static_cast<SessionSettings *>(GlobalLock(h)) : nullptr;
        rc = s ? rcParseSettingsBody(file, s) : MAI_ERR_MEMORY;
        if (rc == MAI_OK) {
            std::memcpy(s->path, path, strnlen(path, DATA_PATH_SIZE - 1) + 1);
            s->path[DATA_PATH_SIZE - 1] = '\0';
            s->changed = 0;
        }
        if (s) GlobalUnlock(h);
    }
    if (failure) *failure = rc;
    if (rc == MAI_OK) return h;
    FreeSettings(h);
    return nullptr;
}

HGLOBAL hReadSettingsFile(const char *path, WORD *failure) {
    if (failure) *failure = MAI_ERR_FAILED;
    char filePath[DATA_PATH_SIZE];
    if (!bTakePath(path, filePath) || filePath[0] == '\0') return nullptr;
    HGLOBAL block = nullptr;
    DWORD size = 0;
    WORD rc = rcLoadSettingsFile(filePath, &block, &size);
    if (failure) *failure = rc;
    if (rc != MAI_OK) return nullptr;
    auto *bytes = static_cast<const BYTE *>(GlobalLock(block));
    HGLOBAL h = hParseSettings(SettingsBytes{bytes, size}, filePath, failure);
    GlobalUnlock(block);
    GlobalFree(block);
    return h;
}

HGLOBAL hDefaultSettings(const char *path, WORD *failure) {
    if (failure) *failure = MAI_ERR_FAILED;
    char filePath[DATA_PATH_SIZE];
    if (!bTakePath(path, filePath)) return nullptr;
    HGLOBAL h = GlobalAlloc(GHND, sizeof(SessionSettings));
    auto *s = h ? static_cast<SessionSettings *>(GlobalLock(h)) : nullptr;
    WORD rc = MAI_ERR_MEMORY;
    if (s) {
        std::memcpy(s->path, filePath, std::strlen(filePath) + 1);
        s->header.magic = SETTINGS_MAGIC;
        s->header.version = SETTINGS_VERSION;
        rc = rcFillDefaults(s);
        GlobalUnlock(h);
    }
    if (failure) *failure = rc;
    if (rc == MAI_OK) return h;
    FreeSettings(h);
    return nullptr;
}

WORD rcWriteSettingsFile(HGLOBAL settings) {
    auto *s = static_cast<SessionSettings *>(GlobalLock(settings));
    if (s == nullptr) return MAI_ERR_FAILED;
    WORD rc = rcWriteReplacing(s);
    GlobalUnlock(settings);
    return rc;
}

void FreeSettings(HGLOBAL settings) {
    if (settings == nullptr) return;
    auto *s = static_cast<SessionSettings *>(GlobalLock(settings));
    if (s) {
        vListFree(&s->exceptions);
        vListFree(&s->spellings);
        GlobalUnlock(settings);
    }
    GlobalFree(settings);
}
