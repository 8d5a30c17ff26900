// maimap db build: writes an external font database file from a readable
// table.  The writer leaves either the whole file or none at all.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "cli.h"
#include "display_text.h"
#include "commands.h"
#include "fontinfo/font_db_writer.h"

namespace {

std::vector<std::string> SplitTabs(const std::string &line) {
    std::vector<std::string> columns;
    std::stringstream in(line);
    std::string column;
    while (std::getline(in, column, '\t')) columns.push_back(column);
    return columns;
}

bool ParseDigits(const std::string &text, BYTE *digits) {
    std::istringstream in(text);
    for (int i = 0; i < 10; ++i) {
        std::string token;
        long value = 0;
        if (!(in >> token) || !ParseNumber(token, 0, 255, &value)) return false;
        digits[i] = static_cast<BYTE>(value);
    }
    std::string extra;
    return !(in >> extra);
}

// weight=N and style=N in the note columns.
bool ParseQualifiers(const std::vector<std::string> &columns, FontDbEntry *entry) {
    for (size_t c = 2; c < columns.size(); ++c) {
        std::istringstream in(columns[c]);
        std::string token;
        while (in >> token) {
            long value = 0;
            if (token.rfind("weight=", 0) == 0) {
                if (!ParseNumber(token.substr(7), 0, 0xFFFF, &value)) return false;
                entry->weight = static_cast<WORD>(value);
            } else if (token.rfind("style=", 0) == 0) {
                if (!ParseNumber(token.substr(6), 0, 0xFFFF, &value)) return false;
                entry->style = static_cast<WORD>(value);
            }
        }
    }
    return true;
}

int ReadTable(const std::string &path, std::vector<FontDbEntry> *entries, std::vector<int> *lines) {
    std::ifstream in(path);
    if (!in) return Fail("cannot read table: " + Shown(path));
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
        std::string where = Shown(path) + ":" + std::to_string(number) + ": ";
        std::vector<std::string> columns = SplitTabs(line);
        FontDbEntry entry{};
        if (columns.size() < 2) return Fail(where + "expected NAME, a tab and ten PANOSE digits");
        if (columns[0].empty()) return Fail(where + "empty font name");
        if (columns[0].size() > static_cast<size_t>(FONT_NAME_SIZE - 1))
            return Fail(where + "font name longer than " + std::to_string(FONT_NAME_SIZE - 1) + " bytes: " +
                        Shown(columns[0]));
        if (!ParseDigits(columns[1], entry.panose)) return Fail(where + "expected ten PANOSE digits 0..255");
        if (!ParseQualifiers(columns, &entry)) return Fail(where + "bad weight= or style= value");
        vCopyName(entry.name, columns[0].c_str(), FONT_NAME_SIZE);
        entries->push_back(entry);
        lines->push_back(number);
    }
    if (in.bad()) return Fail("cannot read table: " + Shown(path));
    if (entries->empty()) return Fail("the table holds no fonts: " + Shown(path));
    return 0;
}

}  // namespace

int RunDb(const DbOptions &options) {
    std::vector<FontDbEntry> entries;
    std::vector<int> lines;
    if (int rc = ReadTable(options.table, &entries, &lines)) return rc;
    std::string out = Shown(options.out);
    if (options.out.size() >= 144) return Fail("output path too long (at most 143 characters): " + out);
    WORD bad = FONTDB_NO_ENTRY;
    WORD rc = rcWriteFontDatabase(options.out.c_str(), entries, &bad);
    if (rc == MAI_OK) {
        std::printf("wrote %zu font%s to %s\n", entries.size(), entries.size() == 1 ? "" : "s", out.c_str());
        return 0;
    }
    if (bad != FONTDB_NO_ENTRY && bad < lines.size())
        return Fail(Shown(options.table) + ":" + std::to_string(lines[bad]) +
                    ": refused: the name is empty once spaces and hyphens are dropped, or repeats an earlier name "
                    "with the same weight and style");
    if (rc == MAI_ERR_MEMORY) return Fail("out of memory writing: " + out);
    return Fail("cannot write font database: " + out);
}
