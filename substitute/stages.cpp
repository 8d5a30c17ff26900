// The stages of the decision, in their order.  The table at the end of
// this file is the order; each stage is the function it names.  Stages
// after the user's exception run only while font matching is on.
#include "stages.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/match_engine.h"
#include "font_scripts.h"
#include "base/names.h"
#include "lineages.h"
#include "metric_clones.h"
#include "nearest_width.h"

namespace {

constexpr WORD UNLIMITED = 0x7FFE;
constexpr size_t NEAREST_SHOWN = 3;

// The nearest candidates by number, ties ordered as MostGeneralFace would.
std::vector<Nearest> NearestFaces(const MapRun &run, const std::vector<int> &pool, const Substitution &s, Engine &engine,
                                  size_t count) {
    std::vector<Nearest> all;
    if (!bMAIVerifyPANOSENumber(s.requestedPanose)) return all;
    for (int i : pool) {
        WORD d = engine.Distance(s.requestedPanose, run.faces[static_cast<size_t>(i)].panose);
        if (d != NO_DISTANCE) all.push_back({i, d});
    }
    // The pool is in face order, so ties by face keep the pool's order.
    count = std::min(count, all.size());
    std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count), all.end(),
                      [](const Nearest &a, const Nearest &b) { return a.distance != b.distance ? a.distance < b.distance : a.face < b.face; });
    all.resize(count);
    return all;
}

// Among the faces at the library's distance, the most general family's.
int BreakTie(const MapRun &run, const std::vector<int> &pool, const Substitution &s, Engine &engine, int chosen) {
    std::vector<int> tied;
    for (int i : pool)
        if (engine.Distance(s.requestedPanose, run.faces[static_cast<size_t>(i)].panose) == s.distance) tied.push_back(i);
    if (tied.size() < 2) return chosen;
    return MostGeneralFace(run, tied, s.name);
}

// Where the request's widths are known, the faces of pool within a few
// points of the distance (up to limit) and of the chosen face's kind of
// face go to the nearest width, the chosen first; the others keep it.
int NearestInWidth(const StageInput &in, const std::vector<int> &pool, const Substitution &s, WORD limit, int chosen) {
    if (in.widths == nullptr) return chosen;
    bool asked = bFaceAsked(in.run.faces[static_cast<size_t>(chosen)], s.name);
    std::vector<int> near{chosen};
    for (int i : pool) {
        const InstalledFace &f = in.run.faces[static_cast<size_t>(i)];
        if (i == chosen || bFaceAsked(f, s.name) != asked) continue;
        WORD d = in.engine.Distance(s.requestedPanose, f.panose);
        if (d != NO_DISTANCE && d <= limit) near.push_back(i);
    }
    return NearestWidthFace(in.run, near, *in.widths);
}

std::string NearestWidthReason(const StageInput &in, int face) {
    return "of the faces within " + std::to_string(NEAR_POINTS) + " points of the nearest number, " +
           FaceName(in.run.faces[static_cast<size_t>(face)]) + " comes nearest the request's widths";
}

std::string DefaultReason(const MapRun &run, const Substitution &s) {
    if (!bMAIVerifyPANOSENumber(s.requestedPanose)) return "the name has no PANOSE number";
    if (s.nearest.empty())
        return "no candidate has a number of family kind " + std::to_string(s.requestedPanose[0]);
    const Nearest &n = s.nearest.front();
    std::string nearest = "the nearest face, " + FaceName(run.faces[static_cast<size_t>(n.face)]) + ", is at distance " +
                          std::to_string(n.distance);
    if (n.distance <= run.tolerance) return nearest + " but holds another kind of symbols";
    return nearest + ", beyond the tolerance " + std::to_string(run.tolerance);
}

bool bByName(const StageInput &in) {
    return in.answer.matchKind == MATCH_BY_NAME && in.answer.substituteValue < in.run.faces.size();
}

