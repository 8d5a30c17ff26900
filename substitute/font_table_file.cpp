// Reading the readable font table, every row checked before any is used.
#include "font_table_file.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "engine/penalty_db.h"

namespace {

// Turns the text of a font table into checked rows, stopping at the first row that breaks a rule.
// ReadFontTable loads the whole text, cuts it into lines and tab columns, and hands the second
// column to ParseDigits and bDigitsInRange and the later ones to ParseColumns. The columns are
// views into that one text, so it has to outlive them; what a row keeps is copied out. FontRowKey
// stands apart and builds a lookup key from a name and its two codes.
constexpr BYTE KIND_FIRST = 2, KIND_LAST = 127;
constexpr BYTE UNSCORED_DIGIT_LIMIT = 31;

// A whole decimal number in [low, high].
bool ParseNumber(std::string_view text, long low, long high, long *out) {
    long value = 0;
    const char *end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so stop != end turns away "12x", and
    // ec catches a number too large for a long. *out is written only on success.
    if (text.empty() || ec != std::errc() || stop != end || value < low || value > high) return false;
    *out = value;
    return true;
}

// The columns between tabs; a tab that ends the line starts no column.
void SplitTabs(std::string_view line, std::vector<std::string_view> *columns) {
    columns->clear();
    for (size_t at = 0; at < line.size();) {
        size_t tab = line.find('\t', at);
        if (tab == std::string_view::npos) tab = line.size();
        columns->push_back(line.substr(at, tab - at));
        // Stepping past the tab keeps an empty column between two adjacent tabs: "A", tab, tab,
        // "B" gives three columns.
        at = tab + 1;
    }
}

// Calls word(w) for each word of a column, between white space, while it
// says to go on; false when it stopped.
template <typename Word>
bool bEachWord(std::string_view text, Word word) {
    // The "C" locale's white space, without a call a byte.
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    for (size_t at = 0; at < text.size();) {
        while (at < text.size() && space(text[at])) ++at;
        size_t end = at;
        while (end < text.size() && !space(text[end])) ++end;
        // Trailing white space leaves end equal to at, and no empty word is passed on.
        if (end > at && !word(text.substr(at, end - at))) return false;
        at = end;
    }
    return true;
}

bool ParseDigits(std::string_view text, BYTE *digits) {
    int count = 0;
    bool ok = bEachWord(text, [&](std::string_view w) {
        long value = 0;
        // The count is tested before the store, so an eleventh number stops the walk instead of
        // being written past the tenth digit. Nine numbers get through the walk and fail at the
        // final count.
        if (count == 10 || !ParseNumber(w, 0, 255, &value)) return false;
        digits[count++] = static_cast<BYTE>(value);
        return true;
    });
    return ok && count == 10;
}

// weight=N and style=N; everything else in the columns is the note.
bool ParseColumns(const std::vector<std::string_view> &columns, FontTableRow *row) {
    for (size_t c = 2; c < columns.size(); ++c) {
        std::string note;
        bool ok = bEachWord(columns[c], [&](std::string_view token) {
            long value = 0;
            if (token.rfind("weight=", 0) == 0) {
                // A bare "weight=" leaves an empty text, which ParseNumber refuses, as it does
                // 65536. When a code is given twice, the later one stands.
                if (!ParseNumber(token.substr(7), 0, 0xFFFF, &value)) return false;
                row->entry.weight = static_cast<WORD>(value);
            } else if (token.rfind("style=", 0) == 0) {
                if (!ParseNumber(token.substr(6), 0, 0xFFFF, &value)) return false;
                row->entry.style = static_cast<WORD>(value);
            } else {
                if (!note.empty()) note += ' ';
                note += token;
            }
            return true;
        });
        if (!ok) return false;
        if (!note.empty()) row->note += (row->note.empty() ? "" : " ") + note;
    }
    return true;
}

// The whole file; false when it cannot be opened or read.
bool bReadWhole(const std::string &path, std::string *text) {
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    char buffer[1 << 16];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text->append(buffer, n);
    // fread gives 0 both at the end and on an error; ferror tells a complete text from one cut
    // short.
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

}  // namespace

bool bDigitsInRange(const BYTE *panose, std::string *error) {
    if (panose[0] < KIND_FIRST || panose[0] > KIND_LAST) {
        *error = "family kind " + std::to_string(panose[0]) + " is not 2 to 127";
        return false;
    }
    FamilyPair pair{};
    BOOL reversed = FALSE;
    // The kind is looked up against itself to get its own limits, used only when the pair has nine
    // comparisons, one for each digit after the first.
    bool scored = bFindFamilyPair(panose[0], panose[0], &pair, &reversed) && iComparisonCount(&pair) == 9;
    for (int digit = 1; digit < 10; ++digit) {
        // Descriptors leave out the family kind, so digit 1 reads descriptor 0 and digit 9 reads
        // descriptor 8.
        BYTE limit = scored ? ReadDigitDescriptor(&pair, digit - 1).maximum : UNSCORED_DIGIT_LIMIT;
        if (panose[digit] > limit) {
            *error = "digit " + std::to_string(digit) + " is " + std::to_string(panose[digit]) + ", above " +
                     std::to_string(limit) + " for family kind " + std::to_string(panose[0]);
            return false;
        }
    }
    return true;
}

std::string FontRowKey(const char *name, WORD weight, WORD style) {
    // NAME/WEIGHT/STYLE without a string a part: every shipped row is keyed
    // at each start.
    char key[FONTDB_QUERY_SIZE];
    const int length = NormalizeFontName(name, key, sizeof key);
    std::string out(key, static_cast<size_t>(length));
    // A WORD has at most five decimal digits, so eight bytes hold any of them. Weight 700 and
    // style 0 end the key in "/700/0".
    char number[8];
    for (WORD value : {weight, style}) {
        out += '/';
        out.append(number, std::to_chars(number, number + sizeof number, value).ptr);
    }
    return out;
}

bool ReadFontTable(const std::string &path, std::vector<FontTableRow> *rows, std::string *error) {
    std::string text;
    if (!bReadWhole(path, &text)) {
        *error = "cannot read table: " + path;
        return false;
    }
    std::vector<std::string_view> columns;
    const std::string_view all(text);
    int number = 0;
    for (size_t at = 0; at < all.size();) {
        size_t newline = all.find('\n', at);
        if (newline == std::string_view::npos) newline = all.size();
        std::string_view line = all.substr(at, newline - at);
        at = newline + 1;
        // Skipped lines count too, so the number in an error is the line's place in the file.
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The blank test comes first, so line[0] exists when it is read. A '#' after a space does
        // not make a comment.
        if (line.find_first_not_of(" \t") == std::string_view::npos || line[0] == '#') continue;
        SplitTabs(line, &columns);
        FontTableRow row{};
        row.line = number;
        std::string problem;
        // The first check to fail names the problem, and the order matters: the columns are read
        // only once two are known to exist, and the digits' ranges only once all ten are parsed.
        // bDigitsInRange writes its own message, so its branch is empty.
        if (columns.size() < 2) problem = "expected NAME, a tab and ten PANOSE digits";
        else if (columns[0].empty()) problem = "empty font name";
        else if (columns[0].size() > static_cast<size_t>(FONT_NAME_SIZE - 1))
            problem = "font name longer than " + std::to_string(FONT_NAME_SIZE - 1) + " bytes: " + std::string(columns[0]);
        else if (!ParseDigits(columns[1], row.entry.panose)) problem = "expected ten PANOSE digits 0..255";
        else if (!bDigitsInRange(row.entry.panose, &problem)) {
        } else if (!ParseColumns(columns, &row)) problem = "bad weight= or style= value";
        if (!problem.empty()) {
            *error = path + ":" + std::to_string(number) + ": " + problem;
            return false;
        }
        // A column view has no terminating zero, so the name passes through a zeroed buffer; the
        // length check above leaves room for the zero.
        char name[FONT_NAME_SIZE] = {};
        columns[0].copy(name, FONT_NAME_SIZE - 1);
        vCopyName(row.entry.name, name, FONT_NAME_SIZE);
        rows->push_back(std::move(row));
    }
    if (rows->empty()) {
        *error = "the table holds no fonts: " + path;
        return false;
    }
    return true;
}
