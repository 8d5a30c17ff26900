// Glyph outlines from FreeType, in font units and unhinted, with curves
// cut into short straight pieces: enough for ratios of stems and widths,
// and far cheaper than rendering.
#include "glyph_shapes.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int CURVE_PIECES = 6;        // straight pieces per curve: stems are measured to well under 1 %
constexpr double STEM_SPREAD = 3;      // degrees the edges of a straight stem may differ by (a root mean square)
constexpr FT_Long SMALL_FACE = 4000;   // glyphs

struct Flattener {
    GlyphShape *glyph;
    ShapePoint at;
    void close() {
        if (!glyph->points.empty() &&
            (glyph->contourEnds.empty() || glyph->contourEnds.back() != static_cast<int>(glyph->points.size())))
            glyph->contourEnds.push_back(static_cast<int>(glyph->points.size()));
    }
    void add(ShapePoint p) {
        glyph->points.push_back(p);
        at = p;
    }
};

ShapePoint Point(const FT_Vector *v) { return ShapePoint{static_cast<double>(v->x), static_cast<double>(v->y)}; }

int MoveTo(const FT_Vector *to, void *user) {
    auto *f = static_cast<Flattener *>(user);
    f->close();
    f->add(Point(to));
    return 0;
}

int LineTo(const FT_Vector *to, void *user) {
    static_cast<Flattener *>(user)->add(Point(to));
    return 0;
}

int ConicTo(const FT_Vector *control, const FT_Vector *to, void *user) {
    auto *f = static_cast<Flattener *>(user);
    ShapePoint a = f->at, c = Point(control), b = Point(to);
    for (int i = 1; i <= CURVE_PIECES; ++i) {
        double t = static_cast<double>(i) / CURVE_PIECES, u = 1 - t;
        f->add(ShapePoint{u * u * a.x + 2 * u * t * c.x + t * t * b.x, u * u * a.y + 2 * u * t * c.y + t * t * b.y});
    }
    return 0;
}

int CubicTo(const FT_Vector *c1, const FT_Vector *c2, const FT_Vector *to, void *user) {
    auto *f = static_cast<Flattener *>(user);
    ShapePoint a = f->at, p = Point(c1), q = Point(c2), b = Point(to);
    for (int i = 1; i <= CURVE_PIECES; ++i) {
        double t = static_cast<double>(i) / CURVE_PIECES, u = 1 - t;
        double wa = u * u * u, wp = 3 * u * u * t, wq = 3 * u * t * t, wb = t * t * t;
        f->add(ShapePoint{wa * a.x + wp * p.x + wq * q.x + wb * b.x, wa * a.y + wp * p.y + wq * q.y + wb * b.y});
    }
    return 0;
}

GlyphShape Flatten(FT_Face face, unsigned character) {
    GlyphShape glyph;
    FT_UInt index = FT_Get_Char_Index(face, character);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || face->glyph->outline.n_points == 0)
        return glyph;
    static const FT_Outline_Funcs funcs = {MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
    Flattener f{&glyph, {}};
    if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &f) != 0) return GlyphShape{};
    f.close();
    if (glyph.points.empty()) return GlyphShape{};
    glyph.present = true;
    glyph.advance = static_cast<double>(face->glyph->metrics.horiAdvance);
    glyph.xMin = glyph.xMax = glyph.points[0].x;
    glyph.yMin = glyph.yMax = glyph.points[0].y;
    for (const ShapePoint &p : glyph.points) {
        glyph.xMin = std::min(glyph.xMin, p.x);
        glyph.xMax = std::max(glyph.xMax, p.x);
        glyph.yMin = std::min(glyph.yMin, p.y);
        glyph.yMax = std::max(glyph.yMax, p.y);
    }
    return glyph;
}

struct Crossing {
    double t;
    int sign;       // the edge crosses leftwards (+1) or rightwards (-1)
    double across;  // the cosine between the line and the edge's normal
    bool operator<(const Crossing &other) const { return t < other.t; }
};

