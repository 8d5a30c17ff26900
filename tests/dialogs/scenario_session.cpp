// The shared scenario player (scenario_session.h).
#include "scenario_session.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <vector>

#include "test_dialogs.h"

namespace {

// The scenario's own folder (settings file, fonts), made fresh and removed
// at the end.
struct Folder {
    std::filesystem::path root;
    // Up to 100 random names are tried. create_directory returns false for a folder that already
    // exists, so only a newly made one becomes root. If none can be made, root stays empty, which
    // PlayScenario tests before it goes on.
    Folder() {
        std::random_device random;
        std::error_code error;
        for (int tries = 0; tries < 100 && root.empty(); ++tries) {
            std::filesystem::path path = std::filesystem::temp_directory_path(error) /
                                         ("maihq7-scenario-" + std::to_string(random()));
            if (std::filesystem::create_directory(path, error)) root = path;
        }
    }
    // The error_code form reports a failed removal through the code, not by an exception, which
    // must not leave a destructor.
    ~Folder() {
        std::error_code ignored;
        if (!root.empty()) std::filesystem::remove_all(root, ignored);
    }
    std::string file(const std::string &name) const { return (root / name).string(); }
};

// The state that building the session, making the call and checking afterwards share for one
// scenario. A null session means that none is open, and the functions below keep to that. The two
// lists outlive the call so that the checks can read them, until freeLists lets them go.
struct Player {
    const ScenarioLibrary &mai;
    const ScenarioPlatform &platform;
    Scenario scenario;
    DialogScript script;
    // Bound to the list inside script, so what the dialog steps and the session steps report ends
    // up in one place, in order of time. A copied Player would still refer to the list of the
    // first one.
    Failures &failures = script.failures;
    Folder folder;
    HDC dc = nullptr;
    HGLOBAL session = nullptr;
    std::string systemFont = "Arial";
    HGLOBAL requestedList = nullptr;  // as the request left it: in name order, respelled
    HGLOBAL resultList = nullptr;
};

// ---- The session ----

bool onOff(const Step &s, std::size_t at, DWORD &value) {
    // value is written only when the word is on or off; with another word it keeps what it had and
    // the caller's branch is not taken.
    if (s.is("on", at)) value = 1;
    else if (s.is("off", at)) value = 0;
    else return false;
    return true;
}

// counter runs on across the fonts steps, so files never share a name: a step with two families
// writes font0 and font1, and the next step starts at font2. The first font that cannot be added
// ends the step.
bool addFonts(Player &p, const Step &s, int &counter) {
    std::filesystem::create_directories(p.folder.file("fonts"));
    bool raster = s.is("raster", 1);
    for (std::size_t at = raster ? 2 : 1; at < s.words.size(); ++at)
        if (!p.platform.addFont(p.folder.file("fonts/font" + std::to_string(counter++)), s.word(at), raster)) return false;
    return true;
}

void setPreference(Player &p, const Step &s) {
    static const BYTE panose[10] = {2, 11, 6, 4, 2, 2, 2, 2, 2, 4};
    DWORD flag = 0;
    // Starts as a failure, so a step that fits no branch, such as matching with neither on nor
    // off, is reported by the same test as a refused call.
    WORD rc = MAI_ERR_FAILED;
    if (s.is("matching", 1) && onOff(s, 2, flag)) {
        // The mapping and the tolerance go in through the address of a WORD, show results through
        // that of a DWORD. checkPreference reads them back with the same widths; keep the two in
        // step.
        WORD v = static_cast<WORD>(flag);
        rc = p.mai.rcMAISetPreferences(p.session, MAI_PREF_MAPPING, &v, MAI_TAG_END);
    } else if (s.is("show", 1) && s.is("results", 2) && onOff(s, 3, flag)) {
        rc = p.mai.rcMAISetPreferences(p.session, MAI_PREF_SHOW_RESULTS, &flag, MAI_TAG_END);
    } else if (s.is("tolerance", 1)) {
        WORD v = static_cast<WORD>(std::atoi(s.word(2).c_str()));
        rc = p.mai.rcMAISetPreferences(p.session, MAI_PREF_TOLERANCE, &v, MAI_TAG_END);
    } else if (s.is("default", 1) && s.is("font", 2)) {
        rc = p.mai.ScenarioForceDefaultFont(p.session, s.word(3).c_str(), panose) ? MAI_OK : MAI_ERR_FAILED;
    }
    if (rc != MAI_OK) p.failures.add(s, "cannot set this preference (" + std::to_string(rc) + ")");
}

// Taking the array by reference makes sizeof the whole buffer, not a pointer. A longer name is cut
// to SCENARIO_NAME_SIZE - 1 characters and still ends in a zero.
void copyName(char (&to)[SCENARIO_NAME_SIZE], const std::string &from) {
    std::snprintf(to, sizeof to, "%s", from.c_str());
}

// The words are the missing font (1), the arrow (2) and the substitute (3), or the two words of a
// default kind (3 and 4). For a default kind the substitute stays empty from the zeroed entry.
void addException(Player &p, const Step &s) {
    ScenarioException entry{};
    entry.kind = SCENARIO_NAMED;
    if (s.is("preferences", 3) && s.is("default", 4)) entry.kind = SCENARIO_PREFERENCES_DEFAULT;
    else if (s.is("system", 3) && s.is("default", 4)) entry.kind = SCENARIO_SYSTEM_DEFAULT;
    copyName(entry.missing, s.word(1));
    if (entry.kind == SCENARIO_NAMED) copyName(entry.substitute, s.word(3));
    // The arrow is tested first, so a step without it never reaches the library. 0xFFFF is the
    // library's answer for an entry that was not added.
    if (!s.is("->", 2) || p.mai.ScenarioAddException(p.session, &entry) == 0xFFFF)
        p.failures.add(s, "cannot add this exception");
}

void appendSpelling(Player &p, const Step &s) {
    ScenarioSpelling entry{};
    copyName(entry.macintosh, s.word(2));
    copyName(entry.windows, s.word(4));
    if (!p.mai.ScenarioAppendSpelling(p.session, &entry)) p.failures.add(s, "cannot add this spelling");
}

std::string settingsPath(Player &p) { return p.folder.file("vomr10.bin"); }

// Each open uses the same settings path, device context and system font, so a settings file left
// there by an earlier close is what the next session is given. On failure the session is set back
// to null, which checkAfter and closeAll take as not open.
bool openSessionAgain(Player &p) {
    if (p.mai.rcMAIOpenMappingSession(&p.session, settingsPath(p).c_str(), p.dc, p.systemFont.c_str(), nullptr, 0) == MAI_OK)
        return true;
    p.session = nullptr;
    p.failures.add("the session cannot be opened");
    return false;
}

// A table that the session lines name entries of holds those and no others
// (not the built-in ones).
void emptyNamedTables(Player &p) {
    // All session steps are looked through first, because the tables have to be emptied before the
    // first entry is added. It is not run again after saveAndReopen, where it would drop the
    // entries just saved.
    bool exceptions = false, spellings = false;
    for (const Step &s : p.scenario.session) {
        exceptions = exceptions || s.is("exception");
        spellings = spellings || s.is("spelling");
    }
    p.mai.ScenarioEmptyTables(p.session, exceptions, spellings);
}

// The host's own last close: the file holds the settings with nothing
// pending, and the new session reads it.
bool saveAndReopen(Player &p) {
    p.mai.ScenarioMarkUnchanged(p.session);
    p.mai.rcMAICloseMappingSession(p.session, MAI_CLOSE_SAVE);
    return openSessionAgain(p);
}

// Runs over the session steps twice: fonts and the system font come first because the device
// context and the open call need them, then the rest in file order. False means that no session
// could be opened; a step that fails is only recorded and the next one still runs.
bool openSession(Player &p) {
    int counter = 0;
    for (const Step &s : p.scenario.session)
        if (s.is("fonts") && !addFonts(p, s, counter)) p.failures.add(s, "cannot install the fonts");
        else if (s.is("system") && s.is("font", 1)) p.systemFont = s.word(2);
    // With no font added the fonts subfolder does not exist, so the device context is opened over
    // the bare scenario folder.
    p.dc = p.platform.openDC(counter ? p.folder.file("fonts") : p.folder.root.string());
    if (!openSessionAgain(p)) return false;
    emptyNamedTables(p);
    bool saved = false;
    std::vector<const Step *> defaultFonts;
    for (const Step &s : p.scenario.session) {
        // Already dealt with by the loop above, before the session was opened.
        if (s.is("fonts") || s.is("system")) continue;
        if (s.is("settings") && s.is("saved", 1)) {
            saved = true;
            if (!saveAndReopen(p)) return false;
            // The open checks the default font against the screen's fonts,
            // which are the machine's: the scenario's stands as written.
            for (const Step *font : defaultFonts) setPreference(p, *font);
            continue;
        }
        // Kept so that a later "settings saved" can set the font again in the reopened session;
        // only the default font steps above that line are repeated.
        if (s.is("preference") && s.is("default", 1)) defaultFonts.push_back(&s);
        if (s.is("preference")) setPreference(p, s);
        else if (s.is("exception")) addException(p, s);
        else if (s.is("spelling") && s.is("mac", 1) && s.is("windows", 3)) appendSpelling(p, s);
        else if (s.is("help") && s.is("file", 1)) p.mai.rcMAISetHelpFile(p.session, s.word(2).c_str());
        else p.failures.add(s, "unknown session step");
    }
    // Setting the default font again, and steps after "settings saved", would otherwise leave the
    // session marked as changed. Clearing the mark here lets a later "settings changed" check
    // speak of the call. Without a "settings saved" line the mark stays as the steps left it.
    if (saved) p.mai.ScenarioMarkUnchanged(p.session);
    return true;
}

// ---- The call ----

std::vector<std::string> fontNames(const Step &s, std::size_t &at) {
    std::vector<std::string> fonts;
    // at is left on the first word that is not quoted, or past the end, where the caller reads on.
    for (; at < s.words.size() && s.words[at].quoted; ++at) fonts.push_back(s.word(at));
    return fonts;
}

// The handle starts null and its address goes to every pack call, so the names gather in one list
// in the order given. With no names the result is null.
HGLOBAL packFonts(Player &p, const std::vector<std::string> &names) {
    HGLOBAL list = nullptr;
    for (const std::string &name : names) {
        DWORD hostValue = 0;
        p.mai.rcMAIPackList(p.session, &list, MAI_TAG_NAME, name.c_str(), MAI_TAG_HOSTVALUE, &hostValue, MAI_TAG_END);
    }
    return list;
}

// The exported call; its result as the result line writes it.
std::string callOpen(Player &p) {
    const Step &s = p.scenario.open;
    if (s.is("preferences", 1)) return std::to_string(p.mai.rcMAIEditPreferences(p.session));
    if (s.is("test", 1) && s.is("dialog", 2)) {
        TestDialogOpener open = pFindTestDialog(s.word(3));
        if (open == nullptr) {
            p.failures.add(s, "no such test dialog");
            return "?";
        }
        return std::to_string(open(nullptr, p.session));
    }
    if (s.is("results", 1) && s.is("requested", 2)) {
        // For: open results requested "A" "B" available "C", the first reading takes words 3 and 4
        // and stops at 5; the word available is skipped and the second reading starts at 6.
        std::size_t at = 3;
        std::vector<std::string> requested = fontNames(s, at);
        if (s.is("available", at)) ++at;
        std::vector<std::string> available = fontNames(s, at);
        // The requested list is kept in the player because substituteLines needs its names after
        // the call. The available list is of no use after the request and is freed at once.
        p.requestedList = packFonts(p, requested);
        HGLOBAL availableList = packFonts(p, available);
        p.resultList = p.mai.hMAIMapRequest(p.session, availableList, p.requestedList, MAI_SPELL_TO_WINDOWS, MAI_RESULTS_SHOW, 1);
        p.mai.rcMAIFreeList(p.session, availableList);
        return p.resultList ? "list" : "none";
    }
    p.failures.add(s, "unknown call");
    return "?";
}

// ---- Afterwards ----

// An entry of a default kind shows its stored name only where the
// expected line asks for it.
std::string exceptionLine(const ScenarioException &e, bool withStoredName) {
    std::string name = "\"" + std::string(e.substitute) + "\"";
    std::string to = e.kind == SCENARIO_PREFERENCES_DEFAULT ? "preferences default"
                     : e.kind == SCENARIO_SYSTEM_DEFAULT    ? "system default"
                                                            : name;
    if (e.kind != SCENARIO_NAMED && withStoredName) to += " " + name;
    return "\"" + std::string(e.missing) + "\" -> " + to;
}

// Joins the tokens with one space and puts the quotes back, so the spacing in the scenario file
// does not count. The result has the form that exceptionLine, spellingLines and substituteLines
// build.
std::string rowLine(const std::vector<Token> &row) {
    std::string line;
    for (const Token &t : row) line += (line.empty() ? "" : " ") + (t.quoted ? "\"" + t.text + "\"" : t.text);
    return line;
}

// The lines must agree in number and order; a missing, extra or swapped line fails the whole step.
// The lines found are printed with "|" in front, as a scenario writes them.
void compareLines(Player &p, const Step &s, const std::vector<std::string> &have) {
    std::vector<std::string> want;
    for (const std::vector<Token> &row : s.rows) want.push_back(rowLine(row));
    if (want == have) return;
    std::string saw = "but they are:";
    for (const std::string &line : have) saw += "\n    | " + line;
    if (have.empty()) saw += " none";
    p.failures.add(s, saw);
}

// "expect exceptions none", or the lines that follow the step.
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
    // The call returns the index for the next round, and 0xFFFF along with the last record, so the
    // record is stored before the index is tested. The size test ends the loop at 65536 records
    // should 0xFFFF never come.
    for (WORD index = 0; index != 0xFFFF && rows.size() <= 0xFFFF;) {
        char name[64] = {};
        Unpacked row;
        index = p.mai.wMAIUnpackList(p.session, list, index, MAI_TAG_NAME, name, MAI_TAG_PERMANENT, &row.permanent, MAI_TAG_END);
        row.name = name;
        rows.push_back(row);
    }
    return rows;
}

