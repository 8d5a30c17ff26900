/*
 * Scoring plans.  A plan is made from the family-pair entry of the two
 * kinds: for each comparison, the weighted penalty of the requested digit
 * against every candidate value up to the comparison's maximum, computed by
 * the database's own penalty lookup, so a plan scores exactly as the
 * lookups do.  When the entry matched in reverse order the candidate's
 * number is the first one of each comparison.
 */
#include "engine/scoring_plan.h"

namespace {

constexpr int NUMBER_LENGTH = 10;
constexpr BYTE LOWEST_KIND = 2;
constexpr BYTE HIGHEST_KIND = 127;

bool bUsableKind(BYTE kind)
{
    return kind >= LOWEST_KIND && kind <= HIGHEST_KIND;
}

/* The weighted penalty of `fixed` against each value, FAILS where the comparison fails. */
void vFillRow(const FamilyPair &pair, const DigitDescriptor &d, BYTE weight, BYTE fixed,
              bool candidateFirst, PlannedComparison *row)
{
    for (int value = 0; value < PLAN_ROW_LENGTH; ++value) {
        WORD sum = 0;
        const BYTE a = candidateFirst ? (BYTE)value : fixed;
        const BYTE b = candidateFirst ? fixed : (BYTE)value;
        row->penalty[value] = bAddComparisonPenalty(&pair, &d, weight, a, b, &sum) ? sum : PLAN_FAILS;
    }
}

}  // namespace

WORD wIdenticalDistance(const BYTE *requested, const BYTE *candidate)
{
    for (int k = 0; k < NUMBER_LENGTH; ++k)
        if (requested[k] != candidate[k] || requested[k] == PANOSE_NO_FIT)
            return PLAN_NO_MATCH;
    return 0;
}

ScoringPlan MakeScoringPlan(const BYTE *requested, BYTE filter)
{
    ScoringPlan plan{};
    plan.filter = filter;
    for (int k = 0; k < NUMBER_LENGTH; ++k)
        plan.requested[k] = requested[k];
    FamilyPair pair{};
    BOOL reversed = FALSE;
    if (!bUsableKind(requested[0]) || !bUsableKind(filter)) {
        plan.kind = PLAN_UNUSABLE;
        return plan;
    }
    if (!bFindFamilyPair(requested[0], filter, &pair, &reversed)) {
        plan.kind = PLAN_IDENTICAL;
        return plan;
    }
    plan.kind = PLAN_SCORED;
    const BYTE *weights = pWeightRow(&pair);
    plan.count = iComparisonCount(&pair);
    for (int k = 0; k < plan.count; ++k) {
        PlannedComparison &row = plan.rows[k];
        BYTE digitFirst = 0, digitSecond = 0;
        vComparisonDigits(&pair, k, &digitFirst, &digitSecond);
        const DigitDescriptor d = ReadDigitDescriptor(&pair, k);
        const BYTE requestedDigit = reversed ? digitSecond : digitFirst;
        row.candidateDigit = reversed ? digitFirst : digitSecond;
        row.maximum = d.maximum;
        vFillRow(pair, d, weights[1 + k], requested[requestedDigit], reversed != FALSE, &row);
    }
    return plan;
}
