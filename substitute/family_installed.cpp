// Whether a family is among a session's fonts, for a host that checks a
// substitute before it stores one (an exception to a font that is not
// there would be ignored by every run).
#include <cstring>
#include <string>

#include "fontinfo/font_available.h"
#include "session_access.h"
#include "status.h"

int MaiFontInstalled(HGLOBAL session, const char *family, int *installed) {
    if (installed == nullptr || family == nullptr) return Refuse(MAI_SUB_ERR_ARGUMENT, "no family or no place for the answer");
    SessionAccess access(session);
    if (access.session() == nullptr) return Refuse(MAI_SUB_ERR_ARGUMENT, "not an open mapping session");
    std::string name(family, strnlen(family, MAI_NAME_SIZE - 1));  // cut as the tables cut it
    *installed = bIsFontAvailableOn(access.session(), name.c_str()) ? 1 : 0;
    return Succeed();
}
