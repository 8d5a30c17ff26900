// maimap panose --measure: a face's PANOSE number measured from its glyphs,
// the measurements it came from, and beside it the number stored for the
// face (its own table's, or the databases'), digit by digit.
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "cli.h"
#include "commands.h"
#include "display_text.h"
#include "explain.h"
#include "panose_measure.h"
#include "substitutes.h"

namespace {

struct MeasureTarget {
    std::string asked;
    std::string file;
    int index = 0;
    std::string face;  // "Family Style", or empty for a file
    BYTE stored[10] = {};
    bool hasStored = false;
    std::string storedSource;
    MeasuredPanose measured;
};

bool bRegularFile(const std::string &path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The installed face a name asks for: of its family, the nearest in slant,
// then in weight (regular when the name gives none).
const InstalledFace *FaceNamed(const std::vector<InstalledFace> &faces, const FontName &name) {
    const InstalledFace *best = nullptr;
    WORD wanted = name.weight == WEIGHT_CODE_ANY ? WEIGHT_CODE_REGULAR : name.weight;
    auto cost = [&](const InstalledFace &f) {
        return (f.italic != name.italic) * 100 + std::abs(static_cast<int>(WeightCodeOf(f.weight)) - wanted);
    };
    for (const InstalledFace &f : faces)
        if (bSameFamily(f.family, name.family) && (best == nullptr || cost(f) < cost(*best))) best = &f;
    return best;
}

// The number stored for the target: the databases' or the face's own
// table's, as maimap would use it, but never a measured one.
void StoredNumber(const NumberSources &sources, const std::vector<InstalledFace> &faces, MeasureTarget *t) {
    if (!t->face.empty()) {
        FontName name = NameOfRequest(faces, t->asked);
        NumberOfRequest(sources, faces, t->asked, name, t->stored, &t->storedSource);
        t->hasStored = t->storedSource != "none" && t->storedSource.rfind("measured", 0) != 0;
    }
    if (!t->hasStored && bReadTableNumber(t->file, t->index, t->stored) && !bCarriesNoNumber(t->stored)) {
        t->hasStored = true;
        t->storedSource = "font file " + t->file;
    }
    if (!t->hasStored) std::memset(t->stored, 0, sizeof t->stored);
}

// Each measure with its name and what it means.
struct MeasureRow {
    const char *name;
    double value;
    const char *what;
};

std::vector<MeasureRow> MeasureRows(const ShapeMeasures &m) {
    return {
        {"weight", m.weight, "cap height / H stem"},
        {"slant", m.slant, "degrees the H stem leans"},
        {"contrast", m.contrast, "O thinnest / thickest stroke"},
        {"stress", m.stressAngle, "degrees the O's thinnest part lies off its top"},
        {"roundness", m.roundness, "O's reach into its box's corner"},
        {"oWidth", m.oWidth, "O width / height"},
        {"evenness", m.evenness, "E and S widths / O and M widths"},
        {"mWidth", m.mWidth, "M width / cap height"},
        {"foot", m.foot, "H stem at the baseline / stem"},
        {"flare", m.flare, "H stem at a tenth of the cap height / stem"},
        {"serifHeight", m.serifHeight, "serif thickness / cap height"},
        {"bracketEnd", m.bracketEnd, "serif and bracket height / cap height"},
        {"armCut", m.armCut, "C terminal / its stroke"},
        {"midline", m.midline, "E middle arm height / cap height"},
        {"xHeight", m.xHeight, "x-height / cap height"},
        {"ducking", m.ducking, "accent rise over a capital / over a small letter"},
    };
}

std::vector<int> Digits(const BYTE *panose) { return std::vector<int>(panose, panose + 10); }

nlohmann::json Json(const MeasureTarget &t) {
    nlohmann::json measures = nlohmann::json::object();
    for (const MeasureRow &row : MeasureRows(t.measured.measures))
        measures[row.name] = std::round(row.value * 10000) / 10000;
    return {{"name", t.asked},
            {"file", t.file},
            {"index", t.index},
            {"face", t.face.empty() ? nlohmann::json(nullptr) : nlohmann::json(t.face)},
            {"latin", t.measured.measures.latin},
            {"measured", Digits(t.measured.digits)},
            {"confidence", Digits(t.measured.confidence)},
            {"stored", t.hasStored ? nlohmann::json(Digits(t.stored)) : nlohmann::json(nullptr)},
            {"storedSource", t.hasStored ? nlohmann::json(t.storedSource) : nlohmann::json(nullptr)},
            {"measures", measures}};
}

void Print(const MeasureTarget &t) {
    std::printf("%s\n  file             %s (face %d)\n", Shown(t.asked, TABLE_COLUMNS).c_str(),
                Shown(t.file, TABLE_COLUMNS).c_str(), t.index);
    if (!t.measured.measures.latin) std::printf("  letters          no H, O, n and o to measure\n");
    for (const MeasureRow &row : MeasureRows(t.measured.measures))
        if (t.measured.measures.latin) std::printf("  %-16s %8.3f  %s\n", row.name, row.value, row.what);
    std::printf("  measured         %s\n  stored           %s\n", PanoseText(t.measured.digits).c_str(),
                t.hasStored ? (PanoseText(t.stored) + "  from " + Shown(t.storedSource, TABLE_COLUMNS)).c_str()
                            : "none");
    std::printf("  %-22s %8s %10s %6s\n", "digit", "measured", "confidence", "stored");
    for (int k = 0; k < 10; ++k) {
        std::string stored = t.hasStored ? std::to_string(t.stored[k]) : "-";
        std::printf("  %-22s %8d %9d%% %6s\n", DigitName(t.measured.digits[0], k).c_str(), t.measured.digits[k],
                    t.measured.confidence[k], stored.c_str());
    }
}

}  // namespace

int RunPanoseMeasure(const PanoseOptions &options, const std::string &settingsPath) {
    Session session;
    if (int rc = OpenSession(settingsPath, options.fontsDir, &session)) return rc;
    NumberSources sources;
    if (int rc = FindNumberSources(options.db, &sources)) {
        CloseSession(&session);
        return rc;
    }
    std::vector<InstalledFace> faces = InstalledFaces(session.folderDc, !options.noCache);
    std::vector<FontClass> classes;
    NumberFaces(sources, &faces, &classes);
    std::vector<MeasureTarget> targets;
    int rc = 0;
    for (const std::string &asked : options.names) {
        MeasureTarget t;
        t.asked = asked;
        if (bRegularFile(asked)) {
            t.file = asked;
        } else if (const InstalledFace *f = FaceNamed(faces, NameOfRequest(faces, asked))) {
            t.file = f->file;
            t.index = f->index;
            t.face = f->family + " " + f->style;
        } else {
            rc = Fail("no installed face or font file named " + Shown(asked));
            break;
        }
        t.measured = MeasurePanose(t.file, t.index);
        if (!t.measured.measured) {
            rc = Fail("not a font file with outlines maimap can measure: " + Shown(t.file));
            break;
        }
        StoredNumber(sources, faces, &t);
        targets.push_back(t);
    }
    CloseSession(&session);
    if (rc != 0) return rc;
    if (options.json) {
        nlohmann::json all = nlohmann::json::array();
        for (const MeasureTarget &t : targets) all.push_back(Json(t));
        std::printf("%s\n", nlohmann::json{{"measurements", all}}.dump(2).c_str());
        return 0;
    }
    for (const MeasureTarget &t : targets) Print(t);
    return 0;
}
