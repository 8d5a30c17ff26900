// One family per document, a step after the stages.  A document set in
// one design wants its bold and italic from the family of its regular;
// two sources of numbers, or two equally near families, would otherwise
// split it.
#include "document_families.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "face_index.h"
#include "stages.h"

namespace {

// A design's results: those of one document whose names share a family.
std::vector<std::vector<size_t>> Designs(const MapRun &run, const std::vector<size_t> &results) {
    std::vector<std::vector<size_t>> designs;
    for (size_t at : results) {
        const std::string &family = run.results[at].name.family;
        auto same = std::find_if(designs.begin(), designs.end(), [&](const std::vector<size_t> &d) {
            return bSameFamily(run.results[d.front()].name.family, family);
        });
        if (same == designs.end()) designs.push_back({at});
        else same->push_back(at);
    }
    return designs;
}

// Light counts as the regular of a design whose faces are light and demi.
bool bRegular(const FontName &name) { return !name.italic && name.weight <= WEIGHT_CODE_REGULAR; }

// The design's regular face, else its first.
size_t Lead(const MapRun &run, const std::vector<size_t> &design) {
    for (size_t at : design)
        if (bRegular(run.results[at].name)) return at;
    return design.front();
}

// A result the stages gave its own font, or the user's choice, stays.
bool bMovable(const Substitution &s) {
    return s.face >= 0 && s.method != Method::available && s.method != Method::exception &&
           s.method != Method::review && s.method != Method::none;
}

bool bHasDistance(Method method) { return method == Method::panose || method == Method::fontClass; }

// The face of family that is the face wanted; -1 when the family lacks it.
int FaceFor(const MapRun &run, const std::string &family, const FontName &wanted) {
    int best = -1;
    for (int i : FacesOfFamily(run.index, family)) {
        const InstalledFace &f = run.faces[static_cast<size_t>(i)];
        if (!bFaceAsked(f, wanted)) continue;
        if (best < 0 || StyleDistance(f, wanted) < StyleDistance(run.faces[static_cast<size_t>(best)], wanted)) best = i;
    }
    return best;
}

// The faces of the design take the regular's number, each with its own
// weight and slant, when their numbers came from different sources.
void NumbersFromOneSource(MapRun *run, const std::vector<size_t> &design, size_t lead) {
    const Substitution &regular = run->results[lead];
    if (!bRegular(regular.name) || bNoNumber(regular.requestedPanose)) return;
    for (size_t at : design) {
        Substitution &s = run->results[at];
        if (at == lead || s.requestedSource == regular.requestedSource) continue;
        std::memcpy(s.requestedPanose, regular.requestedPanose, 10);
        ApplyFaceStyle(s.requestedPanose, s.name.weight, s.name.italic);
        s.requestedSource = regular.requestedSource;
    }
}

// The family the design goes to: of the families its results chose, the
// one that has the most of its faces; a tie goes to the lead's family,
// then to the one chosen first.
std::string DesignFamily(const MapRun &run, const std::vector<size_t> &design, size_t lead) {
    std::vector<size_t> choosers;  // the first result that chose each family
    if (run.results[lead].face >= 0) choosers.push_back(lead);
    for (size_t at : design) {
        const Substitution &s = run.results[at];
        if (s.face < 0) continue;
        if (std::none_of(choosers.begin(), choosers.end(),
                         [&](size_t c) { return bSameFamily(run.results[c].family, s.family); }))
            choosers.push_back(at);
    }
    std::string best;
    size_t bestCovered = 0;
    for (size_t c : choosers) {
        const std::string &family = run.results[c].family;
        size_t covered = static_cast<size_t>(std::count_if(design.begin(), design.end(), [&](size_t at) {
            return FaceFor(run, family, run.results[at].name) >= 0;
        }));
        if (covered > bestCovered) {
            best = family;
            bestCovered = covered;
        }
    }
    return best;
}

// The result that chose the family: the lead when it did, else the first.
const Substitution *Chooser(const MapRun &run, const std::vector<size_t> &design, size_t lead,
                            const std::string &family) {
    if (bSameFamily(run.results[lead].family, family) && run.results[lead].face >= 0) return &run.results[lead];
    for (size_t at : design)
        if (run.results[at].face >= 0 && bSameFamily(run.results[at].family, family)) return &run.results[at];
    return nullptr;
}

void MoveToFamily(const MapRun &run, const std::string &family, const Substitution &chooser, int face,
                  Substitution *s) {
    TakeFace(run, face, s);
    s->method = chooser.method;
    s->distance = NO_DISTANCE;
    s->documentFamily = true;
    s->why = "the document's other faces of " + s->name.family + " are in " + family;
}

void OneFamily(MapRun *run, const std::vector<size_t> &design) {
    size_t lead = Lead(*run, design);
    std::map<size_t, std::string> sourceBefore;
    for (size_t at : design) sourceBefore[at] = run->results[at].requestedSource;
    NumbersFromOneSource(run, design, lead);
    std::string family = DesignFamily(*run, design, lead);
    const Substitution *chosen = family.empty() ? nullptr : Chooser(*run, design, lead, family);
    Substitution chooser = chosen ? *chosen : Substitution{};
    Engine engine;
    for (size_t at : design) {
        Substitution &s = run->results[at];
        bool renumbered = s.requestedSource != sourceBefore[at];
        if (chosen && bMovable(s) && !bSameFamily(s.family, family)) {
            int face = FaceFor(*run, family, s.name);
            if (face >= 0) {
                MoveToFamily(*run, family, chooser, face, &s);
                renumbered = true;
            }
        }
        if (renumbered && bHasDistance(s.method) && s.face >= 0)
            s.distance = engine.Distance(s.requestedPanose, s.substitutePanose);
    }
}

}  // namespace

void KeepOneFamilyPerDesign(MapRun *run, const std::vector<size_t> &results) {
    for (const std::vector<size_t> &design : Designs(*run, results))
        if (design.size() > 1) OneFamily(run, design);
}
