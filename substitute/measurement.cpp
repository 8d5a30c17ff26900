// Measurements for a host: a face's PANOSE number measured from its
// glyphs, the measures it was read off, and beside it the number stored
// for the face, as the substitution would use it but never a measured one.
#include <sys/stat.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <new>

#include "font_names.h"
#include "panose_measure.h"
#include "run.h"
#include "status.h"

// Turns a font name or file path into one record that a host reads through plain C-style accessors
// and then frees. MaiMeasure gathers the number sources and the installed faces, settles on one
// file and face index, measures its glyphs, and then looks up the number stored for the same face.
// The order matters, because the stored lookup reads the file, index and face name that the target
// search filled in. The accessors only read the finished record, so the strings they return last
// no longer than it does.
struct MaiMeasurement {
    std::string asked;
    std::string file;
    int index = 0;
    std::string face;  // "Family Style", or empty for a file
    BYTE stored[10] = {};
    bool hasStored = false;
    std::string storedSource;
    MeasuredPanose measured;
};

namespace {

// Ties a measure's display name and meaning to a pointer to member, so one accessor can fetch any
// of the measures by row number without a switch.
struct MeasureRow {
    const char *name;
    double ShapeMeasures::*value;
    const char *meaning;
};

// The measures a person reads the digits off, in the order they are shown.
constexpr std::array<MeasureRow, 19> MEASURE_ROWS{{
    {"weight", &ShapeMeasures::weight, "cap height / H stem"},
    {"slant", &ShapeMeasures::slant, "degrees the H, I and l stems lean"},
    {"contrast", &ShapeMeasures::contrast, "O thinnest / thickest stroke"},
    {"stress", &ShapeMeasures::stressAngle, "degrees the O's thinnest part lies off its top"},
    {"roundness", &ShapeMeasures::roundness, "O's reach into its box's corner"},
    {"oWidth", &ShapeMeasures::oWidth, "O width / height"},
    {"evenness", &ShapeMeasures::evenness, "E and S widths / O and H widths"},
    {"mWidth", &ShapeMeasures::mWidth, "M width / cap height"},
    {"hWidth", &ShapeMeasures::hWidth, "H width / cap height"},
    {"foot", &ShapeMeasures::foot, "H stem at the baseline / stem"},
    {"flare", &ShapeMeasures::flare, "H stem at a tenth of the cap height / stem"},
    {"serifHeight", &ShapeMeasures::serifHeight, "serif thickness / cap height"},
    {"bracketEnd", &ShapeMeasures::bracketEnd, "serif and bracket height / cap height"},
    {"serifTaper", &ShapeMeasures::serifTaper, "serif thickness at its end / beside the stem"},
    {"corner", &ShapeMeasures::corner, "H stem at the very baseline / at 1.5 % of the cap height"},
    {"armCut", &ShapeMeasures::armCut, "C terminal / its stroke"},
    {"midline", &ShapeMeasures::midline, "E middle arm height / cap height"},
    {"xHeight", &ShapeMeasures::xHeight, "x-height / cap height"},
    {"ducking", &ShapeMeasures::ducking, "accent rise over a capital / over a small letter"},
}};

// Directories and other special files fail here, so a folder that shares a family's name does not
// hide the installed family.
bool bRegularFile(const char *path) {
    struct stat st {};
    return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// The installed face a name asks for: of its family, the nearest in slant,
// then in weight (regular when the name gives none).
const InstalledFace *FaceNamed(const std::vector<InstalledFace> &faces, const FontName &name) {
    const InstalledFace *best = nullptr;
    WORD wanted = name.weight == WEIGHT_CODE_ANY ? WEIGHT_CODE_REGULAR : name.weight;
    // A wrong slant adds 100 to the distance between weight codes. For an upright request, an
    // upright face 2 codes away costs 2, while an italic of the exact weight costs 100, so the
    // upright one wins.
    auto cost = [&](const InstalledFace &f) {
        return (f.italic != name.italic) * 100 + std::abs(static_cast<int>(WeightCodeOf(f.weight)) - wanted);
    };
    // The comparison is strict, so of two equally near faces the earlier in the list stays. The
    // result points into the caller's vector, and is null when no face has the family.
    for (const InstalledFace &f : faces)
        if (bSameFamily(f.family, name.family) && (best == nullptr || cost(f) < cost(*best))) best = &f;
    return best;
}

// The number stored for the face: the databases' or the face's own
// table's, as a run would use it, but never a measured one.
void StoredNumber(const NumberSources &sources, const std::vector<InstalledFace> &faces, MaiMeasurement *m) {
    // The face name is empty when a file was given, so a file skips the databases and can only get
    // its own table's number.
    if (!m->face.empty()) {
        FontName name = NameOfRequest(faces, m->asked);
        NumberOfRequest(sources, faces, m->asked, name, m->stored, &m->storedSource);
        // A source that begins with "measured" is turned down here, since it would only repeat the
        // glyph measurement this number is shown beside.
        m->hasStored = m->storedSource != "none" && m->storedSource.rfind("measured", 0) != 0;
    }
    if (!m->hasStored && bReadTableNumber(m->file, m->index, m->stored) && !bCarriesNoNumber(m->stored)) {
        m->hasStored = true;
        m->storedSource = "font file " + m->file;
    }
    // A lookup that was turned down may already have written digits or a source, so both are
    // cleared: ten zeros and an empty source mean nothing is stored.
    if (!m->hasStored) {
        std::memset(m->stored, 0, sizeof m->stored);
        m->storedSource.clear();
    }
}

// Which file and face the name or file given stands for.
int FindTarget(const std::vector<InstalledFace> &faces, MaiMeasurement *m) {
    // A path is tried before a name, so an existing file wins over an installed family spelled the
    // same. Its index stays 0, the file's first face.
    if (bRegularFile(m->asked.c_str())) {
        m->file = m->asked;
        return MAI_SUB_OK;
    }
    const InstalledFace *f = FaceNamed(faces, NameOfRequest(faces, m->asked));
    if (f == nullptr) return Refuse(MAI_SUB_ERR_NOT_FOUND, "no installed face or font file named " + m->asked);
    m->file = f->file;
    m->index = f->index;
    m->face = f->family + " " + f->style;
    return MAI_SUB_OK;
}

}  // namespace

// On success the caller owns the record and must hand it to MaiFreeMeasurement. On failure *out
// stays null once it could be written, and the status code tells why.
int MaiMeasure(MaiSubstituter *sub, const char *nameOrFile, MaiMeasurement **out) {
    if (out != nullptr) *out = nullptr;
    if (sub == nullptr || out == nullptr) return Refuse(MAI_SUB_ERR_ARGUMENT, "no substituter or measurement");
    if (nameOrFile == nullptr || nameOrFile[0] == '\0') return Refuse(MAI_SUB_ERR_ARGUMENT, "a font without a name");
    NumberSources sources;
    if (int rc = FindNumberSources(sub->database, &sources)) return rc;
    std::vector<InstalledFace> faces = InstalledFaces(sub->folderDc, sub->useCache);
    std::vector<FontClass> classes;
    NumberFaces(sources, &faces, &classes);
    MaiMeasurement *m = new (std::nothrow) MaiMeasurement;
    if (m == nullptr) return Refuse(MAI_SUB_ERR_MEMORY, "out of memory");
    m->asked = nameOrFile;
    int rc = FindTarget(faces, m);
    if (rc == MAI_SUB_OK) {
        m->measured = MeasurePanose(m->file, m->index);
        if (!m->measured.measured)
            rc = Refuse(MAI_SUB_ERR_FONT, "not a font file with outlines the library can measure: " + m->file);
    }
    // Both a target that was not found and a failed measurement end here, so the record is
    // released in one place before the caller could see it.
    if (rc != MAI_SUB_OK) {
        delete m;
        return rc;
    }
    StoredNumber(sources, faces, m);
    *out = m;
    return Succeed();
}

void MaiFreeMeasurement(MaiMeasurement *measurement) { delete measurement; }

// An unknown field or a null record gives an empty string, never null. A face name is also empty
// when a file was measured.
const char *MaiMeasurementText(const MaiMeasurement *m, int field) {
    if (m == nullptr) return "";
    switch (field) {
        case MAI_MEASURE_TEXT_NAME: return m->asked.c_str();
        case MAI_MEASURE_TEXT_FILE: return m->file.c_str();
        case MAI_MEASURE_TEXT_FACE: return m->face.c_str();
        case MAI_MEASURE_TEXT_STORED_SOURCE: return m->storedSource.c_str();
        default: return "";
    }
}

// -1 marks a null record or an unknown field. The count of measures is the bound for the row
// numbers MaiMeasurementMeasure takes.
long MaiMeasurementNumber(const MaiMeasurement *m, int field) {
    if (m == nullptr) return -1;
    switch (field) {
        case MAI_MEASURE_NUMBER_FACE_INDEX: return m->index;
        case MAI_MEASURE_NUMBER_LATIN: return m->measured.measures.latin;
        case MAI_MEASURE_NUMBER_STORED: return m->hasStored;
        case MAI_MEASURE_NUMBER_MEASURES: return static_cast<long>(MEASURE_ROWS.size());
        default: return -1;
    }
}

// The caller's array must hold ten bytes, and is left untouched on refusal. Stored digits are
// copied even when there are none, as ten zeros, so MAI_MEASURE_NUMBER_STORED has to be asked to
// tell.
int MaiMeasurementDigits(const MaiMeasurement *m, int which, BYTE digits[10]) {
    const BYTE *from = nullptr;
    if (m != nullptr && which == MAI_DIGITS_MEASURED) from = m->measured.digits;
    if (m != nullptr && which == MAI_DIGITS_CONFIDENCE) from = m->measured.confidence;
    if (m != nullptr && which == MAI_DIGITS_STORED) from = m->stored;
    if (from == nullptr || digits == nullptr) return Refuse(MAI_SUB_ERR_ARGUMENT, "no such measurement or digits");
    std::memcpy(digits, from, 10);
    return Succeed();
}

// Rows count from 0, so with 19 rows k = 18 is the last and 19 is refused as not found. Any of the
// three outputs may be null when it isn't wanted; the name and meaning point to constant text that
// outlives the record.
int MaiMeasurementMeasure(const MaiMeasurement *m, size_t k, const char **name, double *value, const char **meaning) {
    if (m == nullptr) return Refuse(MAI_SUB_ERR_ARGUMENT, "no measurement");
    if (k >= MEASURE_ROWS.size()) return Refuse(MAI_SUB_ERR_NOT_FOUND, "no such measure");
    const MeasureRow &row = MEASURE_ROWS[k];
    if (name) *name = row.name;
    if (value) *value = m->measured.measures.*row.value;
    if (meaning) *meaning = row.meaning;
    return Succeed();
}
