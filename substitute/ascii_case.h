/*
 * The case of ASCII letters, inline: the naming rules read every installed
 * family's name at each start, and a call into the C library per byte cost
 * more than the rules' own work.  The library runs in the "C" locale, whose
 * <cctype> answers these are.
 */
#ifndef SUBSTITUTE_ASCII_CASE_H
#define SUBSTITUTE_ASCII_CASE_H

inline bool bAsciiUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
inline bool bAsciiLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
inline bool bAsciiAlnum(unsigned char c) { return bAsciiUpper(c) || bAsciiLower(c) || (c >= '0' && c <= '9'); }
inline char AsciiLower(unsigned char c) { return static_cast<char>(bAsciiUpper(c) ? c + ('a' - 'A') : c); }
inline char AsciiUpper(unsigned char c) { return static_cast<char>(bAsciiLower(c) ? c - ('a' - 'A') : c); }

#endif
