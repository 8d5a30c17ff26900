/*
 * The PANOSE number maimap uses for a font name, and where it came from.
 * A plain font name stands for the upright face, so the number is that of
 * the upright face: the font database first, then the installed font's own
 * OS/2 table (of the fonts folder when one is given, else of the screen),
 * else ten 1s.
 */
#ifndef MAIMAP_FONT_NUMBERS_H
#define MAIMAP_FONT_NUMBERS_H

#include <string>

#include "maihq7.h"

/* Fills panose (10 bytes) and returns the source: "built-in database",
 * "external database", "installed font" or "none". */
std::string FontNumber(HGLOBAL session, HDC folderDc, const char *name, BYTE *panose);

#endif
