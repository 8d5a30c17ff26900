// Shortening names for a list column.  The width test is strict: a name
// exactly as wide as the column is shortened too.
#include "dialogs/fit_text.h"

#include <cstring>

#include "base/entry.h"
#include "resources/resource_ids.h"

namespace {

// Copies with each run of spaces written as one; works in place because
// the write position never passes the read position.
size_t CollapseSpaces(const char *src, char *dest) {
    size_t out = 0;
    for (size_t in = 0; src[in] != '\0'; in++) {
        if (src[in] == ' ' && out > 0 && dest[out - 1] == ' ') continue;
        dest[out++] = src[in];
    }
    dest[out] = '\0';
    return out;
}

LONG TextWidth(HDC dc, const char *text, size_t length) {
    SIZE extent{};
    GetTextExtentPointA(dc, text, static_cast<int>(length), &extent);
    return extent.cx;
}

}  // namespace

void vLoadEllipsis(char ellipsis[ELLIPSIS_SIZE]) {
    if (LoadStringA(hLibraryInstance(), IDS_ELLIPSIS, ellipsis, ELLIPSIS_SIZE) == 0) {
        std::strcpy(ellipsis, "...");
    }
}

int iColumnWidth(int templateUnits) {
    int baseWidth = LOWORD(GetDialogBaseUnits());
    return MulDiv(baseWidth * templateUnits / 4, 9, 10);
}

void FitTextToWidth(HDC dc, const char *src, char *dest, const char *ellipsis, int width) {
    size_t length = CollapseSpaces(src, dest);
    size_t ellipsisLength = std::strlen(ellipsis);
    while (TextWidth(dc, dest, length) >= width && length > ellipsisLength) {
        size_t at = length - ellipsisLength - 1;
        std::memcpy(dest + at, ellipsis, ellipsisLength + 1);
        length = at + ellipsisLength;
    }
}
