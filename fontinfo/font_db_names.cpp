// Normalised font names and their hash, shared by the reader of the
// database file and its writer.  A normalised name has no space or hyphen
// and no small ASCII letter; it is always terminated within its buffer.
#include "fontinfo/font_database.h"

int NormalizeFontName(const char *name, char *out, int size) {
    if (out == nullptr || size <= 0) return 0;
    int length = 0;
    for (const char *p = name ? name : ""; *p != '\0' && length < size - 1; ++p) {
        char c = *p;
        if (c == ' ' || c == '-') continue;
        out[length++] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    out[length] = '\0';
    return length;
}

WORD wHashFontName(const char *name, WORD modulus) {
    char key[FONTDB_QUERY_SIZE];
    if (modulus == 0 || NormalizeFontName(name, key, sizeof key) == 0) return 0;
    WORD h = 0;
    for (const char *p = key; *p != '\0'; ++p) {
        int c = static_cast<signed char>(*p);
        h = static_cast<WORD>(c + (h >> 3) + (h << 5));
    }
    return static_cast<WORD>(h % modulus);
}
