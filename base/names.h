/*
 * The one comparison of font names in the library: byte by byte, unsigned,
 * with only the ASCII capitals folded to small letters, a prefix first.
 */
#ifndef MAIHQ7_BASE_NAMES_H
#define MAIHQ7_BASE_NAMES_H

#include "platform/winapi.h"

/* Font names live in 42-byte fields: 41 characters and the terminator. */
constexpr int FONT_NAME_SIZE = 42;
/* A PANOSE number is ten digits, wherever it is stored. */
constexpr int PANOSE_SIZE = 10;

int iCompareNames(const char *a, const char *b);

/* Copies at most size - 1 bytes of src and always terminates dest. */
void vCopyName(char *dest, const char *src, int size);

#endif
