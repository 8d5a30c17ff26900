// The digits of a measured face.  PROVISIONAL thresholds, to be fitted.
#include <algorithm>
#include <cmath>

#include "panose_measure.h"

namespace {

enum Digit { KIND, SERIF, WEIGHT, PROPORTION, CONTRAST, STROKE, ARMS, LETTERFORM, MIDLINE, XHEIGHT };
constexpr BYTE ANY = 0, NO_FIT = 1;

struct Step {
    double below;  // the measure is under this ...
    BYTE digit;    // ... for this digit
};

// The first step whose bound the value is under, else `last`; the
// confidence is how far inside its step the value lies.
BYTE Stepped(double value, const Step *steps, int count, BYTE last, BYTE *confidence) {
    int i = 0;
    while (i < count && value >= steps[i].below) ++i;
    double lower = i > 0 ? steps[i - 1].below : -1, upper = i < count ? steps[i].below : -1;
    double width = lower >= 0 && upper >= 0 ? upper - lower : std::max(std::abs(lower), std::abs(upper)) * 0.5;
    double margin = std::min(lower >= 0 ? value - lower : 1e9, upper >= 0 ? upper - value : 1e9);
    *confidence = static_cast<BYTE>(std::clamp(margin / (width * 0.5 + 1e-9), 0.0, 1.0) * 100);
    return i < count ? steps[i].digit : last;
}

template <int N> BYTE Stepped(double value, const Step (&steps)[N], BYTE last, BYTE *confidence) {
    return Stepped(value, steps, N, last, confidence);
}

}  // namespace

void PanoseOfMeasures(const ShapeMeasures &m, BYTE *d, BYTE *c) {
    std::fill(d, d + 10, ANY);
    std::fill(c, c + 10, BYTE{0});
    if (m.symbolMap || m.mostlySymbols) {
        d[KIND] = 5;
        c[KIND] = m.symbolMap ? 100 : 70;
        return;
    }
    d[KIND] = 2;
    c[KIND] = 90;
    if (!m.latin) return;
    static const Step weight[] = {{2.0, 11}, {2.5, 10}, {3.5, 9}, {4.5, 8}, {5.5, 7}, {7.5, 6}, {10, 5}, {18, 4}, {35, 3}};
    d[WEIGHT] = Stepped(m.weight, weight, 2, &c[WEIGHT]);
    d[PROPORTION] = m.fixedPitch ? 9 : 3;
    static const Step contrast[] = {{0.08, 9}, {0.15, 8}, {0.20, 7}, {0.30, 6}, {0.48, 5}, {0.65, 4}, {0.80, 3}};
    d[CONTRAST] = Stepped(m.contrast, contrast, 2, &c[CONTRAST]);
    d[SERIF] = m.foot > 1.5 ? 2 : 11;
    d[STROKE] = 2;
    d[ARMS] = 2;
    d[LETTERFORM] = std::abs(m.slant) > 5 ? 9 : 2;
    c[LETTERFORM] = 80;
    d[MIDLINE] = 2;
    d[XHEIGHT] = 4;
}