// A match by name goes to the face of the requested style in the family;
// an installed face's own PostScript name to that face ("LMRoman12-Regular"
// is the 12-point cut, not the family's nearest).
void TakeNamedFamily(const StageInput &in, Substitution *s) {
    int exact = FirstFaceUnder(in.run.index.postscript, DocumentFontName(s->requested));
    if (exact >= 0 && std::binary_search(in.pool.begin(), in.pool.end(), exact) &&
        in.run.faces[static_cast<size_t>(exact)].family == in.run.faces[in.answer.substituteValue].family) {
        TakeFace(in.run, exact, s);
        return;
    }
    int face = BestFaceOfFamily(in.run, in.pool, in.run.faces[in.answer.substituteValue].family, s->name);
    TakeFace(in.run, face >= 0 ? face : static_cast<int>(in.answer.substituteValue), s);
}

// What the library falls back on, the default font or the system font:
// an installed face when it is one.  Why says how near the nearest face is.
void TakeFallback(const StageInput &in, Substitution *s) {
    const LibraryAnswer &a = in.answer;
    if (!in.nearest) s->nearest = NearestFaces(in.run, in.pool, *s, in.engine, NEAREST_SHOWN);
    s->family = a.name;
    s->style.clear();
    std::memcpy(s->substitutePanose, a.panose, 10);
    s->substituteSource = a.matchKind == MATCH_DEFAULT_FONT ? "the preferences' default font"
                                                             : "the system default font";
    int face = BestFaceOfFamily(in.run, in.pool, a.name, s->name);
    if (face >= 0) {
        s->face = face;
        s->style = in.run.faces[static_cast<size_t>(face)].style;
    }
}

// ---- The stages ----

bool TheFontItself(const StageInput &in, Substitution *s) {
    if (!bByName(in) || iCompareNames(in.answer.name.c_str(), in.answer.converted.c_str()) != 0) return false;
    TakeNamedFamily(in, s);
    return true;
}

bool TheUsersException(const StageInput &in, Substitution *s) {
    if (!bByName(in)) return false;
    TakeNamedFamily(in, s);
    return true;
}

bool MatchingIsOff(const StageInput &in, Substitution *s) {
    if (in.run.matchingOn) return false;
    s->why = "font matching is off in the preferences";
    return true;
}

// The family asked for, then its shorter spellings ("Helvetica" for
// "Helvetica Neue"), under which clones and relatives are known.
std::vector<std::string> Spellings(const Substitution &s) {
    std::vector<std::string> spellings{s.asked};
    for (const std::string &v : FamilyVariants(s.asked)) {
        if (v.find(' ') == std::string::npos && v.size() < 4) continue;
        // A narrow design's clone is the narrow family of the shorter name.
        if (s.name.condensed && !bNarrowFamily(v)) {
            spellings.push_back(v + " Narrow");
            spellings.push_back(v + " Condensed");
        }
        spellings.push_back(v);
    }
    return spellings;
}

// Whether a clone's face is the face a name asks for, and so has its
// metrics: the slant, the width and the weight (Regular and Medium alike,
// as many families call their one text weight either).
bool bSameFace(const InstalledFace &f, const FontName &wanted) {
    if (f.italic != wanted.italic || f.condensed != wanted.condensed) return false;
    if (bWideFamily(wanted.family) != bWideFamily(f.family)) return false;
    if (wanted.weight == WEIGHT_CODE_ANY) return true;
    auto text = [](WORD code) { return code == WEIGHT_CODE_REGULAR + 1 ? WEIGHT_CODE_REGULAR : code; };
    return text(WeightCodeOf(f.weight)) == text(wanted.weight);
}

// "Bold Italic", "Condensed", "Bold Condensed"
std::string AskedFaceText(const FontName &name) {
    std::string style = StyleText(name);
    if (!name.condensed) return style;
    return style == "Regular" ? "Condensed" : style + " Condensed";
}

