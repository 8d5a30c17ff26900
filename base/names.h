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

/* <0, 0 or >0 as a sorts before, with or after b.  Inline: lists are
 * searched and sorted by it, thousands of times a run. */
inline int iCompareNames(const char *a, const char *b) {
    auto fold = [](unsigned char c) -> unsigned { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    const unsigned char *p = reinterpret_cast<const unsigned char *>(a);
    const unsigned char *q = reinterpret_cast<const unsigned char *>(b);
    for (;; ++p, ++q) {
        unsigned x = fold(*p), y = fold(*q);
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) return 0;
    }
}

/* Copies at most size - 1 bytes of src and always terminates dest. */
void vCopyName(char *dest, const char *src, int size);

#endif
