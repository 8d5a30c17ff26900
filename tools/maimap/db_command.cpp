// maimap db build: writes an external font database file from a readable
// table.  The writer leaves either the whole file or none at all.
#include <cstdio>
#include <filesystem>

#include "cli.h"
#include "commands.h"
#include "font_table_file.h"

const char *const DB_HELP =
    "usage: maimap db build TABLE OUT\n"
    "\n"
    "Writes an external font database file OUT from the readable TABLE: one font\n"
    "per line, tab-separated:\n"
    "  NAME <TAB> ten PANOSE digits separated by spaces [<TAB> more columns]\n"
    "Further columns may hold weight=N (a PANOSE weight digit, 0 = any) and\n"
    "style=N (bit 0: italic); anything else in them is a note.  Blank lines and\n"
    "lines beginning with '#' are skipped.  Names are at most 41 characters.\n"
    "Digits must lie in the ranges the PANOSE tables score for the family kind\n"
    "(2 to 127); OUT may not be TABLE itself.\n";

namespace {

// The output must never be the table itself, under whatever name.
bool bSameFile(const std::string &a, const std::string &b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}

}  // namespace

int RunDb(const Args &args, const std::string &) {
    if (args.empty() || args[0] != "build") return UsageError("db", "give 'db build TABLE OUT'");
    if (args.size() != 3) return UsageError("db", "'db build' takes TABLE and OUT");
    std::vector<FontTableRow> rows;
    std::string error;
    if (!ReadFontTable(args[1], &rows, &error)) return Fail(error);
    if (bSameFile(args[1], args[2])) return Fail("not writing over the table itself: " + args[2]);
    std::vector<FontDbEntry> entries;
    for (const FontTableRow &row : rows) entries.push_back(row.entry);
    if (args[2].size() >= 144) return Fail("output path too long (at most 143 characters): " + args[2]);
    WORD bad = FONTDB_NO_ENTRY;
    WORD rc = rcWriteFontDatabase(args[2].c_str(), entries, &bad);
    if (rc == MAI_OK) {
        std::printf("wrote %zu fonts to %s\n", entries.size(), args[2].c_str());
        return 0;
    }
    if (bad != FONTDB_NO_ENTRY && bad < rows.size())
        return Fail(args[1] + ":" + std::to_string(rows[bad].line) + ": refused: the name is empty once spaces and "
                    "hyphens are dropped, or repeats an earlier name with the same weight and style");
    if (rc == MAI_ERR_MEMORY) return Fail("out of memory writing: " + args[2]);
    return Fail("cannot write font database: " + args[2]);
}
