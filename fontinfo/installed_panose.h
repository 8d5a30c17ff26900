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

/* The bytes of an OS/2 table read from offset 0 (at least the first 42 are
 * needed): its PANOSE field into panose when the table is whole that far
 * and of a version we know (0 to 5); else FALSE and nothing written. */
constexpr DWORD OS2_PANOSE_END = 42;
/* The OS/2 table's tag as GetFontData takes it: 'O','S','/','2' in memory order. */
constexpr DWORD OS2_TABLE = 0x322F534F;
BOOL bPanoseFromOs2(const BYTE *table, DWORD size, BYTE *panose);

#endif
