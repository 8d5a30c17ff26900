/*
 * A host in C that builds font lists through the library's exports, walks
 * them back and frees them, and makes the malformed pack calls a careless
 * host could make: each must fail cleanly and leave the variable null.
 */
#include <stdio.h>
#include <string.h>

#include "maihq7.h"

static int failures = 0;

/* The do/while makes the macro a single statement, so it can follow an unbraced for. A failed
   check is counted and the run goes on. Many conditions are the library calls themselves, so cond
   must be evaluated exactly once. */
#define CHECK(cond)                                                  \
    do {                                                             \
        if (!(cond)) {                                               \
            fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #cond); \
            ++failures;                                              \
        }                                                            \
    } while (0)

static const BYTE panose[10] = {2, 2, 6, 3, 5, 4, 5, 2, 3, 4};

/* The list exports insist on a live session; one is opened for the run
 * and closed without saving at the end. */
static HGLOBAL open_session = NULL;

static HGLOBAL session(void) { return open_session; }

/* Tags come in pairs with their values, closed by MAI_TAG_END. Variadic arguments get no
   conversion from a prototype, so the tags are cast to DWORD to give them a fixed width. The
   parameter value is gone when pack returns, so the library has to copy what it points to. */
static WORD pack(HGLOBAL *list, const char *name, DWORD value) {
    return rcMAIPackList(session(), list, (DWORD)MAI_TAG_NAME, name, (DWORD)MAI_TAG_PANOSE, panose,
                         (DWORD)MAI_TAG_HOSTVALUE, &value, (DWORD)MAI_TAG_END);
}

/* Packed as Times 10, arial 20, Courier 30. The list is kept in name order without regard to case,
   so the values read back as 20, 30, 10. Unpacking returns the index of the next record, or 0xFFFF
   after the last. */
static void builds_walks_and_frees(void) {
    static const char *const packed[] = {"Times", "arial", "Courier"};
    static const char *const order[] = {"arial", "Courier", "Times"};
    static const DWORD values[] = {20, 30, 10};
    static const WORD next[] = {1, 2, 0xFFFF};
    HGLOBAL list = NULL;
    WORD i;
    for (i = 0; i < 3; ++i) CHECK(pack(&list, packed[i], (DWORD)(i + 1) * 10) == MAI_OK);
    CHECK(list != NULL);

    for (i = 0; i < 3; ++i) {
        char name[42] = "";
        BYTE got[10] = {0};
        DWORD value = 0;
        /* Starts at 9 so that the 0 expected below must have been written by the call. */
        BYTE permanent = 9;
        WORD r = wMAIUnpackList(session(), list, i, (DWORD)MAI_TAG_NAME, name, (DWORD)MAI_TAG_PANOSE, got,
                                (DWORD)MAI_TAG_HOSTVALUE, &value, (DWORD)MAI_TAG_PERMANENT, &permanent,
                                (DWORD)MAI_TAG_END);
        CHECK(r == next[i]);
        CHECK(strcmp(name, order[i]) == 0);
        CHECK(memcmp(got, panose, 10) == 0);
        CHECK(value == values[i]);
        CHECK(permanent == 0);
    }
    {
        char name[42] = "";
        DWORD value = 0;
        /* Tag 3 is refused, but the name asked for before it has already been written. Record 0
           has a successor, so 0xFFFF means failure here and not the end of the list. */
        CHECK(wMAIUnpackList(session(), list, 0, (DWORD)MAI_TAG_NAME, name, (DWORD)3, &value, (DWORD)MAI_TAG_END) ==
              0xFFFF);
        CHECK(strcmp(name, "arial") == 0);
        CHECK(wMAIUnpackList(session(), list, 3, (DWORD)MAI_TAG_NAME, name, (DWORD)MAI_TAG_END) == 0xFFFF);
        CHECK(wMAIUnpackList(NULL, list, 0, (DWORD)MAI_TAG_NAME, name, (DWORD)MAI_TAG_END) == 0xFFFF);
        CHECK(wMAIUnpackList(session(), NULL, 0, (DWORD)MAI_TAG_NAME, name, (DWORD)MAI_TAG_END) == 0xFFFF);
    }
    /* The two refused calls must leave the list alive, or the third could not succeed. */
    CHECK(rcMAIFreeList(NULL, list) == MAI_ERR_FAILED);
    CHECK(rcMAIFreeList(session(), NULL) == MAI_ERR_FAILED);
    CHECK(rcMAIFreeList(session(), list) == MAI_OK);
}

