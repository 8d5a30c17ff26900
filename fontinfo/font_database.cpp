// The font database of the process: the built-in table, loaded once and
// kept, and the optional external file, opened by the first session that
// loads the database and closed when the last one that loaded it frees it,
// so that closing one session never takes the file from another.  A lookup
// asks the file first and the table second; a file that is missing or
// unusable is silent and leaves the table alone.
#include "fontinfo/font_database.h"

#include "fontinfo/font_db_file.h"
#include "fontinfo/font_table.h"
#include "session/datafiles.h"
#include "maihq7.h"

namespace {
DWORD databaseUsers = 0;  // loads not yet matched by a free
}  // namespace

WORD rcLoadFontDatabaseFrom(const char *path) {
    if (!bLoadFontTable()) return MAI_ERR_FAILED;
    if (!bFontDbFileOpen() && path != nullptr && rcOpenFontDbFile(path) == MAI_ERR_MEMORY) return MAI_ERR_MEMORY;
    ++databaseUsers;
    return MAI_OK;
}

WORD rcLoadFontDatabase(void) {
    char path[DATA_PATH_SIZE];
    if (bFontDbFileOpen() || rcBuildDataFilePath(IDS_FONTDB_FILE_NAME, path) != MAI_OK) path[0] = '\0';
    return rcLoadFontDatabaseFrom(path[0] != '\0' ? path : nullptr);
}

void FreeFontDatabase(void) {
    if (databaseUsers > 0) --databaseUsers;
    if (databaseUsers == 0) vCloseFontDbFile();
}

BOOL bLockFontDatabase(void) { return bFontTableLoaded() && bLockFontDbIndex(); }

void vUnlockFontDatabase(void) { vUnlockFontDbIndex(); }

const FontDatabaseRecord *pFindFontRecord(const char *name, WORD weight, WORD style, FontDatabaseRecord *buffer) {
    char key[FONTDB_QUERY_SIZE];
    if (NormalizeFontName(name, key, sizeof key) == 0) return nullptr;
    if (const FontDatabaseRecord *found = pFindFileRecord(key, weight, style, buffer)) return found;
    if (weight != WEIGHT_ANY || (style != 0 && style != STYLE_ANY)) return nullptr;
    return pFindTableRecord(key);
}
