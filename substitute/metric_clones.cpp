// Strong bindings read from fontconfig's own substitution of a pattern
// that names the family, so that every rule file of the system counts and
// none is parsed here.  The rules are those of the screen's configuration,
// whose answers the platform layer keeps between runs.
#include "metric_clones.h"

#include <string_view>
#include <unordered_map>
#include <utility>

#include "font_names.h"
#include "platform/portable/portable.h"

namespace {

using Families = std::vector<std::pair<std::string, int>>;
constexpr int WEAK = 0;  // fontconfig's weak binding

// A document names the same families again and again; the rules do not
// change within a run.
const Families &SubstitutedFamilies(const std::string &family) {
    static std::unordered_map<std::string, Families> known;
    auto at = known.find(family);
    if (at == known.end()) {
        HDC screen = GetDC(nullptr);
        at = known.emplace(family, PortableSubstitutedFamilies(screen, family)).first;
        if (screen) ReleaseDC(nullptr, screen);
    }
    return at->second;
}

}  // namespace

FontClass ConfiguredClass(const std::string &family) {
    struct Generic {
        std::string_view name;
        FontClass cls;
    };
    static const Generic generics[] = {{"serif", FontClass::serif},     {"monospace", FontClass::mono},
                                       {"cursive", FontClass::script},  {"fantasy", FontClass::decorative},
                                       {"sans-serif", FontClass::unknown}};
    for (const auto &value : SubstitutedFamilies(family))
        for (const Generic &g : generics)
            if (std::string_view(value.first) == g.name) return g.cls;
    return FontClass::unknown;
}

std::vector<std::string> MetricClones(const std::string &family) {
    // The strong bindings that follow the requested family, up to the
    // first weak one.
    std::vector<std::string> clones;
    bool seen = false;
    for (const auto &[name, binding] : SubstitutedFamilies(family)) {
        if (bSameFamily(name, family)) {
            seen = true;
            continue;
        }
        if (!seen) continue;
        if (binding == WEAK) break;
        bool known = false;
        for (const std::string &c : clones) known = known || bSameFamily(c, name);
        if (!known) clones.push_back(name);
    }
    return clones;
}
