// The rows are compiled in: a suggestion must not depend on a data file
// the run may not find.
#include "font_packages.h"

#include "font_names.h"

namespace {

struct Row {
    const char *design;
    const char *package;
    const char *version;
    const char *family;
    const char *relation;
};

constexpr Row ROWS[] = {
#include "font_packages.inc"
};

}  // namespace

std::vector<FontPackage> PackagesFor(const std::vector<std::string> &spellings) {
    std::vector<FontPackage> out;
    for (const std::string &spelling : spellings) {
        for (const Row &r : ROWS) {
            if (!bSameFamily(r.design, spelling)) continue;
            bool known = false;
            for (const FontPackage &p : out) known = known || (p.package == r.package && p.family == r.family);
            if (!known) out.push_back({r.package, r.version, r.family, r.relation});
        }
    }
    return out;
}
