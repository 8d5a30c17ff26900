// Numbers from the font databases.  The library keeps one external file
// open at a time, so the queries go to one file after the other: each file
// answers what it can, and what is left goes on to the next, and at last
// to the built-in table.
#include "font_numbers.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "code_modules.h"
#include "font_class.h"
#include "font_names.h"
#include "font_table_file.h"
#include "fontinfo/font_database.h"
#include "fontinfo/font_db_file.h"
#include "status.h"

namespace fs = std::filesystem;

namespace {

constexpr const char *DATABASE_NAME = "fonts.dat";
constexpr const char *NOTES_NAME = "fonts.tsv";

std::string UserDatabasePath() {
    const char *data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') return std::string(data) + "/maimap/" + DATABASE_NAME;
    const char *home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/maimap/" + DATABASE_NAME;
    return "";
}

bool bExists(const std::string &path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// Whether the library's reader takes the file.
bool bUsableDatabase(const std::string &path) {
    vCloseFontDbFile();
    bool ok = rcOpenFontDbFile(path.c_str()) == MAI_OK;
    vCloseFontDbFile();
    return ok;
}

void LoadNotes(const std::string &databasePath, NumberSources *sources) {
    std::string table = (fs::path(databasePath).parent_path() / NOTES_NAME).string();
    std::vector<FontTableRow> rows;
    std::string error;
    if (!bExists(table) || !ReadFontTable(table, &rows, &error)) return;
    for (const FontTableRow &row : rows)
        sources->notes[FontRowKey(row.entry.name, row.entry.weight, row.entry.style)] = row.note;
}

// One query against the open database (or the built-in table when no file
// is open); `fileOnly` refuses a row of the built-in table.
bool bAsk(const char *name, WORD weight, WORD style, bool fileOnly, BYTE *panose, WORD *rowWeight, WORD *rowStyle) {
    if (name[0] == '\0') return false;
    FontDatabaseRecord buffer{};
    const FontDatabaseRecord *found = nullptr;
    if (bLockFontDatabase()) {
        found = pFindFontRecord(name, weight, style, &buffer);
        if (found != nullptr && fileOnly && found != &buffer) found = nullptr;
        if (found != nullptr) {
            std::memcpy(panose, found->panose, 10);
            *rowWeight = found->weight;
            *rowStyle = found->style;
        }
        vUnlockFontDatabase();
    }
    return found != nullptr;
}

// The three ways of asking for a query, in order; a row of the family
// alone gets the face's weight and slant.
bool bAnswer(NumberQuery *q, bool fileOnly, const std::string &label, const NumberSources &sources) {
    WORD rowWeight = 0, rowStyle = 0;
    std::string how;
    bool styled = (q->weight != WEIGHT_CODE_ANY && q->weight != WEIGHT_CODE_REGULAR) || q->italic;
    if (bAsk(q->name.c_str(), WEIGHT_ANY, STYLE_ANY, fileOnly, q->panose, &rowWeight, &rowStyle)) {
        how = q->name;
    } else if (styled && !q->family.empty() &&
               bAsk(q->family.c_str(), q->weight == WEIGHT_CODE_REGULAR ? WEIGHT_ANY : q->weight,
                    q->italic ? 1 : 0, true, q->panose, &rowWeight, &rowStyle) &&
               (rowWeight != 0 || rowStyle != 0)) {
        how = q->family + " (its row for this face)";
    } else if (!q->family.empty() &&
               bAsk(q->family.c_str(), WEIGHT_ANY, 0, fileOnly, q->panose, &rowWeight, &rowStyle)) {
        how = q->family;
        if (styled) {
            ApplyFaceStyle(q->panose, q->weight, q->italic);
            how += " (its digits given this face's weight and slant)";
        }
    } else {
        return false;
    }
    q->found = true;
    q->source = label + ", row " + how;
    if (label != "shipped database") return true;
    std::string rowName = how.substr(0, how.find(" ("));
    auto note = sources.notes.find(FontRowKey(rowName.c_str(), rowWeight, rowStyle));
    if (note != sources.notes.end()) q->source += ": " + note->second;
    return true;
}

}  // namespace

std::string ShippedDatabasePath() {
    std::string self = CodeFile();
    if (self.empty()) return "";
    fs::path folder = fs::path(self).parent_path();
    // Beside it in the build tree; else where the install puts the data,
    // seen from the program's folder or the library's.
    for (const fs::path &candidate : {folder / DATABASE_NAME, folder / MAIHQ7_BIN_TO_DATA / DATABASE_NAME,
                                      folder / MAIHQ7_LIB_TO_DATA / DATABASE_NAME})
        if (bExists(candidate.string())) return candidate.lexically_normal().string();
    return "";
}

int FindNumberSources(const std::string &given, NumberSources *sources) {
    *sources = NumberSources{};
    if (!given.empty()) {
        if (!bExists(given)) return Refuse(MAI_SUB_ERR_DATABASE, "no such font database: " + given);
        if (!bUsableDatabase(given))
            return Refuse(MAI_SUB_ERR_DATABASE, "not a font database the library can read: " + given);
        sources->files.push_back(given);
        sources->labels.push_back("user database " + given);
    } else if (std::string user = UserDatabasePath(); bExists(user)) {
        if (bUsableDatabase(user)) {
            sources->files.push_back(user);
            sources->labels.push_back("user database " + user);
        } else {
            sources->skipped += "ignoring unreadable font database " + user + "\n";
        }
    }
    if (std::string shipped = ShippedDatabasePath(); !shipped.empty() && bUsableDatabase(shipped)) {
        sources->files.push_back(shipped);
        sources->labels.push_back("shipped database");
        LoadNotes(shipped, sources);
    }
    return Succeed();
}

void LookUpNumbers(const NumberSources &sources, std::vector<NumberQuery> *queries) {
    for (size_t f = 0; f < sources.files.size(); ++f) {
        vCloseFontDbFile();
        if (rcOpenFontDbFile(sources.files[f].c_str()) != MAI_OK) continue;
        for (NumberQuery &q : *queries)
            if (!q.found) bAnswer(&q, true, sources.labels[f], sources);
    }
    vCloseFontDbFile();
    for (NumberQuery &q : *queries)
        if (!q.found) bAnswer(&q, false, "built-in database", sources);
}

void ApplyFaceStyle(BYTE *p, WORD weight, bool italic) {
    if (p[0] != KIND_LATIN_TEXT) return;
    if (weight != WEIGHT_CODE_ANY && weight != WEIGHT_CODE_REGULAR && p[DIGIT_WEIGHT] > 1) p[DIGIT_WEIGHT] = static_cast<BYTE>(weight);
    BYTE &form = p[DIGIT_LETTERFORM];
    if (italic && form >= UPRIGHT_FIRST && form <= UPRIGHT_LAST) form = static_cast<BYTE>(form + OBLIQUE_SHIFT);
}

bool bNoNumber(const BYTE *panose) {
    for (int i = 0; i < 10; ++i)
        if (panose[i] != 1) return false;
    return true;
}