// The first installed clone of the name's spellings; sameFace: only one
// that has the face asked for.
bool TakeClone(const StageInput &in, Substitution *s, bool sameFace) {
    std::vector<std::string> spellings = Spellings(*s);
    FontClass named = ClassOfName(s->name.family);
    // "Arial Rounded" is drawn anew: the clone of Arial has none of its
    // metrics, and its family is only the nearest to the design.
    bool otherDesign = bOtherDesign(s->name.family);
    if (sameFace && otherDesign) return false;
    for (const std::string &spelling : spellings) {
        for (const std::string &clone : MetricClones(spelling)) {
            int face = BestFaceOfFamily(in.run, in.pool, clone, s->name);
            if (face < 0) continue;
            // A shorter spelling's clone must keep the class the name says.
            bool shorter = &spelling != &spellings.front();
            if (shorter && named != FontClass::unknown && in.run.classes[static_cast<size_t>(face)] != named) continue;
            bool same = bSameFace(in.run.faces[static_cast<size_t>(face)], s->name);
            if (sameFace && !same) continue;
            TakeFace(in.run, face, s);
            s->why = clone + " is metric-compatible with " + spelling + " in the system's font configuration";
            if (otherDesign)
                s->why += ", but " + s->name.family + " is a design of its own; " +
                          FaceName(in.run.faces[static_cast<size_t>(face)]) + " is the nearest face of the clone's family";
            else if (!same)
                s->why += ", but has no " + AskedFaceText(s->name) + " face; " +
                          FaceName(in.run.faces[static_cast<size_t>(face)]) + " is its nearest";
            return true;
        }
    }
    return false;
}

bool MetricClone(const StageInput &in, Substitution *s) { return TakeClone(in, s, true); }

bool NearestFaceOfTheClone(const StageInput &in, Substitution *s) { return TakeClone(in, s, false); }

// Whether a face lacks the width a name asks for while a face of its class
// has it: "Open Sans Condensed" is better served by a condensed sans than
// by the regular width of Open Sans's heir, since the width sets the lines.
bool bLosesTheWidth(const StageInput &in, int face, const FontName &wanted) {
    if (in.run.faces[static_cast<size_t>(face)].condensed == wanted.condensed) return false;
    FontClass cls = in.run.classes[static_cast<size_t>(face)];
    return std::any_of(in.pool.begin(), in.pool.end(), [&](int i) {
        return in.run.faces[static_cast<size_t>(i)].condensed == wanted.condensed && in.run.classes[static_cast<size_t>(i)] == cls;
    });
}

// A later cut or a close relative of the design (Latin Modern for
// Computer Modern, DejaVu for Vera), of any of the name's spellings; a
// relative that has the face asked for before a nearer one that lacks it.
bool Relative(const StageInput &in, Substitution *s) {
    std::vector<std::string> spellings = Spellings(*s);
    FontClass named = ClassOfName(s->name.family);
    for (bool faceAsked : {true, false}) {
        for (const std::string &spelling : spellings) {
            // A shorter spelling's relative must keep the class the name
            // says: "STIX Math" is no "STIX" text face.
            bool shorter = &spelling != &spellings.front();
            for (const std::string &relative : Relatives(spelling)) {
                int face = BestFaceOfFamily(in.run, in.pool, relative, s->name);
                if (face < 0 || (faceAsked && !bFaceAsked(in.run.faces[static_cast<size_t>(face)], s->name))) continue;
                if (shorter && named != FontClass::unknown && in.run.classes[static_cast<size_t>(face)] != named) continue;
                if (bLosesTheWidth(in, face, s->name)) continue;
                TakeFace(in.run, face, s);
                s->why = relative + " carries on the design of " + spelling;
                return true;
            }
        }
    }
    return false;
}

bool NearestByPanose(const StageInput &in, Substitution *s) {
    const LibraryAnswer &a = in.answer;
    if (a.matchKind != MATCH_BY_PANOSE || a.substituteValue >= in.run.faces.size()) return false;
    s->distance = a.distance;
    int face = BreakTie(in.run, in.pool, *s, in.engine, static_cast<int>(a.substituteValue));
    WORD limit = std::min<WORD>(static_cast<WORD>(a.distance + NEAR_POINTS), in.run.tolerance);
    if (int wide = NearestInWidth(in, in.pool, *s, limit, face); wide != face) {
        face = wide;
        s->distance = in.engine.Distance(s->requestedPanose, in.run.faces[static_cast<size_t>(face)].panose);
        s->why = NearestWidthReason(in, face);
    }
    TakeFace(in.run, face, s);
    return true;
}

// Fixed pitch by its flag, its class or its name: the pan-CJK monospaced
// families are dual-width (their ideographs twice as wide as their Latin),
// which neither the flag nor a number measured from the glyphs says.
bool bMonoFace(const MapRun &run, int i) {
    const InstalledFace &f = run.faces[static_cast<size_t>(i)];
    return f.monospace || run.classes[static_cast<size_t>(i)] == FontClass::mono || ClassOfName(f.family) == FontClass::mono;
}

