// maimap exceptions / spellings: list, add and remove entries of the two
// user tables.  Additions go through the tables' own validation, whose
// message is the error when an entry is refused; the file is saved only
// after a change that took effect.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "cli.h"
#include "commands.h"
#include "frame/session.h"
#include "lists/exceptions.h"
#include "lists/spellings.h"
#include "settings/settings.h"

const char *const EXCEPTIONS_HELP =
    "usage: maimap exceptions list\n"
    "       maimap exceptions add MISSING SUBSTITUTE\n"
    "       maimap exceptions add MISSING --default|--system-default\n"
    "       maimap exceptions remove MISSING\n"
    "\n"
    "A matching exception makes a missing font always map to a chosen font\n"
    "(when that font is available), before any PANOSE matching: a named font,\n"
    "the default font of the preferences (--default), or the system default\n"
    "font (--system-default).  Names are compared ignoring case.\n"
    "\n"
    "options:\n"
    "  --settings FILE   use this settings file\n";

const char *const SPELLINGS_HELP =
    "usage: maimap spellings list\n"
    "       maimap spellings add MAC WINDOWS\n"
    "       maimap spellings remove WINDOWS\n"
    "\n"
    "An alternate spelling rule pairs the Macintosh name of a typeface with its\n"
    "Windows name; 'maimap map --to-windows' and 'maimap spell' use them.\n"
    "Names are compared ignoring case.\n"
    "\n"
    "options:\n"
    "  --settings FILE   use this settings file\n";

namespace {

// Only the length is checked here: blank names are the table's to refuse,
// with its own message.
int CheckLength(const std::string &name) {
    if (name.size() > static_cast<size_t>(FONT_NAME_SIZE - 1))
        return Fail("font name longer than " + std::to_string(FONT_NAME_SIZE - 1) + " characters: " + name);
    if (name.find('\0') != std::string::npos) return Fail("font name holds a NUL byte");
    return 0;
}

std::string KindLabel(SessionSettings *settings, const ExceptionEntry &e) {
    if (e.substituteKind == SUBST_PREF_DEFAULT) return pGetDefaultFontLabel(settings);
    if (e.substituteKind == SUBST_SYSTEM_DEFAULT) return pGetSystemFontLabel();
    return std::string(e.substituteName, strnlen(e.substituteName, FONT_NAME_SIZE));
}

std::string Field(const char *text) { return std::string(text, strnlen(text, FONT_NAME_SIZE)); }

void PrintTwoColumns(const char *h1, const char *h2, const std::vector<std::pair<std::string, std::string>> &rows) {
    size_t w = std::string(h1).size();
    for (const auto &r : rows) w = std::max(w, r.first.size());
    std::printf("%-*s  %s\n", static_cast<int>(w), h1, h2);
    for (const auto &r : rows) std::printf("%-*s  %s\n", static_cast<int>(w), r.first.c_str(), r.second.c_str());
}

int ListExceptions(Session &session) {
    std::vector<std::pair<std::string, std::string>> rows;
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
            rows.emplace_back(Field(e.missingName), KindLabel(s, e));
        }
    }
    if (rows.empty()) std::printf("no matching exceptions\n");
    else PrintTwoColumns("Missing font", "Substitute", rows);
    return 0;
}

