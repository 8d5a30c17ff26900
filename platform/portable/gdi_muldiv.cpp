// MulDiv: a product over a quotient in 64 bits, rounded half away from
// zero; -1 when the denominator is 0 or the result does not fit an int.
#include "platform/portable/win32.h"

extern "C" int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    long long product = static_cast<long long>(number) * numerator;
    bool negative = (product < 0) != (denominator < 0);
    unsigned long long a = product < 0 ? 0ull - static_cast<unsigned long long>(product)
                                       : static_cast<unsigned long long>(product);
    unsigned long long d = denominator < 0 ? 0ull - static_cast<unsigned long long>(static_cast<long long>(denominator))
                                           : static_cast<unsigned long long>(denominator);
    unsigned long long q = (a + d / 2) / d;
    if (q > (negative ? 2147483648ull : 2147483647ull)) return -1;
    return negative ? static_cast<int>(-static_cast<long long>(q)) : static_cast<int>(q);
}
