/*
 * The decision of what stands in for one request: an ordered table of
 * stages (stages.cpp), each one function that either decides the result
 * or passes it on to the next.  The library's map request has been asked
 * once, before the stages; a stage that is its decision takes its answer
 * as it is, the others (metric clones, classes) are the substitution
 * library's own and come where the order puts them.
 */
#ifndef SUBSTITUTE_STAGES_H
#define SUBSTITUTE_STAGES_H

#include <string>
#include <vector>

#include "engine/scoring_plan.h"
#include "lists/font_list.h"
#include "substitutes.h"

/* What the map request answered for one request. */
struct LibraryAnswer {
    std::string converted;
    std::string name;
    BYTE panose[10] = {};
    BYTE matchKind = 0;
    WORD distance = NO_DISTANCE;
    DWORD substituteValue = NO_HOST_VALUE;
};

/* The library's distances with no threshold, for distances beyond the
 * tolerance (the nearest faces, the class fallback, ties).  One request is
 * scored against many faces: its weighted penalty rows are made once. */
struct Engine {
    ScoringPlan plan{};
    bool planned = false;
    WORD Distance(const BYTE *requested, const BYTE *candidate);
};

struct StageInput {
    const MapRun &run;
    const std::vector<int> &pool;  // the candidate faces, in face order
    const LibraryAnswer &answer;
    Engine &engine;
    bool nearest;  // every request's nearest faces, to explain it
    int script;    // the non-Latin script the name is made for, or NO_SCRIPT
    const DocumentWidths *widths = nullptr;  // the request's, when known (nearest_width.h)
};

/* Runs the stages in their order over s, which holds the request. */
void DecideSubstitute(const StageInput &in, Substitution *s);

/* The installed face as s's substitute, with its number. */
void TakeFace(const MapRun &run, int face, Substitution *s);
/* Whether a face is of the slant, the width and the side of bold a name
 * asks for. */
bool bFaceAsked(const InstalledFace &f, const FontName &wanted);

/* The best face of a family among pool for the wanted style (its faces
 * and those of its weights kept as families of their own, "Latin Modern
 * Mono Light"), of the design size asked; -1 when none. */
int BestFaceOfFamily(const MapRun &run, const std::vector<int> &pool, const std::string &family, const FontName &wanted);

#endif
