/*
 * UTF-8 as fontconfig's parser and cairo take it: a name from a document
 * is bytes, and a broken sequence makes either of them refuse the text.
 */
#ifndef MAIHQ7_SUBSTITUTE_UTF8_TEXT_H
#define MAIHQ7_SUBSTITUTE_UTF8_TEXT_H

#include <string>

/* The length of the well-formed character at text[at] (no overlong form,
 * no surrogate, nothing past U+10FFFF), with its code point in *code; 0
 * when the bytes there are none. */
size_t Utf8CharLength(const std::string &text, size_t at, unsigned *code);

/* text with each byte that starts no well-formed character as U+FFFD. */
std::string ValidUtf8(const std::string &text);

#endif
