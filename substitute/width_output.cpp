// The width comparison of a result for hosts: the document's stored widths
// against the result's installed face (width_compare.h measures).
#include <string>

#include "run.h"
#include "status.h"
#include "width_compare.h"

// Checks the arguments, looks up the result's installed face and has CompareWidths measure it
// against the caller's widths. The output is reset once the arguments pass, so the two not-found
// refusals leave it empty, while an argument refusal leaves it as it was.
int MaiCompareWidths(const MaiRun *run, size_t index, unsigned first_char, const double *widths, size_t count,
                     MaiWidthComparison *comparison) {
    if (run == nullptr || comparison == nullptr || (widths == nullptr && count > 0) ||
        index >= run->run.results.size())
        return Refuse(MAI_SUB_ERR_ARGUMENT, "no run, no result at index " + std::to_string(index) + " or no widths");
    *comparison = MaiWidthComparison{};
    const Substitution &s = run->run.results[index];
    // A negative face means the result has no installed face, so this test has to come before the
    // number is cast to size_t as an index.
    if (s.face < 0) return Refuse(MAI_SUB_ERR_NOT_FOUND, "no installed face stands in for " + s.requested);
    const InstalledFace &f = run->run.faces[static_cast<size_t>(s.face)];
    DocumentWidths document{first_char, std::vector<double>(widths, widths + count)};
    WidthComparison c = CompareWidths(document, f.file, f.index);
    if (!c.measured)
        return Refuse(MAI_SUB_ERR_NOT_FOUND, f.file + " cannot be read, or has none of the document's characters");
    comparison->ratio = c.ratio;
    comparison->characters = c.characters;
    comparison->reflows = bReflows(c);
    return Succeed();
}
