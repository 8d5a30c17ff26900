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

/* What digit k (0..9) of a number of this family kind classifies:
 * "serif style", "weight", ... */
std::string DigitName(BYTE kind, int digit);

/* The number digit by digit with names: "family kind 2 (Latin text),
 * serif style 11 (normal sans), weight 6 (medium), ..." */
std::string DigitsText(const BYTE *panose);

struct MapRun;
struct Substitution;
/* The lines --explain prints for one result. */
std::vector<std::string> ExplainSubstitution(const MapRun &run, const Substitution &s);

#endif
