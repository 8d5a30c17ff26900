// A byte program over the host's exports.  Each step takes an opcode and
// its arguments from the input and calls one export with them: sessions,
// lists, stale handles, handles of the other kind, the library's own inner
// blocks, a host's blocks and made-up numbers; tags, modes, indexes and
// names as the bytes say.  After every call nothing may stay locked; once
// the program has run, everything it left open is closed and freed, and no
// block may be left over.
//
// Opening a session costs far more than any other call, so two sessions
// stay open from one input to the next; each input starts them from the
// same preferences and system default font, which is all the exports can
// change of them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "session/registry.h"
#include "session/session.h"
#include "settings/settings.h"
#include "fuzz/fuzz_bytes.h"
#include "lists/handle_list.h"
#include "maihq7.h"
#include "platform/portable/portable.h"

namespace {

constexpr int MAX_STEPS = 24;
constexpr std::size_t SLOTS = 6;
constexpr std::size_t KEPT = 2;
HGLOBAL kept[KEPT] = {};

struct Program {
    FuzzBytes in;
    std::vector<HGLOBAL> sessions;       // issued and not yet closed
    std::vector<HGLOBAL> lists;          // issued and not yet freed
    std::vector<HGLOBAL> stale;          // closed or freed
    HGLOBAL hostBlocks[3] = {};          // a host's own: 0, 32 and 4096 bytes
    std::string folder;
};

// Where settings files go: a folder of this process's own, two names.
const std::string &ScratchFolder() {
    static std::string folder = [] {
        char pattern[] = "/tmp/maihq7-fuzz-XXXXXX";
        const char *made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    return folder;
}

// The screen sees one folder of fonts, the same on every machine and small
// enough that each open's installed-font test is quick.
void UseSmallScreen() {
    const std::string conf = ScratchFolder() + "/fonts.conf";
    if (FILE *f = std::fopen(conf.c_str(), "w")) {
        std::fprintf(f, "<?xml version=\"1.0\"?>\n<fontconfig><dir>%s</dir><cachedir>%s/cache</cachedir></fontconfig>\n",
                     MAIHQ7_FUZZ_FONTS, ScratchFolder().c_str());
        std::fclose(f);
    }
    setenv("FONTCONFIG_FILE", conf.c_str(), 1);
}

HGLOBAL PickFrom(Program &p, const std::vector<HGLOBAL> &pool) {
    if (pool.empty()) return nullptr;
    return pool[p.in.u8() % pool.size()];
}

// The library's own blocks that the host never got: a list's records, a
// session's settings.
HGLOBAL InnerBlock(Program &p) {
    if (p.in.u8() % 2 == 0 && !p.lists.empty()) {
        HGLOBAL list = PickFrom(p, p.lists);
        auto *h = static_cast<HandleList *>(GlobalLock(list));
        HGLOBAL block = h ? h->block : nullptr;
        if (h) GlobalUnlock(list);
        return block;
    }
    if (p.sessions.empty()) return nullptr;
    HGLOBAL s = PickFrom(p, p.sessions);
    auto *m = static_cast<MappingSession *>(GlobalLock(s));
    HGLOBAL block = m ? m->hSettings : nullptr;
    if (m) GlobalUnlock(s);
    return block;
}

// Any handle: mostly the right kind, often not.
HGLOBAL AnyHandle(Program &p, bool wantSession) {
    switch (p.in.u8() % 10) {
        case 0: return nullptr;
        case 1: return PickFrom(p, p.stale);
        case 2: return PickFrom(p, wantSession ? p.lists : p.sessions);
        case 3: return p.hostBlocks[p.in.u8() % 3];
        case 4: return InnerBlock(p);
        case 5: return reinterpret_cast<HGLOBAL>(static_cast<UINT_PTR>(p.in.u32()));
        default: return PickFrom(p, wantSession ? p.sessions : p.lists);
    }
}

void Forget(std::vector<HGLOBAL> &pool, HGLOBAL h) {
    for (std::size_t i = 0; i < pool.size(); ++i)
        if (pool[i] == h) {
            pool.erase(pool.begin() + long(i));
            return;
        }
}

const char *const NAMES[] = {"Arial", "Times New Roman", "Courier", "Helvetica", "Wingdings", "Zapf Chancery",
                             "DejaVu Sans", "", "Tms Rmn", "Unknown Face"};

// A name: one of the known ones, or up to 60 bytes of the input.
void TakeName(Program &p, char (&name)[64]) {
    std::memset(name, 0, sizeof name);
    BYTE choice = p.in.u8();
    if (choice < 200) {
        std::strcpy(name, NAMES[choice % 10]);
        return;
    }
    std::span<const std::uint8_t> part = p.in.take(p.in.u8() % 61);
    std::memcpy(name, part.data(), part.size());
}

// Up to four tag and pointer pairs, then the end tag.  Every pointer is to
// storage big enough for any field, or null.
struct TagList {
    unsigned tags[5];
    void *pointers[4];
    BYTE storage[4][64];
};

void TakeTags(Program &p, TagList &t) {
    static const unsigned KNOWN[] = {1, 2, 4, 5, 6, 7, 12, 8, 9, 10, 11, MAI_TAG_END, 3, 0, 255};
    int n = p.in.u8() % 5;
    for (int i = 0; i < 4; ++i) {
        BYTE pick = p.in.u8();
        t.tags[i] = i < n ? (pick < 240 ? KNOWN[pick % 15] : p.in.u32()) : MAI_TAG_END;
        std::span<const std::uint8_t> bytes = p.in.take(p.in.u8() % 16);
        std::memset(t.storage[i], 0, sizeof t.storage[i]);
        std::memcpy(t.storage[i], bytes.data(), bytes.size());
        if (t.tags[i] == MAI_TAG_NAME || t.tags[i] == MAI_PREF_DEFAULT_FONT) {
            char name[64];
            TakeName(p, name);
            std::memcpy(t.storage[i], name, sizeof name);
        }
        t.pointers[i] = p.in.u8() % 16 == 0 ? nullptr : t.storage[i];
    }
    t.tags[4] = MAI_TAG_END;
}

void Open(Program &p) {
    if (p.sessions.size() >= SLOTS) return;
    std::string path = ScratchFolder() + (p.in.u8() % 2 ? "/a.bin" : "/b.bin");
    char system[64];
    TakeName(p, system);
    // Arguments are taken one statement at a time, so that every build
    // reads the input in the same order.
    const char *settings = p.in.u8() % 8 == 0 ? nullptr : path.c_str();
    const char *systemFont = p.in.u8() % 4 == 0 ? nullptr : system;
    WORD hostWord = p.in.u16();
    HGLOBAL s = nullptr;
    WORD rc = rcMAIOpenMappingSession(&s, settings, nullptr, systemFont, nullptr, hostWord);
    if (rc == MAI_OK) p.sessions.push_back(s);
    else FUZZ_CHECK(s == nullptr);
}

void Close(Program &p) {
    HGLOBAL s = AnyHandle(p, true);
    bool live = false;
    for (HGLOBAL h : p.sessions) live = live || h == s;
    // A save is kept to the library's own folder; a host's modes are any.
    UINT mode = p.in.u8() % 4 == 0 ? p.in.u32() : 16 + p.in.u8() % 4;
    WORD rc = rcMAICloseMappingSession(s, mode);
    if (!live) {
        FUZZ_CHECK(rc == MAI_ERR_FAILED);
        return;
    }
    Forget(p.sessions, s);
    p.stale.push_back(s);
}

void Pack(Program &p) {
    HGLOBAL s = AnyHandle(p, true);
    HGLOBAL list = p.in.u8() % 3 == 0 ? nullptr : AnyHandle(p, false);
    HGLOBAL before = list;
    TagList t;
    TakeTags(p, t);
    WORD rc = rcMAIPackList(s, &list, t.tags[0], t.pointers[0], t.tags[1], t.pointers[1], t.tags[2], t.pointers[2],
                            t.tags[3], t.pointers[3], t.tags[4]);
    bool wasLive = false;
    for (HGLOBAL h : p.lists) wasLive = wasLive || h == before;
    if (rc == MAI_ERR_FAILED) FUZZ_CHECK(list == before);
    if (before == nullptr && list != nullptr) p.lists.push_back(list);
    if (wasLive && list == nullptr) {  // a malformed call discards the list
        Forget(p.lists, before);
        p.stale.push_back(before);
    }
}

void Unpack(Program &p) {
    HGLOBAL s = AnyHandle(p, true);
    HGLOBAL list = AnyHandle(p, false);
    WORD index = p.in.u8() % 4 == 0 ? p.in.u16() : p.in.u8() % 8;
    TagList t;
    TakeTags(p, t);
    WORD next = wMAIUnpackList(s, list, index, t.tags[0], t.pointers[0], t.tags[1], t.pointers[1], t.tags[2],
                               t.pointers[2], t.tags[3], t.pointers[3], t.tags[4]);
    FUZZ_CHECK(next == 0xFFFF || next == WORD(index + 1));
}

void FreeList(Program &p) {
    HGLOBAL s = AnyHandle(p, true);
    HGLOBAL list = AnyHandle(p, false);
    if (rcMAIFreeList(s, list) == MAI_OK) {
        Forget(p.lists, list);
        p.stale.push_back(list);
    }
}

void MapRequest(Program &p) {
    HGLOBAL s = AnyHandle(p, true);
    HGLOBAL available = AnyHandle(p, false), requested = AnyHandle(p, false);
    UINT spelling = p.in.u8(), results = 2 + p.in.u8() % 2 * 253;  // never a dialog: no desktop here
    DWORD availability = p.in.u32();
    HGLOBAL result = hMAIMapRequest(s, available, requested, spelling, results, availability);
    if (result != nullptr) p.lists.push_back(result);
}

void Preferences(Program &p, bool set) {
    HGLOBAL s = AnyHandle(p, true);
    TagList t;
    TakeTags(p, t);
    if (set)
        rcMAISetPreferences(s, t.tags[0], t.pointers[0], t.tags[1], t.pointers[1], t.tags[2], t.pointers[2],
                            t.tags[3], t.pointers[3], t.tags[4]);
    else
        rcMAIGetPreferences(s, t.tags[0], t.pointers[0], t.tags[1], t.pointers[1], t.tags[2], t.pointers[2],
                            t.tags[3], t.pointers[3], t.tags[4]);
}

void Panose(Program &p) {
    HGLOBAL s = AnyHandle(p, true);
    char name[64];
    TakeName(p, name);
    BYTE digits[10] = {};
    BYTE format = p.in.u8() % 4 == 0 ? p.in.u8() : MAI_PANOSE_FORMAT;
    bool plain = p.in.u8() % 2;
    const char *asked = p.in.u8() % 8 ? name : nullptr;
    WORD weight = p.in.u16(), style = p.in.u16();
    WORD n = plain ? wMAIGetPANOSENumber(s, format, asked, digits)
                   : wMAIExGetPANOSENumber(s, format, weight, style, asked, digits);
    FUZZ_CHECK(n == 0 || n == 10);
    std::span<const std::uint8_t> raw = p.in.take(10);
    BYTE number[10] = {};
    std::memcpy(number, raw.data(), raw.size());
    bMAIVerifyPANOSENumber(number);
    wMAIWindowsPnFFromPANOSE(p.in.u8(), number);
}

// Opens and closes are one step in 256 each: the rest works on sessions
// that are already open.  (Not the opcode 0, which inputs are full of.)
constexpr BYTE OPEN = 0xA7, CLOSE = 0x5C;

void Step(Program &p) {
    BYTE op = p.in.u8();
    if (op == OPEN) return Open(p);
    if (op == CLOSE) return Close(p);
    switch (op % 12) {
        case 0:
        case 1:
        case 2:
        case 3: Pack(p); break;
        case 4: Unpack(p); break;
        case 5: FreeList(p); break;
        case 6: MapRequest(p); break;
        case 7: {
            HGLOBAL s = AnyHandle(p, true), list = AnyHandle(p, false);
            wMAISpellRequest(s, list, p.in.u8());
            break;
        }
        case 8: Preferences(p, p.in.u8() % 2); break;
        case 9: {
            char path[300];
            std::memset(path, 'h', sizeof path);
            path[p.in.u8() % sizeof path] = '\0';
            HGLOBAL s = AnyHandle(p, true);
            rcMAISetHelpFile(s, p.in.u8() % 8 ? path : nullptr);
            break;
        }
        case 10: bMAIMappingEnabled(AnyHandle(p, true)); break;
        case 11: Panose(p); break;
    }
}

// The kept sessions as every input finds them: open, with the same
// preferences and help file, and the same system default font.
void ResetKeptSessions(void) {
    for (HGLOBAL &s : kept) {
        if (s == nullptr) FUZZ_CHECK(rcMAIOpenMappingSession(&s, nullptr, nullptr, "Arial", nullptr, 0) == MAI_OK);
        WORD mapping = 8, tolerance = 50;
        DWORD show = 1;
        FUZZ_CHECK(rcMAISetPreferences(s, MAI_PREF_MAPPING, &mapping, MAI_PREF_TOLERANCE, &tolerance,
                                       MAI_PREF_SHOW_RESULTS, &show, MAI_TAG_END) == MAI_OK);
        // The default font is set again only when it changed: its test
        // enumerates the screen's fonts.
        char font[64] = "";
        FUZZ_CHECK(rcMAIGetPreferences(s, MAI_PREF_DEFAULT_FONT, font, MAI_TAG_END) == MAI_OK);
        if (std::strcmp(font, "DejaVu Sans") != 0)
            FUZZ_CHECK(rcMAISetPreferences(s, MAI_PREF_DEFAULT_FONT, "DejaVu Sans", MAI_TAG_END) == MAI_OK);
        FUZZ_CHECK(rcMAISetHelpFile(s, "") == MAI_OK);
    }
    SetSystemFont("Arial");
    static const BYTE ARIAL[10] = {2, 11, 6, 4, 2, 2, 2, 2, 2, 4};
    SetSystemPanose(ARIAL);
    // The first kept session is the one bound, as after its open.
    auto *first = static_cast<MappingSession *>(GlobalLock(kept[0]));
    FUZZ_CHECK(first != nullptr && rcBindSession(first) == MAI_OK);
    GlobalUnlock(kept[0]);
}

// Closes and frees what the program left, and gives back the kept
// sessions it closed.
void CleanUp(Program &p) {
    for (HGLOBAL &s : kept)
        for (HGLOBAL gone : p.stale)
            if (s == gone) s = nullptr;
    HGLOBAL s = p.sessions.empty() ? nullptr : p.sessions[0];
    HGLOBAL own = nullptr;
    if (s == nullptr && !p.lists.empty()) {
        FUZZ_CHECK(rcMAIOpenMappingSession(&own, nullptr, nullptr, "Arial", nullptr, 0) == MAI_OK);
        s = own;
    }
    for (HGLOBAL list : p.lists) FUZZ_CHECK(rcMAIFreeList(s, list) == MAI_OK);
    if (own) FUZZ_CHECK(rcMAICloseMappingSession(own, MAI_CLOSE_DISCARD) == MAI_OK);
    for (HGLOBAL session : p.sessions) {
        bool isKept = false;
        for (HGLOBAL k : kept) isKept = isKept || k == session;
        if (!isKept) FUZZ_CHECK(rcMAICloseMappingSession(session, MAI_CLOSE_DISCARD) == MAI_OK);
    }
    for (HGLOBAL block : p.hostBlocks) GlobalFree(block);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    UseSmallScreen();
    PortableSetDurableWrites(FALSE);
    ResetKeptSessions();
    // Closed before the memory layer's own table goes at exit, so that the
    // leak checker sees them given back.
    std::atexit([] {
        for (HGLOBAL &s : kept) rcMAICloseMappingSession(s, MAI_CLOSE_DISCARD);
        std::error_code ignored;
        std::filesystem::remove_all(ScratchFolder(), ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    ResetKeptSessions();
    const long live = PortableLiveBlocks();
    Program p{FuzzBytes{data, size}, std::vector<HGLOBAL>(kept, kept + KEPT), {}, {}, {}, {}};
    p.hostBlocks[0] = GlobalAlloc(GMEM_MOVEABLE, 0);
    p.hostBlocks[1] = GlobalAlloc(GHND, 32);
    p.hostBlocks[2] = GlobalAlloc(GHND, 4096);
    for (int i = 0; i < MAX_STEPS && !p.in.done(); ++i) {
        Step(p);
        FUZZ_CHECK(PortableLockedBlocks() == 0);
    }
    CleanUp(p);
    ResetKeptSessions();
    FUZZ_CHECK(PortableLockedBlocks() == 0);
    FUZZ_CHECK(PortableLiveBlocks() == live);
    return 0;
}
