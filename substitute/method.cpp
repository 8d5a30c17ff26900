// The names of the methods: a token for programs, words for a person.
#include "method.h"

#include <array>

namespace {

struct MethodNames {
    const char *token;
    const char *words;
};

// In the order of the MAI_METHOD_ values.
constexpr std::array<MethodNames, 12> NAMES{{
    {"none", "not mapped: font matching is off"},
    {"available", "available"},
    {"exception", "exception"},
    {"metric-clone", "metric-compatible clone"},
    {"panose", "PANOSE"},
    {"class", "nearest face of the class"},
    {"default-font", "default font"},
    {"system-default", "system default font"},
    {"review", "chosen in the results dialog"},
    {"relative", "a later cut or close relative of the design"},
    {"script", "a font of the name's script"},
    {"clone-family", "nearest face of the clone's family"},
}};

}  // namespace

const char *MaiMethodName(int method, int form) {
    if (method < 0 || static_cast<size_t>(method) >= NAMES.size()) return nullptr;
    const MethodNames &n = NAMES[static_cast<size_t>(method)];
    return form == MAI_NAME_WORDS ? n.words : n.token;
}
