// JSON strings and digit arrays.
#include "json.h"

#include <cstdio>

std::string JsonString(const std::string &text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            // An escape takes six characters and a null, which fits in eight.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string JsonPanose(const BYTE *panose) {
    std::string out = "[";
    for (int i = 0; i < 10; ++i) {
        if (i) out += ", ";
        out += std::to_string(panose[i]);
    }
    return out + "]";
}
