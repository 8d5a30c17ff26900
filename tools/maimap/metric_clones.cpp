// Strong bindings read from fontconfig's own substitution of a pattern
// that names the family, so that every rule file of the system counts and
// none is parsed here.  The rules are loaded once per run, without fonts.
#include "metric_clones.h"

#include <fontconfig/fontconfig.h>

#include "font_names.h"

namespace {

struct Rules {
    FcConfig *config = FcInitLoadConfig();
    ~Rules() {
        if (config) FcConfigDestroy(config);
    }
};

FcConfig *SystemRules() {
    static Rules rules;
    return rules.config;
}

}  // namespace

std::vector<std::string> MetricClones(const std::string &family) {
    std::vector<std::string> clones;
    FcConfig *config = SystemRules();
    FcPattern *p = config ? FcPatternCreate() : nullptr;
    if (p == nullptr) return clones;
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.c_str()));
    FcConfigSubstitute(config, p, FcMatchPattern);
    FcPatternIter it;
    FcPatternIterStart(p, &it);
    do {
        const char *object = FcPatternIterGetObject(p, &it);
        if (object == nullptr || std::string(object) != FC_FAMILY) continue;
        int n = FcPatternIterValueCount(p, &it);
        // The strong bindings that follow the requested family, up to
        // the first weak one.
        bool seen = false;
        for (int i = 0; i < n; ++i) {
            FcValue value;
            FcValueBinding binding = FcValueBindingWeak;
            if (FcPatternIterGetValue(p, &it, i, &value, &binding) != FcResultMatch || value.type != FcTypeString) break;
            std::string name = reinterpret_cast<const char *>(value.u.s);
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
    } while (FcPatternIterNext(p, &it));
    FcPatternDestroy(p);
    return clones;
}
