// maimap map: what stands in for each font a document names.  This file
// gathers the names and options and prints the answers; the substitution
// library decides.
#include <cstdio>
#include <unistd.h>

#include "cli.h"
#include "commands.h"
#include "map_output.h"
#include "name_file.h"
#include "terminal_desktop.h"

namespace {

// The names of the command line, of --from or of standard input, each
// fitted to what the library keeps.
int CollectNames(const MapOptions &o, std::vector<std::string> *names) {
    *names = o.names;
    if (!o.from.empty()) {
        if (int rc = ReadNameFile(o.from, names)) return rc;
    } else if (names->empty()) {
        if (isatty(0)) return UsageError("map", "no font names given");
        if (int rc = ReadNameFile("-", names)) return rc;
    }
    if (names->empty()) return UsageError("map", "no font names given");
    std::string error;
    for (std::string &name : *names)
        if (!FitFontName(&name, &error)) return Fail(error);
    return 0;
}

std::vector<const char *> Pointers(const std::vector<std::string> &names) {
    std::vector<const char *> pointers;
    for (const std::string &name : names) pointers.push_back(name.c_str());
    return pointers;
}

// The options of the command line as the substituter's.
int SetOptions(const MapOptions &o, MaiSubstituter *substituter, std::vector<std::string> *available) {
    if (o.availableGiven) {
        *available = o.available;
        std::string error;
        for (std::string &name : *available)
            if (!FitFontName(&name, &error)) return Fail("--available: " + error);
        if (available->empty()) return UsageError("map", "--available names no fonts");
    }
    std::vector<const char *> given = Pointers(*available);
    if (MaiSetAvailable(substituter, given.data(), given.size()) != MAI_SUB_OK ||
        MaiSetCacheUse(substituter, !o.noCache) != MAI_SUB_OK ||
        MaiSetExplain(substituter, o.explain) != MAI_SUB_OK ||
        MaiSetSpelling(substituter, o.spelling) != MAI_SUB_OK ||
        MaiSetNumberDatabase(substituter, o.db.c_str()) != MAI_SUB_OK ||
        MaiSetTolerance(substituter, static_cast<int>(o.tolerance)) != MAI_SUB_OK)
        return LibraryFail();
    return 0;
}

// With --review the answers are looked over in the results dialog; the
// table comes after the terminal is given back.
int Review(MaiSubstituter *substituter, MaiRun *run, bool *kept) {
    TerminalDesktopScope desktop;
    if (!desktop.started()) return Fail("cannot start the terminal");
    int changed = 0;
    if (MaiReview(substituter, run, &changed) != MAI_SUB_OK) return LibraryFail();
    *kept = changed != 0;
    return 0;
}

void PrintRun(const MapOptions &o, const MaiRun *run) {
    PrintNotes(MaiRunNotes(run));
    if (!MaiRunMatching(run))
        std::fprintf(stderr, "maimap: note: font matching is off in the preferences (prefs set mapping=on): "
                             "fonts are mapped only to themselves and by the matching exceptions\n");
    if (o.json) PrintMapJson(run, o.explain);
    else PrintMapTable(run, o.explain, o.availableGiven   ? "not in --available"
                                       : !o.fontsDir.empty() ? "not in --fonts-dir"
                                                             : "not installed");
}

int MapWithSession(const MapOptions &o, const std::vector<std::string> &names, Session &session, bool *kept) {
    MaiSubstituter *substituter = nullptr;
    if (MaiOpenSubstituter(session.handle, session.folder, &substituter) != MAI_SUB_OK) return LibraryFail();
    std::vector<std::string> available;
    int rc = SetOptions(o, substituter, &available);
    MaiRun *run = nullptr;
    std::vector<const char *> given = Pointers(names);
    if (rc == 0 && MaiSubstitute(substituter, given.data(), given.size(), &run) != MAI_SUB_OK) rc = LibraryFail();
    if (rc == 0 && o.review) rc = Review(substituter, run, kept);
    if (rc == 0) PrintRun(o, run);
    MaiFreeRun(run);
    MaiCloseSubstituter(substituter);
    return rc;
}

}  // namespace

int RunMap(const MapOptions &o, const std::string &settingsPath) {
    if (o.review)
        if (int rc = RequireTerminal("map --review")) return rc;
    std::vector<std::string> names;
    if (int rc = CollectNames(o, &names)) return rc;
    Session session;
    // A review may keep exceptions: the settings lock is held from the read
    // to the save, as for any change.
    if (int rc = OpenSession(settingsPath, o.fontsDir, &session, o.review)) return rc;
    bool kept = false;
    int rc = MapWithSession(o, names, session, &kept);
    // After a review the exceptions the user kept in the results dialog are
    // saved as the library writes them; without any, the file is not touched.
    if (rc == 0 && kept) return SaveAndCloseSession(&session);
    CloseSession(&session);
    return rc;
}