// A monospaced name keeps its class through a script cue ("Sarasa Mono
// J"): a monospaced face of the script before its proportional faces
// (the script itself still comes first, its letters being the point).
bool bMonoAsked(const Substitution &s) {
    return ClassOfName(s.name.family) == FontClass::mono || s.requestedClass == FontClass::mono;
}

// A name of a non-Latin script that nothing before has answered with a
// face covering it: the face that covers it nearest the request's class and
// face, a family made for the script (or the pan-CJK family of its region)
// first.
bool FaceOfTheScript(const StageInput &in, Substitution *s) {
    if (in.script == NO_SCRIPT) return false;
    FontClass within = ClassWithinScript(s->name.family);
    std::string region = RegionOfName(s->name.family, in.script);
    const bool monoAsked = bMonoAsked(*s);
    auto rank = [&](int i) {
        const InstalledFace &f = in.run.faces[static_cast<size_t>(i)];
        bool ofRegion = !region.empty() && f.family.size() > region.size() &&
                        f.family.compare(f.family.size() - region.size(), region.size(), region) == 0;
        // The candidate's own words say its style within the script ("Noto
        // Naskh Arabic") better than a number drawn for Latin letters.
        FontClass own = ClassWithinScript(f.family);
        if (own == FontClass::unknown) own = in.run.classes[static_cast<size_t>(i)];
        bool ofClass = within == FontClass::unknown || own == within;
        // A family made for the script ("Noto Naskh Arabic", "Noto
        // Nastaliq Urdu") before a Latin family that also has some of its
        // letters.
        bool named = f.family.find(ScriptText(in.script)) != std::string::npos ||
                     (region.empty() && ScriptOfName(f.family) == in.script);
        // Last, the script's plain family before its regional cuts ("Noto
        // Sans Tifinagh" before "Noto Sans Tifinagh APT").
        std::string_view text = ScriptText(in.script);
        bool plain = f.family.size() >= text.size() && f.family.compare(f.family.size() - text.size(), text.size(), text) == 0;
        return 2 * ((ofRegion || named ? 0 : 4) + (ofClass ? 0 : 2) + (bMonoFace(in.run, i) != monoAsked ? 1 : 0)) +
               (plain ? 0 : 1);
    };
    std::vector<int> covering;
    int best = 99;
    for (int i : in.pool) {
        const InstalledFace &f = in.run.faces[static_cast<size_t>(i)];
        if (!bFaceCoversScript(f.scripts, f.family, in.script)) continue;
        int r = rank(i);
        if (r < best) covering.clear(), best = r;
        if (r == best) covering.push_back(i);
    }
    if (covering.empty()) return false;
    std::vector<int> asked;
    for (int i : covering)
        if (bFaceAsked(in.run.faces[static_cast<size_t>(i)], s->name)) asked.push_back(i);
    TakeFace(in.run, MostGeneralFace(in.run, asked.empty() ? covering : asked, s->name), s);
    s->why = std::string("the name is of a ") + ScriptText(in.script) + " font, and " + s->family +
             " is the nearest face that covers the script";
    return true;
}

int KindCoverage(const InstalledFace &f, SymbolKind kind) { return kind == SymbolKind::signs ? f.signs : f.pictographs; }

// How well a symbol face serves a symbol request: 0 a font of the kind
// asked for, 1 one that has characters of the kind, 2 neither (a dingbat
// font for the Symbol font's signs, or for emoji).
int SymbolRank(const InstalledFace &f, SymbolKind kind) {
    if (SymbolKindOf(f.family) == kind) return 0;
    return KindCoverage(f, kind) > 0 ? 1 : 2;
}

int BestSymbolRank(const StageInput &in, SymbolKind kind) {
    int best = 3;
    for (int i : in.pool)
        if (in.run.classes[static_cast<size_t>(i)] == FontClass::symbol)
            best = std::min(best, SymbolRank(in.run.faces[static_cast<size_t>(i)], kind));
    return best;
}

