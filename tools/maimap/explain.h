/*
 * The weighted penalty of each compared digit of two PANOSE numbers, as
 * the match engine adds them up, for showing why a font was chosen.
 */
#ifndef MAIMAP_EXPLAIN_H
#define MAIMAP_EXPLAIN_H

#include <string>
#include <vector>

#include "maihq7.h"

struct DigitPenalty {
    int requestedDigit;  // which digit of the requested number
    int substituteDigit;
    BYTE requested;
    BYTE substitute;
    BYTE weight;
    int penalty;  // weighted; -1 when the comparison fails
};

/* Empty when the two family kinds have no penalty entry. */
std::vector<DigitPenalty> ExplainDistance(const BYTE *requested, const BYTE *substitute);

/* "2 11 6 4 2 2 2 2 2 4" */
std::string PanoseText(const BYTE *panose);

#endif
