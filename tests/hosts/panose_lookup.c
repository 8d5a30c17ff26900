/*
 * A host that asks for PANOSE numbers through the library's exports only:
 * names the font database knows, a name nothing knows, and a font that is
 * really installed on this machine, whose number must be the bytes of its
 * own OS/2 table.
 */
#include "maihq7.h"

#include <stdio.h>
#include <string.h>

#define DEJAVU "/usr/share/fonts/truetype/dejavu/"

static int failures = 0;

static void check(int ok, const char *what) {
    if (!ok) {
        ++failures;
        fprintf(stderr, "FAILED: %s\n", what);
    }
}

static unsigned be16(const unsigned char *p) { return (unsigned)p[0] << 8 | p[1]; }

static unsigned long be32(const unsigned char *p) {
    return (unsigned long)be16(p) << 16 | be16(p + 2);
}

/* The PANOSE bytes of a font file's OS/2 table, read from the file itself. */
static int readOs2Panose(const char *path, BYTE out[10]) {
    static unsigned char font[2 * 1024 * 1024];
    FILE *f = fopen(path, "rb");
    size_t size, i, tables;
    if (f == NULL) return 0;
    size = fread(font, 1, sizeof font, f);
    fclose(f);
    if (size < 12) return 0;
    tables = be16(font + 4);
    for (i = 0; i < tables && 12 + 16 * i + 16 <= size; ++i) {
        const unsigned char *record = font + 12 + 16 * i;
        unsigned long offset = be32(record + 8), length = be32(record + 12);
        if (memcmp(record, "OS/2", 4) != 0) continue;
        if (length < 42 || offset > size || length > size - offset) return 0;
        memcpy(out, font + offset + 32, 10);
        return 1;
    }
    return 0;
}

struct Row {
    const char *name;
    BYTE panose[10];
};

static const struct Row rows[] = {
    {"Arial", {2, 11, 6, 4, 2, 2, 2, 2, 2, 4}},
    {"Arial Bold Italic", {2, 11, 7, 4, 2, 2, 2, 9, 2, 4}},
    {"Times New Roman", {2, 2, 6, 3, 5, 4, 5, 2, 3, 4}},
    {"Courier New", {2, 7, 3, 9, 2, 2, 5, 2, 4, 4}},
    {"Helv", {2, 11, 5, 4, 2, 2, 2, 3, 2, 4}},
    {"Tms Rmn", {2, 2, 6, 3, 4, 5, 5, 2, 3, 4}},
    {"Zapf Chancery", {3, 2, 7, 2, 4, 4, 5, 8, 5, 4}},
    {"Wingdings", {5, 5, 1, 2, 1, 8, 4, 8, 7, 8}},
};

static void checkInstalled(HGLOBAL session, WORD style, const char *file, const char *what) {
    BYTE expected[10], got[10];
    char path[256];
    snprintf(path, sizeof path, "%s%s", DEJAVU, file);
    check(readOs2Panose(path, expected), "the test command installs fonts-dejavu-core");
    WORD written = style == 0xFFFF ? wMAIGetPANOSENumber(session, MAI_PANOSE_FORMAT, "DejaVu Sans", got)
                                   : wMAIExGetPANOSENumber(session, MAI_PANOSE_FORMAT, 0, style, "DejaVu Sans", got);
    check(written == 10, what);
    check(memcmp(got, expected, 10) == 0, what);
}

int main(void) {
    /* Closed without saving, so the file is only ever looked for. */
    static const char settings[] = "host_panose_lookup.bin";
    HGLOBAL session = NULL;
    BYTE panose[10];
    static const BYTE noFit[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    size_t i;

    remove(settings);
    check(rcMAIOpenMappingSession(&session, settings, NULL, NULL, NULL, 0) == MAI_OK, "session opens");
    if (session == NULL) return 1;

    for (i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
        memset(panose, 0xEE, sizeof panose);
        check(wMAIGetPANOSENumber(session, MAI_PANOSE_FORMAT, rows[i].name, panose) == 10, rows[i].name);
        check(memcmp(panose, rows[i].panose, 10) == 0, rows[i].name);
    }

    check(wMAIGetPANOSENumber(session, MAI_PANOSE_FORMAT, "No Such Font Anywhere", panose) == 10, "unknown");
    check(memcmp(panose, noFit, 10) == 0, "an unknown name has ten 1s");

    checkInstalled(session, 0, "DejaVuSans.ttf", "the upright face of an installed font");
    /* The oblique face comes with fonts-dejavu-extra; without it the upright
     * face, which bears the same name, is chosen. */
    {
        FILE *oblique = fopen(DEJAVU "DejaVuSans-Oblique.ttf", "rb");
        if (oblique != NULL) fclose(oblique);
        checkInstalled(session, 0xFFFF, oblique != NULL ? "DejaVuSans-Oblique.ttf" : "DejaVuSans.ttf",
                       "the plain lookup asks for the italic face");
    }

    check(wMAIGetPANOSENumber(session, MAI_PANOSE_FORMAT, "Arial", NULL) == 10, "no buffer: the size");
    check(wMAIGetPANOSENumber(session, 3, "Arial", panose) == 0, "an unknown number format");

    check(rcMAICloseMappingSession(session, MAI_CLOSE_DISCARD) == MAI_OK, "session closes");
    memset(panose, 0xEE, sizeof panose);
    check(wMAIGetPANOSENumber(session, MAI_PANOSE_FORMAT, "Arial", panose) == 0, "a closed session gives 0");
    check(panose[0] == 0xEE, "and writes nothing");

    remove(settings);
    printf("panose_lookup: %s\n", failures == 0 ? "all checks passed" : "checks failed");
    return failures == 0 ? 0 : 1;
}