// Record i of the result list stands for record i of the requested list.
std::vector<std::string> substituteLines(Player &p) {
    std::vector<std::string> lines;
    if (p.resultList == nullptr || p.requestedList == nullptr) return lines;
    std::vector<Unpacked> requested = unpackAll(p, p.requestedList), rows = unpackAll(p, p.resultList);
    for (std::size_t i = 0; i < rows.size() && i < requested.size(); ++i) {
        int changed = p.mai.ScenarioRecordChanged(p.resultList, static_cast<WORD>(i));
        // A negative answer ends the listing without a line for this record; zero gives a plain
        // line and a positive one adds "changed".
        if (changed < 0) break;
        std::string line = "\"" + requested[i].name + "\" -> \"" + rows[i].name + "\" " + (rows[i].permanent ? "perm" : "temp");
        if (changed) line += " changed";
        lines.push_back(line);
    }
    return lines;
}

// The words sit one place further on than in setPreference, because the step has a word before
// "preference": matching is word 2 and its on or off word 3.
void checkPreference(Player &p, const Step &s) {
    DWORD flag = 0, want = 0;
    WORD word = 0;
    char name[64] = {};
    if (s.is("matching", 2) && onOff(s, 3, want)) {
        p.mai.rcMAIGetPreferences(p.session, MAI_PREF_MAPPING, &word, MAI_TAG_END);
        // Compared as yes or no, so a stored value other than 0 counts as on.
        if ((word != 0) != (want != 0)) p.failures.add(s, "but it is " + std::to_string(word));
    } else if (s.is("show", 2) && s.is("results", 3) && onOff(s, 4, want)) {
        p.mai.rcMAIGetPreferences(p.session, MAI_PREF_SHOW_RESULTS, &flag, MAI_TAG_END);
        if ((flag != 0) != (want != 0)) p.failures.add(s, "but it is " + std::to_string(flag));
    } else if (s.is("tolerance", 2)) {
        p.mai.rcMAIGetPreferences(p.session, MAI_PREF_TOLERANCE, &word, MAI_TAG_END);
        // Compared as text: a tolerance of 7 matches "7" but not "07".
        if (std::to_string(word) != s.word(3)) p.failures.add(s, "but it is " + std::to_string(word));
    } else if (s.is("default", 2) && s.is("font", 3)) {
        p.mai.rcMAIGetPreferences(p.session, MAI_PREF_DEFAULT_FONT, name, MAI_TAG_END);
        if (s.word(4) != name) p.failures.add(s, std::string("but it is \"") + name + "\"");
    } else {
        p.failures.add(s, "unknown preference");
    }
}

