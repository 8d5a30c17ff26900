// maimap map: what stands in for each font a document names.  This file
// gathers the names and options and prints the answers; the substitution
// library decides.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

#include "cli.h"
#include "commands.h"
#include "document_output.h"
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
    for (std::string &name : *names) {
        // A subset's tag and a CMap after the name are no part of it: a
        // long name that is short without them is kept whole (the library
        // makes it plain).
        char plain[MAI_NAME_SIZE];
        size_t length = MaiPlainFontName(name.c_str(), plain, sizeof plain);
        bool fitsPlain = name.find('\0') == std::string::npos && length > 0 && length < sizeof plain;
        if (!fitsPlain && !FitFontName(&name, &error)) return Fail(error);
    }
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
        MaiSetSuggest(substituter, o.suggest) != MAI_SUB_OK ||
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

int PrintRun(const MapOptions &o, const MaiRun *run) {
    PrintNotes(MaiRunNotes(run));
    if (!MaiRunMatching(run))
        std::fprintf(stderr, "maimap: note: font matching is off in the preferences (prefs set mapping=on): "
                             "fonts are mapped only to themselves and by the matching exceptions\n");
    const char *outside = o.availableGiven ? "not in --available" : !o.fontsDir.empty() ? "not in --fonts-dir" : "not installed";
    if (!o.documents.empty()) {
        if (o.json) PrintDocumentJson(run, o.explain);
        else PrintDocumentTable(run, o.explain, outside);
    } else if (o.json) {
        PrintMapJson(run, o.explain);
    } else {
        PrintMapTable(run, o.explain, outside);
    }
    if (!o.sheet.empty()) return WriteMapSheet(run, o.sheet, outside);
    return 0;
}

// The names given, or the fonts of the documents given.
int Substitute(const MapOptions &o, MaiSubstituter *substituter, const std::vector<std::string> &names, MaiRun **run) {
    std::vector<const char *> given = Pointers(o.documents.empty() ? names : o.documents);
    int rc = o.documents.empty() ? MaiSubstitute(substituter, given.data(), given.size(), run)
                                 : MaiSubstituteDocuments(substituter, given.data(), given.size(), o.all, run);
    return rc == MAI_SUB_OK ? 0 : LibraryFail();
}

int MapWithSession(const MapOptions &o, const std::vector<std::string> &names, Session &session, bool *kept) {
    MaiSubstituter *substituter = nullptr;
    if (MaiOpenSubstituter(session.handle, session.folder, &substituter) != MAI_SUB_OK) return LibraryFail();
    std::vector<std::string> available;
    int rc = SetOptions(o, substituter, &available);
    MaiRun *run = nullptr;
    if (rc == 0) rc = Substitute(o, substituter, names, &run);
    // A document that cannot be read is reported and the others mapped.
    int failed = rc == 0 ? ReportFailedDocuments(run) : 0;
    if (rc == 0 && o.review) rc = Review(substituter, run, kept);
    if (rc == 0) rc = PrintRun(o, run);
    if (rc == 0 && failed > 0) rc = EXIT_FAILURE_CODE;
    MaiFreeRun(run);
    MaiCloseSubstituter(substituter);
    return rc;
}

bool SameException(const MaiException &a, const MaiException &b) {
    return a.kind == b.kind && std::strcmp(a.missing, b.missing) == 0 && std::strcmp(a.substitute, b.substitute) == 0;
}

std::vector<MaiException> Exceptions(HGLOBAL session) {
    std::vector<MaiException> entries;
    size_t count = 0;
    if (MaiExceptionCount(session, &count) != MAI_SUB_OK) return entries;
    entries.resize(count);
    for (size_t i = 0; i < count; ++i)
        if (MaiGetException(session, i, &entries[i]) != MAI_SUB_OK) entries[i] = MaiException{};
    return entries;
}

// Stores an exception as the results dialog does: over an entry of the same
// missing name, else as a new one.
int StoreException(HGLOBAL session, const MaiException &entry) {
    size_t index = 0;
    if (MaiFindException(session, entry.missing, &index) == MAI_SUB_OK)
        return MaiChangeException(session, index, entry.kind, entry.substitute);
    return MaiAddException(session, entry.missing, entry.kind, entry.substitute);
}

// After a review, which may have lasted long and held no lock: the
// exceptions the user kept in the results dialog are stored into the
// settings file as it is now, re-read under the lock, so that what other
// commands changed meanwhile is kept too (and the stored tolerance, not one
// given for this run); without any, the file is not touched.
int SaveReviewedExceptions(Session *reviewed, const std::vector<MaiException> &before,
                           const std::string &settingsPath) {
    std::vector<MaiException> kept;
    for (const MaiException &entry : Exceptions(reviewed->handle))
        if (std::none_of(before.begin(), before.end(), [&](const MaiException &old) { return SameException(old, entry); }))
            kept.push_back(entry);
    CloseSession(reviewed);
    if (kept.empty()) return 0;
    Session session;
    if (int rc = OpenSession(settingsPath, "", &session, true)) return rc;
    for (const MaiException &entry : kept)
        if (StoreException(session.handle, entry) != MAI_SUB_OK) {
            CloseSession(&session);
            return LibraryFail();
        }
    return SaveAndCloseSession(&session);
}

}  // namespace

int RunMap(const MapOptions &o, const std::string &settingsPath) {
    if (o.review)
        if (int rc = RequireTerminal("map --review")) return rc;
    std::vector<std::string> names;
    if (o.documents.empty())
        if (int rc = CollectNames(o, &names)) return rc;
    if (!o.noCache) MaiKeepSystemFonts(1);
    Session session;
    // A review holds no lock while the dialog is open (a person may leave
    // it open for hours); the lock is taken for its save alone.
    if (int rc = OpenSession(settingsPath, o.fontsDir, &session)) return rc;
    if (o.review) rcMAISetHelpFile(session.handle, TERMINAL_HELP_FILE);
    const std::vector<MaiException> before = o.review ? Exceptions(session.handle) : std::vector<MaiException>{};
    bool kept = false;
    int rc = MapWithSession(o, names, session, &kept);
    // What the review kept is saved even when the sheet or a document
    // failed; the run keeps that failure's status after the save.
    if (kept) {
        int saved = SaveReviewedExceptions(&session, before, settingsPath);
        return saved != 0 ? saved : rc;
    }
    CloseSession(&session);
    return rc;
}
