/* A host that needs no session: it reads the version text, verifies PANOSE
 * numbers and asks for pitch-and-family values.  Exits non-zero on any
 * mismatch, after printing each one. */
#include "maihq7.h"

#include <stdio.h>
#include <string.h>

/* Checks three exports that take no session: the version text, the pitch-and-family value of a
   PANOSE number, and the verification of such a number. The two tables pair inputs with expected
   results, and main walks them in turn, then tries a null number on both PANOSE exports.
   Mismatches are printed and counted without stopping the run, and the count decides the exit
   code. */
struct PnFCase {
    BYTE format;
    BYTE number[10];
    WORD expected;
};

struct VerifyCase {
    BYTE number[10];
    BOOL valid;
};

/* In the Windows encoding the high four bits give the family and the low ones the pitch: 0x31 is
   FF_MODERN with FIXED_PITCH, 0x12 is FF_ROMAN with VARIABLE_PITCH. A first digit of 7 or 1, or
   format 3, must give 0. */
static const struct PnFCase pnfCases[] = {
    {2, {2, 11, 6, 4, 2, 2, 2, 2, 2, 4}, 0x22},
    {2, {2, 2, 6, 3, 5, 4, 5, 2, 3, 4}, 0x12},
    {2, {2, 7, 3, 9, 2, 2, 5, 2, 4, 4}, 0x31},
    {2, {2, 0, 6, 4, 2, 2, 2, 2, 2, 4}, 0x22},
    {2, {5, 5, 1, 2, 1, 8, 4, 8, 7, 8}, 0x52},
    {2, {3, 2, 7, 2, 4, 4, 5, 8, 5, 4}, 0x42},
    {2, {6, 0, 0, 0, 3, 0, 0, 0, 0, 0}, 0x01},
    {2, {7, 2, 6, 3, 5, 4, 5, 2, 3, 4}, 0},
    {2, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0},
    {3, {2, 2, 6, 3, 5, 4, 5, 2, 3, 4}, 0},
};

/* Zeros are allowed, as the second row holds five of them and passes, but three or four 1s are
   refused. So are a ninth digit of 32 and a first digit of 1 or 128. */
static const struct VerifyCase verifyCases[] = {
    {{2, 0, 0, 0, 0, 0, 1, 1, 1, 1}, 0},
    {{2, 0, 0, 0, 0, 0, 5, 5, 5, 5}, 1},
    {{2, 0, 0, 0, 1, 1, 1, 5, 5, 5}, 0},
    {{2, 2, 6, 3, 5, 4, 5, 2, 32, 4}, 0},
    {{1, 2, 6, 3, 5, 4, 5, 2, 3, 4}, 0},
    {{128, 2, 6, 3, 5, 4, 5, 2, 3, 4}, 0},
};

static void printNumber(const BYTE *n) {
    int i;
    for (i = 0; i < 10; ++i) printf("%s%d", i ? " " : "", n[i]);
}

int main(void) {
    int failures = 0;
    size_t i;
    const char *version = pMAIGetVersion();
    /* The null test comes first because strcmp needs a real string. The second call must return
       the very same pointer, not just equal text. */
    if (version == NULL || strcmp(version, "1.0.060") != 0 || pMAIGetVersion() != version) {
        printf("version: got \"%s\", want \"1.0.060\" at one address\n", version ? version : "(null)");
        ++failures;
    }
    for (i = 0; i < sizeof pnfCases / sizeof pnfCases[0]; ++i) {
        WORD got = wMAIWindowsPnFFromPANOSE(pnfCases[i].format, pnfCases[i].number);
        if (got != pnfCases[i].expected) {
            printf("pitch and family of format %d, ", pnfCases[i].format);
            printNumber(pnfCases[i].number);
            printf(": got 0x%02X, want 0x%02X\n", got, pnfCases[i].expected);
            ++failures;
        }
    }
    if (wMAIWindowsPnFFromPANOSE(2, NULL) != 0) {
        printf("pitch and family of no number is not 0\n");
        ++failures;
    }
    for (i = 0; i < sizeof verifyCases / sizeof verifyCases[0]; ++i) {
        BOOL got = bMAIVerifyPANOSENumber(verifyCases[i].number);
        if (got != verifyCases[i].valid) {
            printf("verification of ");
            printNumber(verifyCases[i].number);
            printf(": got %d, want %d\n", got, verifyCases[i].valid);
            ++failures;
        }
    }
    if (bMAIVerifyPANOSENumber(NULL)) {
        printf("a null number verifies\n");
        ++failures;
    }
    if (failures == 0) printf("version and PANOSE services: all as expected\n");
    return failures == 0 ? 0 : 1;
}