// Symbol faces of the best rank for the request, and among them those
// with the most characters of its kind.
std::vector<int> FacesOfTheSymbolKind(const MapRun &run, const std::vector<int> &faces, SymbolKind kind) {
    auto key = [&](int i) {
        const InstalledFace &f = run.faces[static_cast<size_t>(i)];
        return std::make_pair(-SymbolRank(f, kind), KindCoverage(f, kind));
    };
    std::vector<int> best;
    for (int i : faces) {
        if (!best.empty() && key(i) < key(best.front())) continue;
        if (!best.empty() && key(best.front()) < key(i)) best.clear();
        best.push_back(i);
    }
    return best;
}

// Nothing within the tolerance: a face of the request's class when the
// font the library falls back on is of another class.
bool FaceOfTheClass(const StageInput &in, Substitution *s) {
    Substitution fallback = *s;
    TakeFallback(in, &fallback);
    FontClass fallbackClass = ClassOf(fallback.substitutePanose, fallback.family);
    if (fallback.face >= 0) fallbackClass = in.run.classes[static_cast<size_t>(fallback.face)];
    // The width asked is kept as the weight is: a default font without it
    // gives way to a face of its class that has it, for a name of no known
    // class too.
    bool width = fallback.face >= 0 && bLosesTheWidth(in, fallback.face, s->name);
    FontClass cls = s->requestedClass == FontClass::unknown && width ? fallbackClass : s->requestedClass;
    if (cls == FontClass::unknown) return false;
    // A fallback outside the fonts mapped onto (a fonts folder, the
    // available fonts) only when none of them is of the class.
    bool inside = fallback.face >= 0;
    SymbolKind kind = SymbolKindOf(s->name.family);
    bool ofKind = cls != FontClass::symbol ||
                  (inside && SymbolRank(in.run.faces[static_cast<size_t>(fallback.face)], kind) <= BestSymbolRank(in, kind));
    // nor does its small capitals' cut serve the plain text of a name
    bool cut = fallback.face >= 0 && bSpecialCut(fallback.family) && !bSpecialCut(s->name.family);
    if (fallbackClass == cls && inside && ofKind && !width && !cut) return false;
    std::vector<int> ofClass, ofFace;
    for (int i : in.pool) {
        if (in.run.classes[static_cast<size_t>(i)] != cls) continue;
        ofClass.push_back(i);
        if (bFaceAsked(in.run.faces[static_cast<size_t>(i)], s->name)) ofFace.push_back(i);
    }
    if (ofClass.empty()) return false;
    // A face of the weight and slant asked for comes before a nearer number:
    // an italic request gets an italic when the class has one.
    if (!ofFace.empty()) ofClass = ofFace;
    // A design's plain cut before its small capitals or initials, unless
    // the name asks for those.
    if (!bSpecialCut(s->name.family)) {
        std::vector<int> plain;
        for (int i : ofClass)
            if (!bSpecialCut(in.run.faces[static_cast<size_t>(i)].family)) plain.push_back(i);
        if (!plain.empty()) ofClass = plain;
    }
    if (cls == FontClass::symbol) ofClass = FacesOfTheSymbolKind(in.run, ofClass, kind);
    *s = fallback;
    s->requestedClass = cls;  // a name of no class of its own takes the default font's
    std::vector<Nearest> nearest = NearestFaces(in.run, ofClass, *s, in.engine, ofClass.size());
    int face;
    std::string how;
    if (!nearest.empty()) {
        std::vector<int> best;
        for (const Nearest &n : nearest)
            if (n.distance == nearest.front().distance) best.push_back(n.face);
        int general = MostGeneralFace(in.run, best, s->name);
        face = NearestInWidth(in, ofClass, *s, static_cast<WORD>(nearest.front().distance + NEAR_POINTS), general);
        s->distance = in.engine.Distance(s->requestedPanose, in.run.faces[static_cast<size_t>(face)].panose);
        how = "the nearest " + std::string(ClassText(cls)) + " face" +
              (face == general ? "" : " in width") + ", at distance " + std::to_string(s->distance) + ",";
    } else {
        face = MostGeneralFace(in.run, ofClass, s->name);
        how = "the most general " + std::string(ClassText(cls)) + " family";
    }
    // The library's answer by number, turned down by a later check, is no
    // default font.
    const LibraryAnswer &a = in.answer;
    if (a.matchKind == MATCH_BY_PANOSE && a.substituteValue < in.run.faces.size())
        s->why = "the nearest face by number, " + FaceName(in.run.faces[a.substituteValue]) + ", is not of the class, width, slope or cut the name asks for";
    else
        s->why = DefaultReason(in.run, *s) + "; the default font " + s->family +
                 (!inside ? std::string(" is not among the fonts mapped onto")
                  : width  ? " has no " + AskedFaceText(s->name) + " face"
                  : cut    ? std::string(" is a cut for a use of its own")
                  : ofKind ? std::string(" is ") + ClassText(fallbackClass)
                           : std::string(" holds another kind of symbols"));
    s->why += ", so " + how + " stands in";
    TakeFace(in.run, face, s);
    return true;
}

