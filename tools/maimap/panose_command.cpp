// maimap panose: the PANOSE number maimap uses for a font name, where it
// came from, whether it verifies and its Windows pitch-and-family value.
#include <cstdio>
#include <vector>

#include "cli.h"
#include "commands.h"
#include "display_text.h"
#include "json_document.h"

namespace {

// The Windows family of a pitch-and-family value; null for one Windows
// does not name.
const char *WindowsFamily(WORD pnf) {
    // Indexed by the high four bits of the low byte, so the order of the names is part of the
    // encoding.
    static const char *const families[] = {"dont-care", "roman", "swiss", "modern", "script", "decorative"};
    // For 0x22 this gives 2, "swiss"; 0x60 gives 6, past the table, and so null.
    unsigned family = (pnf & 0xF0u) >> 4;
    return family < 6 ? families[family] : nullptr;
}

const char *Pitch(WORD pnf) {
    // The pitch is in the lowest two bits; both 0 and 3 read as "default".
    unsigned pitch = pnf & 0x03u;
    return pitch == 1 ? "fixed" : pitch == 2 ? "variable" : "default";
}

std::string FamilyText(WORD pnf) {
    const char *family = WindowsFamily(pnf);
    // A family without a name is shown by its number, so 0x71 reads "family 7, fixed pitch" and
    // 0x22 "swiss, variable pitch".
    std::string text = family ? family : "family " + std::to_string((pnf & 0xF0u) >> 4);
    return text + ", " + Pitch(pnf) + " pitch";
}

void PrintNumber(const MaiRun *run, size_t i) {
    BYTE panose[10] = {};
    MaiResultPanose(run, i, MAI_PANOSE_REQUESTED, panose);
    // Copies each field into its own string. The temporaries last until the printf call below has
    // finished, which is what makes their c_str() pointers valid as arguments.
    auto text = [&](int field) { return std::string(MaiResultText(run, i, field)); };
    // The pitch-and-family value is worked out from the ten digits here, not read from the run.
    WORD pnf = wMAIWindowsPnFFromPANOSE(MAI_PANOSE_FORMAT, panose);
    std::printf("%s\n  face             %s, %s\n  PANOSE           %s\n  digits           %s\n"
                "  source           %s\n  class            %s\n  verifies         %s\n"
                "  pitch and family 0x%02X (%s)\n  installed        %s\n",
                Shown(text(MAI_TEXT_REQUESTED), TABLE_COLUMNS).c_str(),
                Shown(text(MAI_TEXT_ASKED_FAMILY), TABLE_COLUMNS).c_str(), text(MAI_TEXT_ASKED_STYLE).c_str(),
                PanoseDigits(panose).c_str(), text(MAI_TEXT_REQUESTED_DIGITS).c_str(),
                Shown(text(MAI_TEXT_REQUESTED_SOURCE), TABLE_COLUMNS).c_str(), text(MAI_TEXT_CLASS).c_str(),
                bMAIVerifyPANOSENumber(panose) ? "yes" : "no", pnf, FamilyText(pnf).c_str(),
                MaiResultNumber(run, i, MAI_NUMBER_INSTALLED) == 1 ? "yes" : "no");
}

// The same facts as PrintNumber, for all the names, as one document.
void PrintNumbersJson(const MaiRun *run) {
    nlohmann::json fonts = nlohmann::json::array();
    for (size_t i = 0; i < MaiRunCount(run); ++i) {
        // Declared inside the loop so that each font starts from zeros and cannot show digits left
        // over from the one before.
        BYTE panose[10] = {};
        MaiResultPanose(run, i, MAI_PANOSE_REQUESTED, panose);
        auto text = [&](int field) { return std::string(MaiResultText(run, i, field)); };
        WORD pnf = wMAIWindowsPnFFromPANOSE(MAI_PANOSE_FORMAT, panose);
        // Null here becomes a JSON null, where the text output says "family 7"; the raw value
        // stays available as "pitchAndFamily".
        const char *family = WindowsFamily(pnf);
        fonts.push_back({{"requested", text(MAI_TEXT_REQUESTED)},
                         {"family", text(MAI_TEXT_ASKED_FAMILY)},
                         {"style", text(MAI_TEXT_ASKED_STYLE)},
                         {"panose", std::vector<int>(panose, panose + 10)},
                         {"digits", text(MAI_TEXT_REQUESTED_DIGITS)},
                         {"source", text(MAI_TEXT_REQUESTED_SOURCE)},
                         {"class", text(MAI_TEXT_CLASS)},
                         {"verifies", bMAIVerifyPANOSENumber(panose) != 0},
                         {"pitchAndFamily", pnf},
                         {"windowsFamily", family ? nlohmann::json(family) : nlohmann::json(nullptr)},
                         {"pitch", Pitch(pnf)},
                         {"installed", MaiResultNumber(run, i, MAI_NUMBER_INSTALLED) == 1}});
    }
    PrintJsonDocument("panose", {{"fonts", fonts}});
}

}  // namespace

// Reads exactly ten bytes, so the caller must pass a full number. The digits are decimal with one
// space between and none at the ends, as "2 11 6 4"; the measure command prints its numbers with
// this too.
std::string PanoseDigits(const BYTE *panose) {
    std::string out;
    for (int i = 0; i < 10; ++i) out += (i ? " " : "") + std::to_string(panose[i]);
    return out;
}

int RunPanose(const PanoseOptions &options, const std::string &settingsPath) {
    // Measuring branches off before the names are fitted, so it gets them just as they were given.
    if (options.measure) return RunPanoseMeasure(options, settingsPath);
    // A copy, because FitFontName gets a pointer to each name and options is const.
    std::vector<std::string> names = options.names;
    std::string error;
    // All names are checked before the session is opened, so this return has nothing to release.
    for (std::string &name : names)
        if (!FitFontName(&name, &error)) return Fail(error);
    // These pointers lead into the strings of names, which must not be changed or resized until
    // MaiDescribe has returned.
    std::vector<const char *> given;
    for (const std::string &name : names) given.push_back(name.c_str());
    Session session;
    // A failed open returns its code directly; CloseSession is called only for a session that did
    // open.
    if (int rc = OpenSession(settingsPath, options.fontsDir, &session)) return rc;
    MaiSubstituter *substituter = nullptr;
    MaiRun *run = nullptr;
    // Each step runs only if the one before succeeded, so rc keeps the first failure and the later
    // calls are skipped.
    int rc = MaiOpenSubstituter(session.handle, session.folder, &substituter);
    if (rc == MAI_SUB_OK) rc = MaiSetCacheUse(substituter, !options.noCache);
    if (rc == MAI_SUB_OK) rc = MaiSetNumberDatabase(substituter, options.db.c_str());
    if (rc == MAI_SUB_OK) rc = MaiDescribe(substituter, given.data(), given.size(), &run);
    // The error is reported here, while the substituter is still open, and the exit code is kept
    // until the cleanup is done.
    int code = rc == MAI_SUB_OK ? 0 : LibraryFail();
    if (rc == MAI_SUB_OK) {
        PrintNotes(MaiRunNotes(run));
        if (options.json) PrintNumbersJson(run);
        else for (size_t i = 0; i < MaiRunCount(run); ++i) PrintNumber(run, i);
    }
    // Success and failure share this cleanup, and run is still null if an earlier step failed. The
    // order is the reverse of the opening: run, substituter, session.
    MaiFreeRun(run);
    MaiCloseSubstituter(substituter);
    CloseSession(&session);
    return code;
}
