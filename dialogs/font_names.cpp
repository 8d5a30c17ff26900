// The font combo box fill and names shortened for a list column.
//
// Families come one callback each; a family is added once whatever the
// letter case of an item already there, and only a whole-text match stops
// it (an item that merely begins with the family's name, such as a default
// font's label, does not).  The width test is strict: a name exactly as
// wide as the column is shortened too.
#include "dialogs/font_names.h"

#include <cstring>

#include "base/entry.h"
#include "maihq7.h"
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

void FillFontComboBox(HWND dialog, int comboId, HDC dc) {
    HDC own = nullptr;
    if (dc == nullptr) {
        own = GetDC(dialog);
        if (own == nullptr) return;
        dc = own;
    }
    LONG saved = GetWindowLongA(dialog, DWL_USER);
    SetWindowLongA(dialog, DWL_USER, comboId);
    EnumFontFamiliesA(dc, nullptr, iStuffComboBox, reinterpret_cast<LPARAM>(dialog));
    SetWindowLongA(dialog, DWL_USER, saved);
    if (own != nullptr) ReleaseDC(dialog, own);
}

extern "C" int CALLBACK iStuffComboBox(const LOGFONTA *font, const TEXTMETRICA *, DWORD fontType, LPARAM data) {
    if (fontType == RASTER_FONTTYPE || font == nullptr) return 1;
    HWND dialog = reinterpret_cast<HWND>(data);
    int comboId = static_cast<int>(GetWindowLongA(dialog, DWL_USER));
    LPARAM face = reinterpret_cast<LPARAM>(font->lfFaceName);
    if (SendDlgItemMessageA(dialog, comboId, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), face) != CB_ERR) return 1;
    LRESULT item = SendDlgItemMessageA(dialog, comboId, CB_ADDSTRING, 0, face);
    if (item >= 0) SendDlgItemMessageA(dialog, comboId, CB_SETITEMDATA, static_cast<WPARAM>(item), FONT_ITEM_NAMED);
    return 1;
}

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
