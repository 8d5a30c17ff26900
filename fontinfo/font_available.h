/*
 * The installed-font test: does the bound session's device context (or
 * the screen) have at least one font of a face name?
 */
#ifndef MAIHQ7_FONTINFO_FONT_AVAILABLE_H
#define MAIHQ7_FONTINFO_FONT_AVAILABLE_H

#include "platform/winapi.h"

BOOL bIsFontAvailable(const char *faceName);

#endif
