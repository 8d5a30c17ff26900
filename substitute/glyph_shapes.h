/*
 * The outlines of a face's glyphs, flattened to polygons in font units,
 * and the few ways the measurements look at them: the ink runs a
 * horizontal or vertical line crosses, and the stroke a ray from a point
 * crosses.  Ink is where the outline's winding number is not zero, so
 * overlapping contours count once.
 */
#ifndef MAIMAP_GLYPH_SHAPES_H
#define MAIMAP_GLYPH_SHAPES_H

#include <string>
#include <vector>

struct ShapePoint {
    double x = 0, y = 0;
};

struct GlyphShape {
    bool present = false;       // the face maps the character to a glyph with an outline
    std::vector<ShapePoint> points;
    std::vector<int> contourEnds;  // index one past each contour's last point
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    double advance = 0;
};

struct InkRun {
    double from = 0, to = 0;
    double across = 1, acrossOut = 1;  // how squarely the line enters and leaves: cosines to the edges' normals
    double width() const { return to - from; }
};

struct FaceShapes {
    bool opened = false;
    double unitsPerEm = 0;
    bool fixedPitch = false;  // the face says so, or its letters share one advance
    bool symbolMap = false;   // its only character map is a symbol one
    bool italicAngleGiven = false;  // the post table has a slant
    double italicAngle = 0;   // its degrees, positive leaning right
    // Counted for faces of up to 4000 glyphs, and those that lack most of
    // the characters asked for:
    int letters = 0;          // characters it maps that are letters of some script (roughly)
    int symbols = 0;          // and those that are symbols, arrows, dingbats or private use
    std::vector<GlyphShape> glyphs;  // in the order of the characters asked for
};

/* Opens the face and flattens the glyphs of these characters (a glyph the
 * face lacks stays absent).  opened is false when FreeType cannot open the
 * face or it has no scalable outlines. */
FaceShapes LoadFaceShapes(const std::string &path, int index, const std::vector<unsigned> &characters);

/* The runs of ink along the line y = at (horizontal) or x = at, left to
 * right or bottom to top. */
std::vector<InkRun> RunsAcross(const GlyphShape &glyph, double at);
std::vector<InkRun> RunsAlong(const GlyphShape &glyph, double at);

/* The runs along the line x = at + lean * y, bottom to top, their ends
 * given as heights: a vertical line of the upright letter in a slanted
 * one. */
std::vector<InkRun> RunsAlongLean(const GlyphShape &glyph, double at, double lean);

/* The lean of the glyph's near-vertical edges (within 30 degrees of
 * upright) between heights from and to, in degrees, positive leaning
 * right: the mean of their angles weighted by length.  NAN when they add
 * up to less than a third of that height, or differ by more than a few
 * degrees (no straight stem). */
double StemAngle(const GlyphShape &glyph, double from, double to);

/* From a point in a counter, the thickness of the first stroke a ray in
 * direction (dx, dy) crosses: its length from the first edge to the next,
 * taken square to the edge it crosses more squarely, so that a ray
 * crossing a straight stroke aslant, or cutting a corner, measures the
 * stroke; 0 when it crosses none. */
double StrokeAlongRay(const GlyphShape &glyph, ShapePoint from, double dx, double dy);

#endif
