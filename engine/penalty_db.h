/*
 * The penalty database: one constant block of 2374 bytes holding, for each
 * pair of PANOSE family kinds the engine compares, the weights, the digit
 * descriptors and the penalty tables, all addressed by offsets from the
 * start of the block.  Only the match engine reads it.
 *
 * The block is checked once, when it is built, so every offset and length
 * in it lies inside it; the lookups below still refuse an index outside
 * its table, as the methods define.
 */
#ifndef MAIHQ7_ENGINE_PENALTY_DB_H
#define MAIHQ7_ENGINE_PENALTY_DB_H

#include "platform/winapi.h"

constexpr WORD PENALTY_DB_VERSION = 0x0111;
constexpr WORD PENALTY_DB_SIGNATURE = 0x1234;
constexpr int PENALTY_DB_SIZE = 2374;

/* Layout of the block. */
constexpr int PDB_HEADER_SIZE = 8;
constexpr int PDB_ENTRY_SIZE = 12;
constexpr int PDB_WEIGHT_ROW_SIZE = 10;
constexpr int PDB_DESCRIPTOR_SIZE = 6;
constexpr int PDB_SQUARE_HEADER = 3;

/* No descriptor allows a digit above this (checked when the block is built). */
constexpr int PDB_HIGHEST_MAXIMUM = 16;

/* How a descriptor turns two digits into a penalty. */
constexpr BYTE PDB_SQUARE = 0;
constexpr BYTE PDB_DIFFERENCE = 1;
constexpr BYTE PDB_TRIANGLE = 2;
constexpr BYTE PDB_TRIANGLE_NO_FIT = 3;
constexpr BYTE PDB_LINEAR = 4;

/* Digit values with a meaning of their own. */
constexpr BYTE PANOSE_ANY = 0;
constexpr BYTE PANOSE_NO_FIT = 1;

/* The block itself. */
const BYTE *pPenaltyDatabase(void);

/* One FamilyPairEntry, decoded. */
struct FamilyPair {
    BYTE firstKind;
    BYTE secondKind;
    BYTE anyPenalty;
    BYTE noFitPenalty;
    BYTE equalPenalty;
    WORD weightOffset;
    WORD listOffset;
    WORD descriptorOffset;
};

/* One DigitDescriptor, decoded; `table` points into the block (null for
 * a method without a table). */
struct DigitDescriptor {
    BYTE maximum;
    BYTE method;
    const BYTE *table;
    WORD tableLength;
};

/* The entry for two family kinds, in either order: FALSE when there is
 * none.  *reversed tells that kindA is the entry's second kind, so that
 * the caller exchanges the numbers and scores the first kind's first. */
BOOL bFindFamilyPair(BYTE kindA, BYTE kindB, FamilyPair *pair, BOOL *reversed);

/* The ten-byte weight row of an entry; bytes 1..9 weigh comparisons 1..9. */
const BYTE *pWeightRow(const FamilyPair *pair);

/* Comparisons of an entry: nine digit-by-digit ones for one kind with
 * itself, the comparison list's rows for a cross entry.  Row k (from 0)
 * names the digit taken from the first kind's number and from the second. */
int iComparisonCount(const FamilyPair *pair);
void vComparisonDigits(const FamilyPair *pair, int k, BYTE *digitA, BYTE *digitB);
DigitDescriptor ReadDigitDescriptor(const FamilyPair *pair, int k);

/* Adds the weighted penalty of digit a against digit b to *sum (16-bit,
 * modulo 65536); FALSE, with *sum untouched, when the comparison fails.
 * Kept inline: it is the inner step of every search. */
inline BOOL bAddComparisonPenalty(const FamilyPair *pair, const DigitDescriptor *d, BYTE weight,
                                  BYTE a, BYTE b, WORD *sum)
{
    if (a > d->maximum || b > d->maximum)
        return FALSE;
    unsigned penalty = 0;
    const int hi = a > b ? a : b;
    const int lo = a > b ? b : a;
    if (a == PANOSE_NO_FIT || b == PANOSE_NO_FIT) {
        if (d->method != PDB_TRIANGLE_NO_FIT) {
            *sum = (WORD)(*sum + weight * pair->noFitPenalty);
            return TRUE;
        }
        if (d->tableLength < 1)
            return FALSE;
        penalty = d->table[0];
    } else if (a == PANOSE_ANY || b == PANOSE_ANY) {
        *sum = (WORD)(*sum + weight * pair->anyPenalty);
        return TRUE;
    } else if (a == b && d->method != PDB_SQUARE) {
        *sum = (WORD)(*sum + weight * pair->equalPenalty);
        return TRUE;
    } else if (d->method == PDB_SQUARE) {
        if (d->tableLength < PDB_SQUARE_HEADER)
            return FALSE;
        const int rows = d->table[0], columns = d->table[1];
        if (a > rows || b > columns)
            return FALSE;
        const int index = (columns - 1) * (a - 2) + (b - 2);
        if (index >= d->tableLength - PDB_SQUARE_HEADER)
            return FALSE;
        penalty = d->table[PDB_SQUARE_HEADER + index];
    } else if (d->method == PDB_DIFFERENCE) {
        penalty = (unsigned)(hi - lo);
    } else if (d->method == PDB_TRIANGLE || d->method == PDB_TRIANGLE_NO_FIT) {
        const int skip = d->method == PDB_TRIANGLE_NO_FIT ? 1 : 0;
        const int index = (hi - 3) * (hi - 2) / 2 + (lo - 2);
        if (index >= d->tableLength - skip)
            return FALSE;
        penalty = d->table[skip + index];
    } else if (d->method == PDB_LINEAR) {
        if (d->tableLength < 2)
            return FALSE;
        penalty = d->table[0] + d->table[1] * (unsigned)(hi - lo - 1);
    } else {
        return FALSE;
    }
    *sum = (WORD)(*sum + weight * penalty);
    return TRUE;
}

#endif
