/*
 * A scoring plan: everything scoring one requested number against
 * candidates of one family kind needs, decoded from the penalty database
 * once.  The requested digit of each comparison is fixed, so the plan holds
 * its weighted penalty row: the weighted penalty against every value the
 * candidate's digit may take.  Scoring a candidate is then one lookup and
 * one add per comparison, and gives exactly the sum the penalty lookups
 * give: with every penalty at most 20 and weights below 256, nine
 * comparisons never pass 65535, so the 16-bit sum never wraps.
 */
#ifndef MAIHQ7_ENGINE_SCORING_PLAN_H
#define MAIHQ7_ENGINE_SCORING_PLAN_H

#include "engine/penalty_db.h"
#include "platform/winapi.h"

constexpr int PLAN_MAX_COMPARISONS = 9;
constexpr int PLAN_ROW_LENGTH = PDB_HIGHEST_MAXIMUM + 1;
/* A row value above every limit: the comparison fails. */
constexpr DWORD PLAN_FAILS = 0x10000u;
/* A limit no sum passes: every comparison of every candidate is scored. */
constexpr WORD PLAN_NO_LIMIT = 0xFFFF;
constexpr WORD PLAN_NO_MATCH = 0xFFFF;

enum PlanKind { PLAN_UNUSABLE, PLAN_IDENTICAL, PLAN_SCORED };

struct PlannedComparison {
    BYTE candidateDigit;
    BYTE maximum;
    DWORD penalty[PLAN_ROW_LENGTH];
};

struct ScoringPlan {
    PlanKind kind;
    BYTE filter;
    BYTE requested[10];
    int count;
    PlannedComparison rows[PLAN_MAX_COMPARISONS];
};

/* The plan for `requested` against candidates whose family kind is `filter`:
 * worth making for a search, where it serves every candidate. */
ScoringPlan MakeScoringPlan(const BYTE *requested, BYTE filter);

/* One distance without a plan, scored by the same lookups and early exits. */
WORD wScoreOnce(const BYTE *requested, const BYTE *candidate, BYTE filter, WORD limit);

/* Kinds without an entry match only an identical number without a no-fit digit. */
WORD wIdenticalDistance(const BYTE *requested, const BYTE *candidate);

/* The distance of one candidate; PLAN_NO_MATCH as soon as a comparison
 * fails or the running sum passes the limit.  Inline: it is the inner step
 * of every search. */
inline WORD wScoreCandidate(const ScoringPlan &plan, const BYTE *candidate, WORD limit)
{
    if (plan.kind != PLAN_SCORED || candidate[0] != plan.filter) {
        if (plan.kind == PLAN_IDENTICAL && candidate[0] == plan.filter)
            return wIdenticalDistance(plan.requested, candidate);
        return PLAN_NO_MATCH;
    }
    DWORD sum = 0;
    for (int k = 0; k < plan.count; ++k) {
        const PlannedComparison &row = plan.rows[k];
        const BYTE value = candidate[row.candidateDigit];
        if (value > row.maximum)
            return PLAN_NO_MATCH;
        sum += row.penalty[value];
        if (sum > limit)
            return PLAN_NO_MATCH;
    }
    return (WORD)sum;
}

#endif
