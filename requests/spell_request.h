/*
 * Renaming a font list's names through the alternate spellings table.
 */
#ifndef MAIHQ7_REQUESTS_SPELL_REQUEST_H
#define MAIHQ7_REQUESTS_SPELL_REQUEST_H

#include "lists/font_list.h"

WORD wConvertSpellings(MappingSession *session, HandleList *list, UINT direction);

#endif
