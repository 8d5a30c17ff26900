// Font-name comparison and bounded name copies.  A copy never writes past
// its field and always leaves it terminated.
#include "base/names.h"

namespace {
unsigned fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }
}  // namespace

int iCompareNames(const char *a, const char *b) {
    const unsigned char *p = reinterpret_cast<const unsigned char *>(a);
    const unsigned char *q = reinterpret_cast<const unsigned char *>(b);
    for (;; ++p, ++q) {
        unsigned x = fold(*p), y = fold(*q);
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) return 0;
    }
}

void vCopyName(char *dest, const char *src, int size) {
    if (dest == nullptr || size <= 0) return;
    int i = 0;
    if (src == nullptr) src = "";
    for (; i < size - 1 && src[i] != '\0'; ++i) dest[i] = src[i];
    dest[i] = '\0';
}
