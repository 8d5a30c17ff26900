// Reading a run: each result's texts and numbers by field.  The texts a
// result has beyond its record are made once, when the run is made or
// changed, so every pointer handed out stays valid for the run's life.
#include "run.h"

#include "status.h"

namespace {

// A null answer covers both a null run and an index past the last result. The readers below that
// take an index start with this check, so nothing is looked up in the results or texts for a
// result that does not exist.
const Substitution *Result(const MaiRun *run, size_t index) {
    if (run == nullptr || index >= run->run.results.size()) return nullptr;
    return &run->run.results[index];
}

// A negative face means no installed face of this run stands in, which the callers must handle as
// null. A face of 0 or more is used as an index into the run's faces without a further check.
const InstalledFace *FaceOf(const MaiRun *run, const Substitution &s) {
    return s.face >= 0 ? &run->run.faces[static_cast<size_t>(s.face)] : nullptr;
}

// The flag for the document's family only adds a suffix. The method itself is worded by a second
// call on a copy with the flag cleared, which is also what ends the recursion after one step. A
// panose match at distance 12 in the document's family reads as the method's words, then ",
// distance 12", then ", in the document's family".
std::string MethodText(const Substitution &s) {
    if (s.documentFamily) {
        Substitution decided = s;
        decided.documentFamily = false;
        return MethodText(decided) + ", in the document's family";
    }
    if (s.method == Method::panose) return std::string(MaiMethodName(MAI_METHOD_PANOSE, MAI_NAME_WORDS)) +
                                           ", distance " + std::to_string(s.distance);
    if (s.method == Method::fontClass) return std::string("nearest ") + ClassText(s.requestedClass) + " face";
    return MaiMethodName(static_cast<int>(s.method), MAI_NAME_WORDS);
}

// The separator depends on whether any text has been gathered, so "a" and "b" are joined by one
// line break with none at the end, while empty lines at the start leave no trace.
std::string Lines(const std::vector<std::string> &lines) {
    std::string text;
    for (const std::string &line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

}  // namespace

// Texts are pushed in the order of the results, so one index serves both vectors. Call this again
// whenever the results change, before any field is read; doing so ends the life of pointers into
// the earlier texts.
void MakeResultTexts(MaiRun *run) {
    run->texts.clear();
    for (const Substitution &s : run->run.results) {
        ResultTexts t;
        t.askedStyle = StyleText(s.name);
        t.method = MethodText(s);
        t.digits = DigitsText(s.requestedPanose);
        // Without explain, the explanation and penalties stay empty: the penalty count reads 0 and
        // MaiResultPenalty refuses every k.
        if (run->explain) {
            t.explanation = Lines(ExplainSubstitution(run->run, s));
            t.penalties = ExplainDistance(s.requestedPanose, s.substitutePanose);
            // Names are pushed in step with the penalties, so the same k finds both. The first
            // requested digit goes along because in PANOSE it settles what the later digits mean.
            for (const DigitPenalty &d : t.penalties) t.penaltyNames.push_back(DigitName(s.requestedPanose[0], d.requestedDigit));
        }
        run->texts.push_back(std::move(t));
    }
    // This comes after the loop because the comparison writes into the entries of texts, which
    // must all exist by then.
    CompareResultWidths(run);
}

size_t MaiRunCount(const MaiRun *run) { return run ? run->run.results.size() : 0; }

// A null run gives 0 as well, so 0 alone does not tell a caller that a run exists.
unsigned MaiRunTolerance(const MaiRun *run) { return run ? run->run.tolerance : 0; }

int MaiRunMatching(const MaiRun *run) { return run && run->run.matchingOn; }

const char *MaiRunNotes(const MaiRun *run) { return run ? run->run.notes.c_str() : ""; }

// The answer is never null: a missing result, an unknown field or a result without a face (for the
// file) gives an empty string. The caller must not free the pointer.
const char *MaiResultText(const MaiRun *run, size_t index, int field) {
    const Substitution *s = Result(run, index);
    if (s == nullptr) return "";
    const ResultTexts &t = run->texts[index];
    const InstalledFace *f = FaceOf(run, *s);
    switch (field) {
        case MAI_TEXT_REQUESTED: return s->requested.c_str();
        case MAI_TEXT_CONVERTED: return s->asked.c_str();
        case MAI_TEXT_ASKED_FAMILY: return s->name.family.c_str();
        case MAI_TEXT_ASKED_STYLE: return t.askedStyle.c_str();
        case MAI_TEXT_FAMILY: return s->family.c_str();
        case MAI_TEXT_STYLE: return s->style.c_str();
        case MAI_TEXT_FILE: return f ? f->file.c_str() : "";
        case MAI_TEXT_CLASS: return ClassText(s->requestedClass);
        case MAI_TEXT_REQUESTED_SOURCE: return s->requestedSource.c_str();
        case MAI_TEXT_SUBSTITUTE_SOURCE: return s->substituteSource.c_str();
        case MAI_TEXT_WHY: return s->why.c_str();
        case MAI_TEXT_EXPLANATION: return t.explanation.c_str();
        case MAI_TEXT_REQUESTED_DIGITS: return t.digits.c_str();
        case MAI_TEXT_METHOD: return t.method.c_str();
        case MAI_TEXT_WIDTHS_FROM: return t.widthsFrom.c_str();
        default: return "";
    }
}

// A missing result and an unknown field both give -1. Yes-or-no fields give 1 or 0, so a caller
// should compare with 1 rather than test for non-zero.
long MaiResultNumber(const MaiRun *run, size_t index, int field) {
    const Substitution *s = Result(run, index);
    if (s == nullptr) return -1;
    const InstalledFace *f = FaceOf(run, *s);
    const ResultTexts &t = run->texts[index];
    switch (field) {
        case MAI_NUMBER_METHOD: return static_cast<long>(s->method);
        case MAI_NUMBER_DISTANCE: return s->distance == NO_DISTANCE ? -1 : s->distance;
        case MAI_NUMBER_WEIGHT: return f ? f->weight : -1;
        case MAI_NUMBER_ITALIC: return f ? f->italic : -1;
        case MAI_NUMBER_CONDENSED: return f ? f->condensed : -1;
        case MAI_NUMBER_FACE_INDEX: return f ? f->index : -1;
        // This is 0 only when a family was chosen but no face of the run carries it. With face -1,
        // a named family gives 0 and an empty family, where nothing stands in, gives 1.
        case MAI_NUMBER_IN_AVAILABLE: return s->face >= 0 || s->family.empty();
        case MAI_NUMBER_NEAREST: return static_cast<long>(s->nearest.size());
        case MAI_NUMBER_PENALTIES: return static_cast<long>(t.penalties.size());
        case MAI_NUMBER_INSTALLED: return t.installed;
        case MAI_NUMBER_RESPELLED: return !bSameFamily(s->asked, s->name.family);
        default: return -1;
    }
}

// The caller's buffer must hold ten bytes, since the array size in the parameter is not enforced
// by the language. A refused call leaves it untouched.
int MaiResultPanose(const MaiRun *run, size_t index, int which, BYTE panose[10]) {
    const Substitution *s = Result(run, index);
    if (s == nullptr || panose == nullptr || (which != MAI_PANOSE_REQUESTED && which != MAI_PANOSE_SUBSTITUTE))
        return Refuse(MAI_SUB_ERR_ARGUMENT, "no such result or number");
    const BYTE *from = which == MAI_PANOSE_REQUESTED ? s->requestedPanose : s->substitutePanose;
    for (int i = 0; i < 10; ++i) panose[i] = from[i];
    return Succeed();
}

// Each output pointer may be null when the caller does not want that value. The strings belong to
// the run, and on a refusal none of the outputs is written.
int MaiResultNearest(const MaiRun *run, size_t index, size_t k, const char **family, const char **style,
                     unsigned *distance, const char **source) {
    const Substitution *s = Result(run, index);
    if (s == nullptr || k >= s->nearest.size()) return Refuse(MAI_SUB_ERR_ARGUMENT, "no such nearest face");
    const Nearest &n = s->nearest[k];
    const InstalledFace &f = run->run.faces[static_cast<size_t>(n.face)];
    if (family) *family = f.family.c_str();
    if (style) *style = f.style.c_str();
    if (distance) *distance = n.distance;
    if (source) *source = f.panoseSource.c_str();
    return Succeed();
}

int MaiResultSuggestion(const MaiRun *run, size_t index, size_t k, const char **package, const char **version,
                        const char **family, const char **relation) {
    const Substitution *s = Result(run, index);
    if (s == nullptr) return Refuse(MAI_SUB_ERR_ARGUMENT, "no such result");
    // Running past the last suggestion has its own code, unlike a bad result index. No number
    // field gives the count of suggestions, so a host can raise k from 0 until it meets this code.
    if (k >= s->packages.size()) return Refuse(MAI_SUB_ERR_NOT_FOUND, "no such suggestion");
    const FontPackage &p = s->packages[k];
    if (package) *package = p.package.c_str();
    if (version) *version = p.version.c_str();
    if (family) *family = p.family.c_str();
    if (relation) *relation = p.relation.c_str();
    return Succeed();
}

int MaiResultPenalty(const MaiRun *run, size_t index, size_t k, MaiPenalty *penalty) {
    const Substitution *s = Result(run, index);
    // The null test on the result must come first, as it is what makes the index valid for texts.
    if (s == nullptr || penalty == nullptr || k >= run->texts[index].penalties.size())
        return Refuse(MAI_SUB_ERR_ARGUMENT, "no such digit penalty");
    const DigitPenalty &d = run->texts[index].penalties[k];
    *penalty = MaiPenalty{d.requestedDigit, d.requested, d.substitute, d.weight, d.penalty,
                          run->texts[index].penaltyNames[k].c_str()};
    return Succeed();
}
