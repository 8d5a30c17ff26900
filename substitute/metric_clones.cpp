// Strong bindings read from fontconfig's own substitution of a pattern
// that names the family, so that every rule file of the system counts and
// none is parsed here.  The rules are those of the screen's configuration,
// which the run has loaded anyway.
#include "metric_clones.h"

#include <fontconfig/fontconfig.h>

#include <unordered_map>
#include <utility>

#include "font_names.h"
#include "platform/portable/portable.h"

namespace {

// Valid while the screen's fonts are: for the rest of the process.
FcConfig *SystemRules() {
    HDC screen = GetDC(nullptr);
    auto *config = static_cast<FcConfig *>(PortableFontConfig(screen));
    if (screen) ReleaseDC(nullptr, screen);
    return config;
}

using Families = std::vector<std::pair<std::string, FcValueBinding>>;

// The family values of a pattern naming the family, after the rules.
Families ReadSubstitutedFamilies(const std::string &family) {
    Families families;
    FcConfig *config = SystemRules();
    FcPattern *p = config ? FcPatternCreate() : nullptr;
    if (p == nullptr) return families;
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.c_str()));
    FcConfigSubstitute(config, p, FcMatchPattern);
    FcPatternIter it;
    FcPatternIterStart(p, &it);
    do {
        const char *object = FcPatternIterGetObject(p, &it);
        if (object == nullptr || std::string(object) != FC_FAMILY) continue;
        int n = FcPatternIterValueCount(p, &it);
        for (int i = 0; i < n; ++i) {
            FcValue value;
            FcValueBinding binding = FcValueBindingWeak;
            if (FcPatternIterGetValue(p, &it, i, &value, &binding) != FcResultMatch || value.type != FcTypeString) break;
            families.emplace_back(reinterpret_cast<const char *>(value.u.s), binding);
        }
    } while (FcPatternIterNext(p, &it));
    FcPatternDestroy(p);
    return families;
}

// A document names the same families again and again; the rules do not
// change within a run.
const Families &SubstitutedFamilies(const std::string &family) {
    static std::unordered_map<std::string, Families> known;
    auto at = known.find(family);
    if (at == known.end()) at = known.emplace(family, ReadSubstitutedFamilies(family)).first;
    return at->second;
}

}  // namespace

FontClass ConfiguredClass(const std::string &family) {
    struct Generic {
        const char *name;
        FontClass cls;
    };
    static const Generic generics[] = {{"serif", FontClass::serif},     {"monospace", FontClass::mono},
                                       {"cursive", FontClass::script},  {"fantasy", FontClass::decorative},
                                       {"sans-serif", FontClass::unknown}};
    for (const auto &value : SubstitutedFamilies(family))
        for (const Generic &g : generics)
            if (value.first == g.name) return g.cls;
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
        if (binding == FcValueBindingWeak) break;
        bool known = false;
        for (const std::string &c : clones) known = known || bSameFamily(c, name);
        if (!known) clones.push_back(name);
    }
    return clones;
}
