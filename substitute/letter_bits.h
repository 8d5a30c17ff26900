/*
 * A bit for each small letter a text has (every other byte shares one of
 * six bits): a cue can be in a text only when each of its bits is, which
 * rules out most cues of a table before any is searched for.  A '^',
 * which anchors a cue at a name's start, is no letter of it.
 */
#ifndef SUBSTITUTE_LETTER_BITS_H
#define SUBSTITUTE_LETTER_BITS_H

#include <string_view>

inline unsigned LetterBits(std::string_view text) {
    unsigned bits = 0;
    for (char c : text)
        if (c != '^') bits |= 1u << (c >= 'a' && c <= 'z' ? c - 'a' : 26 + (c & 0x7F) % 6);
    return bits;
}

#endif
