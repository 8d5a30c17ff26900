// How well measured PANOSE digits agree with the numbers installed faces
// carry, and how long measuring a face takes.
//
// Every installed face whose OS/2 table carries a number is taken, and the
// faces are split by family into a calibration half and a check half (by a
// hash of the design's name, so the split never depends on the results):
// the classifier's thresholds were fitted on the calibration half only, and
// the agreement printed is the check half's unless --half says otherwise.
//
// Usage: panose_measure_bench [--half calibration|check|all] [--fonts-dir FOLDER]... [--dump FILE]
//   --fonts-dir adds the faces of a folder that is not installed (as
//   scripts/fetch-calibration-fonts makes), split by the same hash; their
//   agreement is printed beside the installed faces' and with them.
//   --dump writes the measures and stored digits of the half's faces as a
//   table, the data the thresholds are fitted to.
// Weight and slant are also counted over the faces whose stored digit
// agrees with their own weight class and italic flags: where those
// disagree the table is more likely at fault than the measurement.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "panose_measure.h"

namespace {

struct StoredFace {
    std::string family, style, file, group;
    int index = 0;
    BYTE stored[10] = {};
    int weightClass = 0;     // the OS/2 table's
    bool flaggedItalic = false;  // its italic or oblique bit, or a slant in the post table
    bool check = false;
    bool added = false;  // from a folder of calibration fonts, not installed
};

// Faces of one design share a group, so that no design lies in both
// halves: Noto's script families that carry Latin letters carry those of
// their Sans or Serif (the others are families of their own); Latin
// Modern's and Linux's families are cuts of a few designs; a narrow
// family is its design's.
std::string FirstWords(const std::string &family, int words) {
    size_t at = 0;
    for (int i = 0; i < words && at != std::string::npos; ++i) at = family.find(' ', at + 1);
    return family.substr(0, at);
}

// The words a family's name ends in that name a cut of its design: a
// width, a size or a weight.
const char *const CUT_WORDS[] = {" Narrow", " Cn", " Condensed", " Caption", " Display", " Light", " Thin", " Medium",
                                 " Demi", " Semibold", " Inclined", " Upright"};

// Designs whose families start with the design's name and go on with a
// cut or a companion of it: STIX's sizes and variants, Go's Mono and
// Smallcaps, Courier Prime's Code and Sans, Gentium's Book, Karla's Tamil.
struct Design {
    const char *prefix, *name;
};
const Design DESIGNS[] = {{"STIX", "STIX"}, {"Go ", "Go"}, {"Courier Prime", "Courier Prime"}, {"Gentium ", "Gentium"},
                          {"Karla ", "Karla"}};

std::string GroupOf(const std::string &family, bool latin) {
    if (family.rfind("Noto ", 0) == 0) {
        if (!latin) return family;
        std::string group = FirstWords(family, 2);
        for (const char *kept : {" Mono", " Display"})
            if (family.find(kept) != std::string::npos) group += kept;
        return group;
    }
    if (family.rfind("Latin Modern ", 0) == 0) return FirstWords(family, 3);
    if (family.rfind("Linux ", 0) == 0) return FirstWords(family, 2);
    for (const Design &d : DESIGNS)
        if (family.rfind(d.prefix, 0) == 0) return d.name;
    // The foundry's families: the design's name, then ADF and a variant.
    if (size_t at = family.find(" ADF"); at != std::string::npos) return family.substr(0, at);
    std::string group = family;
    for (bool cut = true; cut;) {
        cut = false;
        for (const char *word : CUT_WORDS) {
            size_t n = std::strlen(word);
            if (group.size() > n && group.compare(group.size() - n, n, word) == 0) {
                group.erase(group.size() - n);
                cut = true;
            }
        }
    }
    return group;
}

// A group is in the check half by one bit of a hash of its name: the same
// group always falls in the same half, whatever else is installed.  The bit
// was chosen, before any threshold was set, as the one that split the
// faces most evenly (144 and 138 of Latin text).
void SplitHalves(std::vector<StoredFace> *faces) {
    for (StoredFace &f : *faces) {
        std::uint32_t hash = 2166136261u;
        for (unsigned char c : f.group) hash = (hash ^ c) * 16777619u;
        f.check = (hash >> 6) & 1;
    }
}

bool bStoredNumber(FT_Library library, StoredFace *f) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, f->file.c_str(), f->index, &face) != 0) return false;
    auto *os2 = static_cast<TT_OS2 *>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    bool ok = os2 != nullptr && os2->version != 0xFFFF;
    if (ok) {
        std::memcpy(f->stored, os2->panose, 10);
        f->weightClass = os2->usWeightClass;
        f->flaggedItalic = (os2->fsSelection & (1u | 1u << 9)) != 0;
    }
    if (auto *post = static_cast<TT_Postscript *>(FT_Get_Sfnt_Table(face, FT_SFNT_POST)))
        f->flaggedItalic = f->flaggedItalic || post->italicAngle != 0;
    FT_Done_Face(face);
    return ok && !bCarriesNoNumber(f->stored);
}

