// maimap panose: the PANOSE number maimap uses for a font name, where it
// came from, whether it verifies and its Windows pitch-and-family value.
#include <cstdio>
#include <cstring>

#include "cli.h"
#include "commands.h"
#include "explain.h"
#include "font_numbers.h"

const char *const PANOSE_HELP =
    "usage: maimap panose [--fonts-dir DIR] NAME...\n"
    "\n"
    "Shows, for each name, the PANOSE number that 'maimap map' uses for it (that\n"
    "of the upright face) and where it came from: the built-in database, the\n"
    "external database, the installed font itself, or none (ten 1s: no number\n"
    "could be found); whether the number verifies; and the Windows\n"
    "pitch-and-family value derived from it.\n"
    "\n"
    "options:\n"
    "  --fonts-dir DIR   only the fonts in DIR count as installed\n"
    "  --settings FILE   use this settings file\n";

namespace {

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
        std::string source = FontNumber(session.handle, session.folderDc, name.c_str(), panose);
        WORD pnf = wMAIWindowsPnFFromPANOSE(MAI_PANOSE_FORMAT, panose);
        std::printf("%s\n  PANOSE           %s\n  source           %s\n  verifies         %s\n"
                    "  pitch and family 0x%02X (%s)\n",
                    name.c_str(), PanoseText(panose).c_str(), source.c_str(),
                    bMAIVerifyPANOSENumber(panose) ? "yes" : "no", pnf, FamilyText(pnf).c_str());
    }
    CloseSession(&session);
    return rc;
}
