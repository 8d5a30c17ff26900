// maimap panose: the PANOSE number the library gives a font name, where it
// came from, whether it verifies and its Windows pitch-and-family value.
#include <cstdio>
#include <cstring>

#include "cli.h"
#include "commands.h"
#include "explain.h"
#include "fontinfo/font_database.h"
#include "fontinfo/installed_panose.h"

const char *const PANOSE_HELP =
    "usage: maimap panose [--fonts-dir DIR] NAME...\n"
    "\n"
    "Shows, for each name, the PANOSE number the library gives it and where the\n"
    "number came from: the built-in database, the external database, the\n"
    "installed font itself, or none (ten 1s: no number could be found); whether\n"
    "the number verifies; and the Windows pitch-and-family value derived from it.\n"
    "\n"
    "options:\n"
    "  --fonts-dir DIR   only the fonts in DIR count as installed\n"
    "  --settings FILE   use this settings file\n";

namespace {

// The database hands out a record of the external file in the caller's
// buffer and one of the built-in table where it stands.
std::string Source(const char *name) {
    FontDatabaseRecord buffer{};
    const FontDatabaseRecord *found = nullptr;
    if (bLockFontDatabase()) {
        found = pFindFontRecord(name, WEIGHT_ANY, STYLE_ANY, &buffer);
        vUnlockFontDatabase();
    }
    if (found == &buffer) return "external database";
    if (found != nullptr) return "built-in database";
    BYTE digits[10];
    if (bReadInstalledPanose(name, WEIGHT_ANY, STYLE_ANY, digits)) return "installed font";
    return "none";
}

std::string FamilyText(WORD pnf) {
    static const char *const families[] = {"dont-care", "roman", "swiss", "modern", "script", "decorative"};
    unsigned family = (pnf & 0xF0u) >> 4;
    std::string text = family < 6 ? families[family] : "family " + std::to_string(family);
    unsigned pitch = pnf & 0x03u;
    text += pitch == 1 ? ", fixed pitch" : pitch == 2 ? ", variable pitch" : ", default pitch";
    return text;
}

}  // namespace

int RunPanose(const Args &args, const std::string &settingsPath) {
    std::string fontsDir;
    Args names;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--fonts-dir" && i + 1 < args.size()) fontsDir = args[++i];
        else if (args[i].rfind("--fonts-dir=", 0) == 0) fontsDir = args[i].substr(12);
        else if (args[i].size() > 1 && args[i][0] == '-') return UsageError("panose", "unknown option: " + args[i]);
        else names.push_back(args[i]);
    }
    if (names.empty()) return UsageError("panose", "no font names given");
    std::string error;
    for (const std::string &name : names)
        if (!CheckFontName(name, &error)) return Fail(error);
    Session session;
    if (int rc = OpenSession(settingsPath, fontsDir, &session)) return rc;
    int rc = 0;
    for (const std::string &name : names) {
        BYTE panose[10] = {};
        if (wMAIGetPANOSENumber(session.handle, MAI_PANOSE_FORMAT, name.c_str(), panose) != 10) {
            rc = Fail("no PANOSE number for: " + name);
            continue;
        }
        WORD pnf = wMAIWindowsPnFFromPANOSE(MAI_PANOSE_FORMAT, panose);
        std::printf("%s\n  PANOSE           %s\n  source           %s\n  verifies         %s\n"
                    "  pitch and family 0x%02X (%s)\n",
                    name.c_str(), PanoseText(panose).c_str(), Source(name.c_str()).c_str(),
                    bMAIVerifyPANOSENumber(panose) ? "yes" : "no", pnf, FamilyText(pnf).c_str());
    }
    CloseSession(&session);
    return rc;
}