// Needs the session still open, since freeing takes its handle. The handles are set to null so
// that closeAll may call this again after closeSession, and so that substituteLines then finds no
// lists and gives no lines.
void freeLists(Player &p) {
    if (p.resultList) p.mai.rcMAIFreeList(p.session, p.resultList);
    if (p.requestedList) p.mai.rcMAIFreeList(p.session, p.requestedList);
    p.resultList = p.requestedList = nullptr;
}

// "close session save-if-changed" (or "save", "no-save"), with an optional
// "result N" for what the close returned.
void closeSession(Player &p, const Step &s) {
    static const std::map<std::string, UINT> modes = {
        {"save", MAI_CLOSE_SAVE}, {"save-if-changed", MAI_CLOSE_SAVE_CHANGED}, {"no-save", MAI_CLOSE_DISCARD}};
    auto mode = modes.find(s.word(2));
    if (mode == modes.end() || p.session == nullptr) return p.failures.add(s, "cannot close the session this way");
    // The lists are freed through the session, so they have to go before it is closed.
    freeLists(p);
    WORD rc = p.mai.rcMAICloseMappingSession(p.session, mode->second);
    // Cleared whatever the close returned, so that closeAll does not close the same handle again.
    p.session = nullptr;
    if (s.is("result", 3) && s.word(4) != std::to_string(rc)) p.failures.add(s, "but the close returned " + std::to_string(rc));
}

