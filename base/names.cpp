// Bounded name copies: a copy never writes past its field and always leaves
// it terminated.  (The comparison of names is inline, in names.h.)
#include "base/names.h"

void vCopyName(char *dest, const char *src, int size) {
    if (dest == nullptr || size <= 0) return;
    int i = 0;
    if (src == nullptr) src = "";
    for (; i < size - 1 && src[i] != '\0'; ++i) dest[i] = src[i];
    dest[i] = '\0';
}