bool TheDefaultFont(const StageInput &in, Substitution *s) {
    if (in.answer.matchKind != MATCH_DEFAULT_FONT) return false;
    TakeFallback(in, s);
    s->why = DefaultReason(in.run, *s);
    return true;
}

bool TheSystemFont(const StageInput &in, Substitution *s) {
    TakeFallback(in, s);
    s->why = DefaultReason(in.run, *s);
    return true;
}

// A name of a non-Latin script is answered only by a face that covers the
// script while one is installed; the font itself and the user's exception
// are taken as they are.
bool bKeepsTheScript(const StageInput &in, Method method, const Substitution &s) {
    if (in.script == NO_SCRIPT || method == Method::available || method == Method::exception ||
        method == Method::none || method == Method::script)
        return true;
    auto covers = [&](int i) {
        const InstalledFace &f = in.run.faces[static_cast<size_t>(i)];
        return bFaceCoversScript(f.scripts, f.family, in.script);
    };
    if (s.face >= 0 && covers(s.face)) return true;
    return std::none_of(in.pool.begin(), in.pool.end(), covers);
}

// A symbol name found by its number keeps its kind: no dingbat font for
// the Symbol font's signs while a font of signs is installed.
bool bKeepsTheSymbolKind(const StageInput &in, Method method, const Substitution &s) {
    if (s.requestedClass != FontClass::symbol || method != Method::panose || s.face < 0) return true;
    SymbolKind kind = SymbolKindOf(s.name.family);
    return SymbolRank(in.run.faces[static_cast<size_t>(s.face)], kind) <= BestSymbolRank(in, kind);
}

// A math name found by its number keeps to math fonts while one is
// installed: a text face of the same digits lacks its signs.
bool bKeepsTheMath(const StageInput &in, Method method, const Substitution &s) {
    if (s.requestedClass != FontClass::math || method != Method::panose || s.face < 0 ||
        in.run.classes[static_cast<size_t>(s.face)] == FontClass::math)
        return true;
    return std::none_of(in.pool.begin(), in.pool.end(),
                        [&](int i) { return in.run.classes[static_cast<size_t>(i)] == FontClass::math; });
}

bool bLatinText(FontClass c) { return c == FontClass::serif || c == FontClass::sans || c == FontClass::mono || c == FontClass::script; }

// A Latin text name found by its number or through its clone's family
// keeps its class, width and slope while a face of its class has them, as
// a nearer weight is kept: a number whose digits say "any" matches a
// serif italic to a sans request, and a clone's family lacks the width
// that sets the lines.  The class stage then finds that face.
bool bKeepsTheFace(const StageInput &in, Method method, const Substitution &s) {
    if ((method != Method::panose && method != Method::cloneFamily) || s.face < 0 || !bLatinText(s.requestedClass))
        return true;
    const InstalledFace &f = in.run.faces[static_cast<size_t>(s.face)];
    bool classKept = method == Method::cloneFamily || !bLatinText(in.run.classes[static_cast<size_t>(s.face)]) ||
                     in.run.classes[static_cast<size_t>(s.face)] == s.requestedClass;
    bool slopeKept = method == Method::cloneFamily || f.italic == s.name.italic;
    // nor a design's small capitals or initials for its plain text
    bool cutKept = method == Method::cloneFamily || !bSpecialCut(f.family) || bSpecialCut(s.name.family);
    if (classKept && slopeKept && cutKept && f.condensed == s.name.condensed) return true;
    return std::none_of(in.pool.begin(), in.pool.end(), [&](int i) {
        const InstalledFace &g = in.run.faces[static_cast<size_t>(i)];
        return in.run.classes[static_cast<size_t>(i)] == s.requestedClass && g.condensed == s.name.condensed &&
               (slopeKept || g.italic == s.name.italic) && (cutKept || !bSpecialCut(g.family));
    });
}

