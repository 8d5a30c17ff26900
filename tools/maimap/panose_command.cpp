// maimap panose: the PANOSE number maimap uses for a font name, where it
// came from, whether it verifies and its Windows pitch-and-family value.
#include <cstdio>
#include <cstring>

#include "cli.h"
#include "display_text.h"
#include "installed_fonts.h"
#include "commands.h"
#include "explain.h"
#include "font_numbers.h"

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

int RunPanose(const PanoseOptions &options, const std::string &settingsPath) {
    std::vector<std::string> names = options.names;
    std::string error;
    for (std::string &name : names)
        if (!FitFontName(&name, &error)) return Fail(error);
    Session session;
    if (int rc = OpenSession(settingsPath, options.fontsDir, &session)) return rc;
    std::vector<std::string> installed = InstalledFamilies(session.folderDc);
    for (const std::string &name : names) {
        BYTE panose[10] = {};
        std::string source = FontNumber(session.handle, session.folderDc, name.c_str(), panose);
        WORD pnf = wMAIWindowsPnFFromPANOSE(MAI_PANOSE_FORMAT, panose);
        std::printf("%s\n  PANOSE           %s\n  source           %s\n  verifies         %s\n"
                    "  pitch and family 0x%02X (%s)\n  installed        %s\n",
                    Shown(name, TABLE_COLUMNS).c_str(), PanoseText(panose).c_str(), source.c_str(),
                    bMAIVerifyPANOSENumber(panose) ? "yes" : "no", pnf, FamilyText(pnf).c_str(),
                    bFamilyInstalled(installed, name) ? "yes" : "no");
    }
    CloseSession(&session);
    return 0;
}
