// maimap exceptions / spellings: list, add and remove entries of the two
// user tables.  Additions go through the tables' own validation, whose
// message is the error when an entry is refused; the file is saved only
// after a change that took effect.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "cli.h"
#include "display_text.h"
#include "commands.h"
#include "fontinfo/font_available.h"
#include "frame/session.h"
#include "lists/exceptions.h"
#include "lists/spellings.h"
#include "settings/settings.h"

namespace {

// Blank names are the table's to refuse, with its own message; a long one
// is cut to what the table keeps.
int FitName(std::string *name) {
    std::string error;
    if (name->empty() || FitFontName(name, &error)) return 0;
    return Fail(error);
}

// The wording 'maimap map' uses for the two default fonts.
std::string SubstituteText(const ExceptionEntry &e) {
    if (e.substituteKind == SUBST_PREF_DEFAULT) return "default font";
    if (e.substituteKind == SUBST_SYSTEM_DEFAULT) return "system default font";
    return std::string(e.substituteName, strnlen(e.substituteName, FONT_NAME_SIZE));
}

std::string Field(const char *text) { return std::string(text, strnlen(text, FONT_NAME_SIZE)); }

bool bBlank(const std::string &name) { return name.find_first_not_of(" \t") == std::string::npos; }

// How a named substitute that is not installed is marked, as 'maimap map'
// marks a substitute outside the fonts mapped onto.
std::string NotInstalledMark(const Session &session) {
    return session.folderDc ? " (not in --fonts-dir)" : " (not installed)";
}

int ListExceptions(Session &session) {
    std::vector<std::vector<std::string>> rows{{"Missing font", "Substitute"}};
    {
        SessionAccess access(session.handle);
        SessionSettings *s = access.settings();
        if (s == nullptr) return Fail("cannot read the exceptions table");
        std::array<WORD, MAX_LIST_ITEMS> order{};
        vSortExceptionIndex(s, order.data());
        WORD n = wExceptionCount(s);
        for (WORD i = 0; i < n; ++i) {
            ExceptionEntry e{};
            vGetException(s, order[i], &e);
            std::string substitute = SubstituteText(e);
            if (e.substituteKind == SUBST_NAMED && !bIsFontAvailableOn(access.session(), e.substituteName))
                substitute += NotInstalledMark(session);
            rows.push_back({Field(e.missingName), substitute});
        }
    }
    if (rows.size() == 1) std::printf("no matching exceptions\n");
    else PrintColumns(rows);
    return 0;
}

int AddException(Session &session, const ExceptionOptions &o) {
    std::string missing = o.missing, substitute = o.substitute;
    if (int rc = FitName(&missing)) return rc;
    if (int rc = FitName(&substitute)) return rc;
    ExceptionEntry entry{};
    vCopyName(entry.missingName, missing.c_str(), FONT_NAME_SIZE);
    WORD added = NO_INDEX;
    {
        SessionAccess access(session.handle);
        SessionSettings *s = access.settings();
        if (s == nullptr) return Fail("cannot change the exceptions table");
        if (o.toDefault) {
            entry.substituteKind = SUBST_PREF_DEFAULT;
            vCopyName(entry.substituteName, pGetDefaultFontLabel(s), FONT_NAME_SIZE);
        } else if (o.toSystemDefault) {
            entry.substituteKind = SUBST_SYSTEM_DEFAULT;
            vCopyName(entry.substituteName, pGetSystemFontLabel(), FONT_NAME_SIZE);
        } else {
            entry.substituteKind = SUBST_NAMED;
            vCopyName(entry.substituteName, substitute.c_str(), FONT_NAME_SIZE);
            // An exception to a font that is not here would be ignored by
            // every run; blank names are the table's to refuse.
            if (!o.force && !bBlank(missing) && !bBlank(substitute) &&
                !bIsFontAvailableOn(access.session(), entry.substituteName))
                return Fail(std::string(session.folderDc ? "not in --fonts-dir: " : "not installed: ") +
                            Shown(substitute) + " (give --force to add the exception all the same)");
        }
        access.session()->pendingMessage = 0;
        added = wAddException(s, &entry);
    }
    if (added == NO_INDEX) {
        std::string message = TakePendingMessage(session.handle);
        return Fail(message.empty() ? "the exceptions table is full" : message);
    }
    return SaveAndCloseSession(&session);
}

int RemoveException(Session &session, const ExceptionOptions &o) {
    bool removed = false;
    {
        SessionAccess access(session.handle);
        SessionSettings *s = access.settings();
        if (s == nullptr) return Fail("cannot change the exceptions table");
        WORD n = wExceptionCount(s);
        for (WORD i = 0; i < n && !removed; ++i) {
            ExceptionEntry e{};
            vGetException(s, i, &e);
            if (iCompareNames(Field(e.missingName).c_str(), o.missing.c_str()) != 0) continue;
            vDeleteException(s, i);
            removed = true;
        }
    }
    if (!removed) return Fail("no matching exception for: " + Shown(o.missing));
    return SaveAndCloseSession(&session);
}

int ListSpellings(Session &session) {
    std::vector<std::vector<std::string>> rows{{"Macintosh name", "Windows name"}};
    {
        SessionAccess access(session.handle);
        SessionSettings *s = access.settings();
        if (s == nullptr) return Fail("cannot read the spellings table");
        std::array<WORD, MAX_LIST_ITEMS> order{};
        vSortSpellingIndex(s, order.data());
        WORD n = wSpellingCount(s);
        for (WORD i = 0; i < n; ++i) {
            SpellingEntry e{};
            vGetSpelling(s, order[i], &e);
            rows.push_back({Field(e.macName), Field(e.windowsName)});
        }
    }
    if (rows.size() == 1) std::printf("no alternate spellings\n");
    else PrintColumns(rows);
    return 0;
}

int AddSpelling(Session &session, const SpellingOptions &o) {
    std::string mac = o.mac, windows = o.windows;
    if (int rc = FitName(&mac)) return rc;
    if (int rc = FitName(&windows)) return rc;
    SpellingEntry entry{};
    vCopyName(entry.macName, mac.c_str(), FONT_NAME_SIZE);
    vCopyName(entry.windowsName, windows.c_str(), FONT_NAME_SIZE);
    WORD added = NO_INDEX;
    {
        SessionAccess access(session.handle);
        if (access.settings() == nullptr) return Fail("cannot change the spellings table");
        access.session()->pendingMessage = 0;
        added = wAddSpelling(access.settings(), &entry);
    }
    if (added == NO_INDEX) {
        std::string message = TakePendingMessage(session.handle);
        return Fail(message.empty() ? "the spellings table is full" : message);
    }
    return SaveAndCloseSession(&session);
}

int RemoveSpelling(Session &session, const SpellingOptions &o) {
    bool removed = false;
    {
        SessionAccess access(session.handle);
        SessionSettings *s = access.settings();
        if (s == nullptr) return Fail("cannot change the spellings table");
        WORD n = wSpellingCount(s);
        for (WORD i = 0; i < n && !removed; ++i) {
            SpellingEntry e{};
            vGetSpelling(s, i, &e);
            if (iCompareNames(Field(e.macName).c_str(), o.mac.c_str()) != 0) continue;
            vDeleteSpelling(s, i);
            removed = true;
        }
    }
    if (!removed) return Fail("no alternate spelling for the Macintosh name: " + Shown(o.mac));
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
    return RunTable(options, settingsPath, options.fontsDir, ListExceptions, AddException, RemoveException);
}

int RunSpellings(const SpellingOptions &options, const std::string &settingsPath) {
    return RunTable(options, settingsPath, "", ListSpellings, AddSpelling, RemoveSpelling);
}
