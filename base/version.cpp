// The version query.  The version text is constant and belongs to the
// library.
#include "maihq7.h"

namespace {
constexpr char VERSION_TEXT[] = "1.0.060";
}  // namespace

const char *WINAPI pMAIGetVersion(void) { return VERSION_TEXT; }
