// maimap panose: the PANOSE number maimap uses for a font name, where it
// came from, whether it verifies and its Windows pitch-and-family value.
#include <cstdio>
#include <cstring>

#include "cli.h"
#include "commands.h"
#include "display_text.h"
#include "explain.h"
#include "substitutes.h"

namespace {

std::string FamilyText(WORD pnf) {
    static const char *const families[] = {"dont-care", "roman", "swiss", "modern", "script", "decorative"};
    unsigned family = (pnf & 0xF0u) >> 4;
    std::string text = family < 6 ? families[family] : "family " + std::to_string(family);
    unsigned pitch = pnf & 0x03u;
    text += pitch == 1 ? ", fixed pitch" : pitch == 2 ? ", variable pitch" : ", default pitch";
    return text;
}

bool bInstalled(const std::vector<InstalledFace> &faces, const std::string &family) {
    for (const InstalledFace &f : faces)
        if (bSameFamily(f.family, family)) return true;
    return false;
}

}  // namespace

int RunPanose(const PanoseOptions &options, const std::string &settingsPath) {
    if (options.measure) return RunPanoseMeasure(options, settingsPath);
    std::vector<std::string> names = options.names;
    std::string error;
    for (std::string &name : names)
        if (!FitFontName(&name, &error)) return Fail(error);
    Session session;
    if (int rc = OpenSession(settingsPath, options.fontsDir, &session)) return rc;
    NumberSources sources;
    if (int rc = FindNumberSources(options.db, &sources)) {
        CloseSession(&session);
        return rc;
    }
    std::vector<InstalledFace> faces = InstalledFaces(session.folderDc, !options.noCache);
    std::vector<FontClass> classes;
    NumberFaces(sources, &faces, &classes);
    for (const std::string &name : names) {
        BYTE panose[10] = {};
        std::string source;
        FontName split = NameOfRequest(faces, name);
        NumberOfRequest(sources, faces, name, split, panose, &source);
        WORD pnf = wMAIWindowsPnFFromPANOSE(MAI_PANOSE_FORMAT, panose);
        std::printf("%s\n  face             %s, %s\n  PANOSE           %s\n  digits           %s\n"
                    "  source           %s\n  class            %s\n  verifies         %s\n"
                    "  pitch and family 0x%02X (%s)\n  installed        %s\n",
                    Shown(name, TABLE_COLUMNS).c_str(), Shown(split.family, TABLE_COLUMNS).c_str(),
                    StyleText(split).c_str(), PanoseText(panose).c_str(), DigitsText(panose).c_str(),
                    Shown(source, TABLE_COLUMNS).c_str(), ClassText(ClassOf(panose, split.family)),
                    bMAIVerifyPANOSENumber(panose) ? "yes" : "no", pnf, FamilyText(pnf).c_str(),
                    bInstalled(faces, split.family) ? "yes" : "no");
    }
    CloseSession(&session);
    return 0;
}
