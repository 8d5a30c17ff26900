// Strong bindings read from fontconfig's own substitution of a pattern
// that names the family, so that every rule file of the system counts and
// none is parsed here.  The rules are those of the screen's configuration,
// which the run has loaded anyway.
#include "metric_clones.h"

#include <fontconfig/fontconfig.h>

#include <unordered_map>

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

}  // namespace

namespace {

std::vector<std::string> ReadClones(const std::string &family) {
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

}  // namespace

// A document names the same families again and again; the rules do not
// change within a run.
std::vector<std::string> MetricClones(const std::string &family) {
    static std::unordered_map<std::string, std::vector<std::string>> known;
    auto at = known.find(family);
    if (at == known.end()) at = known.emplace(family, ReadClones(family)).first;
    return at->second;
}
