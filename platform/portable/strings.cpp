// wsprintfA for the conversions the library uses: %s %c %d %i %u %x %X and
// %%, with the '-' and '0' flags, a width and a precision, and the 'l'
// size, which means 32 bits as it does on Windows.  Like the Windows call
// it writes at most 1024 bytes, the terminator included, and returns the
// characters written without it.  An unknown conversion is copied as it
// stands.
#include "platform/portable/win32.h"

#include <cstdarg>

namespace {

constexpr int WSPRINTF_LIMIT = 1024;

struct Output {
    LPSTR out;
    int length;

    void put(char c) {
        if (length < WSPRINTF_LIMIT - 1) out[length++] = c;
    }
    void repeat(char c, int n) {
        for (int i = 0; i < n; ++i) put(c);
    }
};

struct Conversion {
    bool left = false;
    bool zero = false;
    int width = 0;
    int precision = -1;
};

LPCSTR readNumber(LPCSTR p, int &n) {
    n = 0;
    while (*p >= '0' && *p <= '9') {
        if (n < WSPRINTF_LIMIT) n = n * 10 + (*p - '0');
        ++p;
    }
    return p;
}

// Text of `length` bytes, padded to the width.
void emit(Output &o, const Conversion &s, const char *text, int length, char pad = ' ') {
    int fill = s.width > length ? s.width - length : 0;
    if (!s.left) o.repeat(pad, fill);
    for (int i = 0; i < length; ++i) o.put(text[i]);
    if (s.left) o.repeat(' ', fill);
}

void emitString(Output &o, const Conversion &s, const char *text) {
    if (text == nullptr) text = "(null)";
    int length = 0;
    while (text[length] != '\0' && (s.precision < 0 || length < s.precision)) ++length;
    emit(o, s, text, length);
}

void emitNumber(Output &o, const Conversion &s, bool negative, unsigned long long value, unsigned base, bool upper) {
    const char *digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char buffer[24];
    int n = 0;
    do {
        buffer[n++] = digits[value % base];
        value /= base;
    } while (value != 0);
    while (n < s.precision && n < 20) buffer[n++] = '0';
    if (negative) buffer[n++] = '-';
    char text[24];
    for (int i = 0; i < n; ++i) text[i] = buffer[n - 1 - i];
    bool zeroPad = s.zero && !s.left && s.precision < 0;
    if (zeroPad && negative) {
        // The sign goes before the zeros.
        o.put('-');
        Conversion rest = s;
        rest.width = s.width > 0 ? s.width - 1 : 0;
        emit(o, rest, text + 1, n - 1, '0');
        return;
    }
    emit(o, s, text, n, zeroPad ? '0' : ' ');
}

}  // namespace

extern "C" int wsprintfA(LPSTR out, LPCSTR format, ...) {
    if (out == nullptr) return 0;
    Output o{out, 0};
    if (format == nullptr) {
        out[0] = '\0';
        return 0;
    }
    va_list args;
    va_start(args, format);
    for (LPCSTR p = format; *p != '\0'; ++p) {
        if (*p != '%') {
            o.put(*p);
            continue;
        }
        LPCSTR start = p++;
        Conversion s;
        for (;; ++p) {
            if (*p == '-') s.left = true;
            else if (*p == '0') s.zero = true;
            else break;
        }
        p = readNumber(p, s.width);
        if (*p == '.') p = readNumber(p + 1, s.precision);
        if (*p == 'l') ++p;
        switch (*p) {
        case 's': emitString(o, s, va_arg(args, const char *)); break;
        case 'c': {
            char c = static_cast<char>(va_arg(args, int));
            emit(o, s, &c, 1);
            break;
        }
        case 'd':
        case 'i': {
            int v = va_arg(args, int);
            long long wide = v;
            emitNumber(o, s, wide < 0, static_cast<unsigned long long>(wide < 0 ? -wide : wide), 10, false);
            break;
        }
        case 'u': emitNumber(o, s, false, va_arg(args, unsigned), 10, false); break;
        case 'x': emitNumber(o, s, false, va_arg(args, unsigned), 16, false); break;
        case 'X': emitNumber(o, s, false, va_arg(args, unsigned), 16, true); break;
        case '%': o.put('%'); break;
        default:
            // Not a conversion: copy what was read, and stop at the end.
            for (LPCSTR q = start; q < p; ++q) o.put(*q);
            if (*p == '\0') --p;
            else o.put(*p);
            break;
        }
    }
    va_end(args);
    out[o.length] = '\0';
    return o.length;
}
