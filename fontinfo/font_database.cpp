// The font database of the process: the built-in table, loaded once and
// kept, and the optional external file, opened by a session open and
// closed by a session close.  A lookup asks the file first and the table
// second; every problem with the file is silent and leaves the table alone.
#include "fontinfo/font_database.h"

#include "fontinfo/font_db_file.h"
#include "fontinfo/font_table.h"
#include "frame/datafiles.h"
#include "maihq7.h"

WORD rcLoadFontDatabaseFrom(const char *path) {
    if (!bLoadFontTable()) return MAI_ERR_FAILED;
    if (!bFontDbFileOpen() && path != nullptr) bOpenFontDbFile(path);
    return MAI_OK;
}

WORD rcLoadFontDatabase(void) {
    if (!bLoadFontTable()) return MAI_ERR_FAILED;
    if (bFontDbFileOpen()) return MAI_OK;
    char path[DATA_PATH_SIZE];
    if (rcBuildDataFilePath(IDS_FONTDB_FILE_NAME, path) != MAI_OK) return MAI_OK;
    return rcLoadFontDatabaseFrom(path);
}

void FreeFontDatabase(void) { vCloseFontDbFile(); }

BOOL bLockFontDatabase(void) { return bFontTableLoaded() && bLockFontDbIndex(); }

void vUnlockFontDatabase(void) { vUnlockFontDbIndex(); }

const FontDatabaseRecord *pFindFontRecord(const char *name, WORD weight, WORD style, FontDatabaseRecord *buffer) {
    char key[FONTDB_QUERY_SIZE];
    if (NormalizeFontName(name, key, sizeof key) == 0) return nullptr;
    if (const FontDatabaseRecord *found = pFindFileRecord(key, weight, style, buffer)) return found;
    if (weight != WEIGHT_ANY || (style != 0 && style != STYLE_ANY)) return nullptr;
    return pFindTableRecord(key);
}