// Whether a stored digit agrees with what the same face says elsewhere:
// the weight digit within a step of its weight class (100 thin, 2, to 900
// black, 10), the letterform oblique where the face is flagged italic.
// A digit that does not is more likely the table's fault than the
// glyphs', and the agreement is printed also without those faces.
bool bWeightAgreesWithClass(const StoredFace &f) {
    if (f.weightClass < 100 || f.weightClass > 900) return true;
    int fromClass = 1 + (f.weightClass + 50) / 100;
    return std::abs(f.stored[2] - fromClass) <= 1;
}

bool bLetterformAgreesWithFlags(const StoredFace &f) { return (f.stored[7] >= 9) == f.flaggedItalic; }

void AddFaces(FT_Library library, FcFontSet *set, bool added, std::vector<StoredFace> *faces) {
    for (int i = 0; set != nullptr && i < set->nfont; ++i) {
        FcPattern *p = set->fonts[i];
        FcChar8 *family = nullptr, *style = nullptr, *file = nullptr;
        FcBool variable = FcFalse;
        int index = 0;
        if (FcPatternGetString(p, FC_FAMILY, 0, &family) != FcResultMatch ||
            FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        if (FcPatternGetBool(p, FC_VARIABLE, 0, &variable) == FcResultMatch && variable) continue;
        FcPatternGetString(p, FC_STYLE, 0, &style);
        FcPatternGetInteger(p, FC_INDEX, 0, &index);
        StoredFace f;
        f.family = reinterpret_cast<const char *>(family);
        f.style = style ? reinterpret_cast<const char *>(style) : "";
        f.file = reinterpret_cast<const char *>(file);
        f.index = index;
        f.added = added;
        if (!bStoredNumber(library, &f)) continue;
        faces->push_back(f);
    }
}

// The installed faces, then those of the folders that are not installed
// already (the same family and style), each face once.
std::vector<StoredFace> FacesWithNumbers(const std::vector<std::string> &folders) {
    std::vector<StoredFace> faces;
    FcConfig *config = FcInitLoadConfigAndFonts();
    for (const std::string &folder : folders)
        if (!FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8 *>(folder.c_str())))
            std::fprintf(stderr, "panose_measure_bench: cannot read %s\n", folder.c_str());
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    AddFaces(library, FcConfigGetFonts(config, FcSetSystem), false, &faces);
    AddFaces(library, FcConfigGetFonts(config, FcSetApplication), true, &faces);
    std::stable_sort(faces.begin(), faces.end(), [](const StoredFace &a, const StoredFace &b) {
        return a.added != b.added ? !a.added : a.file != b.file ? a.file < b.file : a.index < b.index;
    });
    std::vector<StoredFace> kept;
    for (const StoredFace &f : faces) {
        bool seen = std::any_of(kept.begin(), kept.end(), [&](const StoredFace &k) {
            return (k.file == f.file && k.index == f.index) || (f.added && k.family == f.family && k.style == f.style);
        });
        if (!seen) kept.push_back(f);
    }
    FT_Done_FreeType(library);
    FcConfigDestroy(config);
    return kept;
}

