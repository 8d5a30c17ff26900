/*
 * The match engine.  The state is valid only while it carries the
 * signature; every operation but the initialisation checks it first and
 * returns its failure value, touching nothing, when it does not.
 *
 * A search scores from a scoring plan (the requested number's weighted
 * penalty rows): within one search every candidate that passes the family
 * filter has the same kind, so the search makes its plan once and scores
 * each candidate from it.  A single distance asks the penalty lookups
 * directly; both rest on the same lookup.  The search narrows a local copy of the
 * threshold, so the stored one is the same after the search as before it.
 */
#include "engine/match_engine.h"

#include <cstddef>

#include "base/names.h"
#include "engine/penalty_db.h"
#include "engine/scoring_plan.h"
#include "session/session.h"
#include "platform/byte_reader.h"

namespace {

constexpr WORD INITIAL_THRESHOLD = 30;
constexpr short INITIAL_USE_DEFAULT = 1;
constexpr BYTE DEFAULT_NUMBER[10] = {2, 7, 4, 9, 2, 5, 5, 2, 4, 4};
constexpr WORD FALLBACK_THRESHOLD = 0x7FFF;
constexpr int SHORTEST_STRIDE = 10;

static_assert(sizeof(MatchEngine) <= ENGINE_AREA_SIZE, "the session's engine area holds the state");
static_assert(PLAN_NO_MATCH == NO_MATCH, "plans and the engine mean the same by no match");

MatchEngine *pValidEngine(void *state)
{
    MatchEngine *engine = static_cast<MatchEngine *>(state);
    if (engine == nullptr || engine->signature != ENGINE_SIGNATURE)
        return nullptr;
    return engine;
}

const BYTE *pCandidate(const BYTE *first, WORD i, short stride)
{
    return first + (std::ptrdiff_t)i * stride;
}

bool bStrideAccepted(short stride)
{
    return stride == 0 || stride >= SHORTEST_STRIDE || stride <= -SHORTEST_STRIDE;
}

/* Keeps candidate i at distance d among the n best rows (of at most
 * `wanted`), in front of rows of equal distance; FALSE when it is not
 * among them. */
bool bKeepRow(WORD *indices, WORD *distances, WORD wanted, WORD *n, WORD i, WORD d)
{
    WORD j = 0;
    while (j < *n && distances[j] < d)
        ++j;
    if (j >= wanted)
        return false;
    if (*n < wanted)
        ++*n;
    for (WORD row = (WORD)(*n - 1); row > j; --row) {
        indices[row] = indices[row - 1];
        distances[row] = distances[row - 1];
    }
    indices[j] = i;
    distances[j] = d;
    return true;
}

/* The fallback pass: the candidate nearest the default number, first of equals. */
bool bFindNearestDefault(const MatchEngine *engine, const BYTE *first, WORD count, short stride,
                         WORD *index)
{
    const ScoringPlan plan = MakeScoringPlan(engine->defaultNumber, engine->defaultNumber[0]);
    WORD limit = FALLBACK_THRESHOLD;
    bool found = false;
    for (WORD j = 0; j < count; ++j) {
        const WORD d = wScoreCandidate(plan, pCandidate(first, j, stride), limit);
        if (d == NO_MATCH || (found && d >= limit))
            continue;
        *index = j;
        limit = d;
        found = true;
    }
    return found;
}

}  // namespace

short wInitMatchEngine(void *state, int size)
{
    constexpr short STATE_SIZE = (short)sizeof(MatchEngine);
    if (state == nullptr)
        return 0;
    if (size < STATE_SIZE) {
        if (size >= (int)sizeof(DWORD))
            *static_cast<DWORD *>(state) = 0;
        return (short)-STATE_SIZE;
    }
    MatchEngine *engine = static_cast<MatchEngine *>(state);
    engine->signature = 0;
    ByteReader header{{pPenaltyDatabase(), PDB_HEADER_SIZE}};
    const WORD version = header.u16le();
    const WORD signature = header.u16le();
    if (version != PENALTY_DB_VERSION || signature != PENALTY_DB_SIGNATURE)
        return 0;
    engine->threshold = INITIAL_THRESHOLD;
    engine->useDefault = INITIAL_USE_DEFAULT;
    for (int k = 0; k < PANOSE_SIZE; ++k)
        engine->defaultNumber[k] = DEFAULT_NUMBER[k];
    engine->signature = ENGINE_SIGNATURE;
    return STATE_SIZE;
}

BOOL bClearMatchEngine(void *state)
{
    MatchEngine *engine = pValidEngine(state);
    if (engine == nullptr)
        return FALSE;
    engine->signature = 0;
    return TRUE;
}

BOOL bSetMatchThreshold(void *state, WORD value)
{
    MatchEngine *engine = pValidEngine(state);
    if (engine == nullptr || value == NO_MATCH)
        return FALSE;
    engine->threshold = value;
    return TRUE;
}

short wSetUseDefault(void *state, short value)
{
    MatchEngine *engine = pValidEngine(state);
    if (engine == nullptr)
        return 0;
    const short previous = engine->useDefault;
    engine->useDefault = value;
    return previous;
}

WORD wPanoseDistance(void *state, const BYTE *a, int lengthA, const BYTE *b, int lengthB, BYTE filter)
{
    const MatchEngine *engine = pValidEngine(state);
    if (engine == nullptr || a == nullptr || b == nullptr || lengthA != PANOSE_SIZE ||
        lengthB != PANOSE_SIZE)
        return NO_MATCH;
    return wScoreOnce(a, b, filter, engine->threshold);
}

WORD wFindBestMatches(void *state, WORD *indices, WORD *distances, const BYTE *requested, WORD n,
                      const BYTE *first, WORD count, short stride, BYTE filter)
{
    const MatchEngine *engine = pValidEngine(state);
    if (engine == nullptr || indices == nullptr || distances == nullptr || requested == nullptr ||
        first == nullptr || n == 0 || count == 0 || !bStrideAccepted(stride))
        return 0;

    const ScoringPlan plan = MakeScoringPlan(requested, filter);
    WORD limit = engine->threshold;
    WORD kept = 0;
    for (WORD i = 0; i < count; ++i) {
        const WORD d = wScoreCandidate(plan, pCandidate(first, i, stride), limit);
        if (d == NO_MATCH || !bKeepRow(indices, distances, n, &kept, i, d) || kept < n)
            continue;
        if (distances[n - 1] == 0)
            break;
        limit = distances[n - 1];
    }

    if (kept == 0 && engine->useDefault != 0) {
        WORD index = 0;
        if (bFindNearestDefault(engine, first, count, stride, &index)) {
            indices[0] = index;
            distances[0] = NO_MATCH;
            kept = 1;
        }
    }
    if (kept == 0) {
        indices[0] = 0;
        distances[0] = NO_MATCH;
        kept = 1;
    }
    return kept;
}
