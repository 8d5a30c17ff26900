// The measurements of a face's shapes.  Every measure is a ratio of two
// lengths of the same face, so the face's units and size drop out; a
// measure whose letters are missing stays 0 and its digit falls back.
#include "panose_measure.h"

#include <algorithm>
#include <cmath>

namespace {

enum Letter { H, O, E, S, M, C, A, N, SMALL_O, X, A_ACUTE, SMALL_A_ACUTE, I, SMALL_L, LETTERS };
constexpr double PI = 3.14159265358979323846;

// Heights of the scan lines, as fractions of the cap height.
constexpr double STEM_AT = 0.30;     // above any serif or bracket, below any crossbar
constexpr double SLANT_FROM = 0.20, SLANT_TO = 0.70;
constexpr double CORNER_AT = 0.002, TIP_AT = 0.005, FOOT_AT = 0.015, BRACKET_AT = 0.04, FLARE_AT = 0.10;
constexpr double APEX_AT = 0.97;
constexpr double PROFILE_TOP = 0.25;  // the foot's profile from FOOT_AT up, in steps of 0.5 % of the cap height
constexpr int PROFILE_STEPS = 47;
constexpr int RAYS = 72;  // rays round the O, 5 degrees apart

double Ratio(double a, double b) { return b > 0 ? a / b : 0; }

// The first run of ink along a horizontal line: a left stem.
double LeftRun(const GlyphShape &g, double y, double *from = nullptr) {
    std::vector<InkRun> runs = RunsAcross(g, y);
    if (runs.empty()) return 0;
    if (from) *from = runs[0].from;
    return runs[0].width();
}

// The lean of the upright stems: the median of H's, I's and l's (those
// that have straight stems between a fifth and four fifths of their
// height), else the H's left edge from one scan line to another.  The post
// table's angle is more exact than the outlines, and is taken only when
// they agree with it within two degrees: a table saying upright for an
// italic, or the reverse, is not believed.
double StemSlant(const FaceShapes &s, double cap) {
    std::vector<double> angles;
    for (Letter letter : {H, I, SMALL_L}) {
        const GlyphShape &g = s.glyphs[letter];
        if (!g.present || g.yMax <= 0) continue;
        double angle = StemAngle(g, g.yMax * SLANT_FROM, g.yMax * SLANT_TO);
        if (!std::isnan(angle)) angles.push_back(angle);
    }
    double slant = 0;
    if (!angles.empty()) {
        std::sort(angles.begin(), angles.end());
        slant = angles[angles.size() / 2];
    } else {
        double low = 0, high = 0;
        LeftRun(s.glyphs[H], cap * SLANT_FROM, &low);
        LeftRun(s.glyphs[H], cap * SLANT_TO, &high);
        slant = std::atan((high - low) / (cap * (SLANT_TO - SLANT_FROM))) * 180 / PI;
    }
    if (s.italicAngleGiven && std::abs(s.italicAngle - slant) <= 2) return s.italicAngle;
    return slant;
}

// The H's left foot serif, looked at from below: its thickness (the
// lowest run of ink up a line of the upright letter) a fifth of the way in
// from its outer end, over its thickness just outside the stem.  A slab
// keeps its thickness to the end; a bracketed serif thins away from the
// stem.  The lines lean with the stems, so that a slab slanted whole with
// its italic (its end leaning as the stem does) is not taken for thinning.
// The stem's and the foot's left edges are at the height FOOT_AT.
void MeasureSerifTaper(const GlyphShape &h, double cap, double lean, double stemFrom, double footFrom, ShapeMeasures *m) {
    double reach = stemFrom - footFrom;
    if (reach < cap * 0.01) return;
    double shift = lean * cap * FOOT_AT;  // from the height FOOT_AT down to the baseline
    std::vector<InkRun> outer = RunsAlongLean(h, footFrom + reach * 0.2 - shift, lean),
                        inner = RunsAlongLean(h, stemFrom - reach * 0.1 - shift, lean);
    if (outer.empty() || inner.empty() || outer[0].from > cap * 0.02 || inner[0].from > cap * 0.02) return;
    m->serifTaper = std::min(Ratio(outer[0].to, inner[0].to), 2.0);
}

void MeasureStem(const FaceShapes &s, double cap, ShapeMeasures *m) {
    const GlyphShape &h = s.glyphs[H];
    double stemFrom = 0, footFrom = 0;
    double stem = LeftRun(h, cap * STEM_AT, &stemFrom);
    if (stem <= 0) return;
    m->slant = StemSlant(s, cap);
    double lean = std::tan(m->slant * PI / 180);
    // A slanted stem cut by a level line is wider than the stroke.
    double stroke = stem * std::cos(std::atan(lean));
    m->weight = Ratio(cap, stroke);
    m->tip = Ratio(LeftRun(h, cap * TIP_AT), stem);
    double foot = LeftRun(h, cap * FOOT_AT, &footFrom);
    m->foot = Ratio(foot, stem);
    m->corner = Ratio(LeftRun(h, cap * CORNER_AT), foot);
    m->bracket = Ratio(LeftRun(h, cap * BRACKET_AT), stem);
    m->flare = Ratio(LeftRun(h, cap * FLARE_AT), stem);
    // The foot's profile, climbing from the baseline: a square serif drops
    // to the stem at once, a bracketed one slowly.
    double half = stem * (1 + m->foot) / 2;
    for (int k = 0; k <= PROFILE_STEPS; ++k) {
        double y = FOOT_AT + (PROFILE_TOP - FOOT_AT) * k / PROFILE_STEPS;
        double w = LeftRun(h, cap * y);
        if (m->serifHeight == 0 && w < half) m->serifHeight = y;
        if (w < stem * 1.05) {
            m->bracketEnd = y;
            break;
        }
    }
    // The stem's left edge at the foot, carried down the lean.
    if (m->foot > 1.08) MeasureSerifTaper(h, cap, lean, stemFrom - lean * cap * (STEM_AT - FOOT_AT), footFrom, m);
}

// The O's strokes: its thick ones where a level line through its middle
// crosses its sides (square to a slanted side), its thinnest along rays
// from the middle of its counter into its upper half, which finds the thin
// part wherever the stress puts it.
void MeasureO(const GlyphShape &o, ShapeMeasures *m) {
    ShapePoint middle{(o.xMin + o.xMax) / 2, (o.yMin + o.yMax) / 2};
    double thickest = 0, thinnest = 0, thinAngle = 0;
    std::vector<InkRun> across = RunsAcross(o, middle.y);
    if (across.size() >= 2) {
        double cut = std::cos(m->slant * PI / 180);
        thickest = std::max(across.front().width(), across.back().width()) * cut;
    }
    for (int i = 1; i < RAYS / 2; ++i) {
        double angle = 360.0 * i / RAYS;
        double r = angle * PI / 180;
        double t = StrokeAlongRay(o, middle, std::cos(r), std::sin(r));
        if (t > 0 && (thinnest == 0 || t < thinnest)) {
            thinnest = t;
            thinAngle = angle;
        }
    }
    m->contrast = std::min(1.0, Ratio(thinnest, thickest));
    m->stressAngle = thinAngle - 90;
    // The width across its middle: a slant moves each level line of the
    // letter sideways whole, so that width is the upright letter's, where
    // its box is wider by the lean.
    if (across.size() >= 2) m->oWidth = Ratio(across.back().to - across.front().from, o.yMax - o.yMin);
    // The outer edge along the diagonal, as a fraction of the way from the
    // middle to the box's corner: the first step in from the corner that
    // meets ink.
    double halfW = (o.xMax - o.xMin) / 2, halfH = (o.yMax - o.yMin) / 2;
    for (double t = 1.0; t > 0.5; t -= 0.01) {
        ShapePoint p{middle.x + halfW * t, middle.y + halfH * t};
        std::vector<InkRun> row = RunsAcross(o, p.y);
        if (std::any_of(row.begin(), row.end(), [&](const InkRun &r) { return p.x >= r.from && p.x <= r.to; })) {
            m->roundness = t;
            break;
        }
    }
}

void MeasureWidths(const FaceShapes &s, double cap, ShapeMeasures *m) {
    const GlyphShape &o = s.glyphs[O], &e = s.glyphs[E], &sh = s.glyphs[S], &mm = s.glyphs[M];
    double lean = std::abs(std::tan(m->slant * PI / 180));
    auto width = [lean](const GlyphShape &g) { return g.xMax - g.xMin - lean * (g.yMax - g.yMin); };
    if (e.present && sh.present && o.present)
        m->evenness = Ratio(width(e) + width(sh), width(o) + width(s.glyphs[H]));
    if (mm.present) m->mWidth = Ratio(width(mm), cap);
    m->hWidth = Ratio(width(s.glyphs[H]), cap);
    if (s.glyphs[N].present) m->nWidth = Ratio(width(s.glyphs[N]), cap);
    if (s.glyphs[SMALL_O].present) m->smallOWidth = Ratio(width(s.glyphs[SMALL_O]), cap);
}

// The C's upper terminal: how much of the stroke a line just inside its
// end still crosses.  A cut straight down keeps the whole stroke; a cut
// level with the baseline leaves a sliver.
void MeasureTerminal(const GlyphShape &c, ShapeMeasures *m) {
    double w = c.xMax - c.xMin, middle = (c.yMin + c.yMax) / 2;
    std::vector<InkRun> top = RunsAlong(c, (c.xMin + c.xMax) / 2);
    if (top.empty()) return;
    double stroke = top.back().width();
    double end = c.xMin;
    for (double f = 1.0; f > 0.4; f -= 0.02) {
        std::vector<InkRun> column = RunsAlong(c, c.xMin + w * f);
        if (!column.empty() && column.back().to > middle) {
            end = c.xMin + w * f;
            break;
        }
    }
    std::vector<InkRun> inside = RunsAlong(c, end - w * 0.03);
    if (!inside.empty() && inside.back().to > middle) m->armCut = Ratio(inside.back().width(), stroke);
}

void MeasureArms(const FaceShapes &s, double cap, double stem, ShapeMeasures *m) {
    const GlyphShape &e = s.glyphs[E], &a = s.glyphs[A];
    if (e.present) {
        std::vector<InkRun> column = RunsAlong(e, e.xMin + (e.xMax - e.xMin) * 0.45);
        if (column.size() >= 3) m->midline = Ratio((column[1].from + column[1].to) / 2, cap);
    }
    if (a.present && stem > 0) {
        std::vector<InkRun> row = RunsAcross(a, cap * APEX_AT);
        double width = row.empty() ? 0 : row.back().to - row.front().from;
        m->apex = Ratio(width, stem);
        m->apexHeight = Ratio(a.yMax, cap);
    }
}

}  // namespace

