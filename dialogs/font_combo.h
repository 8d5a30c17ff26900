/*
 * Filling a combo box with the installed font families.  The enumeration
 * callback is the exported iStuffComboBox (maihq7.h); it finds the combo
 * box through the dialog's user data word, which the fill borrows for the
 * length of the enumeration.
 */
#ifndef MAIHQ7_DIALOGS_FONT_COMBO_H
#define MAIHQ7_DIALOGS_FONT_COMBO_H

#include "platform/winapi.h"

/* Item data of a family added by the fill: a named installed font. */
constexpr LRESULT FONT_ITEM_NAMED = 2;

/* Adds every family of the device context (none: the dialog's own) that is
 * not a raster font and not already an item, ignoring case.  Items already
 * there stay. */
void FillFontComboBox(HWND dialog, int comboId, HDC dc);

#endif
