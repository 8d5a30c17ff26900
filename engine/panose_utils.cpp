// The PANOSE services a host uses on numbers of its own: whether ten bytes
// form a usable number, and the Windows pitch-and-family byte of a number.
// Neither needs a session; the pitch-and-family mapping reads only the
// digits its table names and validates nothing.
#include "maihq7.h"

namespace {

constexpr int PANOSE_DIGITS = 10;
constexpr BYTE DIGIT_LIMIT = 32;
constexpr int MAX_ANY_OR_NO_FIT = 5;

constexpr WORD PITCH_FIXED = 1;
constexpr WORD PITCH_VARIABLE = 2;
constexpr WORD FAMILY_ROMAN = 0x10;
constexpr WORD FAMILY_SWISS = 0x20;
constexpr WORD FAMILY_MODERN = 0x30;
constexpr WORD FAMILY_SCRIPT = 0x40;
constexpr WORD FAMILY_DECORATIVE = 0x50;

WORD pitch(bool fixed) { return fixed ? PITCH_FIXED : PITCH_VARIABLE; }

// Latin text: monospaced proportion is modern; a serif style of cove to
// rounded (2..10) is roman; any, no fit and the sans styles are swiss.
WORD wLatinTextPnF(const BYTE *p) {
    if (p[3] == 9) return PITCH_FIXED | FAMILY_MODERN;
    return PITCH_VARIABLE | (p[1] >= 2 && p[1] <= 10 ? FAMILY_ROMAN : FAMILY_SWISS);
}

}  // namespace

BOOL WINAPI bMAIVerifyPANOSENumber(const BYTE *panose) {
    if (panose == nullptr) return FALSE;
    if (panose[0] < 2 || panose[0] > 127) return FALSE;
    int anyOrNoFit = 0;
    for (int i = 1; i < PANOSE_DIGITS; ++i) {
        if (panose[i] >= DIGIT_LIMIT) return FALSE;
        if (panose[i] <= 1 && ++anyOrNoFit > MAX_ANY_OR_NO_FIT) return FALSE;
    }
    return TRUE;
}

WORD WINAPI wMAIWindowsPnFFromPANOSE(BYTE format, const BYTE *panose) {
    if (format != MAI_PANOSE_FORMAT || panose == nullptr) return 0;
    switch (panose[0]) {
    case 2: return wLatinTextPnF(panose);
    case 3: return pitch(panose[3] == 3 || panose[3] == 9) | FAMILY_SCRIPT;
    case 4: return pitch(panose[3] == 9) | FAMILY_DECORATIVE;
    case 5: return pitch(panose[3] == 3) | FAMILY_DECORATIVE;
    case 6: return pitch(panose[4] == 3);
    default: return 0;
    }
}
