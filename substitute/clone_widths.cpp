// The table is generated (clone_widths.inc); a lookup goes by the family
// the name spells out, exactly, since a later cut of a design ("Helvetica
// Neue") has widths of its own.
#include "clone_widths.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr CloneWidth WIDTHS[] = {
#include "clone_widths.inc"
};

constexpr unsigned FIRST_PRINTABLE = 0x20, LAST_PRINTABLE = 0x7E;
constexpr WORD SEMIBOLD_CODE = 7;

int FaceAsked(const FontName &name) {
    bool bold = name.weight != WEIGHT_CODE_ANY && name.weight >= SEMIBOLD_CODE;
    return (name.italic ? 2 : 0) + (bold ? 1 : 0);
}

// Another slant is farther than another weight: an italic sets narrower.
int FaceDistance(int a, int b) { return ((a ^ b) & 2 ? 2 : 0) + ((a ^ b) & 1 ? 1 : 0); }

}  // namespace

const CloneWidth *ShippedWidth(const FontName &name) {
    // The rows of each design by its family key, in the table's order:
    // every request of a run asks.
    static const std::unordered_map<std::string, std::vector<const CloneWidth *>> byDesign = [] {
        std::unordered_map<std::string, std::vector<const CloneWidth *>> rows;
        for (const CloneWidth &w : WIDTHS) rows[FamilyKey(w.design)].push_back(&w);
        return rows;
    }();
    // A narrow request of a family without its own narrow name.
    std::string family = name.condensed && !bNarrowFamily(name.family) ? name.family + " Narrow" : name.family;
    auto rows = byDesign.find(FamilyKey(family));
    if (rows == byDesign.end()) return nullptr;
    const CloneWidth *best = nullptr;
    int asked = FaceAsked(name);
    for (const CloneWidth *w : rows->second)
        if (best == nullptr || FaceDistance(w->face, asked) < FaceDistance(best->face, asked)) best = w;
    return best;
}

DocumentWidths AverageWidths(double average) {
    return DocumentWidths{FIRST_PRINTABLE, std::vector<double>(LAST_PRINTABLE - FIRST_PRINTABLE + 1, average)};
}
