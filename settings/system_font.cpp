// The process-wide system default font: the last resort of every map
// request.  Every session open sets it, so it follows the latest open in
// the process; its name always fits its field and is terminated.
#include "settings/settings.h"

#include <cstring>

#include "fontinfo/font_database.h"
#include "fontinfo/installed_panose.h"
#include "settings/font_label.h"

namespace {
DefaultFontRecord systemDefaultFont = {};
}  // namespace

const char *pGetSystemFont(void) { return systemDefaultFont.name; }

const char *pGetSystemFontLabel(void) { return systemDefaultFont.label; }

const BYTE *pGetSystemPanose(void) { return systemDefaultFont.panose; }

void SetSystemFont(const char *name) {
    char copy[FONT_NAME_SIZE];
    vCopyName(copy, name ? name : "", FONT_NAME_SIZE);
    vCopyName(systemDefaultFont.name, copy, FONT_NAME_SIZE);
    vBuildFontLabel(systemDefaultFont.label, systemDefaultFont.name, IDS_SYSTEM_DEFAULT);
}

void SetSystemPanose(const BYTE *panose) {
    if (panose) std::memcpy(systemDefaultFont.panose, panose, sizeof systemDefaultFont.panose);
}

namespace {

// The face of the stock variable-pitch font, or an empty name.
void vStockFontFace(char *face) {
    face[0] = '\0';
    HGDIOBJ stock = GetStockObject(ANSI_VAR_FONT);
    if (stock == nullptr) return;
    LOGFONTA font = {};
    if (GetObjectA(stock, sizeof font, &font) <= 0) return;
    font.lfFaceName[sizeof font.lfFaceName - 1] = '\0';
    vCopyName(face, font.lfFaceName, FONT_NAME_SIZE);
}

}  // namespace

void SetSystemDefaultFont(const char *name) {
    char face[FONT_NAME_SIZE];
    if (name) vCopyName(face, name, FONT_NAME_SIZE);
    else vStockFontFace(face);
    SetSystemFont(face);
    // The upright face stands for the font: any style would read the italic.
    SetSystemPanose(pGetFontPanose(systemDefaultFont.name, WEIGHT_ANY, STYLE_UPRIGHT, nullptr));
}
