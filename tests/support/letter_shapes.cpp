// Letters drawn as boxes: outer contours clockwise, counters anticlockwise.
#include "support/letter_shapes.h"

#include <cmath>

namespace {

using Contour = std::vector<std::array<int, 2>>;

std::array<int, 2> at(const LetterDesign &d, int x, int y) {
    return std::array<int, 2>{x + static_cast<int>(std::lround(d.lean * y)), y};
}

// A box, clockwise (ink) or anticlockwise (a hole).
Contour Box(const LetterDesign &d, int x0, int y0, int x1, int y1, bool hole = false) {
    if (hole) return {at(d, x0, y0), at(d, x1, y0), at(d, x1, y1), at(d, x0, y1)};
    return {at(d, x0, y0), at(d, x0, y1), at(d, x1, y1), at(d, x1, y0)};
}

TestGlyph Letter(unsigned c, std::vector<Contour> contours, int advance = 600) {
    return TestGlyph{c, advance, std::move(contours)};
}

// A stem from the baseline to top at x, its foot's corners cut off when
// rounded, with its serif: a slab, or thinning away from the stem.
void Stem(const LetterDesign &d, int x, int top, std::vector<Contour> *out) {
    const int r = d.rounding, right = x + d.stem;
    if (r > 0) out->push_back({at(d, x, r), at(d, x, top), at(d, right, top), at(d, right, r), at(d, right - r, 0), at(d, x + r, 0)});
    else out->push_back(Box(d, x, 0, right, top));
    if (d.serif > 0 && d.serifEnd > 0)
        out->push_back({at(d, x - 50, 0), at(d, x - 50, d.serifEnd), at(d, x, d.serif), at(d, right, d.serif),
                        at(d, right + 50, d.serifEnd), at(d, right + 50, 0)});
    else if (d.serif > 0) out->push_back(Box(d, x - 50, 0, right + 50, d.serif));
}

// A ring: a box with a box-shaped counter.
std::vector<Contour> Ring(const LetterDesign &d, int x0, int x1, int top) {
    return {Box(d, x0, 0, x1, top), Box(d, x0 + d.stem, d.bar, x1 - d.stem, top - d.bar, true)};
}

}  // namespace

std::vector<TestGlyph> LetterGlyphs(const LetterDesign &d) {
    std::vector<TestGlyph> letters;
    std::vector<Contour> h, n, e;
    Stem(d, 60, d.cap, &h);
    Stem(d, 440, d.cap, &h);
    h.push_back(Box(d, 60, d.cap / 2 - d.bar / 2, 440 + d.stem, d.cap / 2 + d.bar / 2));
    Stem(d, 60, d.xHeight, &n);
    Stem(d, 400, d.xHeight, &n);
    n.push_back(Box(d, 60, d.xHeight - d.bar, 400 + d.stem, d.xHeight));
    Stem(d, 60, d.cap, &e);
    const int middle = d.cap / 2 - d.bar / 2, right = 60 + d.eWidth;
    for (int y : {0, middle, d.cap - d.bar}) e.push_back(Box(d, 60, y, right, y + d.bar));
    // A square S: its three bars, joined on the left above and on the right
    // below.
    std::vector<Contour> sLetter;
    for (int y : {0, middle, d.cap - d.bar}) sLetter.push_back(Box(d, 60, y, right, y + d.bar));
    sLetter.push_back(Box(d, 60, middle, 60 + d.stem, d.cap));
    sLetter.push_back(Box(d, right - d.stem, 0, right, middle + d.bar));
    letters.push_back(Letter('H', h));
    // A solid A: its apex at the cap height, as a text face's is.
    letters.push_back(Letter('A', {{at(d, 40, 0), at(d, 260, d.apex), at(d, 340, d.apex), at(d, 560, 0)}}));
    letters.push_back(Letter('O', Ring(d, 50, 650, d.cap), 700));
    letters.push_back(Letter('E', e));
    letters.push_back(Letter('S', sLetter));
    if (!d.small) return letters;
    letters.push_back(Letter('n', n, 560));
    letters.push_back(Letter('o', Ring(d, 50, 500, d.xHeight), 550));
    letters.push_back(Letter('x', {Box(d, 50, 0, 450, d.xHeight)}, 500));
    return letters;
}

