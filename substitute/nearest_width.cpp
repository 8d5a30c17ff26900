// A face's nearness in width is how far its ratio is from 1 on a log
// scale, so that 10 % wider and 10 % narrower weigh alike.
#include "nearest_width.h"

#include <cmath>

#include "clone_widths.h"

namespace {

// Below this the faces set the text alike: the first stays.
constexpr double SAME_WIDTH = 0.005;

double WidthDistance(const InstalledFace &f, const DocumentWidths &widths) {
    WidthComparison c = CompareWidths(widths, f.file, f.index);
    return c.measured && c.ratio > 0 ? std::fabs(std::log(c.ratio)) : HUGE_VAL;
}

}  // namespace

bool bRequestWidths(const DocumentWidths &given, const FontName &name, DocumentWidths *out) {
    for (double w : given.widths)
        if (w > 0) {
            *out = given;
            return true;
        }
    const CloneWidth *shipped = ShippedWidth(name);
    if (shipped == nullptr) return false;
    *out = AverageWidths(shipped->average);
    return true;
}

int NearestWidthFace(const MapRun &run, const std::vector<int> &faces, const DocumentWidths &widths) {
    if (faces.empty()) return -1;
    int best = faces.front();
    double bestDistance = WidthDistance(run.faces[static_cast<size_t>(best)], widths);
    for (size_t k = 1; k < faces.size(); ++k) {
        double d = WidthDistance(run.faces[static_cast<size_t>(faces[k])], widths);
        if (d + SAME_WIDTH < bestDistance) best = faces[k], bestDistance = d;
    }
    return best;
}