const std::vector<unsigned> &MeasuredCharacters() {
    static const std::vector<unsigned> characters = {'H', 'O', 'E', 'S', 'M', 'C', 'A', 'n', 'o', 'x', 0xC1, 0xE1, 'I', 'l'};
    return characters;
}

ShapeMeasures MeasureShapes(const FaceShapes &s) {
    ShapeMeasures m;
    m.symbolMap = s.symbolMap;
    m.mostlySymbols = s.symbols > s.letters;
    m.fixedPitch = s.fixedPitch;
    if (!s.opened || s.glyphs.size() != LETTERS) return m;
    const GlyphShape &h = s.glyphs[H], &o = s.glyphs[O], &n = s.glyphs[N], &so = s.glyphs[SMALL_O];
    if (!h.present || !o.present || h.yMax <= 0) return m;
    m.latin = n.present && so.present;
    m.capitalsOnly = !n.present && !so.present;
    double cap = h.yMax;
    m.capHeight = Ratio(cap, s.unitsPerEm);
    MeasureStem(s, cap, &m);
    MeasureO(o, &m);
    MeasureWidths(s, cap, &m);
    if (s.glyphs[C].present) MeasureTerminal(s.glyphs[C], &m);
    MeasureArms(s, cap, m.weight > 0 ? cap / m.weight : 0, &m);
    if (!m.latin) return m;
    const GlyphShape &x = s.glyphs[X].present ? s.glyphs[X] : so;
    m.xHeight = Ratio(x.yMax, cap);
    const GlyphShape &capital = s.glyphs[A_ACUTE], &small = s.glyphs[SMALL_A_ACUTE];
    if (capital.present && small.present)
        m.ducking = Ratio(capital.yMax - cap, small.yMax - x.yMax);
    m.connected = n.xMin < 0 && n.xMax > n.advance;
    return m;
}

MeasuredPanose MeasurePanose(const std::string &path, int index) {
    MeasuredPanose out;
    FaceShapes shapes = LoadFaceShapes(path, index, MeasuredCharacters());
    if (!shapes.opened) return out;
    out.measured = true;
    out.measures = MeasureShapes(shapes);
    PanoseOfMeasures(out.measures, out.digits, out.confidence);
    return out;
}

bool bCarriesNoNumber(const BYTE *panose) {
    for (int i = 0; i < 10; ++i)
        if (panose[i] > 1) return false;
    return true;
}
