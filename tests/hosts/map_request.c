/* A host that maps a document's fonts and converts spellings through the
 * library's exports alone: the two-font example (Arial available, Palatino
 * missing) and the spelling directions. */
#include <stdio.h>
#include <string.h>

#include "maihq7.h"

/* Runs the mapping and spelling exports in one session and turns each mismatch into a line on
   stderr and, at the end, exit code 1. The helper pack builds a list one entry at a time, an
   export works on that list, and unpack copies one entry at a time into a Row to be checked. The
   tolerance and default font that main sets must come before mapExample, whose expected results
   rest on them. A failed check only adds to this counter, so the later checks still run. */
static int failures = 0;

/* The do-while makes the macro a single statement, so it can stand as the body of an unbraced if,
   as in mapExample. Calls with effects, such as the closing of the session, stand inside cond, so
   it must be evaluated exactly once. */
#define CHECK(cond, what)                                   \
    do {                                                    \
        if (!(cond)) {                                      \
            fprintf(stderr, "FAILED: %s (%s)\n", what, #cond); \
            ++failures;                                     \
        }                                                   \
    } while (0)

static const BYTE ARIAL[10] = {2, 11, 6, 4, 2, 2, 2, 2, 2, 4};
static const BYTE TIMES[10] = {2, 2, 6, 3, 5, 4, 5, 2, 3, 4};
/* Differs from TIMES only in the fifth and sixth digits, 4 and 5 against 5 and 4; mapExample
   expects distance 7 for this pair. */
static const BYTE PALATINO_NEAR[10] = {2, 2, 6, 3, 4, 5, 5, 2, 3, 4};
/* Equals PALATINO_NEAR but for the first digit, 3 instead of 2, which alone must rule out a match
   by number. */
static const BYTE PALATINO_OTHER_KIND[10] = {3, 2, 6, 3, 4, 5, 5, 2, 3, 4};

struct Row {
    /* No buffer size goes to the library with this pointer, so the array must hold the longest
       name used here, "American Typewriter" with 19 characters and its terminator. */
    char name[42];
    DWORD hostValue;
    WORD distance;
    BYTE matchKind;
    DWORD substValue;
};

/* Without a number the PANOSE tag is left out altogether instead of being passed with a null
   pointer. The list handle goes by address because it starts out NULL and the packing call fills
   it in. */
static void pack(HGLOBAL session, HGLOBAL *list, const char *name, const BYTE *panose, DWORD value) {
    WORD rc = panose ? rcMAIPackList(session, list, MAI_TAG_NAME, name, MAI_TAG_PANOSE, panose, MAI_TAG_HOSTVALUE,
                                     &value, MAI_TAG_END)
                     : rcMAIPackList(session, list, MAI_TAG_NAME, name, MAI_TAG_HOSTVALUE, &value, MAI_TAG_END);
    CHECK(rc == MAI_OK, name);
}

/* Returns the index of the entry after this one, or 0xFFFF after the last. The row is cleared
   first so that a field left unwritten cannot show the previous entry's value. */
static WORD unpack(HGLOBAL session, HGLOBAL list, WORD index, struct Row *row) {
    memset(row, 0, sizeof *row);
    return wMAIUnpackList(session, list, index, MAI_TAG_NAME, row->name, MAI_TAG_HOSTVALUE, &row->hostValue,
                          MAI_TAG_DISTANCE, &row->distance, MAI_TAG_MATCHKIND, &row->matchKind, MAI_TAG_SUBSTVALUE,
                          &row->substValue, MAI_TAG_END);
}

/* A default font that is installed here but is not among the available
 * fonts, as in the example; false when none of the candidates is. */
static int setDefaultFontOutsideTheList(HGLOBAL session) {
    static const char *candidates[] = {"Courier", "DejaVu Sans", "Liberation Mono", "DejaVu Serif", "Liberation Sans"};
    size_t i;
    for (i = 0; i < sizeof candidates / sizeof candidates[0]; ++i) {
        char name[42] = "";
        rcMAISetPreferences(session, MAI_PREF_DEFAULT_FONT, candidates[i], MAI_TAG_END);
        /* Only the name read back decides whether a candidate was accepted; the return codes are
           not consulted. The first one that comes back unchanged stays set for the rest of the
           session. */
        rcMAIGetPreferences(session, MAI_PREF_DEFAULT_FONT, name, MAI_TAG_END);
        if (strcmp(name, candidates[i]) == 0) return 1;
    }
    return 0;
}

/* Arial and Times New Roman available, Arial and Palatino requested. */
static void mapExample(HGLOBAL session, const BYTE *palatino, const char *what) {
    HGLOBAL available = NULL, requested = NULL, result;
    struct Row row;
    WORD next;
    /* A null palatino drops the numbers from all four entries, not just from Palatino's. Host
       values differ between the lists, 1 and 2 against 8 and 7, so a mixed-up entry shows. */
    pack(session, &available, "Arial", palatino ? ARIAL : NULL, 1);
    pack(session, &available, "Times New Roman", palatino ? TIMES : NULL, 2);
    pack(session, &requested, "Arial", palatino ? ARIAL : NULL, 8);
    pack(session, &requested, "Palatino", palatino, 7);

    result = hMAIMapRequest(session, available, requested, 2, 2, 1);
    CHECK(result != NULL, what);
    if (result != NULL) {
        next = unpack(session, result, 0, &row);
        CHECK(next == 1, what);
        CHECK(strcmp(row.name, "Arial") == 0 && row.matchKind == MATCH_BY_NAME, what);
        CHECK(row.hostValue == 8 && row.substValue == 1, what);

        next = unpack(session, result, 1, &row);
        CHECK(next == 0xFFFF, what);
        CHECK(row.hostValue == 7, what);
        /* With no numbers supplied either outcome is accepted, so the branch follows the result,
           and the checks on palatino inside it pin down the two cases with fixed numbers. */
        if (row.matchKind == MATCH_BY_PANOSE) {
            CHECK(strcmp(row.name, "Times New Roman") == 0, what);
            CHECK(row.substValue == 2 && row.distance <= 50, what);
            CHECK(palatino != PALATINO_OTHER_KIND, what);
            if (palatino == PALATINO_NEAR) CHECK(row.distance == 7, what);
        } else {
            /* The fallback also reports MATCH_BY_NAME; what sets it apart from a real name match
               is the distance 0xFFFF and the substitute value 0xFFFFFFFF. */
            CHECK(strcmp(row.name, "Arial") == 0 && row.matchKind == MATCH_BY_NAME, what);
            CHECK(row.distance == 0xFFFF && row.substValue == 0xFFFFFFFFu, what);
            CHECK(palatino != PALATINO_NEAR, what);
        }
        printf("%s: Palatino -> %s (kind %u, distance %u)\n", what, row.name, row.matchKind, row.distance);
        CHECK(rcMAIFreeList(session, result) == MAI_OK, what);
    }
    /* The result is a list of its own, so the two input lists are freed here whether or not the
       mapping succeeded. */
    rcMAIFreeList(session, available);
    rcMAIFreeList(session, requested);
}

/* Unused slots in names and expected are null and end the loops in spell; replaced is the count
   the export must return. */
struct SpellCase {
    const char *names[3];
    UINT direction;
    const char *expected[3];
    WORD replaced;
};

static void spell(HGLOBAL session) {
    /* A name already in the wanted spelling is not counted, so the last case gives 2 for three
       names. Lower-case input still matches and comes back in the table's capitals, while
       direction 2 changes nothing. */
    static const struct SpellCase cases[] = {
        {{"AmericanTypewriter"}, MAI_SPELL_TO_WINDOWS, {"AmericanTypewriter"}, 0},
        {{"AmericanTypewriter"}, MAI_SPELL_TO_MACINTOSH, {"American Typewriter"}, 1},
        {{"zapf chancery"}, MAI_SPELL_TO_WINDOWS, {"ZapfChancery"}, 1},
        {{"Zapf Chancery"}, 2, {"Zapf Chancery"}, 0},
        {{"Arial", "Brush Script", "Times Roman"}, MAI_SPELL_TO_WINDOWS, {"Arial", "BrushScript", "TimesRoman"}, 2},
    };
    size_t c;
    int i;
    for (c = 0; c < sizeof cases / sizeof cases[0]; ++c) {
        HGLOBAL list = NULL;
        WORD index = 0;
        for (i = 0; i < 3 && cases[c].names[i]; ++i) pack(session, &list, cases[c].names[i], NULL, (DWORD)i);
        /* The names are rewritten inside the list itself, so the loop below unpacks the same
           handle. */
        CHECK(wMAISpellRequest(session, list, cases[c].direction) == cases[c].replaced, cases[c].names[0]);
        for (i = 0; i < 3 && cases[c].expected[i]; ++i) {
            struct Row row;
            index = unpack(session, list, index, &row);
            CHECK(strcmp(row.name, cases[c].expected[i]) == 0, cases[c].expected[i]);
        }
        rcMAIFreeList(session, list);
    }
    CHECK(wMAISpellRequest(session, NULL, MAI_SPELL_TO_WINDOWS) == 0, "null list");
}

int main(void) {
    HGLOBAL session = NULL;
    WORD tolerance = 50;
    /* A settings file that does not exist: the built-in defaults, and the
     * discarding close below never creates it. */
    if (rcMAIOpenMappingSession(&session, "/nonexistent-maihq7-host/vomr10.bin", NULL, "Arial", NULL, 0) != MAI_OK) {
        fprintf(stderr, "cannot open a session\n");
        return 1;
    }
    CHECK(rcMAISetPreferences(session, MAI_PREF_TOLERANCE, &tolerance, MAI_TAG_END) == MAI_OK, "tolerance");
    CHECK(setDefaultFontOutsideTheList(session), "an installed default font outside the list");

    mapExample(session, PALATINO_NEAR, "Palatino near Times New Roman");
    mapExample(session, PALATINO_OTHER_KIND, "Palatino of another family kind");
    mapExample(session, NULL, "numbers from the library");
    spell(session);

    CHECK(rcMAICloseMappingSession(session, MAI_CLOSE_DISCARD) == MAI_OK, "close");
    if (failures) return 1;
    printf("map request host: all checks passed\n");
    return 0;
}