static void one_record_list(void) {
    HGLOBAL list = NULL;
    char name[42] = "";
    BYTE got[10] = {0};
    CHECK(rcMAIPackList(session(), &list, (DWORD)MAI_TAG_NAME, "A Font Nobody Has", (DWORD)MAI_TAG_END) == MAI_OK);
    /* The only record is also the last, so success returns 0xFFFF just as failure does; the name
       check below tells them apart. */
    CHECK(wMAIUnpackList(session(), list, 0, (DWORD)MAI_TAG_NAME, name, (DWORD)MAI_TAG_PANOSE, got,
                         (DWORD)MAI_TAG_END) == 0xFFFF);
    CHECK(strcmp(name, "A Font Nobody Has") == 0);
    CHECK(got[0] != 255); /* a number was looked up for it */
    CHECK(rcMAIFreeList(session(), list) == MAI_OK);
}

static HGLOBAL ten_fonts(void) {
    HGLOBAL list = NULL;
    char name[16];
    int i;
    for (i = 0; i < 10; ++i) {
        sprintf(name, "Font %d", i);
        CHECK(pack(&list, name, (DWORD)i) == MAI_OK);
    }
    return list;
}

/* A pack refused for its tags frees the list and nulls the variable, so the next ten_fonts can
   overwrite it without a leak. */
static void malformed_calls_discard_the_list(void) {
    BYTE one = 1;
    DWORD value = 7;
    HGLOBAL list = ten_fonts();
    CHECK(rcMAIPackList(session(), &list, (DWORD)MAI_TAG_END) == MAI_ERR_NO_TAGS);
    CHECK(list == NULL);

    list = ten_fonts();
    /* MAI_TAG_PERMANENT can be read by unpacking but not set by packing, and the valid name before
       it does not save the list. */
    CHECK(rcMAIPackList(session(), &list, (DWORD)MAI_TAG_NAME, "X", (DWORD)MAI_TAG_PERMANENT, &one,
                        (DWORD)MAI_TAG_END) == MAI_ERR_BAD_TAG);
    CHECK(list == NULL);

    list = ten_fonts();
    CHECK(rcMAIPackList(session(), &list, (DWORD)MAI_TAG_HOSTVALUE, &value, (DWORD)99, &value,
                        (DWORD)MAI_TAG_END) == MAI_ERR_BAD_TAG);
    CHECK(list == NULL);

    list = NULL;
    CHECK(rcMAIPackList(session(), &list, (DWORD)MAI_TAG_DISTANCE, &value, (DWORD)MAI_TAG_END) == MAI_ERR_BAD_TAG);
    CHECK(list == NULL);

    /* Without a session the call is refused before it touches the list, so the host still owns it
       and has to free it. */
    list = ten_fonts();
    CHECK(rcMAIPackList(NULL, &list, (DWORD)MAI_TAG_NAME, "X", (DWORD)MAI_TAG_END) == MAI_ERR_FAILED);
    CHECK(list != NULL); /* untouched */
    CHECK(rcMAIFreeList(session(), list) == MAI_OK);
}

int main(void) {
    if (rcMAIOpenMappingSession(&open_session, NULL, NULL, NULL, NULL, 0) != MAI_OK) {
        fprintf(stderr, "font lists: no session\n");
        return 1;
    }
    builds_walks_and_frees();
    one_record_list();
    malformed_calls_discard_the_list();
    CHECK(rcMAICloseMappingSession(open_session, MAI_CLOSE_DISCARD) == MAI_OK);
    if (failures) fprintf(stderr, "%d checks failed\n", failures);
    else printf("font lists: all checks passed\n");
    /* Returns 1 and not the count, since a system that keeps only the low eight bits of the status
       would turn 256 failures into success. */
    return failures ? 1 : 0;
}