std::vector<std::string> exceptionLines(Player &p, const Step &s) {
    std::vector<std::string> have;
    WORD count = p.mai.ScenarioExceptionCount(p.session);
    // A count of 0xFFFF stands for a failure and gives no lines.
    for (WORD i = 0; count != 0xFFFF && i < count; ++i) {
        ScenarioException e{};
        p.mai.ScenarioGetException(p.session, i, &e);
        // The expected row at the same position decides the form. Five tokens, as in "A" ->
        // preferences default "B", ask for the stored name; four tokens leave it out.
        have.push_back(exceptionLine(e, i < s.rows.size() && s.rows[i].size() == 5));
    }
    return have;
}

std::vector<std::string> spellingLines(Player &p) {
    std::vector<std::string> have;
    WORD count = p.mai.ScenarioSpellingCount(p.session);
    for (WORD i = 0; count != 0xFFFF && i < count; ++i) {
        ScenarioSpelling e{};
        p.mai.ScenarioGetSpelling(p.session, i, &e);
        have.push_back(std::string("mac \"") + e.macintosh + "\" windows \"" + e.windows + "\"");
    }
    return have;
}

// Closing, reopening and looking for the settings file have to work without a session, so they
// come before the null test. The checks below it ask the library about the open session.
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
    bool changed = p.mai.ScenarioSettingsChanged(p.session) == 1;
    if (s.is("preference", 1)) {
        checkPreference(p, s);
    } else if (s.is("settings", 1) && s.is("changed", 2)) {
        if (!changed) p.failures.add(s, "but they are unchanged");
    } else if (s.is("settings", 1) && s.is("unchanged", 2)) {
        if (changed) p.failures.add(s, "but they are changed");
    } else if (s.is("exceptions", 1)) {
        compareTable(p, s, exceptionLines(p, s));
    } else if (s.is("spellings", 1)) {
        compareTable(p, s, spellingLines(p));
    } else if (s.is("substitutes", 1)) {
        compareLines(p, s, substituteLines(p));
    } else {
        p.failures.add(s, "unknown check");
    }
}

