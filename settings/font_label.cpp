// Font labels: name and suffix, joined without a format string so that a
// long name and a long suffix together can never run past the field.
#include "settings/font_label.h"

#include <cstring>

#include "base/resource_data.h"

void vBuildFontLabel(char *label, const char *name, UINT suffixId) {
    char suffix[FONT_NAME_SIZE] = {};
    if (iLoadLibraryString(suffixId, suffix, FONT_NAME_SIZE) <= 0) suffix[0] = '\0';
    suffix[FONT_NAME_SIZE - 1] = '\0';
    vCopyName(label, name, FONT_LABEL_SIZE);
    size_t used = std::strlen(label);
    vCopyName(label + used, suffix, static_cast<int>(FONT_LABEL_SIZE - used));
}
