/*
 * The PANOSE number of any font name: the font database first, then the
 * installed TrueType font's own OS/2 table, else ten 1s (no fit).
 */
#ifndef MAIHQ7_FONTINFO_INSTALLED_PANOSE_H
#define MAIHQ7_FONTINFO_INSTALLED_PANOSE_H

#include "platform/winapi.h"

/* Without a buffer the result lands in the bound session's PANOSE scratch;
 * null when there is neither. */
BYTE *pGetFontPanose(const char *name, WORD weight, WORD style, BYTE *buffer);
BOOL bReadInstalledPanose(const char *name, WORD weight, WORD style, BYTE *buffer);

#endif
