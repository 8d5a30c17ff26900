/* A careless host: it hands every export handles the library never issued
 * as sessions and as font lists (null, a made-up number, a freed session,
 * a freed list, a list where a session belongs and the other way round,
 * blocks of its own).  Each call must fail with the export's failure
 * result, and the real session, the real list and the host's own blocks
 * must come out of it untouched. */
#include <stdio.h>
#include <string.h>

#include "maihq7.h"

static int failures = 0;

#define CHECK(cond, what)                                                              \
    do {                                                                               \
        if (!(cond)) {                                                                 \
            fprintf(stderr, "%s:%d: %s: %s (%s)\n", __FILE__, __LINE__, what, #cond, \
                    impostor_name);                                                    \
            ++failures;                                                                \
        }                                                                              \
    } while (0)

#define HOST_BLOCK_SIZE 4096
static const char *impostor_name = "";

/* A block of the host's own, filled with a pattern the checks look for.
 * A native host has no movable memory of its own; the address of its own
 * storage is what it would pass. */
#ifdef _WIN32
static HGLOBAL host_block(SIZE_T size) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
    if (size > 0) {
        memset(GlobalLock(h), 0x5A, size);
        GlobalUnlock(h);
    }
    return h;
}
static int host_block_intact(HGLOBAL h, SIZE_T size) {
    const BYTE *p;
    SIZE_T i;
    if (size == 0) return GlobalFree(h) == NULL;
    if (GlobalSize(h) != size) return 0;
    p = (const BYTE *)GlobalLock(h);
    for (i = 0; p && i < size; ++i)
        if (p[i] != 0x5A) break;
    GlobalUnlock(h);
    return p != NULL && i == size && GlobalFree(h) == NULL;
}
#else
static BYTE host_storage[2][HOST_BLOCK_SIZE];
static int host_blocks_made = 0;
static HGLOBAL host_block(SIZE_T size) {
    BYTE *p = host_storage[host_blocks_made++ % 2];
    memset(p, 0x5A, HOST_BLOCK_SIZE);
    (void)size;
    return (HGLOBAL)p;
}
static int host_block_intact(HGLOBAL h, SIZE_T size) {
    const BYTE *p = (const BYTE *)h;
    SIZE_T i;
    (void)size;
    for (i = 0; i < HOST_BLOCK_SIZE; ++i)
        if (p[i] != 0x5A) return 0;
    return 1;
}
#endif

static const BYTE panose[10] = {2, 2, 6, 3, 5, 4, 5, 2, 3, 4};

static WORD pack(HGLOBAL session, HGLOBAL *list, const char *name) {
    return rcMAIPackList(session, list, (DWORD)MAI_TAG_NAME, name, (DWORD)MAI_TAG_PANOSE, panose,
                         (DWORD)MAI_TAG_END);
}

/* The names of a list joined by commas, read with the real session. */
static void list_names(HGLOBAL session, HGLOBAL list, char *out, size_t size) {
    WORD index = 0;
    out[0] = '\0';
    while (index != 0xFFFF) {
        char name[42] = "";
        index = wMAIUnpackList(session, list, index, (DWORD)MAI_TAG_NAME, name, (DWORD)MAI_TAG_END);
        if (name[0] == '\0') break;
        if (strlen(out) + strlen(name) + 2 >= size) break;
        if (out[0] != '\0') strcat(out, ",");
        strcat(out, name);
    }
}

static WORD tolerance_of(HGLOBAL session) {
    WORD tolerance = 0xFFFF;
    rcMAIGetPreferences(session, (DWORD)MAI_PREF_TOLERANCE, &tolerance, (DWORD)MAI_TAG_END);
    return tolerance;
}

/* Every export that takes a session, given `bad` as the session. */
static void refused_as_session(HGLOBAL bad, HGLOBAL list) {
    WORD tolerance = 10, mapping = 8;
    DWORD show = 1;
    char font[64] = "";
    BYTE digits[10] = {0};
    HGLOBAL variable = NULL, kept = list;
    char name[42] = "";

    CHECK(bMAIMappingEnabled(bad) == 0, "mapping enabled");
    CHECK(rcMAIGetPreferences(bad, (DWORD)MAI_PREF_DEFAULT_FONT, font, (DWORD)MAI_TAG_END) == MAI_ERR_FAILED,
          "get preferences");
    CHECK(font[0] == '\0', "get preferences wrote nothing");
    CHECK(rcMAISetPreferences(bad, (DWORD)MAI_PREF_TOLERANCE, &tolerance, (DWORD)MAI_PREF_MAPPING, &mapping,
                              (DWORD)MAI_PREF_SHOW_RESULTS, &show, (DWORD)MAI_TAG_END) == MAI_ERR_FAILED,
          "set preferences");
    CHECK(rcMAISetHelpFile(bad, "C:\\HELP\\HOST.HLP") == MAI_ERR_FAILED, "set help file");
    CHECK(wMAIGetPANOSENumber(bad, MAI_PANOSE_FORMAT, "Arial", digits) == 0, "PANOSE number");
    CHECK(wMAIExGetPANOSENumber(bad, MAI_PANOSE_FORMAT, 0, 0, "Arial", digits) == 0, "PANOSE number by weight");
    CHECK(pack(bad, &variable, "Times") == MAI_ERR_FAILED && variable == NULL, "pack into a new list");
    CHECK(pack(bad, &kept, "Times") == MAI_ERR_FAILED && kept == list, "pack into the list");
    CHECK(wMAIUnpackList(bad, list, 0, (DWORD)MAI_TAG_NAME, name, (DWORD)MAI_TAG_END) == 0xFFFF, "unpack");
    CHECK(name[0] == '\0', "unpack wrote nothing");
    CHECK(hMAIMapRequest(bad, list, list, 2, 2, 1) == NULL, "map request");
    CHECK(wMAISpellRequest(bad, list, MAI_SPELL_TO_WINDOWS) == 0, "spell request");
    CHECK(rcMAIFreeList(bad, list) == MAI_ERR_FAILED, "free list");
    CHECK(rcMAICloseMappingSession(bad, MAI_CLOSE_DISCARD) == MAI_ERR_FAILED, "close");
}

