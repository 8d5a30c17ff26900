// The Windows player of dialog scenarios:
//   scenario_player <MAIHQ7.dll> <file.scenario> [--picture <file.bmp>]
// loads the DLL, builds the session the scenario names through its
// exports (with the scenario's fonts added to the process from the same
// generated font files as the native runner's), makes the exported call
// and plays the dialog steps on the real dialogs, then checks the call's
// result and what it left behind.  The session's tables and flags are read
// and arranged with the library's own table code linked into the player,
// over the session's memory blocks (global memory is the process's).
// Exit status 0 when every step passed.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

#include "base/entry.h"
#include "base/names.h"
#include "lists/exceptions.h"
#include "lists/font_list.h"
#include "lists/handle_list.h"
#include "lists/spellings.h"
#include "maihq7.h"
#include "resources/resource_ids.h"
#include "scenario.h"
#include "settings/font_label.h"
#include "support/session_peek.h"
#include "support/truetype_writer.h"
#include "test_dialogs.h"
#include "window_script.h"

namespace {

// The scenario's own folder (settings file, fonts), removed at the end.
struct Folder {
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("maihq7-player-" + std::to_string(GetCurrentProcessId()));
    Folder() { std::filesystem::create_directories(root); }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::string file(const std::string &name) const { return (root / name).string(); }
};

// The exports, as the DLL gives them.
struct Exports {
    decltype(&rcMAIOpenMappingSession) open;
    decltype(&rcMAICloseMappingSession) close;
    decltype(&rcMAIEditPreferences) editPreferences;
    decltype(&rcMAIGetPreferences) getPreferences;
    decltype(&rcMAISetPreferences) setPreferences;
    decltype(&rcMAISetHelpFile) setHelpFile;
    decltype(&rcMAIPackList) packList;
    decltype(&wMAIUnpackList) unpackList;
    decltype(&rcMAIFreeList) freeList;
    decltype(&hMAIMapRequest) mapRequest;
};

template <typename F> bool bind(HMODULE dll, const char *name, F &f) {
    f = reinterpret_cast<F>(reinterpret_cast<void *>(GetProcAddress(dll, name)));
    return f != nullptr;
}

bool bindExports(HMODULE dll, Exports &e) {
    return bind(dll, "rcMAIOpenMappingSession", e.open) && bind(dll, "rcMAICloseMappingSession", e.close) &&
           bind(dll, "rcMAIEditPreferences", e.editPreferences) && bind(dll, "rcMAIGetPreferences", e.getPreferences) &&
           bind(dll, "rcMAISetPreferences", e.setPreferences) && bind(dll, "rcMAISetHelpFile", e.setHelpFile) &&
           bind(dll, "rcMAIPackList", e.packList) && bind(dll, "wMAIUnpackList", e.unpackList) &&
           bind(dll, "rcMAIFreeList", e.freeList) && bind(dll, "hMAIMapRequest", e.mapRequest);
}

struct Player {
    Exports mai{};
    Scenario scenario;
    DialogScript script;
    Failures &failures = script.failures;
    Folder folder;
    std::vector<std::string> fontFiles;
    HDC dc = nullptr;
    HGLOBAL session = nullptr;
    std::string systemFont = "Arial";
    HGLOBAL requestedList = nullptr;
    HGLOBAL resultList = nullptr;
};

// ---- The session ----

bool onOff(const Step &s, std::size_t at, DWORD &value) {
    if (s.is("on", at)) value = 1;
    else if (s.is("off", at)) value = 0;
    else return false;
    return true;
}

// The same font files as the native runner's, added for this process only.
bool addFonts(Player &p, const Step &s) {
    if (s.is("raster", 1)) return false;  // no bitmap font writer for Windows
    std::filesystem::create_directories(p.folder.file("fonts"));
    for (std::size_t at = 1; at < s.words.size(); ++at) {
        std::string path = p.folder.file("fonts/font" + std::to_string(p.fontFiles.size()) + ".ttf");
        if (!WriteTrueTypeFont(path, TrueTypeFontSpec{s.word(at)})) return false;
        if (AddFontResourceExA(path.c_str(), FR_PRIVATE, nullptr) == 0) return false;
        p.fontFiles.push_back(path);
    }
    return true;
}

void forceDefaultFont(HGLOBAL session, const char *name) {
    static const BYTE panose[10] = {2, 11, 6, 4, 2, 2, 2, 2, 2, 4};
    SessionPeek locked(session);
    DefaultFontRecord &font = locked.settings()->preferences.defaultFont;
    vCopyName(font.name, name, FONT_NAME_SIZE);
    vBuildFontLabel(font.label, font.name, IDS_PANOSE_DEFAULT);
    std::memcpy(font.panose, panose, 10);
}

void setPreference(Player &p, const Step &s) {
    DWORD flag = 0;
    WORD rc = MAI_ERR_FAILED;
    if (s.is("matching", 1) && onOff(s, 2, flag)) {
        WORD v = static_cast<WORD>(flag);
        rc = p.mai.setPreferences(p.session, MAI_PREF_MAPPING, &v, MAI_TAG_END);
    } else if (s.is("show", 1) && s.is("results", 2) && onOff(s, 3, flag)) {
        rc = p.mai.setPreferences(p.session, MAI_PREF_SHOW_RESULTS, &flag, MAI_TAG_END);
    } else if (s.is("tolerance", 1)) {
        WORD v = static_cast<WORD>(std::atoi(s.word(2).c_str()));
        rc = p.mai.setPreferences(p.session, MAI_PREF_TOLERANCE, &v, MAI_TAG_END);
    } else if (s.is("default", 1) && s.is("font", 2)) {
        forceDefaultFont(p.session, s.word(3).c_str());
        rc = MAI_OK;
    }
    if (rc != MAI_OK) p.failures.add(s, "cannot set this preference (" + std::to_string(rc) + ")");
}

void addException(Player &p, const Step &s) {
    BYTE kind = SUBST_NAMED;
    if (s.is("preferences", 3) && s.is("default", 4)) kind = SUBST_PREF_DEFAULT;
    else if (s.is("system", 3) && s.is("default", 4)) kind = SUBST_SYSTEM_DEFAULT;
    ExceptionEntry entry{};
    vCopyName(entry.missingName, s.word(1).c_str(), FONT_NAME_SIZE);
    vCopyName(entry.substituteName, kind == SUBST_NAMED ? s.word(3).c_str() : "", FONT_NAME_SIZE);
    entry.substituteKind = kind;
    SessionPeek locked(p.session);
    if (!s.is("->", 2) || wAddException(locked.settings(), &entry) == 0xFFFF) p.failures.add(s, "cannot add this exception");
}

void appendSpelling(Player &p, const Step &s) {
    SpellingEntry entry{};
    vCopyName(entry.macName, s.word(2).c_str(), FONT_NAME_SIZE);
    vCopyName(entry.windowsName, s.word(4).c_str(), FONT_NAME_SIZE);
    SessionPeek locked(p.session);
    wListAppend(&locked.settings()->spellings, &entry);
}

std::string settingsPath(Player &p) { return p.folder.file("vomr10.bin"); }

bool openSessionAgain(Player &p) {
    if (p.mai.open(&p.session, settingsPath(p).c_str(), p.dc, p.systemFont.c_str(), nullptr, 0) == MAI_OK) return true;
    p.session = nullptr;
    p.failures.add("the session cannot be opened");
    return false;
}

void emptyNamedTables(Player &p) {
    bool exceptions = false, spellings = false;
    for (const Step &s : p.scenario.session) {
        exceptions = exceptions || s.is("exception");
        spellings = spellings || s.is("spelling");
    }
    SessionPeek peek(p.session);
    while (exceptions && wExceptionCount(peek.settings()) > 0) vDeleteException(peek.settings(), 0);
    while (spellings && wSpellingCount(peek.settings()) > 0) vDeleteSpelling(peek.settings(), 0);
}

void markUnchanged(Player &p) {
    SessionPeek peek(p.session);
    SetSettingsChanged(peek.settings(), 0);
    vSetExceptionsModified(peek.settings(), 0);
    vSetSpellingsModified(peek.settings(), 0);
}

bool saveAndReopen(Player &p) {
    markUnchanged(p);
    p.mai.close(p.session, MAI_CLOSE_SAVE);
    return openSessionAgain(p);
}

bool openSession(Player &p) {
    for (const Step &s : p.scenario.session)
        if (s.is("fonts") && !addFonts(p, s)) p.failures.add(s, "cannot add the fonts");
        else if (s.is("system") && s.is("font", 1)) p.systemFont = s.word(2);
    p.dc = CreateCompatibleDC(nullptr);
    if (!openSessionAgain(p)) return false;
    emptyNamedTables(p);
    bool saved = false;
    std::vector<const Step *> defaultFonts;
    for (const Step &s : p.scenario.session) {
        if (s.is("fonts") || s.is("system")) continue;
        if (s.is("settings") && s.is("saved", 1)) {
            saved = true;
            if (!saveAndReopen(p)) return false;
            for (const Step *font : defaultFonts) setPreference(p, *font);
            continue;
        }
        if (s.is("preference") && s.is("default", 1)) defaultFonts.push_back(&s);
        if (s.is("preference")) setPreference(p, s);
        else if (s.is("exception")) addException(p, s);
        else if (s.is("spelling") && s.is("mac", 1) && s.is("windows", 3)) appendSpelling(p, s);
        else if (s.is("help") && s.is("file", 1)) p.mai.setHelpFile(p.session, s.word(2).c_str());
        else p.failures.add(s, "unknown session step");
    }
    if (saved) markUnchanged(p);
    return true;
}

// ---- The call ----

std::vector<std::string> fontNames(const Step &s, std::size_t &at) {
    std::vector<std::string> fonts;
    for (; at < s.words.size() && s.words[at].quoted; ++at) fonts.push_back(s.word(at));
    return fonts;
}

HGLOBAL packFonts(Player &p, const std::vector<std::string> &names) {
    HGLOBAL list = nullptr;
    for (const std::string &name : names) {
        DWORD hostValue = 0;
        p.mai.packList(p.session, &list, MAI_TAG_NAME, name.c_str(), MAI_TAG_HOSTVALUE, &hostValue, MAI_TAG_END);
    }
    return list;
}

std::string callOpen(Player &p) {
    const Step &s = p.scenario.open;
    if (s.is("preferences", 1)) return std::to_string(p.mai.editPreferences(p.session));
    if (s.is("test", 1) && s.is("dialog", 2)) {
        TestDialogOpener open = pFindTestDialog(s.word(3));
        if (open == nullptr) {
            p.failures.add(s, "no such test dialog");
            return "?";
        }
        return std::to_string(open(nullptr, p.session));
    }
    if (s.is("results", 1) && s.is("requested", 2)) {
        std::size_t at = 3;
        std::vector<std::string> requested = fontNames(s, at);
        if (s.is("available", at)) ++at;
        std::vector<std::string> available = fontNames(s, at);
        p.requestedList = packFonts(p, requested);
        HGLOBAL availableList = packFonts(p, available);
        p.resultList = p.mai.mapRequest(p.session, availableList, p.requestedList, MAI_SPELL_TO_WINDOWS, MAI_RESULTS_SHOW, 1);
        p.mai.freeList(p.session, availableList);
        return p.resultList ? "list" : "none";
    }
    p.failures.add(s, "unknown call");
    return "?";
}

// ---- Afterwards ----

std::string exceptionLine(const ExceptionEntry &e, bool withStoredName) {
    std::string name = "\"" + std::string(e.substituteName) + "\"";
    std::string to = e.substituteKind == SUBST_PREF_DEFAULT     ? "preferences default"
                     : e.substituteKind == SUBST_SYSTEM_DEFAULT ? "system default"
                                                                : name;
    if (e.substituteKind != SUBST_NAMED && withStoredName) to += " " + name;
    return "\"" + std::string(e.missingName) + "\" -> " + to;
}

std::string rowLine(const std::vector<Token> &row) {
    std::string line;
    for (const Token &t : row) line += (line.empty() ? "" : " ") + (t.quoted ? "\"" + t.text + "\"" : t.text);
    return line;
}

void compareLines(Player &p, const Step &s, const std::vector<std::string> &have) {
    std::vector<std::string> want;
    for (const std::vector<Token> &row : s.rows) want.push_back(rowLine(row));
    if (want == have) return;
    std::string saw = "but they are:";
    for (const std::string &line : have) saw += "\n    | " + line;
    if (have.empty()) saw += " none";
    p.failures.add(s, saw);
}

void compareTable(Player &p, const Step &s, const std::vector<std::string> &have) {
    if (!s.is("none", 2)) return compareLines(p, s, have);
    if (!have.empty()) p.failures.add(s, "but there are " + std::to_string(have.size()));
}

struct Unpacked {
    std::string name;
    BYTE permanent = 0;
};

std::vector<Unpacked> unpackAll(Player &p, HGLOBAL list) {
    std::vector<Unpacked> rows;
    for (WORD index = 0; index != 0xFFFF && rows.size() <= MAX_LIST_ITEMS;) {
        char name[64] = {};
        Unpacked row;
        index = p.mai.unpackList(p.session, list, index, MAI_TAG_NAME, name, MAI_TAG_PERMANENT, &row.permanent, MAI_TAG_END);
        row.name = name;
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> substituteLines(Player &p) {
    std::vector<std::string> lines;
    if (p.resultList == nullptr || p.requestedList == nullptr) return lines;
    std::vector<Unpacked> requested = unpackAll(p, p.requestedList), rows = unpackAll(p, p.resultList);
    auto *list = static_cast<HandleList *>(GlobalLock(p.resultList));
    FontRecord *records = list ? pFontListLock(list) : nullptr;
    for (std::size_t i = 0; records && i < rows.size() && i < requested.size() && i < wFontCount(list); ++i) {
        std::string line = "\"" + requested[i].name + "\" -> \"" + rows[i].name + "\" " + (rows[i].permanent ? "perm" : "temp");
        if (records[i].flags & FR_CHANGED) line += " changed";
        lines.push_back(line);
    }
    if (records) vFontListUnlock(list);
    if (list) GlobalUnlock(p.resultList);
    return lines;
}

void checkPreference(Player &p, const Step &s) {
    DWORD flag = 0, want = 0;
    WORD word = 0;
    char name[64] = {};
    if (s.is("matching", 2) && onOff(s, 3, want)) {
        p.mai.getPreferences(p.session, MAI_PREF_MAPPING, &word, MAI_TAG_END);
        if ((word != 0) != (want != 0)) p.failures.add(s, "but it is " + std::to_string(word));
    } else if (s.is("show", 2) && s.is("results", 3) && onOff(s, 4, want)) {
        p.mai.getPreferences(p.session, MAI_PREF_SHOW_RESULTS, &flag, MAI_TAG_END);
        if ((flag != 0) != (want != 0)) p.failures.add(s, "but it is " + std::to_string(flag));
    } else if (s.is("tolerance", 2)) {
        p.mai.getPreferences(p.session, MAI_PREF_TOLERANCE, &word, MAI_TAG_END);
        if (std::to_string(word) != s.word(3)) p.failures.add(s, "but it is " + std::to_string(word));
    } else if (s.is("default", 2) && s.is("font", 3)) {
        p.mai.getPreferences(p.session, MAI_PREF_DEFAULT_FONT, name, MAI_TAG_END);
        if (s.word(4) != name) p.failures.add(s, std::string("but it is \"") + name + "\"");
    } else {
        p.failures.add(s, "unknown preference");
    }
}

void freeLists(Player &p) {
    if (p.resultList) p.mai.freeList(p.session, p.resultList);
    if (p.requestedList) p.mai.freeList(p.session, p.requestedList);
    p.resultList = p.requestedList = nullptr;
}

void closeSession(Player &p, const Step &s) {
    static const std::map<std::string, UINT> modes = {
        {"save", MAI_CLOSE_SAVE}, {"save-if-changed", MAI_CLOSE_SAVE_CHANGED}, {"no-save", MAI_CLOSE_DISCARD}};
    auto mode = modes.find(s.word(2));
    if (mode == modes.end() || p.session == nullptr) return p.failures.add(s, "cannot close the session this way");
    freeLists(p);
    WORD rc = p.mai.close(p.session, mode->second);
    p.session = nullptr;
    if (s.is("result", 3) && s.word(4) != std::to_string(rc)) p.failures.add(s, "but the close returned " + std::to_string(rc));
}

void checkAfter(Player &p, const Step &s) {
    if (s.is("close") && s.is("session", 1)) return closeSession(p, s);
    if (s.is("reopen") && s.is("session", 1)) {
        if (p.session) return p.failures.add(s, "the session is still open");
        openSessionAgain(p);
        return;
    }
    if (s.is("settings", 1) && s.is("file", 2) && s.is("none", 3)) {
        if (std::filesystem::exists(settingsPath(p))) p.failures.add(s, "but a settings file was written");
        return;
    }
    if (p.session == nullptr) return p.failures.add(s, "no session is open");
    if (s.is("preference", 1)) return checkPreference(p, s);
    if (s.is("substitutes", 1)) return compareLines(p, s, substituteLines(p));
    SessionPeek peek(p.session);
    SessionSettings *settings = peek.settings();
    if (s.is("settings", 1) && s.is("changed", 2)) {
        if (!bSettingsChanged(settings)) p.failures.add(s, "but they are unchanged");
    } else if (s.is("settings", 1) && s.is("unchanged", 2)) {
        if (bSettingsChanged(settings)) p.failures.add(s, "but they are changed");
    } else if (s.is("exceptions", 1)) {
        std::vector<std::string> have;
        for (WORD i = 0; i < wExceptionCount(settings); ++i) {
            ExceptionEntry e;
            vGetException(settings, i, &e);
            have.push_back(exceptionLine(e, i < s.rows.size() && s.rows[i].size() == 5));
        }
        compareTable(p, s, have);
    } else if (s.is("spellings", 1)) {
        std::vector<std::string> have;
        for (WORD i = 0; i < wSpellingCount(settings); ++i) {
            SpellingEntry e;
            vGetSpelling(settings, i, &e);
            have.push_back(std::string("mac \"") + e.macName + "\" windows \"" + e.windowsName + "\"");
        }
        compareTable(p, s, have);
    } else {
        p.failures.add(s, "unknown check");
    }
}

void closeAll(Player &p) {
    freeLists(p);
    if (p.session) p.mai.close(p.session, MAI_CLOSE_DISCARD);
    if (p.dc) DeleteDC(p.dc);
    for (const std::string &file : p.fontFiles) RemoveFontResourceExA(file.c_str(), FR_PRIVATE, nullptr);
}

int play(HMODULE dll, const std::string &path, const std::string &picture) {
    Player p;
    std::string error;
    if (!bindExports(dll, p.mai) || !bHookDialogImports(dll)) {
        std::fprintf(stderr, "the DLL lacks the exports or the imports the player needs\n");
        return 2;
    }
    if (!bReadScenario(path, p.scenario, error)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return 2;
    }
    p.script.steps = p.scenario.dialog;
    p.script.end = p.scenario.result;
    if (openSession(p)) {
        vStartScript(p.script, picture);
        std::string result = callOpen(p);
        vStopScript();
        vFinishScript(p.script);
        if (p.scenario.result.word(1) != result) p.failures.add(p.scenario.result, "but the call returned " + result);
        for (const Step &s : p.scenario.after) checkAfter(p, s);
    }
    closeAll(p);
    for (const std::string &m : p.failures.messages) std::printf("%s: %s\n", path.c_str(), m.c_str());
    return p.failures.messages.empty() ? 0 : 1;
}

}  // namespace

void vFinishScript(DialogScript &script) {
    if (const Step *left = script.current())
        script.failures.add(*left, "but the dialogs have closed (this and the following dialog steps were not played)");
}

int main(int argc, char **argv) {
    std::string picture;
    if (argc == 5 && std::strcmp(argv[3], "--picture") == 0) picture = argv[4];
    else if (argc != 3) {
        std::fprintf(stderr, "usage: scenario_player <MAIHQ7.dll> <file.scenario> [--picture <file.bmp>]\n");
        return 2;
    }
    HMODULE dll = LoadLibraryA(argv[1]);
    if (dll == nullptr) {
        std::fprintf(stderr, "cannot load %s\n", argv[1]);
        return 2;
    }
    // The player's copy of the table code reads its texts from the DLL.
    DllMain(dll, DLL_PROCESS_ATTACH, nullptr);
    int status = play(dll, argv[2], picture);
    FreeLibrary(dll);
    return status;
}