int AddException(Session &session, const Args &args) {
    if (args.size() != 2) return UsageError("exceptions", "'add' takes MISSING and SUBSTITUTE (or --default)");
    ExceptionEntry entry{};
    if (int rc = CheckLength(args[0])) return rc;
    vCopyName(entry.missingName, args[0].c_str(), FONT_NAME_SIZE);
    WORD added = NO_INDEX;
    {
        SessionAccess access(session.handle);
        SessionSettings *s = access.settings();
        if (s == nullptr) return Fail("cannot change the exceptions table");
        if (args[1] == "--default") {
            entry.substituteKind = SUBST_PREF_DEFAULT;
            vCopyName(entry.substituteName, pGetDefaultFontLabel(s), FONT_NAME_SIZE);
        } else if (args[1] == "--system-default") {
            entry.substituteKind = SUBST_SYSTEM_DEFAULT;
            vCopyName(entry.substituteName, pGetSystemFontLabel(), FONT_NAME_SIZE);
        } else if (args[1].size() > 1 && args[1][0] == '-') {
            return UsageError("exceptions", "unknown option: " + args[1]);
        } else {
            if (int rc = CheckLength(args[1])) return rc;
            entry.substituteKind = SUBST_NAMED;
            vCopyName(entry.substituteName, args[1].c_str(), FONT_NAME_SIZE);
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

int RemoveException(Session &session, const Args &args) {
    if (args.size() != 1) return UsageError("exceptions", "'remove' takes MISSING");
    bool removed = false;
    {
        SessionAccess access(session.handle);
        SessionSettings *s = access.settings();
        if (s == nullptr) return Fail("cannot change the exceptions table");
        WORD n = wExceptionCount(s);
        for (WORD i = 0; i < n && !removed; ++i) {
            ExceptionEntry e{};
            vGetException(s, i, &e);
            if (iCompareNames(Field(e.missingName).c_str(), args[0].c_str()) != 0) continue;
            vDeleteException(s, i);
            removed = true;
        }
    }
    if (!removed) return Fail("no matching exception for: " + args[0]);
    return SaveAndCloseSession(&session);
}

int ListSpellings(Session &session) {
    std::vector<std::pair<std::string, std::string>> rows;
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
            rows.emplace_back(Field(e.windowsName), Field(e.macName));
        }
    }
    if (rows.empty()) std::printf("no alternate spellings\n");
    else PrintTwoColumns("Windows name", "Macintosh name", rows);
    return 0;
}

int AddSpelling(Session &session, const Args &args) {
    if (args.size() != 2) return UsageError("spellings", "'add' takes MAC and WINDOWS");
    for (const std::string &name : args)
        if (int rc = CheckLength(name)) return rc;
    SpellingEntry entry{};
    vCopyName(entry.macName, args[0].c_str(), FONT_NAME_SIZE);
    vCopyName(entry.windowsName, args[1].c_str(), FONT_NAME_SIZE);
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

int RemoveSpelling(Session &session, const Args &args) {
    if (args.size() != 1) return UsageError("spellings", "'remove' takes WINDOWS");
    bool removed = false;
    {
        SessionAccess access(session.handle);
        SessionSettings *s = access.settings();
        if (s == nullptr) return Fail("cannot change the spellings table");
        WORD n = wSpellingCount(s);
        for (WORD i = 0; i < n && !removed; ++i) {
            SpellingEntry e{};
            vGetSpelling(s, i, &e);
            if (iCompareNames(Field(e.windowsName).c_str(), args[0].c_str()) != 0) continue;
            vDeleteSpelling(s, i);
            removed = true;
        }
    }
    if (!removed) return Fail("no alternate spelling with the Windows name: " + args[0]);
    return SaveAndCloseSession(&session);
}

using TableAction = int (*)(Session &, const Args &);

int RunTable(const char *command, const Args &args, const std::string &settingsPath, int (*list)(Session &),
             TableAction add, TableAction remove) {
    if (args.empty()) return UsageError(command, "give list, add or remove");
    const std::string &verb = args[0];
    Args rest(args.begin() + 1, args.end());
    if (verb != "list" && verb != "add" && verb != "remove")
        return UsageError(command, "unknown " + std::string(command) + " command: " + verb);
    if (verb == "list" && !rest.empty()) return UsageError(command, "'list' takes no arguments");
    Session session;
    if (int rc = OpenSession(settingsPath, "", &session, verb != "list")) return rc;
    int rc = verb == "list" ? list(session) : verb == "add" ? add(session, rest) : remove(session, rest);
    CloseSession(&session);  // after a save the session is already closed
    return rc;
}

}  // namespace

int RunExceptions(const Args &args, const std::string &settingsPath) {
    return RunTable("exceptions", args, settingsPath, ListExceptions, AddException, RemoveException);
}

int RunSpellings(const Args &args, const std::string &settingsPath) {
    return RunTable("spellings", args, settingsPath, ListSpellings, AddSpelling, RemoveSpelling);
}
