// maimap map: what stands in for each font a document names.  This file
// gathers the names and prints the answers; the pipeline that decides is
// in substitutes.cpp.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

#include "cli.h"
#include "commands.h"
#include "map_output.h"
#include "lists/exceptions.h"
#include "lists/handle_list.h"
#include "name_file.h"
#include "review.h"
#include "settings/settings.h"
#include "substitutes.h"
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

int MapWithSession(const MapOptions &o, const std::vector<std::string> &names, Session &session) {
    MapInput in;
    in.session = session.handle;
    in.names = names;
    in.fontsDir = o.fontsDir;
    in.folderDc = session.folderDc;
    in.useCache = !o.noCache;
    in.nearest = o.explain;
    in.spelling = o.spelling;
    if (o.availableGiven) {
        in.available = o.available;
        in.availableGiven = true;
        std::string error;
        for (std::string &name : in.available)
            if (!FitFontName(&name, &error)) return Fail("--available: " + error);
        if (in.available.empty()) return UsageError("map", "--available names no fonts");
    }
    if (int rc = FindNumberSources(o.db, &in.sources)) return rc;
    if (o.tolerance >= 0) {
        WORD tolerance = static_cast<WORD>(o.tolerance);
        rcMAISetPreferences(session.handle, MAI_PREF_TOLERANCE, &tolerance, MAI_TAG_END);
    }
    MapRun run;
    if (int rc = MapNames(in, &run)) return rc;
    // With --review the answers are looked over in the results dialog; the
    // table comes after the terminal is given back.
    if (o.review) {
        TerminalDesktopScope desktop;
        if (!desktop.started()) return Fail("cannot start the terminal");
        if (int rc = ReviewSubstitutions(session.handle, &run)) return rc;
    }
    if (!run.matchingOn)
        std::fprintf(stderr, "maimap: note: font matching is off in the preferences (prefs set mapping=on): "
                             "fonts are mapped only to themselves and by the matching exceptions\n");
    if (o.json) PrintMapJson(run, o.explain);
    else PrintMapTable(run, o.explain, o.availableGiven   ? "not in --available"
                                       : !o.fontsDir.empty() ? "not in --fonts-dir"
                                                             : "not installed");
    return 0;
}

std::vector<ExceptionEntry> Exceptions(HGLOBAL session) {
    std::vector<ExceptionEntry> entries;
    SessionAccess access(session);
    if (access.settings() == nullptr) return entries;
    entries.resize(wExceptionCount(access.settings()));
    for (WORD i = 0; i < entries.size(); ++i) vGetException(access.settings(), i, &entries[i]);
    return entries;
}

// After a review, which may have lasted long and held no lock: the
// exceptions the user kept in the results dialog are stored, as the dialog
// stores them, into the settings file as it is now, re-read under the
// lock, so that what other commands changed meanwhile is kept too (and the
// stored tolerance, not one given for this run); without any, the file is
// not touched.
int SaveReviewedExceptions(Session *reviewed, const std::vector<ExceptionEntry> &before,
                           const std::string &settingsPath) {
    std::vector<ExceptionEntry> kept;
    for (const ExceptionEntry &entry : Exceptions(reviewed->handle))
        if (std::none_of(before.begin(), before.end(),
                         [&](const ExceptionEntry &old) { return std::memcmp(&old, &entry, sizeof entry) == 0; }))
            kept.push_back(entry);
    CloseSession(reviewed);
    if (kept.empty()) return 0;
    Session session;
    if (int rc = OpenSession(settingsPath, "", &session, true)) return rc;
    {
        SessionAccess access(session.handle);
        if (access.settings() == nullptr) {
            CloseSession(&session);
            return Fail("cannot change the exceptions table");
        }
        for (ExceptionEntry &entry : kept) vStoreException(access.settings(), &entry);
    }
    return SaveAndCloseSession(&session);
}

}  // namespace

int RunMap(const MapOptions &o, const std::string &settingsPath) {
    if (o.review)
        if (int rc = RequireTerminal("map --review")) return rc;
    std::vector<std::string> names;
    if (int rc = CollectNames(o, &names)) return rc;
    Session session;
    // A review holds no lock while the dialog is open (a person may leave
    // it open for hours); the lock is taken for its save alone.
    if (int rc = OpenSession(settingsPath, o.fontsDir, &session)) return rc;
    const std::vector<ExceptionEntry> before = o.review ? Exceptions(session.handle) : std::vector<ExceptionEntry>{};
    int rc = MapWithSession(o, names, session);
    if (rc == 0 && o.review) return SaveReviewedExceptions(&session, before, settingsPath);
    CloseSession(&session);
    return rc;
}