// Also runs when the session could not be opened, hence the tests. Lists go first, then the
// session, then the device context it was opened with. finish comes last and may still add
// failures, because PlayScenario prints them afterwards.
void closeAll(Player &p) {
    freeLists(p);
    if (p.session) p.mai.rcMAICloseMappingSession(p.session, MAI_CLOSE_DISCARD);
    if (p.dc) p.platform.closeDC(p.dc);
    p.platform.finish(p.failures);
}

}  // namespace

// The early returns of 2 come before a session or device context is opened, so they need no
// closeAll. If the session fails to open, the call and the checks are skipped but closeAll still
// runs. The folder is removed when p goes out of scope, after all closing and printing.
int PlayScenario(const std::string &path, const ScenarioLibrary &library, const ScenarioPlatform &platform) {
    Player p{library, platform};
    std::string error;
    if (!bReadScenario(path, p.scenario, error)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return 2;
    }
    if (p.folder.root.empty()) {
        std::fprintf(stderr, "%s: cannot make a folder for the scenario\n", path.c_str());
        return 2;
    }
    vUseLibrary(library);
    p.script.steps = p.scenario.dialog;
    p.script.end = p.scenario.result;
    if (openSession(p)) {
        platform.startDialogs(p.script);
        std::string result = callOpen(p);
        // The dialogs are stopped before the script is judged, so steps that are still left then
        // were not played by the call.
        platform.stopDialogs();
        vFinishScript(p.script);
        // Compared as text, because callOpen may return a number, "list" or "none".
        if (p.scenario.result.word(1) != result) p.failures.add(p.scenario.result, "but the call returned " + result);
        for (const Step &s : p.scenario.after) checkAfter(p, s);
    }
    closeAll(p);
    for (const std::string &m : p.failures.messages) std::printf("%s: %s\n", path.c_str(), m.c_str());
    return p.failures.messages.empty() ? 0 : 1;
}

namespace {
// Null until vUseLibrary has run, and Library() does not test it, so the binding has to come
// first. It points at the caller's record, which must live as long as it is used.
const ScenarioLibrary *bound = nullptr;
}

const ScenarioLibrary &Library() { return *bound; }
void vUseLibrary(const ScenarioLibrary &library) { bound = &library; }