/* Every export that takes a list, given `bad` as the list. */
static void refused_as_list(HGLOBAL session, HGLOBAL list, HGLOBAL bad) {
    HGLOBAL variable = bad;
    char name[42] = "";
    CHECK(pack(session, &variable, "Times") == MAI_ERR_FAILED, "pack");
    CHECK(variable == bad, "pack left the variable alone");
    CHECK(wMAIUnpackList(session, bad, 0, (DWORD)MAI_TAG_NAME, name, (DWORD)MAI_TAG_END) == 0xFFFF, "unpack");
    CHECK(name[0] == '\0', "unpack wrote nothing");
    CHECK(hMAIMapRequest(session, bad, list, 2, 2, 1) == NULL, "map request, available");
    CHECK(hMAIMapRequest(session, list, bad, 2, 2, 1) == NULL, "map request, requested");
    CHECK(wMAISpellRequest(session, bad, MAI_SPELL_TO_WINDOWS) == 0, "spell request");
    CHECK(rcMAIFreeList(session, bad) == MAI_ERR_FAILED, "free list");
}

int main(void) {
    HGLOBAL session = NULL, other = NULL, freed_session = NULL, list = NULL, freed_list = NULL;
    HGLOBAL host = host_block(HOST_BLOCK_SIZE), host_empty = host_block(0);
    char before[256], after[256];
    WORD tolerance = 30;
    int i;

    if (rcMAIOpenMappingSession(&session, NULL, NULL, NULL, NULL, 0) != MAI_OK) {
        fprintf(stderr, "handles: no session\n");
        return 1;
    }
    rcMAISetPreferences(session, (DWORD)MAI_PREF_TOLERANCE, &tolerance, (DWORD)MAI_TAG_END);
    for (i = 0; i < 30; ++i) {
        char name[16];
        sprintf(name, "Font %02d", i);
        if (pack(session, &list, name) != MAI_OK) ++failures;
    }
    list_names(session, list, before, sizeof before);
    /* Freed last: Windows gives a freed handle's value to the next block it
     * allocates, and a value the library has issued again is that live
     * session or list.  No refused call below allocates. */
    rcMAIOpenMappingSession(&freed_session, NULL, NULL, NULL, NULL, 0);
    pack(session, &freed_list, "Gone");
    rcMAICloseMappingSession(freed_session, MAI_CLOSE_DISCARD);
    rcMAIFreeList(session, freed_list);

    {
        struct {
            const char *name;
            HGLOBAL handle;
        } as_session[] = {{"null", NULL},
                          {"made-up number", (HGLOBAL)(UINT_PTR)0x4010},
                          {"freed session", freed_session},
                          {"font list", list},
                          {"freed list", freed_list},
                          {"host block", host},
                          {"host's empty block", host_empty}};
        for (i = 0; i < (int)(sizeof as_session / sizeof as_session[0]); ++i) {
            impostor_name = as_session[i].name;
            refused_as_session(as_session[i].handle, list);
        }
    }
    {
        struct {
            const char *name;
            HGLOBAL handle;
        } as_list[] = {{"made-up number", (HGLOBAL)(UINT_PTR)0x4010},
                       {"freed list", freed_list},
                       {"session", session},
                       {"freed session", freed_session},
                       {"host block", host},
                       {"host's empty block", host_empty}};
        for (i = 0; i < (int)(sizeof as_list / sizeof as_list[0]); ++i) {
            impostor_name = as_list[i].name;
            refused_as_list(session, list, as_list[i].handle);
        }
    }

    impostor_name = "afterwards";
    list_names(session, list, after, sizeof after);
    CHECK(strcmp(before, after) == 0, "the list is as it was");
    CHECK(tolerance_of(session) == 30, "the session is as it was");
    CHECK(host_block_intact(host, HOST_BLOCK_SIZE), "the host's block is its own");
    CHECK(host_block_intact(host_empty, 0), "the host's empty block is its own");

    /* A second session lives beside the first; each keeps to itself. */
    CHECK(rcMAIOpenMappingSession(&other, NULL, NULL, NULL, NULL, 0) == MAI_OK, "second open");
    CHECK(rcMAIFreeList(other, list) == MAI_OK, "any live session frees a list");
    CHECK(rcMAIFreeList(session, list) == MAI_ERR_FAILED, "a list is freed once");
    CHECK(rcMAICloseMappingSession(other, MAI_CLOSE_DISCARD) == MAI_OK, "close the second");
    CHECK(rcMAICloseMappingSession(session, MAI_CLOSE_DISCARD) == MAI_OK, "close the first");
    CHECK(rcMAICloseMappingSession(session, MAI_CLOSE_DISCARD) == MAI_ERR_FAILED, "a session is closed once");

    if (failures) fprintf(stderr, "%d checks failed\n", failures);
    else printf("handles: all checks passed\n");
    return failures ? 1 : 0;
}
