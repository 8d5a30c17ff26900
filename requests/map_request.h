/*
 * The map request's decisions for one requested font, in order: the font
 * itself, a matching exception, the nearest PANOSE number, a default font.
 */
#ifndef MAIHQ7_REQUESTS_MAP_REQUEST_H
#define MAIHQ7_REQUESTS_MAP_REQUEST_H

#include "lists/font_list.h"

BOOL bTakeAvailableFont(FontRecord *work, const FontRecord *source, HandleList *available);
BOOL bApplyException(FontRecord *work, const FontRecord *requested, HandleList *available);

#endif
