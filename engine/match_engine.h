/*
 * The match engine: weighted penalty distances between PANOSE numbers and
 * the search for the best N candidates.  The state lives in memory its
 * caller owns (inside the session) and is valid only while it carries the
 * signature; every operation but the initialisation checks it first.  The
 * caller's buffer must be aligned to 4.
 */
#ifndef MAIHQ7_ENGINE_MATCH_ENGINE_H
#define MAIHQ7_ENGINE_MATCH_ENGINE_H

#include "platform/winapi.h"

constexpr DWORD ENGINE_SIGNATURE = 0xD0CACA12u;
constexpr WORD NO_MATCH = 0xFFFF;

struct MatchEngine {
    DWORD signature;
    WORD threshold;
    short useDefault;
    BYTE defaultNumber[10];
};

short wInitMatchEngine(void *state, int size);
BOOL bClearMatchEngine(void *state);
BOOL bSetMatchThreshold(void *state, WORD value);
short wSetUseDefault(void *state, short value);
WORD wPanoseDistance(void *state, const BYTE *a, int lengthA, const BYTE *b, int lengthB, BYTE filter);
WORD wFindBestMatches(void *state, WORD *indices, WORD *distances, const BYTE *requested, WORD n,
                      const BYTE *first, WORD count, short stride, BYTE filter);

#endif
