// maimap exceptions / spellings: list, add and remove entries of the two
// user tables.  Additions go through the tables' own validation, whose
// message is the error when an entry is refused; the file is saved only
// after a change that took effect.
#include <cstdio>

#include "cli.h"
#include "display_text.h"
#include "commands.h"
#include "json_document.h"

namespace {

// Blank names are the table's to refuse, with its own message; a long one
// is cut to what the table keeps.
int FitName(std::string *name) {
    std::string error;
    if (name->empty() || FitFontName(name, &error)) return 0;
    return Fail(error);
}

// The wording 'maimap map' uses for the two default fonts.
std::string SubstituteText(const MaiException &e) {
    if (e.kind == MAI_SUBSTITUTE_DEFAULT_FONT) return "default font";
    if (e.kind == MAI_SUBSTITUTE_SYSTEM_DEFAULT) return "system default font";
    return e.substitute;
}

bool bBlank(const std::string &name) { return name.find_first_not_of(" \t") == std::string::npos; }

// How a named substitute that is not installed is marked, as 'maimap map'
// marks a substitute outside the fonts mapped onto.
std::string NotInstalledMark(const Session &session) {
    return session.folder ? " (not in --fonts-dir)" : " (not installed)";
}

const char *KindToken(int kind) {
    if (kind == MAI_SUBSTITUTE_DEFAULT_FONT) return "default-font";
    if (kind == MAI_SUBSTITUTE_SYSTEM_DEFAULT) return "system-default";
    return "named";
}

// A table's entries in order; false when the library fails.
template <typename Entry>
bool ReadTable(HGLOBAL session, int (*count)(HGLOBAL, size_t *), int (*get)(HGLOBAL, size_t, Entry *),
               std::vector<Entry> *entries) {
    size_t n = 0;
    if (count(session, &n) != MAI_SUB_OK) return false;
    entries->resize(n);
    for (size_t i = 0; i < n; ++i)
        if (get(session, i, &(*entries)[i]) != MAI_SUB_OK) return false;
    return true;
}

int ListExceptionsJson(Session &session) {
    std::vector<MaiException> entries;
    if (!ReadTable(session.handle, MaiExceptionCount, MaiGetException, &entries)) return LibraryFail();
    nlohmann::json rows = nlohmann::json::array();
    for (const MaiException &e : entries) {
        rows.push_back({{"missing", e.missing},
                        {"kind", KindToken(e.kind)},
                        {"substitute", e.kind == MAI_SUBSTITUTE_NAMED ? JsonText(e.substitute) : nullptr}});
    }
    PrintJsonDocument("exceptions", {{"exceptions", rows}});
    return 0;
}

int ListExceptions(Session &session) {
    std::vector<MaiException> entries;
    if (!ReadTable(session.handle, MaiExceptionCount, MaiGetException, &entries)) return LibraryFail();
    std::vector<std::vector<std::string>> rows{{"Missing font", "Substitute"}};
    for (const MaiException &e : entries) {
        int installed = 1;
        if (e.kind == MAI_SUBSTITUTE_NAMED && MaiFontInstalled(session.handle, e.substitute, &installed) != MAI_SUB_OK)
            return LibraryFail();
        rows.push_back({e.missing, SubstituteText(e) + (installed ? "" : NotInstalledMark(session))});
    }
    if (rows.size() == 1) std::printf("no matching exceptions\n");
    else PrintColumns(rows);
    return 0;
}

int AddException(Session &session, const ExceptionOptions &o) {
    std::string missing = o.missing, substitute = o.substitute;
    if (int rc = FitName(&missing)) return rc;
    if (int rc = FitName(&substitute)) return rc;
    int kind = o.toDefault ? MAI_SUBSTITUTE_DEFAULT_FONT
               : o.toSystemDefault ? MAI_SUBSTITUTE_SYSTEM_DEFAULT
                                   : MAI_SUBSTITUTE_NAMED;
    // An exception to a font that is not here would be ignored by every
    // run; blank names are the table's to refuse.
    int installed = 1;
    if (kind == MAI_SUBSTITUTE_NAMED && !o.force && !bBlank(missing) && !bBlank(substitute)) {
        if (MaiFontInstalled(session.handle, substitute.c_str(), &installed) != MAI_SUB_OK) return LibraryFail();
        if (!installed)
            return Fail(std::string(session.folder ? "not in --fonts-dir: " : "not installed: ") + Shown(substitute) +
                        " (give --force to add the exception all the same)");
    }
    if (MaiAddException(session.handle, missing.c_str(), kind, substitute.c_str()) != MAI_SUB_OK) return LibraryFail();
    return SaveAndCloseSession(&session);
}

int RemoveException(Session &session, const ExceptionOptions &o) {
    size_t at = 0;
    if (MaiFindException(session.handle, o.missing.c_str(), &at) != MAI_SUB_OK ||
        MaiRemoveException(session.handle, at) != MAI_SUB_OK)
        return LibraryFail();
    return SaveAndCloseSession(&session);
}

int ListSpellings(Session &session) {
    std::vector<MaiSpelling> entries;
    if (!ReadTable(session.handle, MaiSpellingCount, MaiGetSpelling, &entries)) return LibraryFail();
    std::vector<std::vector<std::string>> rows{{"Macintosh name", "Windows name"}};
    for (const MaiSpelling &e : entries) rows.push_back({e.macintosh, e.windows});
    if (rows.size() == 1) std::printf("no alternate spellings\n");
    else PrintColumns(rows);
    return 0;
}

int ListSpellingsJson(Session &session) {
    std::vector<MaiSpelling> entries;
    if (!ReadTable(session.handle, MaiSpellingCount, MaiGetSpelling, &entries)) return LibraryFail();
    nlohmann::json rows = nlohmann::json::array();
    for (const MaiSpelling &e : entries) rows.push_back({{"macintosh", e.macintosh}, {"windows", e.windows}});
    PrintJsonDocument("spellings", {{"spellings", rows}});
    return 0;
}

int AddSpelling(Session &session, const SpellingOptions &o) {
    std::string mac = o.mac, windows = o.windows;
    if (int rc = FitName(&mac)) return rc;
    if (int rc = FitName(&windows)) return rc;
    if (MaiAddSpelling(session.handle, mac.c_str(), windows.c_str()) != MAI_SUB_OK) return LibraryFail();
    return SaveAndCloseSession(&session);
}

int RemoveSpelling(Session &session, const SpellingOptions &o) {
    size_t at = 0;
    if (MaiFindSpelling(session.handle, o.mac.c_str(), &at) != MAI_SUB_OK ||
        MaiRemoveSpelling(session.handle, at) != MAI_SUB_OK)
        return LibraryFail();
    return SaveAndCloseSession(&session);
}

// Opens the session a verb needs (a changing one locked for its whole
// read-change-write) and runs the verb.
template <typename Options>
int RunTable(const Options &o, const std::string &settingsPath, const std::string &fontsDir, int (*list)(Session &),
             int (*add)(Session &, const Options &), int (*remove)(Session &, const Options &)) {
    Session session;
    if (int rc = OpenSession(settingsPath, fontsDir, &session, o.verb != TableVerb::List)) return rc;
    int rc = o.verb == TableVerb::List ? list(session) : o.verb == TableVerb::Add ? add(session, o) : remove(session, o);
    CloseSession(&session);  // after a save the session is already closed
    return rc;
}

}  // namespace

int RunExceptions(const ExceptionOptions &options, const std::string &settingsPath) {
    return RunTable(options, settingsPath, options.fontsDir, options.json ? ListExceptionsJson : ListExceptions,
                    AddException, RemoveException);
}

int RunSpellings(const SpellingOptions &options, const std::string &settingsPath) {
    return RunTable(options, settingsPath, "", options.json ? ListSpellingsJson : ListSpellings, AddSpelling,
                    RemoveSpelling);
}
