/*
 * Font names in the dialogs' controls.
 *
 * The font combo box is filled with the installed font families.  The
 * enumeration callback is the exported iStuffComboBox (maihq7.h); it finds
 * the combo box through the dialog's user data word, which the fill borrows
 * for the length of the enumeration.
 *
 * Names are fitted into the columns of the tabbed list boxes: a column's
 * width is 90 percent of its extent; a name too wide for it loses its end
 * to the ellipsis, one character at a time.
 */
#ifndef MAIHQ7_DIALOGS_FONT_NAMES_H
#define MAIHQ7_DIALOGS_FONT_NAMES_H

#include "platform/winapi.h"

/* Item data of a family added by the fill: a named installed font. */
constexpr LRESULT FONT_ITEM_NAMED = 2;

/* Adds every family of the device context (none: the dialog's own) that is
 * not a raster font and not already an item, ignoring case.  Items already
 * there stay. */
void FillFontComboBox(HWND dialog, int comboId, HDC dc);

/* The ellipsis buffer: string 211 holds at most 15 characters. */
constexpr int ELLIPSIS_SIZE = 16;

/* String 211, or "..." when it cannot be loaded. */
void vLoadEllipsis(char ellipsis[ELLIPSIS_SIZE]);

/* The width in pixels to which a column `templateUnits` wide (in list-box
 * tab-stop units, a quarter of the average character width) shortens its
 * names. */
int iColumnWidth(int templateUnits);

/* Writes into `dest` the source with every run of spaces collapsed to one
 * space, then, while it is not narrower than `width` in the device context,
 * cut before an ellipsis, one character more each time; it stops at the
 * latest when only the ellipsis is left.  `dest` may be `src`; otherwise it
 * holds at least strlen(src) + 1 bytes. */
void FitTextToWidth(HDC dc, const char *src, char *dest, const char *ellipsis, int width);

#endif
