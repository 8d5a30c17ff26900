// Reading the readable font table, every row checked before any is used.
#include "font_table_file.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <string_view>

#include "engine/penalty_db.h"

namespace {

constexpr BYTE KIND_FIRST = 2, KIND_LAST = 127;
constexpr BYTE UNSCORED_DIGIT_LIMIT = 31;

// A whole decimal number in [low, high].
bool ParseNumber(std::string_view text, long low, long high, long *out) {
    long value = 0;
    const char *end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || stop != end || value < low || value > high) return false;
    *out = value;
    return true;
}

// The columns between tabs; a tab that ends the line starts no column.
std::vector<std::string> SplitTabs(const std::string &line) {
    std::vector<std::string> columns;
    for (size_t at = 0; at < line.size();) {
        size_t tab = line.find('\t', at);
        if (tab == std::string::npos) tab = line.size();
        columns.emplace_back(line, at, tab - at);
        at = tab + 1;
    }
    return columns;
}

// The words of a column, between white space.
std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    for (size_t at = 0; at < text.size();) {
        while (at < text.size() && space(text[at])) ++at;
        size_t end = at;
        while (end < text.size() && !space(text[end])) ++end;
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

bool ParseDigits(const std::string &text, BYTE *digits) {
    std::vector<std::string_view> words = SplitWords(text);
    if (words.size() != 10) return false;
    for (int i = 0; i < 10; ++i) {
        long value = 0;
        if (!ParseNumber(words[static_cast<size_t>(i)], 0, 255, &value)) return false;
        digits[i] = static_cast<BYTE>(value);
    }
    return true;
}

// weight=N and style=N; everything else in the columns is the note.
bool ParseColumns(const std::vector<std::string> &columns, FontTableRow *row) {
    for (size_t c = 2; c < columns.size(); ++c) {
        std::string note;
        for (std::string_view token : SplitWords(columns[c])) {
            long value = 0;
            if (token.rfind("weight=", 0) == 0) {
                if (!ParseNumber(token.substr(7), 0, 0xFFFF, &value)) return false;
                row->entry.weight = static_cast<WORD>(value);
            } else if (token.rfind("style=", 0) == 0) {
                if (!ParseNumber(token.substr(6), 0, 0xFFFF, &value)) return false;
                row->entry.style = static_cast<WORD>(value);
            } else {
                if (!note.empty()) note += ' ';
                note += token;
            }
        }
        if (!note.empty()) row->note += (row->note.empty() ? "" : " ") + note;
    }
    return true;
}

}  // namespace

bool bDigitsInRange(const BYTE *panose, std::string *error) {
    if (panose[0] < KIND_FIRST || panose[0] > KIND_LAST) {
        *error = "family kind " + std::to_string(panose[0]) + " is not 2 to 127";
        return false;
    }
    FamilyPair pair{};
    BOOL reversed = FALSE;
    bool scored = bFindFamilyPair(panose[0], panose[0], &pair, &reversed) && iComparisonCount(&pair) == 9;
    for (int digit = 1; digit < 10; ++digit) {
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
    char key[FONTDB_QUERY_SIZE];
    NormalizeFontName(name, key, sizeof key);
    return std::string(key) + '/' + std::to_string(weight) + '/' + std::to_string(style);
}

bool ReadFontTable(const std::string &path, std::vector<FontTableRow> *rows, std::string *error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read table: " + path;
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
        std::vector<std::string> columns = SplitTabs(line);
        FontTableRow row{};
        row.line = number;
        std::string problem;
        if (columns.size() < 2) problem = "expected NAME, a tab and ten PANOSE digits";
        else if (columns[0].empty()) problem = "empty font name";
        else if (columns[0].size() > static_cast<size_t>(FONT_NAME_SIZE - 1))
            problem = "font name longer than " + std::to_string(FONT_NAME_SIZE - 1) + " bytes: " + columns[0];
        else if (!ParseDigits(columns[1], row.entry.panose)) problem = "expected ten PANOSE digits 0..255";
        else if (!bDigitsInRange(row.entry.panose, &problem)) {
        } else if (!ParseColumns(columns, &row)) problem = "bad weight= or style= value";
        if (!problem.empty()) {
            *error = path + ":" + std::to_string(number) + ": " + problem;
            return false;
        }
        vCopyName(row.entry.name, columns[0].c_str(), FONT_NAME_SIZE);
        rows->push_back(row);
    }
    if (in.bad()) {
        *error = "cannot read table: " + path;
        return false;
    }
    if (rows->empty()) {
        *error = "the table holds no fonts: " + path;
        return false;
    }
    return true;
}