// The groups the serif styles fall in: cove, square, flared and sans.
int SerifGroup(int digit) {
    if (digit >= 2 && digit <= 5) return 1;
    if (digit == 6 || digit == 7) return 2;
    if (digit == 14) return 3;
    if (digit >= 11 && digit <= 13) return 4;
    return 10 + digit;
}

bool bOblique(int letterform) { return letterform >= 9; }

// Agreement counted apart for the installed faces and the added ones.
struct Tally {
    const char *name;
    int agree[2] = {}, total[2] = {};
    void add(bool added, bool ok) {
        agree[added] += ok;
        ++total[added];
    }
};

std::string Share(int agree, int total) {
    char text[48];
    std::snprintf(text, sizeof text, "%5.1f %% (%3d of %3d)", total ? 100.0 * agree / total : 0.0, agree, total);
    return text;
}

// Writes the faces of the half asked for only, so that fitting to a dump
// of the calibration half never shows the check half's faces.
void Dump(const char *path, const std::string &half, const std::vector<StoredFace> &faces,
          const std::vector<MeasuredPanose> &measured) {
    FILE *out = std::fopen(path, "w");
    if (out == nullptr) return;
    std::fprintf(out, "half\tsource\tgroup\tfamily\tstyle\tstored\tmeasured\tlatin\tsymbolic\tfixed\tcap\tweight\tslant\tcontrast\t"
                      "stress\troundness\toWidth\tevenness\tmWidth\tserifHeight\tbracketEnd\ttip\tfoot\tbracket\tflare\tarmCut\tmidline\tapex\t"
                      "apexHeight\txHeight\tducking\tconnected\thWidth\tnWidth\tsmallOWidth\tcorner\tserifTaper\n");
    for (size_t i = 0; i < faces.size(); ++i) {
        const StoredFace &f = faces[i];
        if (half != "all" && (half == "check") != f.check) continue;
        const ShapeMeasures &m = measured[i].measures;
        std::string stored, digits;
        for (int k = 0; k < 10; ++k) {
            stored += std::to_string(f.stored[k]) + (k < 9 ? " " : "");
            digits += std::to_string(measured[i].digits[k]) + (k < 9 ? " " : "");
        }
        std::fprintf(out, "%s\t%s\t%s\t%s\t%s\t%s\t%s\t%d\t%d\t%d\t%.4f\t%.3f\t%.2f\t%.4f\t%.1f\t%.3f\t%.4f\t%.4f\t%.4f\t%.4f\t%.4f\t%.3f\t"
                          "%.3f\t%.3f\t%.3f\t%.3f\t%.4f\t%.3f\t%.4f\t%.4f\t%.3f\t%d\t%.4f\t%.4f\t%.4f\t%.3f\t%.3f\n",
                     f.check ? "check" : "calibration", f.added ? "added" : "installed", f.group.c_str(), f.family.c_str(), f.style.c_str(), stored.c_str(),
                     digits.c_str(), m.latin, m.symbolMap || m.mostlySymbols, m.fixedPitch, m.capHeight, m.weight,
                     m.slant, m.contrast, m.stressAngle, m.roundness, m.oWidth, m.evenness, m.mWidth, m.serifHeight, m.bracketEnd, m.tip, m.foot,
                     m.bracket, m.flare, m.armCut, m.midline, m.apex, m.apexHeight, m.xHeight, m.ducking, m.connected, m.hWidth,
                     m.nWidth, m.smallOWidth, m.corner, m.serifTaper);
    }
    std::fclose(out);
}

}  // namespace

