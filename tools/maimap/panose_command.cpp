// maimap panose: the PANOSE number maimap uses for a font name, where it
// came from, whether it verifies and its Windows pitch-and-family value.
#include <cstdio>
#include <cstring>

#include "cli.h"
#include "commands.h"
#include "explain.h"
#include "substitutes.h"

const char *const PANOSE_HELP =
    "usage: maimap panose [--fonts-dir DIR] [--db FILE] NAME...\n"
    "\n"
    "Shows, for each name, the PANOSE number that 'maimap map' uses for it (that\n"
    "of the face the name asks for: Times-Bold is the bold face of Times) digit\n"
    "by digit, and where it came from: the user's font database, the one shipped\n"
    "with maimap (with the row's own source: classified by hand from the\n"
    "typeface's published description, or read from a font file), the built-in\n"
    "database, the installed font file itself, or none (ten 1s: no number could\n"
    "be found); whether the number verifies; and the Windows pitch-and-family\n"
    "value derived from it.\n"
    "\n"
    "options:\n"
    "  --fonts-dir DIR   only the fonts in DIR count as installed\n"
    "  --db FILE         look numbers up in this font database first\n"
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
    std::string fontsDir, db;
    Args names;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--fonts-dir" && i + 1 < args.size()) fontsDir = args[++i];
        else if (args[i].rfind("--fonts-dir=", 0) == 0) fontsDir = args[i].substr(12);
        else if (args[i] == "--db" && i + 1 < args.size()) db = args[++i];
        else if (args[i].rfind("--db=", 0) == 0) db = args[i].substr(5);
        else if (args[i].size() > 1 && args[i][0] == '-') return UsageError("panose", "unknown option: " + args[i]);
        else names.push_back(args[i]);
    }
    if (names.empty()) return UsageError("panose", "no font names given");
    std::string error;
    for (const std::string &name : names)
        if (!CheckFontName(name, &error)) return Fail(error);
    Session session;
    if (int rc = OpenSession(settingsPath, fontsDir, &session)) return rc;
    NumberSources sources;
    if (int rc = FindNumberSources(db, &sources)) {
        CloseSession(&session);
        return rc;
    }
    std::vector<InstalledFace> faces = InstalledFaces(fontsDir);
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
                    "  pitch and family 0x%02X (%s)\n",
                    name.c_str(), split.family.c_str(), StyleText(split).c_str(), PanoseText(panose).c_str(),
                    DigitsText(panose).c_str(), source.c_str(), ClassText(ClassOf(panose, split.family)),
                    bMAIVerifyPANOSENumber(panose) ? "yes" : "no", pnf, FamilyText(pnf).c_str());
    }
    CloseSession(&session);
    return 0;
}
