// Number database files written from readable tables.  The writer leaves
// either the whole file or none at all.
#include <filesystem>

#include "font_table_file.h"
#include "status.h"

namespace {

// The output must never be the table itself, under whatever name.
bool bSameFile(const std::string &a, const std::string &b) {
    // The error_code overload reports a failed lookup as false instead of throwing, so an output
    // that does not exist yet counts as a different file.
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}

}  // namespace

// Each return goes through Refuse or Succeed, and *written stays 0 unless the database was
// written; it may be null.
int MaiBuildNumberDatabase(const char *table, const char *database, size_t *written) {
    if (written) *written = 0;
    if (table == nullptr || database == nullptr) return Refuse(MAI_SUB_ERR_ARGUMENT, "no table or database named");
    std::vector<FontTableRow> rows;
    std::string error;
    if (!ReadFontTable(table, &rows, &error)) return Refuse(MAI_SUB_ERR_DATABASE, error);
    std::string out = database;
    // Compared by file, not by spelling, so a link or a relative path that leads back to the table
    // is refused too. This has to come before the write, which would destroy the source.
    if (bSameFile(table, out)) return Refuse(MAI_SUB_ERR_ARGUMENT, "not writing over the table itself: " + out);
    if (out.size() >= MAI_PATH_SIZE)
        return Refuse(MAI_SUB_ERR_ARGUMENT,
                      "output path too long (at most " + std::to_string(MAI_PATH_SIZE - 1) + " characters): " + out);
    // Entries keep the order of the rows, so an index into one is an index into the other: bad = 4
    // names rows[4], whose line goes into the message.
    std::vector<FontDbEntry> entries;
    for (const FontTableRow &row : rows) entries.push_back(row.entry);
    WORD bad = FONTDB_NO_ENTRY;
    WORD rc = rcWriteFontDatabase(out.c_str(), entries, &bad);
    if (rc == MAI_OK) {
        if (written) *written = entries.size();
        return Succeed();
    }
    // With the sentinel still in place the failure belongs to no single row, and the general
    // messages below apply.
    if (bad != FONTDB_NO_ENTRY && bad < rows.size())
        return Refuse(MAI_SUB_ERR_DATABASE,
                      std::string(table) + ":" + std::to_string(rows[bad].line) +
                          ": refused: the name is empty once spaces and hyphens are dropped, or repeats an earlier "
                          "name with the same weight and style");
    if (rc == MAI_ERR_MEMORY) return Refuse(MAI_SUB_ERR_MEMORY, "out of memory writing: " + out);
    return Refuse(MAI_SUB_ERR_DATABASE, "cannot write font database: " + out);
}
