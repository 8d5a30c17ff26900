// One decoder of UTF-8 for the outputs: the rules file and the sheet.
#include "utf8_text.h"

// The lead byte fixes the length, then continuation bytes add six bits each; *code is written only
// on success, and at must not exceed text.size().
size_t Utf8CharLength(const std::string &text, size_t at, unsigned *code) {
    unsigned char c = static_cast<unsigned char>(text[at]);
    size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (length == 0 || at + length > text.size()) return 0;
    // Keeps the lead byte's payload bits: the mask is 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
    unsigned value = length == 1 ? c : c & (0x7Fu >> length);
    for (size_t k = 1; k < length; ++k) {
        unsigned char next = static_cast<unsigned char>(text[at + k]);
        if ((next >> 6) != 2) return 0;
        value = (value << 6) | (next & 0x3F);
    }
    // Indexed by length: C0 80 decodes to 0, below 0x80, so it is refused as overlong.
    static constexpr unsigned least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < least[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return 0;
    *code = value;
    return length;
}

std::string ValidUtf8(const std::string &text) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        unsigned code = 0;
        size_t length = Utf8CharLength(text, at, &code);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            // Stepping one byte resynchronises without losing valid text: E2 82 41 gives two
            // U+FFFD, then "A".
            ++at;
        } else {
            out.append(text, at, length);
            at += length;
        }
    }
    return out;
}