struct Stage {
    Method method;
    bool (*decide)(const StageInput &in, Substitution *s);
};

// The order of the decision.
constexpr Stage STAGES[] = {
    {Method::available, TheFontItself},
    {Method::exception, TheUsersException},
    {Method::none, MatchingIsOff},
    {Method::metricClone, MetricClone},
    {Method::cloneFamily, NearestFaceOfTheClone},
    {Method::relative, Relative},
    {Method::panose, NearestByPanose},
    {Method::script, FaceOfTheScript},
    {Method::fontClass, FaceOfTheClass},
    {Method::defaultFont, TheDefaultFont},
    {Method::systemDefault, TheSystemFont},
};

}  // namespace

void TakeFace(const MapRun &run, int face, Substitution *s) {
    s->face = face;
    const InstalledFace &f = run.faces[static_cast<size_t>(face)];
    s->family = f.family;
    s->style = f.style;
    std::memcpy(s->substitutePanose, f.panose, 10);
    s->substituteSource = f.panoseSource;
}

bool bFaceAsked(const InstalledFace &f, const FontName &wanted) {
    constexpr WORD SEMIBOLD_CODE = 7;
    bool boldWanted = wanted.weight != WEIGHT_CODE_ANY && wanted.weight >= SEMIBOLD_CODE;
    return f.italic == wanted.italic && f.condensed == wanted.condensed &&
           (WeightCodeOf(f.weight) >= SEMIBOLD_CODE) == boldWanted;
}

WORD Engine::Distance(const BYTE *requested, const BYTE *candidate) {
    if (!planned || std::memcmp(plan.requested, requested, 10) != 0) {
        plan = MakeScoringPlan(requested, requested[0]);
        planned = true;
    }
    return wScoreCandidate(plan, candidate, UNLIMITED);
}

int BestFaceOfFamily(const MapRun &run, const std::vector<int> &pool, const std::string &family, const FontName &wanted) {
    int best = -1;
    // Of a family cut in design sizes, a plain name asks the text size.
    auto key = [&](int i) {
        const InstalledFace &f = run.faces[static_cast<size_t>(i)];
        return std::make_pair(StyleDistance(f, wanted), SizeFromAsked(f, wanted));
    };
    auto consider = [&](const std::string &name) {
        for (int i : FacesOfFamily(run.index, name)) {
            if (!std::binary_search(pool.begin(), pool.end(), i)) continue;
            if (best < 0 || key(i) < key(best)) best = i;
        }
    };
    consider(family);
    // A design whose weights are families of their own ("Latin Modern Mono
    // Light" holds the bold that "Latin Modern Mono" lacks, "Open Sans
    // SemiBold" the semibold): their faces are the family's, nearer ones
    // winning.
    if (best < 0) return best;
    for (std::string_view weight : {"Thin", "ExtraLight", "Light", "Medium", "Demi", "SemiBold", "Bold", "ExtraBold", "Black", "Heavy"})
        consider(family + " " + std::string(weight));
    return best;
}

void DecideSubstitute(const StageInput &in, Substitution *s) {
    s->asked = in.answer.converted;
    if (in.nearest) s->nearest = NearestFaces(in.run, in.pool, *s, in.engine, NEAREST_SHOWN);
    for (const Stage &stage : STAGES) {
        Substitution decided = *s;
        if (!stage.decide(in, &decided) || !bKeepsTheScript(in, stage.method, decided) ||
            !bKeepsTheSymbolKind(in, stage.method, decided) || !bKeepsTheMath(in, stage.method, decided) ||
            !bKeepsTheFace(in, stage.method, decided))
            continue;
        *s = decided;
        s->method = stage.method;
        return;
    }
}
