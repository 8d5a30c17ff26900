/*
 * The broad class of a typeface, the one thing a substitute must keep when
 * nothing closer is installed: serif, sans serif, monospaced, script,
 * decorative, symbol or math.  Read from the PANOSE number when it says, else
 * from words in the name.
 */
#ifndef MAIMAP_FONT_CLASS_H
#define MAIMAP_FONT_CLASS_H

#include <string>

#include "maihq7.h"

/* The PANOSE family kinds read for a class. */
constexpr BYTE KIND_LATIN_TEXT = 2, KIND_SCRIPT = 3, KIND_DECORATIVE = 4, KIND_SYMBOL = 5;

enum class FontClass { unknown, serif, sans, mono, script, decorative, symbol, math };

/* unknown when the number says nothing of the class. */
FontClass ClassOfNumber(const BYTE *panose);
/* unknown when no word of the name tells. */
FontClass ClassOfName(const std::string &name);
/* The number first, then the name. */
FontClass ClassOf(const BYTE *panose, const std::string &name);

const char *ClassText(FontClass c);

/* What a symbol font is made of, from its name: signs (arrows, operators,
 * the Symbol font's Greek), dingbats (ornaments and pictures), emoji or
 * music notation. */
enum class SymbolKind { signs, dingbats, emoji, music };
SymbolKind SymbolKindOf(const std::string &family);

#endif
