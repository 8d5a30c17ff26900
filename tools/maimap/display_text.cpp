// Escaping, cutting and lining up text by display width.
#include "display_text.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cwchar>
#include <locale.h>

namespace {

// Width tables belong to the C library; its UTF-8 locale is used whatever
// the user's locale, since every name maimap shows is taken as UTF-8.
locale_t Utf8Locale() {
    // Made at the first call and never freed. It is null where the C library has no such locale,
    // and CharWidth then measures in the current one.
    static locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return utf8;
}

// Decodes one UTF-8 character at text[i]; its length, or 0 when the bytes
// there are not a well-formed character.
size_t DecodeUtf8(const std::string &text, size_t i, char32_t *out) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The high bits of the first byte give the length. A continuation byte (0x80 to 0xBF) or
    // anything from 0xF8 up cannot start a character and gives 0.
    size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return 0;
    // The mask strips the length bits and each further byte adds six bits. For E2 82 AC the length
    // is 3 and the mask 0x0F, so the value goes 0x2, 0x82, 0x20AC.
    char32_t value = length == 1 ? c : c & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        value = (value << 6) | (next & 0x3F);
    }
    // Indexed by length, this refuses a character written with more bytes than it needs: C0 AF
    // would decode to 0x2F, which is below the 0x80 that two bytes must reach.
    static const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    *out = value;
    return length;
}

// The result is negative when wcwidth finds the character unprintable, so a caller must deal with
// that before using it as a size.
int CharWidth(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return 1;  // printable ASCII, most of every name
    locale_t utf8 = Utf8Locale();
    // uselocale switches the calling thread only, and the previous locale is put back so that the
    // rest of the program keeps the user's.
    locale_t previous = utf8 ? uselocale(utf8) : static_cast<locale_t>(nullptr);
    int width = wcwidth(static_cast<wchar_t>(c));
    if (utf8) uselocale(previous);
    return width;
}

// The last range is the C1 controls, which are well-formed two-byte UTF-8 and so pass DecodeUtf8;
// U+009B, for one, can start a terminal sequence.
bool Control(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0); }

// Characters that draw nothing yet reorder or hide the text around them
// (bidirectional controls, zero-width and soft-hyphen kinds, the byte-order
// mark): shown raw, they let one name pass for another.
bool HiddenFormat(char32_t c) {
    return c == 0xAD || c == 0x61C || c == 0x180E || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
}

std::string CodePointEscape(char32_t c) {
    char escape[12];
    std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
    return escape;
}

bool bPrintableAscii(const std::string &text) {
    // A byte from 0x80 up fails whether char is signed (it is negative) or unsigned (it is above
    // 0x7F).
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

}  // namespace

// Measures the whole text before cutting, since only the total tells whether room for the dots is
// needed: 70 ASCII characters at 60 columns give the first 57 and "...".
std::string Shown(const std::string &text, size_t columns) {
    // Each character one cell, shown as it is: cut where the cells run out.
    if (bPrintableAscii(text))
        return text.size() <= columns ? text : text.substr(0, columns - std::min<size_t>(columns, 3)) + "...";
    // The smallest unit a cut may keep or drop, so an escape such as \x1B is never shown in part.
    struct Piece {
        std::string text;
        size_t width;
    };
    std::vector<Piece> pieces;
    size_t total = 0;
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        size_t length = DecodeUtf8(text, i, &c);
        if (length != 0 && HiddenFormat(c)) {
            std::string escape = CodePointEscape(c);
            pieces.push_back({escape, escape.size()});
        } else if (length != 0 && !Control(c)) {
            // A combining character has width 0; a negative width is also counted as 0, as the
            // cast would turn it into a huge size.
            pieces.push_back({text.substr(i, length), static_cast<size_t>(std::max(CharWidth(c), 0))});
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(text[i]));
            pieces.push_back({escape, 4});
            // Only one byte is used up, even when a two-byte control was decoded. The byte left
            // over cannot start a character and gets its own escape: C2 9B becomes \xC2\x9B.
            length = 1;
        }
        total += pieces.back().width;
        i += length;
    }
    std::string out;
    size_t width = 0, room = total <= columns ? columns : columns - std::min<size_t>(columns, 3);
    for (const Piece &piece : pieces) {
        // A wide character that would cross the limit is left out whole, so a cut text can be a
        // column short. A combining mark after the last character that fits still goes in, as it
        // adds nothing.
        if (width + piece.width > room) break;
        out += piece.text;
        width += piece.width;
    }
    return total <= columns ? out : out + "...";
}

size_t DisplayWidth(const std::string &text) {
    size_t width = 0;
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        size_t length = DecodeUtf8(text, i, &c);
        if (length == 0) {
            width += 1;
            i += 1;
            continue;
        }
        int w = CharWidth(c);
        width += w < 0 ? 1 : static_cast<size_t>(w);
        i += length;
    }
    return width;
}

std::string CutToBytes(const std::string &text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // text[end] is the first byte dropped, so a cut is good when that byte starts a character.
    // With C3 A9 and maxBytes 1, text[1] is a continuation byte, end goes to 0 and the result is
    // empty.
    size_t end = maxBytes;
    // Back off continuation bytes so a character is never split.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

std::vector<std::string> ColumnLines(const std::vector<std::vector<std::string>> &rows) {
    std::vector<std::vector<std::string>> shown;
    std::vector<size_t> widths;
    for (const auto &row : rows) {
        std::vector<std::string> cells;
        for (size_t c = 0; c < row.size(); ++c) {
            // Cells are escaped before they are measured, because the padding must match what is
            // printed and not the raw name.
            cells.push_back(Shown(row[c], TABLE_COLUMNS));
            // Rows may differ in length; a column is added when the first row reaches it.
            if (widths.size() <= c) widths.push_back(0);
            widths[c] = std::max(widths[c], DisplayWidth(cells.back()));
        }
        shown.push_back(cells);
    }
    std::vector<std::string> lines;
    for (const auto &cells : shown) {
        std::string line;
        for (size_t c = 0; c < cells.size(); ++c) {
            line += cells[c];
            // The widest cell set widths[c], so the subtraction cannot go below zero. A cell of 2
            // columns in a column of 5 gets 5 - 2 + 2 = 5 spaces.
            if (c + 1 < cells.size()) line += std::string(widths[c] - DisplayWidth(cells[c]) + 2, ' ');
        }
        lines.push_back(line);
    }
    return lines;
}

std::string TerminalSafeJson(const std::string &json) {
    std::string out;
    for (size_t i = 0; i < json.size();) {
        char32_t c = 0;
        size_t length = DecodeUtf8(json, i, &c);
        // Single bytes are copied as they are, since the line breaks and punctuation of the
        // document itself are among them. Longer characters occur in JSON only inside strings,
        // where an escape is allowed.
        if (length > 1 && (Control(c) || HiddenFormat(c))) out += CodePointEscape(c);
        else out.append(json, i, length == 0 ? 1 : length);
        i += length == 0 ? 1 : length;
    }
    return out;
}

std::string TerminalCells(const std::string &line) {
    std::string out = line;
    for (size_t i = 0; i < out.size();) {
        char32_t c = 0;
        size_t length = DecodeUtf8(out, i, &c);
        bool drawn = length != 0 && !Control(c) && !HiddenFormat(c) && CharWidth(c) >= 0;
        if (length == 0) length = 1;
        if (!drawn) out.replace(i, length, length, '?');
        i += length;
    }
    return out;
}

void PrintColumns(const std::vector<std::vector<std::string>> &rows) {
    for (const std::string &line : ColumnLines(rows)) std::printf("%s\n", line.c_str());
}