int main(int argc, char **argv) {
    std::string half = "check";
    const char *dump = nullptr;
    std::vector<std::string> folders;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--half") == 0 && i + 1 < argc) half = argv[++i];
        else if (std::strcmp(argv[i], "--dump") == 0 && i + 1 < argc) dump = argv[++i];
        else if (std::strcmp(argv[i], "--fonts-dir") == 0 && i + 1 < argc) folders.push_back(argv[++i]);
        else {
            std::fprintf(stderr, "usage: panose_measure_bench [--half calibration|check|all] [--fonts-dir FOLDER]... "
                                 "[--dump FILE]\n");
            return 2;
        }
    }
    std::vector<StoredFace> faces = FacesWithNumbers(folders);
    std::vector<MeasuredPanose> measured;
    std::vector<double> times;
    for (const StoredFace &f : faces) {
        auto start = std::chrono::steady_clock::now();
        measured.push_back(MeasurePanose(f.file, f.index));
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    for (size_t i = 0; i < faces.size(); ++i) {
        faces[i].group = GroupOf(faces[i].family, measured[i].measures.latin);
    }
    SplitHalves(&faces);
    if (dump) Dump(dump, half, faces, measured);

    Tally kind{"family kind"}, weight{"weight within one step"}, proportion{"proportion"}, serif{"serif style"},
        serifGroup{"serif style's group"}, contrast{"contrast within one step"}, slant{"letterform's slant"},
        consistentWeight{"  where class agrees"}, consistentSlant{"  where flags agree"},
        stroke{"stroke variation"}, arms{"arm style"}, form{"letterform"}, midline{"midline"}, xheight{"x-height"};
    int used[2] = {}, latin[2] = {};
    for (size_t i = 0; i < faces.size(); ++i) {
        const StoredFace &f = faces[i];
        if (half != "all" && (half == "check") != f.check) continue;
        bool a = f.added;
        ++used[a];
        const BYTE *s = f.stored, *m = measured[i].digits;
        if (s[0] > 1) kind.add(a, s[0] == m[0]);
        // The other digits are those of Latin text faces with the letters
        // measured (a stored kind of "any" still classifies the rest), each
        // where the face stores one: 0 (any) and 1 (no fit) say nothing.
        if ((s[0] != 2 && s[0] != 0) || m[0] != 2 || !measured[i].measures.latin) continue;
        ++latin[a];
        auto given = [&](int k) { return s[k] > 1; };
        if (given(2)) weight.add(a, std::abs(s[2] - m[2]) <= 1);
        if (given(2) && bWeightAgreesWithClass(f)) consistentWeight.add(a, std::abs(s[2] - m[2]) <= 1);
        if (given(3)) proportion.add(a, s[3] == m[3]);
        if (given(1)) serif.add(a, s[1] == m[1]);
        if (given(1)) serifGroup.add(a, SerifGroup(s[1]) == SerifGroup(m[1]));
        if (given(4)) contrast.add(a, std::abs(s[4] - m[4]) <= 1);
        if (given(7)) slant.add(a, bOblique(s[7]) == bOblique(m[7]));
        if (given(7) && bLetterformAgreesWithFlags(f)) consistentSlant.add(a, bOblique(s[7]) == bOblique(m[7]));
        if (given(5)) stroke.add(a, s[5] == m[5]);
        if (given(6)) arms.add(a, s[6] == m[6]);
        if (given(7)) form.add(a, s[7] == m[7]);
        if (given(8)) midline.add(a, s[8] == m[8]);
        if (given(9)) xheight.add(a, s[9] == m[9]);
    }
    std::printf("PANOSE measured against stored, %s half: %d installed faces (%d of Latin text with the letters measured)",
                half.c_str(), used[0], latin[0]);
    if (!folders.empty()) std::printf(", %d added (%d)", used[1], latin[1]);
    std::printf("\n");
    if (!folders.empty())
        std::printf("  %-26s %-23s %-23s %s\n", "", "installed", "added", "together");
    for (const Tally *t : {&kind, &weight, &consistentWeight, &proportion, &serif, &serifGroup, &contrast, &slant,
                           &consistentSlant, &stroke, &arms, &form, &midline, &xheight}) {
        std::printf("  %-26s %s", t->name, Share(t->agree[0], t->total[0]).c_str());
        if (!folders.empty())
            std::printf("  %s  %s", Share(t->agree[1], t->total[1]).c_str(),
                        Share(t->agree[0] + t->agree[1], t->total[0] + t->total[1]).c_str());
        std::printf("\n");
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        double sum = 0;
        for (double t : times) sum += t;
        std::printf("time to measure a face: median %.3f ms, mean %.3f ms, 95th percentile %.3f ms, over %zu faces\n",
                    times[times.size() / 2], sum / static_cast<double>(times.size()),
                    times[times.size() * 95 / 100], times.size());
    }
    return 0;
}
