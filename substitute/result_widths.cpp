// Each result's face against the widths the request is known by: the
// document's own for its font (a simple font's; a CID font's codes are no
// characters), else the shipped average of the design's metric clone.  A
// result without an installed face has nothing to measure.
#include <string>

#include "clone_widths.h"
#include "run.h"
#include "status.h"

namespace {

// The document font behind each result of a document run; null for the rest.
std::vector<const DocumentFont *> DocumentFontsOf(const MaiRun &run) {
    std::vector<const DocumentFont *> fonts(run.run.results.size(), nullptr);
    for (const RunDocument &d : run.documents)
        for (size_t i = 0; i < d.results.size(); ++i)
            if (d.results[i] != NOT_MAPPED && static_cast<size_t>(d.results[i]) < fonts.size())
                fonts[static_cast<size_t>(d.results[i])] = &d.fonts.read.fonts[i];
    return fonts;
}

void CompareOne(const MaiRun &run, const Substitution &s, const DocumentFont *font, ResultTexts *t) {
    if (s.face < 0) return;
    const InstalledFace &f = run.run.faces[static_cast<size_t>(s.face)];
    if (DocumentWidths stored = font ? StoredWidths(*font) : DocumentWidths{}; !stored.widths.empty()) {
        t->widths = CompareWidths(stored, f.file, f.index);
        if (t->widths.measured) {
            t->widthsFrom = "document";
            return;
        }
    }
    if (const CloneWidth *shipped = ShippedWidth(s.name)) {
        t->widths = CompareWidths(AverageWidths(shipped->average), f.file, f.index);
        if (t->widths.measured) t->widthsFrom = "shipped";
    }
}

}  // namespace

DocumentWidths StoredWidths(const DocumentFont &f) {
    if (!f.firstChar || *f.firstChar < 0) return {};
    return {static_cast<unsigned>(*f.firstChar), f.widths};
}

void CompareResultWidths(MaiRun *run) {
    std::vector<const DocumentFont *> fonts = DocumentFontsOf(*run);
    for (size_t i = 0; i < run->run.results.size() && i < run->texts.size(); ++i) {
        run->texts[i].widths = {};
        run->texts[i].widthsFrom.clear();
        CompareOne(*run, run->run.results[i], fonts[i], &run->texts[i]);
    }
}

int MaiResultWidths(const MaiRun *run, size_t index, MaiWidthComparison *comparison) {
    if (run == nullptr || comparison == nullptr || index >= run->texts.size())
        return Refuse(MAI_SUB_ERR_ARGUMENT, "no run, or no result at index " + std::to_string(index));
    *comparison = MaiWidthComparison{};
    const WidthComparison &c = run->texts[index].widths;
    if (!c.measured)
        return Refuse(MAI_SUB_ERR_NOT_FOUND, "no widths are known of " + run->run.results[index].requested +
                                                 ", or its substitute cannot be measured");
    comparison->ratio = c.ratio;
    comparison->characters = c.characters;
    comparison->reflows = bReflows(c);
    return Succeed();
}
