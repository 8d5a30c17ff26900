// The font combo box fill.  Families come one callback each; a family is
// added once whatever the letter case of an item already there, and only a
// whole-text match stops it (an item that merely begins with the family's
// name, such as a default font's label, does not).
#include "dialogs/font_combo.h"

#include "maihq7.h"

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
