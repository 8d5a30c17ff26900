/*
 * Scoring plans.  A plan is made from the family-pair entry of the two
 * kinds: for each comparison, the weighted penalty of the requested digit
 * against every candidate value up to the comparison's maximum, computed by
 * the database's own penalty lookup, so a plan scores exactly as the
 * lookups do.  A single distance makes no plan: it asks the same lookup
 * once per comparison, which is all the plan would ask of it for that
 * candidate.  When the entry matched in reverse order the candidate's
 * number is the first one of each comparison.
 */
#include "engine/scoring_plan.h"

#include "base/names.h"

namespace {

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
    for (int k = 0; k < PANOSE_SIZE; ++k)
        if (requested[k] != candidate[k] || requested[k] == PANOSE_NO_FIT)
            return PLAN_NO_MATCH;
    return 0;
}

/* How numbers of the requested kind score against the filter's kind, and
 * the entry that scores them. */
PlanKind KindOfPair(BYTE requestedKind, BYTE filter, FamilyPair *pair, BOOL *reversed)
{
    if (!bUsableKind(requestedKind) || !bUsableKind(filter))
        return PLAN_UNUSABLE;
    return bFindFamilyPair(requestedKind, filter, pair, reversed) ? PLAN_SCORED : PLAN_IDENTICAL;
}

WORD wScoreOnce(const BYTE *requested, const BYTE *candidate, BYTE filter, WORD limit)
{
    FamilyPair pair{};
    BOOL reversed = FALSE;
    const PlanKind kind = KindOfPair(requested[0], filter, &pair, &reversed);
    if (kind == PLAN_UNUSABLE || candidate[0] != filter)
        return PLAN_NO_MATCH;
    if (kind == PLAN_IDENTICAL)
        return wIdenticalDistance(requested, candidate);
    const BYTE *first = reversed ? candidate : requested;
    const BYTE *second = reversed ? requested : candidate;
    const BYTE *weights = pWeightRow(&pair);
    WORD sum = 0;
    for (int k = 0; k < iComparisonCount(&pair); ++k) {
        BYTE digitFirst = 0, digitSecond = 0;
        vComparisonDigits(&pair, k, &digitFirst, &digitSecond);
        const DigitDescriptor d = ReadDigitDescriptor(&pair, k);
        if (!bAddComparisonPenalty(&pair, &d, weights[1 + k], first[digitFirst], second[digitSecond], &sum) ||
            sum > limit)
            return PLAN_NO_MATCH;
    }
    return sum;
}

ScoringPlan MakeScoringPlan(const BYTE *requested, BYTE filter)
{
    ScoringPlan plan{};
    plan.filter = filter;
    for (int k = 0; k < PANOSE_SIZE; ++k)
        plan.requested[k] = requested[k];
    FamilyPair pair{};
    BOOL reversed = FALSE;
    plan.kind = KindOfPair(requested[0], filter, &pair, &reversed);
    if (plan.kind != PLAN_SCORED)
        return plan;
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
