// maimap db build: writes an external font database file from a readable
// table.  The writer leaves either the whole file or none at all.
#include <cstdio>
#include <filesystem>

#include "cli.h"
#include "commands.h"
#include "display_text.h"
#include "font_table_file.h"

namespace {

// The output must never be the table itself, under whatever name.
bool bSameFile(const std::string &a, const std::string &b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}

}  // namespace

int RunDb(const DbOptions &options) {
    std::vector<FontTableRow> rows;
    std::string error;
    if (!ReadFontTable(options.table, &rows, &error)) return Fail(error);
    std::string out = Shown(options.out);
    if (bSameFile(options.table, options.out)) return Fail("not writing over the table itself: " + out);
    if (options.out.size() >= 144) return Fail("output path too long (at most 143 characters): " + out);
    std::vector<FontDbEntry> entries;
    for (const FontTableRow &row : rows) entries.push_back(row.entry);
    WORD bad = FONTDB_NO_ENTRY;
    WORD rc = rcWriteFontDatabase(options.out.c_str(), entries, &bad);
    if (rc == MAI_OK) {
        std::printf("wrote %zu font%s to %s\n", entries.size(), entries.size() == 1 ? "" : "s", out.c_str());
        return 0;
    }
    if (bad != FONTDB_NO_ENTRY && bad < rows.size())
        return Fail(Shown(options.table) + ":" + std::to_string(rows[bad].line) +
                    ": refused: the name is empty once spaces and hyphens are dropped, or repeats an earlier name "
                    "with the same weight and style");
    if (rc == MAI_ERR_MEMORY) return Fail("out of memory writing: " + out);
    return Fail("cannot write font database: " + out);
}
