// The mapping pipeline.  Each requested name is one map request to the
// library over the candidate faces, so that each answer stands for one
// name; the stages then decide from it (stages.cpp).
#include "substitutes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "base/names.h"
#include "font_scripts.h"
#include "metric_clones.h"
#include "nearest_width.h"
#include "stages.h"
#include "status.h"
#include "panose_measure.h"

namespace {

// Of the 95 printable ASCII characters, what a Latin text face has at least.
constexpr int LATIN_TEXT_COVERAGE = 90;

constexpr size_t MAX_CANDIDATES = 619;  // a packed list holds 620 fonts, 619 in name order
constexpr BYTE PROPORTION_CONDENSED = 6, PROPORTION_MONOSPACED = 9;

bool bRegularStyle(const InstalledFace &f) { return !f.italic && !f.condensed && f.weight >= 350 && f.weight <= 450; }

// A name of the face's family: any that fontconfig gives it, or one cut
// to the 31 characters a logical font holds, as font menus show them.
bool bNamesFamily(const InstalledFace &f, const std::string &name) {
    constexpr size_t CUT = LF_FACESIZE - 1;
    auto same = [&](const std::string &family) {
        return bSameFamily(family, name) ||
               (name.size() == CUT && family.size() > CUT && iCompareNames(family.substr(0, CUT).c_str(), name.c_str()) == 0);
    };
    if (same(f.family)) return true;
    return std::any_of(f.otherFamilies.begin(), f.otherFamilies.end(), same);
}

// Where no database knows a face and its table gives no number, the one
// measured from its glyphs.
void MeasuredNumber(InstalledFace *face) {
    if (!face->measured) return;
    std::memcpy(face->panose, face->measuredPanose, 10);
    face->panoseSource = "measured from the glyphs of " + (face->file.empty() ? std::string("the installed font") : face->file);
}

// A face's own number, unless it merely repeats its family's regular face
// (as some families store one number for every face): then the regular
// face's digits get this face's weight and slant.
void OwnNumber(const BYTE *regular, InstalledFace *face) {
    if (face->panoseSource != "font file" || !bMAIVerifyPANOSENumber(face->panose) || bCarriesNoNumber(face->panose)) {
        std::fill(face->panose, face->panose + 10, BYTE{1});
        face->panoseSource = "none";
        MeasuredNumber(face);
        return;
    }
    face->panoseSource = face->file.empty() ? "installed font" : "font file " + face->file;
    if (bRegularStyle(*face) || regular == nullptr) return;
    if (std::memcmp(regular, face->panose, 10) != 0) return;
    ApplyFaceStyle(face->panose, WeightCodeOf(face->weight), face->italic);
    face->panoseSource += " (the regular face's digits, given this face's weight and slant)";
}

// The number of the first regular face of each family that has a number of
// its own, as the faces were read (before any is given from a database).
std::unordered_map<std::string, std::array<BYTE, 10>> RegularNumbers(const std::vector<InstalledFace> &faces) {
    std::unordered_map<std::string, std::array<BYTE, 10>> regular;
    for (const InstalledFace &f : faces) {
        if (!bRegularStyle(f) || f.panoseSource == "none" || regular.count(f.family) != 0) continue;
        std::memcpy(regular[f.family].data(), f.panose, 10);
    }
    return regular;
}

// A sibling's Latin-text digits made this face's: its weight, its slant.
void GiveFaceStyle(BYTE *panose, const InstalledFace &sibling, const InstalledFace &f) {
    if (panose[0] != KIND_LATIN_TEXT) return;
    if (panose[DIGIT_WEIGHT] > 1) panose[DIGIT_WEIGHT] = static_cast<BYTE>(WeightCodeOf(f.weight));
    BYTE &form = panose[DIGIT_LETTERFORM];
    if (sibling.italic && !f.italic && form > UPRIGHT_LAST) form = static_cast<BYTE>(form - OBLIQUE_SHIFT);
    if (!sibling.italic && f.italic) ApplyFaceStyle(panose, WEIGHT_CODE_ANY, true);
}

// The faces of one family are compared with each other's numbers: when a
// database knows some of them, the others get the digits of the nearest
// face it knows, given their own weight and slant, rather than their
// files' numbers of another maker's judgement.
void FromOneSource(const std::vector<InstalledFace> &faces, std::vector<NumberQuery> *queries) {
    // The faces a database knows, by family, in order; a face given digits
    // here is never a source for another.
    std::unordered_map<std::string, std::vector<size_t>> known;
    for (size_t j = 0; j < faces.size(); ++j)
        if ((*queries)[j].found) known[faces[j].family].push_back(j);
    if (known.empty()) return;
    for (size_t i = 0; i < faces.size(); ++i) {
        NumberQuery &q = (*queries)[i];
        if (q.found) continue;
        const InstalledFace &f = faces[i];
        auto family = known.find(f.family);
        if (family == known.end()) continue;
        FontName style{f.family, WeightCodeOf(f.weight), f.italic, true, f.condensed};
        size_t nearest = family->second.front();
        for (size_t j : family->second)
            if (StyleDistance(faces[j], style) < StyleDistance(faces[nearest], style)) nearest = j;
        const NumberQuery &from = (*queries)[nearest];
        const InstalledFace &sibling = faces[nearest];
        std::memcpy(q.panose, from.panose, 10);
        GiveFaceStyle(q.panose, sibling, f);
        q.found = true;
        q.source = from.source + " (the " + sibling.style + " face's digits, given this face's weight and slant)";
    }
}

// A math font's number reads as a text font's ("Cambria Math" carries
// Cambria's): its name's word wins, as it does for an installed face.
FontClass RequestClass(const BYTE *panose, const std::string &family) {
    FontClass named = ClassOfName(family);
    if (named == FontClass::math || named == FontClass::symbol) return named;
    return ClassOf(panose, family);
}

FontClass FaceClass(const InstalledFace &f) {
    // A math font's number and flags read as a text or symbol font's, a
    // symbol font's number often as a text font's ("Noto Sans Symbols2").
    FontClass named = ClassOfName(f.family);
    if (named == FontClass::math || named == FontClass::symbol) return named;
    if (f.symbol || f.panose[0] == 5) return FontClass::symbol;
    if (f.monospace) return FontClass::mono;
    return ClassOf(f.panose, f.family);
}

int FamilyCoverage(const MapRun &run, const std::string &family) {
    int best = 0;
    for (const InstalledFace &f : run.faces)
        if (f.family == family) best = std::max(best, f.latinCoverage);
    return best;
}

// MapRun::familyCoverage of the faces.
std::vector<int> FamilyCoverages(const std::vector<InstalledFace> &faces) {
    std::unordered_map<std::string, int> best;
    for (const InstalledFace &f : faces) {
        int &b = best[f.family];
        b = std::max(b, f.latinCoverage);
    }
    std::vector<int> coverage;
    coverage.reserve(faces.size());
    for (const InstalledFace &f : faces) coverage.push_back(best[f.family]);
    return coverage;
}

// One record per candidate face; a family's regular face goes by the
// family's name, so that the library finds a family by name.
HGLOBAL PackCandidates(HGLOBAL session, const MapRun &run, const std::vector<int> &pool) {
    std::unordered_map<std::string, int> regular;
    for (int i : pool) {
        const InstalledFace &f = run.faces[static_cast<size_t>(i)];
        auto [at, fresh] = regular.emplace(f.family, i);
        if (!fresh && StyleDistance(f, FontName{}) < StyleDistance(run.faces[static_cast<size_t>(at->second)], FontName{}))
            at->second = i;
    }
    std::vector<std::array<char, FONT_NAME_SIZE>> names(pool.size());
    for (size_t k = 0; k < pool.size(); ++k) {
        const InstalledFace &f = run.faces[static_cast<size_t>(pool[k])];
        if (regular[f.family] == pool[k]) vCopyName(names[k].data(), f.family.c_str(), FONT_NAME_SIZE);
        else vCopyName(names[k].data(), FaceName(f).c_str(), FONT_NAME_SIZE);
    }
    // The list keeps its records in name order.  Names that all differ are
    // laid out in that order into room made once, each appended: no record
    // moves, the block never grows, no search.  Names that compare equal
    // are packed one by one as they came, since the list places each among
    // its equals.
    std::vector<size_t> order(pool.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    auto before = [&](size_t a, size_t b) { return iCompareNames(names[a].data(), names[b].data()) < 0; };
    std::sort(order.begin(), order.end(), before);
    bool distinct = true;
    for (size_t k = 1; k < order.size() && distinct; ++k) distinct = before(order[k - 1], order[k]);
    HGLOBAL list = pool.empty() ? nullptr : hNewFontList(static_cast<WORD>(pool.size()));
    if (distinct && list != nullptr) {
        HandleList *header = pLockFontListHeader(list);
        bool ok = header != nullptr;
        for (size_t k : order) {
            FontRecord record{};
            std::memcpy(record.name, names[k].data(), FONT_NAME_SIZE);
            std::memcpy(record.panose, run.faces[static_cast<size_t>(pool[k])].panose, PANOSE_SIZE);
            record.hostValue = static_cast<DWORD>(pool[k]);
            vCompleteFontRecord(&record);
            ok = ok && wListAppend(header, &record) != NO_INDEX;
        }
        if (header) GlobalUnlock(list);
        if (!ok) vFreeFontList(list);
        return ok ? list : nullptr;
    }
    for (size_t k = 0; k < pool.size(); ++k) {
        const int i = pool[k];
        const InstalledFace &f = run.faces[static_cast<size_t>(i)];
        char *name = names[k].data();
        DWORD value = static_cast<DWORD>(i);
        BYTE panose[10];
        std::memcpy(panose, f.panose, 10);
        if (rcMAIPackList(session, &list, MAI_TAG_NAME, name, MAI_TAG_PANOSE, panose, MAI_TAG_HOSTVALUE, &value,
                          MAI_TAG_END) != MAI_OK) {
            if (list) rcMAIFreeList(session, list);
            return nullptr;
        }
    }
    return list;
}

bool AskLibrary(const MapInput &in, HGLOBAL available, const Substitution &s, LibraryAnswer *answer) {
    HGLOBAL requested = nullptr;
    char name[FONT_NAME_SIZE];
    vCopyName(name, s.asked.c_str(), FONT_NAME_SIZE);
    BYTE panose[10];
    std::memcpy(panose, s.requestedPanose, 10);
    // A number that does not verify (mostly "any" digits) would match
    // nearly everything: such a name is matched by name only.
    if (!bMAIVerifyPANOSENumber(panose)) std::fill(panose, panose + 10, BYTE{1});
    DWORD value = 0;
    if (rcMAIPackList(in.session, &requested, MAI_TAG_NAME, name, MAI_TAG_PANOSE, panose, MAI_TAG_HOSTVALUE, &value,
                      MAI_TAG_END) != MAI_OK)
        return false;
    HGLOBAL result = hMAIMapRequest(in.session, available, requested, in.spelling, 2, 1);
    bool ok = result != nullptr;
    if (ok) {
        char converted[FONT_NAME_SIZE] = {}, chosen[FONT_NAME_SIZE] = {};
        ok = wMAIUnpackList(in.session, requested, 0, MAI_TAG_NAME, converted, MAI_TAG_END) != MAI_ERR_FAILED &&
             wMAIUnpackList(in.session, result, 0, MAI_TAG_NAME, chosen, MAI_TAG_PANOSE, answer->panose,
                            MAI_TAG_MATCHKIND, &answer->matchKind, MAI_TAG_DISTANCE, &answer->distance,
                            MAI_TAG_SUBSTVALUE, &answer->substituteValue, MAI_TAG_END) != MAI_ERR_FAILED;
        answer->converted = converted;
        answer->name = chosen;
        rcMAIFreeList(in.session, result);
    }
    rcMAIFreeList(in.session, requested);
    return ok;
}

// For a name answered from afar (by a number, its class, its script, a
// default, or a relative while its own design can be had), the packages
// that carry its design, a clone or a relative, unless what they install
// is here.
std::vector<FontPackage> SuggestPackages(const MapRun &run, const Substitution &s) {
    if (s.method == Method::available || s.method == Method::exception || s.method == Method::metricClone) return {};
    std::vector<std::string> spellings{s.name.family};
    for (const std::string &v : FamilyVariants(s.name.family)) spellings.push_back(v);
    std::vector<FontPackage> out;
    for (const FontPackage &p : PackagesFor(spellings)) {
        if (!FacesOfFamily(run.index, p.family).empty() || bSameFamily(p.family, s.family)) continue;
        if (s.method == Method::relative && p.relation != "same-design") continue;
        out.push_back(p);
    }
    return out;
}

std::vector<InstalledFace> GivenFaces(const MapInput &in) {
    std::vector<InstalledFace> faces;
    for (const std::string &name : in.available) {
        InstalledFace f;
        f.family = name;
        f.style = "Regular";
        f.coversLatin = true;
        f.latinCoverage = 1;
        wMAIExGetPANOSENumber(in.session, MAI_PANOSE_FORMAT, WEIGHT_CODE_ANY, 0, name.c_str(), f.panose);
        f.panoseSource = bNoNumber(f.panose) ? "none" : "font file";
        faces.push_back(f);
    }
    return faces;
}

}  // namespace

// The slant and the width weigh more than the step from regular to bold:
// a bold italic asked of a family without one gets its italic (as a
// typographer keeps the emphasis), a condensed face its narrow cut.
int StyleDistance(const InstalledFace &f, const FontName &wanted) {
    constexpr int SLANT = 7, WIDTH = 7;
    int want = wanted.weight == WEIGHT_CODE_ANY ? WEIGHT_CODE_REGULAR : wanted.weight;
    return 2 * std::abs(static_cast<int>(WeightCodeOf(f.weight)) - want) + (f.italic != wanted.italic ? SLANT : 0) +
           (f.condensed != wanted.condensed ? WIDTH : 0);
}

// How far a face's design size, written before its style ("08 Regular",
// "12 Italic"), is from the sizes the name asks: those of running text, 10
// to 12 points, unless its optical size word asks a caption's or a
// display's; 0 for a face that names no size.
int SizeFromAsked(const InstalledFace &f, const FontName &wanted) {
    int size = 0;
    for (size_t i = 0; i < f.style.size() && i < 3 && std::isdigit(static_cast<unsigned char>(f.style[i])); ++i)
        size = size * 10 + (f.style[i] - '0');
    if (size == 0) return 0;
    std::string word = OpticalSizeWord(wanted.family);
    int smallest = 10, largest = 12;
    if (word == "caption" || word == "micro") smallest = 1, largest = 9;
    else if (!word.empty()) smallest = 14, largest = 999;
    return size < smallest ? smallest - size : size > largest ? size - largest : 0;
}

std::string FaceName(const InstalledFace &f) { return f.family + " " + f.style; }

void NumberFaces(const NumberSources &sources, std::vector<InstalledFace> *faces, std::vector<FontClass> *classes) {
    if (bMeasuredOnly()) {
        for (InstalledFace &f : *faces) {
            if (!f.measureTried) MeasureFace(&f);
            std::fill(f.panose, f.panose + 10, BYTE{1});
            f.panoseSource = "none";
            MeasuredNumber(&f);
        }
        classes->clear();
        for (const InstalledFace &f : *faces) classes->push_back(FaceClass(f));
        return;
    }
    std::vector<NumberQuery> queries;
    queries.reserve(faces->size());
    for (const InstalledFace &f : *faces) {
        NumberQuery q;
        q.name = FaceName(f);
        q.family = f.family;
        q.weight = WeightCodeOf(f.weight);
        q.italic = f.italic;
        queries.push_back(std::move(q));
    }
    LookUpNumbers(sources, &queries);
    FromOneSource(*faces, &queries);
    std::unordered_map<std::string, std::array<BYTE, 10>> regular = RegularNumbers(*faces);
    for (size_t i = 0; i < faces->size(); ++i) {
        InstalledFace &f = (*faces)[i];
        if (queries[i].found) {
            std::memcpy(f.panose, queries[i].panose, 10);
            f.panoseSource = queries[i].source;
        } else {
            auto sibling = regular.find(f.family);
            OwnNumber(sibling == regular.end() ? nullptr : sibling->second.data(), &f);
        }
    }
    classes->clear();
    for (const InstalledFace &f : *faces) classes->push_back(FaceClass(f));
}

// A name that is an installed family, or a face's PostScript name, is
// taken whole; any other is taken apart.
FontName NameOfRequest(const std::vector<InstalledFace> &faces, const std::string &given) {
    return NameOfRequest(faces, IndexFaces(faces), given);
}

FontName NameOfRequest(const std::vector<InstalledFace> &faces, const FaceIndex &index, const std::string &given) {
    std::string requested = DocumentFontName(given);
    std::string key = FamilyKey(requested);
    int family = -1;
    if (requested.size() == LF_FACESIZE - 1) {
        // A name cut to a logical font's length may name a longer family.
        for (size_t i = 0; i < faces.size() && family < 0; ++i)
            if (bNamesFamily(faces[i], requested)) family = static_cast<int>(i);
    } else {
        family = FirstFaceUnder(index.anyFamily, key);
    }
    if (family >= 0) {
        const InstalledFace &f = faces[static_cast<size_t>(family)];
        return FontName{f.family, WEIGHT_CODE_ANY, false, false, f.condensed};
    }
    // The first face by PostScript name or by "family style".
    int face = FirstFaceUnder(index.postscript, requested);
    int byFaceName = FirstFaceUnder(index.faceNames, key);
    if (byFaceName >= 0 && (face < 0 || byFaceName < face)) face = byFaceName;
    if (face >= 0) {
        const InstalledFace &f = faces[static_cast<size_t>(face)];
        return FontName{f.family, WeightCodeOf(f.weight), f.italic, true, f.condensed};
    }
    return SplitFontName(requested);
}

void NumberOfRequest(const NumberSources &sources, const std::vector<InstalledFace> &faces,
                     const std::string &requested, const FontName &name, BYTE *panose, std::string *source) {
    NumberOfRequest(sources, faces, IndexFaces(faces), requested, name, panose, source);
}

void NumberOfRequest(const NumberSources &sources, const std::vector<InstalledFace> &faces, const FaceIndex &index,
                     const std::string &requested, const FontName &name, BYTE *panose, std::string *source) {
    // The family as named, then its shorter spellings; the first known wins.
    std::vector<NumberQuery> queries(1);
    queries[0].name = DocumentFontName(requested);
    queries[0].family = name.family;
    for (const std::string &variant : FamilyVariants(name.family)) {
        // A shorter spelling names a family, whose row then gets the face.
        NumberQuery q;
        q.family = variant;
        queries.push_back(q);
    }
    for (NumberQuery &q : queries) {
        q.weight = name.weight;
        q.italic = name.italic;
    }
    LookUpNumbers(sources, &queries);
    FontClass named = ClassOfName(name.family);
    for (size_t i = 0; i < queries.size(); ++i) {
        const NumberQuery &q = queries[i];
        if (!q.found) continue;
        // A shorter spelling may name a sibling of another class ("Lucida
        // Typewriter" is no Lucida Sans): the name's own words win then.
        // (A cue the shorter spelling has too, as "American Typewriter"
        // has, is the row's to judge.)
        if (i > 0 && named != FontClass::unknown && ClassOfNumber(q.panose) != named && ClassOfName(q.family) != named)
            continue;
        std::memcpy(panose, q.panose, 10);
        *source = q.source;
        // A shorter spelling lost the width the name asked for; a fixed
        // pitch's narrow cut ("Courier Condensed") is still fixed pitch.
        if (i > 0 && name.condensed && panose[0] == 2 && panose[3] != PROPORTION_CONDENSED &&
            panose[3] != PROPORTION_MONOSPACED) {
            panose[3] = PROPORTION_CONDENSED;
            *source += " (its digits made condensed)";
        }
        return;
    }
    std::fill(panose, panose + 10, BYTE{1});
    *source = "none";
    // Not in a database: the installed face of that style, if any, of the
    // family or of a shorter spelling of it.
    for (size_t i = 0; i < queries.size(); ++i) {
        const std::string &family = i == 0 ? name.family : queries[i].family;
        const InstalledFace *best = nullptr;
        for (int at : FacesOfFamily(index, family)) {
            const InstalledFace &f = faces[static_cast<size_t>(at)];
            if (best == nullptr || StyleDistance(f, name) < StyleDistance(*best, name)) best = &f;
        }
        if (best == nullptr || bNoNumber(best->panose)) continue;
        std::memcpy(panose, best->panose, 10);
        *source = best->panoseSource;
        if (i > 0 && name.condensed && panose[0] == 2) panose[3] = PROPORTION_CONDENSED;
        return;
    }
}

int MostGeneralFace(const MapRun &run, const std::vector<int> &faces, const FontName &wanted) {
    std::string size = OpticalSizeWord(wanted.family);
    // Each face's rank is made once; smaller is better, the name last.
    auto rank = [&](int i) {
        const InstalledFace &f = run.faces[static_cast<size_t>(i)];
        int coverage = static_cast<size_t>(i) < run.familyCoverage.size() ? run.familyCoverage[static_cast<size_t>(i)]
                                                                           : FamilyCoverage(run, f.family);
        return std::array<int, 4>{OpticalSizeWord(f.family) == size ? 0 : 1, -coverage, StyleDistance(f, wanted),
                                  SizeFromAsked(f, wanted)};
    };
    int best = faces.empty() ? -1 : faces.front();
    std::array<int, 4> bestRank = best < 0 ? std::array<int, 4>{} : rank(best);
    for (int i : faces) {
        std::array<int, 4> r = rank(i);
        if (r < bestRank || (r == bestRank && FaceName(run.faces[static_cast<size_t>(i)]) <
                                                  FaceName(run.faces[static_cast<size_t>(best)]))) {
            best = i;
            bestRank = r;
        }
    }
    return best;
}

int MapNames(const MapInput &in, MapRun *run) {
    run->faces = in.availableGiven ? GivenFaces(in) : InstalledFaces(in.folderDc, in.useCache);
    if (run->faces.empty())
        return Refuse(MAI_SUB_ERR_NO_FONTS, in.availableGiven      ? "the available fonts name no fonts"
                                            : in.fontsDir.empty() ? "no fonts are installed on this machine"
                                                                  : "the fonts folder holds no fonts: " + in.fontsDir);
    // A family whose name says it is narrow is, whatever width its table
    // gives ("Latin Modern Sans Demi Cond" says a normal one); so is one
    // that says it is slanted ("Latin Modern Roman Slanted" calls its faces
    // Regular).  (The faces of a family come together: its words are read
    // once.)
    const std::string *family = nullptr;
    bool narrow = false, slanted = false;
    for (InstalledFace &f : run->faces) {
        if (family == nullptr || *family != f.family) {
            family = &f.family;
            narrow = bNarrowFamily(f.family);
            slanted = bSlantedFamily(f.family);
        }
        f.condensed = f.condensed || narrow;
        f.italic = f.italic || slanted;
    }
    NumberFaces(in.sources, &run->faces, &run->classes);
    run->index = IndexFaces(run->faces);
    run->familyCoverage = FamilyCoverages(run->faces);
    rcMAIGetPreferences(in.session, MAI_PREF_TOLERANCE, &run->tolerance, MAI_TAG_END);
    run->matchingOn = bMAIMappingEnabled(in.session) != 0;

    // Latin text goes only to faces that have its letters; a symbol font
    // may go to any face (the numbers keep it among symbol fonts).
    std::vector<int> latin, every;
    bool otherScript = false;
    for (size_t i = 0; i < run->faces.size(); ++i) {
        every.push_back(static_cast<int>(i));
        // Latin text is shown by text faces: not by symbol or math fonts,
        // nor by a family made for another script (a CJK family's Latin
        // letters are its second script; a face of another script that has
        // the letters A-Z but not the rest of printable ASCII), whatever
        // numbers they carry or are measured.
        // (The faces of a family come together: its script is told once.)
        const InstalledFace &f = run->faces[i];
        if (i == 0 || f.family != run->faces[i - 1].family) otherScript = bMadeForAnotherScript(f.family);
        if (f.coversLatin && f.latinCoverage >= LATIN_TEXT_COVERAGE && run->classes[i] != FontClass::symbol &&
            run->classes[i] != FontClass::math && !otherScript)
            latin.push_back(static_cast<int>(i));
    }
    for (std::vector<int> *pool : {&latin, &every}) {
        if (pool->size() <= MAX_CANDIDATES) continue;
        run->notes += "only " + std::to_string(MAX_CANDIDATES) + " of the " + std::to_string(pool->size()) +
                      " candidate faces are considered\n";
        std::stable_sort(pool->begin(), pool->end(), [&](int a, int b) {
            return run->faces[static_cast<size_t>(a)].latinCoverage > run->faces[static_cast<size_t>(b)].latinCoverage;
        });
        pool->resize(MAX_CANDIDATES);
        std::sort(pool->begin(), pool->end());
    }
    // Each candidate list is packed when a name first needs it; a single
    // name needs only one.
    HGLOBAL latinList = nullptr, everyList = nullptr;
    Engine engine;
    int rc = Succeed();
    for (size_t n = 0; n < in.names.size(); ++n) {
        const std::string &requested = in.names[n];
        Substitution s;
        s.requested = requested;
        s.name = NameOfRequest(run->faces, run->index, requested);
        s.asked = s.name.family;
        NumberOfRequest(in.sources, run->faces, run->index, requested, s.name, s.requestedPanose, &s.requestedSource);
        s.requestedClass = RequestClass(s.requestedPanose, s.name.family);
        // A family the system's font configuration knows by its kind.
        if (s.requestedClass == FontClass::unknown) s.requestedClass = ConfiguredClass(s.name.family);
        // A font that is installed is itself, whatever its letters.
        bool installed = BestFaceOfFamily(*run, every, s.name.family, s.name) >= 0;
        int script = ScriptOfName(s.name.family);
        bool anyFace = installed || s.requestedClass == FontClass::symbol || s.requestedClass == FontClass::math ||
                       script != NO_SCRIPT || latin.empty();
        HGLOBAL &list = anyFace ? everyList : latinList;
        const std::vector<int> &pool = anyFace ? every : latin;
        if (list == nullptr) list = PackCandidates(in.session, *run, pool);
        LibraryAnswer answer;
        if (list == nullptr || !AskLibrary(in, list, s, &answer)) {
            rc = Refuse(MAI_SUB_ERR_LIBRARY, "the map request failed");
            break;
        }
        DocumentWidths widths;
        bool known = bRequestWidths(n < in.widths.size() ? in.widths[n] : DocumentWidths{}, s.name, &widths);
        DecideSubstitute(StageInput{*run, pool, answer, engine, in.nearest, script, known ? &widths : nullptr}, &s);
        if (in.suggest) s.packages = SuggestPackages(*run, s);
        run->results.push_back(std::move(s));
    }
    for (HGLOBAL list : {latinList, everyList})
        if (list) rcMAIFreeList(in.session, list);
    return rc;
}