// Where the line origin + t * direction crosses the outline, sorted by t.  An
// edge counts when one end lies strictly on one side and the other on or
// across, so a vertex on the line is counted once.
std::vector<Crossing> Crossings(const GlyphShape &g, ShapePoint o, double dx, double dy) {
    std::vector<Crossing> out;
    const double norm = dx * dx + dy * dy;
    int start = 0;
    for (int end : g.contourEnds) {
        for (int i = start; i < end; ++i) {
            const ShapePoint &p = g.points[static_cast<size_t>(i)];
            const ShapePoint &q = g.points[static_cast<size_t>(i + 1 < end ? i + 1 : start)];
            double dp = dx * (p.y - o.y) - dy * (p.x - o.x);
            double dq = dx * (q.y - o.y) - dy * (q.x - o.x);
            if (!((dp <= 0 && dq > 0) || (dq <= 0 && dp > 0))) continue;
            double s = dp / (dp - dq);
            double x = p.x + (q.x - p.x) * s, y = p.y + (q.y - p.y) * s;
            double ex = q.x - p.x, ey = q.y - p.y;
            double across = std::abs(dx * ey - dy * ex) / std::sqrt(norm * (ex * ex + ey * ey));
            out.push_back(Crossing{(dx * (x - o.x) + dy * (y - o.y)) / norm, dq > dp ? 1 : -1, across});
        }
        start = end;
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The stretches of the line where the winding number is not zero.
std::vector<InkRun> Runs(const GlyphShape &g, ShapePoint o, double dx, double dy) {
    std::vector<InkRun> runs;
    int winding = 0;
    for (const Crossing &c : Crossings(g, o, dx, dy)) {
        int before = winding;
        winding += c.sign;
        if (before == 0 && winding != 0) {
            runs.push_back(InkRun{c.t, c.t, c.across, c.across});
        } else if (before != 0 && winding == 0 && !runs.empty()) {
            runs.back().to = c.t;
            runs.back().acrossOut = c.across;
        }
    }
    return runs;
}

// A face whose letters all have one advance is set in fixed pitch even
// when its header does not say so.
bool bSharedAdvance(const std::vector<GlyphShape> &glyphs) {
    double advance = 0;
    int letters = 0;
    for (const GlyphShape &g : glyphs) {
        if (!g.present) continue;
        if (letters++ == 0) advance = g.advance;
        else if (g.advance != advance) return false;
    }
    return letters >= 4;
}

// Blocks of symbols rather than letters: arrows to miscellaneous symbols
// and arrows, the pictographs, and private use.
bool bSymbolCharacter(FT_ULong c) {
    return (c >= 0x2190 && c <= 0x2BFF) || (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0xE000 && c <= 0xF8FF) ||
           c >= 0xF0000;
}

// Punctuation, digits, spaces and the like, which every kind of face has.
bool bNeutralCharacter(FT_ULong c) {
    return c < 0x41 || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0xBF) || (c >= 0x2000 && c <= 0x218F);
}

void CountCharacters(FT_Face face, FaceShapes *shapes) {
    FT_UInt glyph = 0;
    for (FT_ULong c = FT_Get_First_Char(face, &glyph); glyph != 0; c = FT_Get_Next_Char(face, c, &glyph)) {
        if (bSymbolCharacter(c)) ++shapes->symbols;
        else if (!bNeutralCharacter(c)) ++shapes->letters;
    }
}

}  // namespace

FaceShapes LoadFaceShapes(const std::string &path, int index, const std::vector<unsigned> &characters) {
    FaceShapes shapes;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return shapes;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), index, &face) == 0) {
        if (FT_IS_SCALABLE(face) && face->units_per_EM > 0) {
            shapes.opened = true;
            shapes.unitsPerEm = face->units_per_EM;
            shapes.symbolMap = face->num_charmaps > 0;
            for (int i = 0; i < face->num_charmaps; ++i)
                if (face->charmaps[i]->encoding != FT_ENCODING_MS_SYMBOL) shapes.symbolMap = false;
            if (shapes.symbolMap) FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL);
            size_t present = 0;
            for (unsigned c : characters) {
                shapes.glyphs.push_back(Flatten(face, c));
                present += shapes.glyphs.back().present;
            }
            // The character map is looked through for a face of few glyphs,
            // as symbol faces are, or one lacking most of the letters asked
            // for: a large map (a CJK face's) takes longer than the rest.
            if (!shapes.symbolMap && (face->num_glyphs <= SMALL_FACE || present * 2 < characters.size()))
                CountCharacters(face, &shapes);
            shapes.fixedPitch = FT_IS_FIXED_WIDTH(face) || bSharedAdvance(shapes.glyphs);
            if (auto *post = static_cast<TT_Postscript *>(FT_Get_Sfnt_Table(face, FT_SFNT_POST))) {
                // 16.16 fixed, counterclockwise from vertical: a right lean is negative.
                shapes.italicAngle = -static_cast<double>(post->italicAngle) / 65536.0;
                shapes.italicAngleGiven = true;
            }
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return shapes;
}

std::vector<InkRun> RunsAcross(const GlyphShape &glyph, double at) { return Runs(glyph, ShapePoint{0, at}, 1, 0); }

std::vector<InkRun> RunsAlong(const GlyphShape &glyph, double at) { return Runs(glyph, ShapePoint{at, 0}, 0, 1); }

// Along (lean, 1) from (at, 0) a point's parameter is its height.
std::vector<InkRun> RunsAlongLean(const GlyphShape &glyph, double at, double lean) {
    return Runs(glyph, ShapePoint{at, 0}, lean, 1);
}

double StemAngle(const GlyphShape &glyph, double from, double to) {
    constexpr double DEGREES = 180 / 3.14159265358979323846;
    const double steep = std::tan(30 / DEGREES);
    double weighted = 0, squares = 0, total = 0;
    int start = 0;
    for (int end : glyph.contourEnds) {
        for (int i = start; i < end; ++i) {
            const ShapePoint &p = glyph.points[static_cast<size_t>(i)];
            const ShapePoint &q = glyph.points[static_cast<size_t>(i + 1 < end ? i + 1 : start)];
            double lo = std::max(std::min(p.y, q.y), from), hi = std::min(std::max(p.y, q.y), to);
            double dy = q.y - p.y, dx = q.x - p.x;
            if (hi <= lo || std::abs(dx) > std::abs(dy) * steep) continue;
            double lean = dx / dy, length = (hi - lo) * std::sqrt(1 + lean * lean);
            double angle = std::atan(lean) * DEGREES;
            weighted += angle * length;
            squares += angle * angle * length;
            total += length;
        }
        start = end;
    }
    if (total < (to - from) / 3) return NAN;
    double mean = weighted / total;
    // Edges that do not agree are no straight stem (a triangle's sides, a
    // round letter's curves).
    if (squares / total - mean * mean > STEM_SPREAD * STEM_SPREAD) return NAN;
    return mean;
}

double StrokeAlongRay(const GlyphShape &glyph, ShapePoint from, double dx, double dy) {
    const double length = std::sqrt(dx * dx + dy * dy);
    for (const InkRun &run : Runs(glyph, from, dx, dy))
        if (run.to > 0) return (run.to - std::max(run.from, 0.0)) * length * std::max(run.across, run.acrossOut);
    return 0;
}
