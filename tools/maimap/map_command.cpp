// maimap map: what stands in for each font a document names.  This file
// gathers the names and prints the answers; the pipeline that decides is
// in substitutes.cpp.
#include <cstdio>
#include <unistd.h>

#include "cli.h"
#include "commands.h"
#include "document_names.h"
#include "document_output.h"
#include "map_output.h"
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

int MapWithSession(const MapOptions &o, const std::vector<std::string> &names, Session &session,
                   const std::vector<DocumentRun> &documents) {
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
    const char *outside = o.availableGiven ? "not in --available" : !o.fontsDir.empty() ? "not in --fonts-dir" : "not installed";
    if (!o.documents.empty()) {
        NameResultsAsWritten(documents, &run);
        if (o.json) PrintDocumentJson(documents, run, o.explain);
        else PrintDocumentTable(documents, run, o.explain, outside);
        return 0;
    }
    if (o.json) PrintMapJson(run, o.explain);
    else PrintMapTable(run, o.explain, outside);
    return 0;
}

// After a review: the exceptions the user kept in the results dialog are
// saved as the library writes them, with the stored tolerance (not one
// given for this run); without any, the file is not touched.
int CloseReviewedSession(Session *session, WORD storedTolerance) {
    bool kept = false;
    {
        SessionAccess access(session->handle);
        if (access.settings()) kept = bListModified(&access.settings()->exceptions) != 0;
    }
    if (!kept) {
        CloseSession(session);
        return 0;
    }
    rcMAISetPreferences(session->handle, MAI_PREF_TOLERANCE, &storedTolerance, MAI_TAG_END);
    return SaveAndCloseSession(session);
}

}  // namespace

int RunMap(const MapOptions &o, const std::string &settingsPath) {
    if (o.review)
        if (int rc = RequireTerminal("map --review")) return rc;
    std::vector<std::string> names;
    std::vector<DocumentRun> documents;
    // A document that cannot be read is reported and the others mapped.
    int failed = 0;
    if (!o.documents.empty()) {
        ReadDocuments(o.documents, o.all, &documents, &names);
        failed = ReportFailedDocuments(documents);
    } else if (int rc = CollectNames(o, &names)) {
        return rc;
    }
    Session session;
    // A review may keep exceptions: the settings lock is held from the read
    // to the save, as for any change.
    if (int rc = OpenSession(settingsPath, o.fontsDir, &session, o.review)) return rc;
    WORD storedTolerance = 0;
    rcMAIGetPreferences(session.handle, MAI_PREF_TOLERANCE, &storedTolerance, MAI_TAG_END);
    int rc = MapWithSession(o, names, session, documents);
    if (rc == 0 && o.review) rc = CloseReviewedSession(&session, storedTolerance);
    else CloseSession(&session);
    return rc == 0 && failed > 0 ? EXIT_FAILURE_CODE : rc;
}
