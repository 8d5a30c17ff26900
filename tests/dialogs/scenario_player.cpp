// The native player of dialog scenarios: `dialog_scenarios <file>` builds
// the session the scenario names, makes the exported call with a scripted
// desktop at the screen, plays the dialog steps whenever the dialogs wait
// for the user, then checks the call's result and what it left behind.
// A failing step prints the active dialog's picture.  Exit status 0 when
// every step passed and nothing leaked.
#include <cstdio>
#include <filesystem>
#include <map>

#include "lists/exceptions.h"
#include "lists/font_list.h"
#include "lists/spellings.h"
#include "maihq7.h"
#include "platform/portable/portable.h"
#include "scenario.h"
#include "support/bitmap_font_writer.h"
#include "support/request_session.h"
#include "support/scratch_folder.h"
#include "support/session_peek.h"
#include "support/truetype_writer.h"
#include "test_dialogs.h"

namespace {

struct Player {
    Scenario scenario;
    DialogScript script;
    Failures &failures = script.failures;
    ScratchFolder folder;
    HDC dc = nullptr;
    HGLOBAL session = nullptr;
    std::string systemFont = "Arial";
    std::vector<TestFont> requested, available;
    HGLOBAL requestedList = nullptr;  // as the request left it: in name order, respelled
    HGLOBAL resultList = nullptr;
};

// ---- The session ----

bool onOff(const Step &s, std::size_t at, DWORD &value) {
    if (s.is("on", at)) value = 1;
    else if (s.is("off", at)) value = 0;
    else return false;
    return true;
}

bool writeFonts(Player &p, const Step &s, int &counter) {
    std::filesystem::create_directories(p.folder.file("fonts"));
    bool raster = s.is("raster", 1);
    for (std::size_t at = raster ? 2 : 1; at < s.words.size(); ++at) {
        std::string path = p.folder.file("fonts/font" + std::to_string(counter++));
        bool written = raster ? WriteBdfFont(path + ".bdf", BitmapFontSpec{s.word(at)})
                              : WriteTrueTypeFont(path + ".ttf", TrueTypeFontSpec{s.word(at)});
        if (!written) return false;
    }
    return true;
}

void setPreference(Player &p, const Step &s) {
    DWORD flag = 0;
    WORD rc = MAI_ERR_FAILED;
    if (s.is("matching", 1) && onOff(s, 2, flag)) {
        WORD v = static_cast<WORD>(flag);
        rc = rcMAISetPreferences(p.session, MAI_PREF_MAPPING, &v, MAI_TAG_END);
    } else if (s.is("show", 1) && s.is("results", 2) && onOff(s, 3, flag)) {
        rc = rcMAISetPreferences(p.session, MAI_PREF_SHOW_RESULTS, &flag, MAI_TAG_END);
    } else if (s.is("tolerance", 1)) {
        WORD v = static_cast<WORD>(std::atoi(s.word(2).c_str()));
        rc = rcMAISetPreferences(p.session, MAI_PREF_TOLERANCE, &v, MAI_TAG_END);
    } else if (s.is("default", 1) && s.is("font", 2)) {
        ForceDefaultFont(p.session, s.word(3).c_str(), Panose{2, 11, 6, 4, 2, 2, 2, 2, 2, 4});
        rc = MAI_OK;
    }
    if (rc != MAI_OK) p.failures.add(s, "cannot set this preference (" + std::to_string(rc) + ")");
}

void addException(Player &p, const Step &s) {
    BYTE kind = SUBST_NAMED;
    if (s.is("preferences", 3) && s.is("default", 4)) kind = SUBST_PREF_DEFAULT;
    else if (s.is("system", 3) && s.is("default", 4)) kind = SUBST_SYSTEM_DEFAULT;
    std::string substitute = kind == SUBST_NAMED ? s.word(3) : std::string();
    if (!s.is("->", 2) || AddException(p.session, s.word(1).c_str(), substitute.c_str(), kind) == 0xFFFF)
        p.failures.add(s, "cannot add this exception");
}

std::vector<TestFont> fontNames(const Step &s, std::size_t &at) {
    std::vector<TestFont> fonts;
    for (; at < s.words.size() && s.words[at].quoted; ++at) fonts.push_back(TestFont{s.word(at), std::nullopt, 0});
    return fonts;
}

std::string settingsPath(Player &p) { return p.folder.file("vomr10.bin"); }

bool openSessionAgain(Player &p) {
    if (rcMAIOpenMappingSession(&p.session, settingsPath(p).c_str(), p.dc, p.systemFont.c_str(), nullptr, 0) == MAI_OK)
        return true;
    p.session = nullptr;
    p.failures.add("the session cannot be opened");
    return false;
}

// A table that the session lines name entries of holds those and no others
// (not the built-in ones).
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

// The host's own last close: the file holds the settings with nothing
// pending, and the new session reads it.
bool saveAndReopen(Player &p) {
    markUnchanged(p);
    rcMAICloseMappingSession(p.session, MAI_CLOSE_SAVE);
    return openSessionAgain(p);
}

bool openSession(Player &p) {
    int counter = 0;
    for (const Step &s : p.scenario.session)
        if (s.is("fonts") && !writeFonts(p, s, counter)) p.failures.add(s, "cannot write the fonts");
        else if (s.is("system") && s.is("font", 1)) p.systemFont = s.word(2);
    p.dc = PortableCreateFolderDC(counter ? p.folder.file("fonts").c_str() : p.folder.path().c_str());
    if (!openSessionAgain(p)) return false;
    emptyNamedTables(p);
    bool saved = false;
    std::vector<const Step *> defaultFonts;
    for (const Step &s : p.scenario.session) {
        if (s.is("fonts") || s.is("system")) continue;
        if (s.is("settings") && s.is("saved", 1)) {
            saved = true;
            if (!saveAndReopen(p)) return false;
            // The open checks the default font against the screen's fonts,
            // which are the machine's: the scenario's stands as written.
            for (const Step *font : defaultFonts) setPreference(p, *font);
            continue;
        }
        if (s.is("preference") && s.is("default", 1)) defaultFonts.push_back(&s);
        if (s.is("preference")) setPreference(p, s);
        else if (s.is("exception")) addException(p, s);
        else if (s.is("spelling") && s.is("mac", 1) && s.is("windows", 3)) AppendRawSpelling(p.session, s.word(2).c_str(), s.word(4).c_str());
        else if (s.is("help") && s.is("file", 1)) rcMAISetHelpFile(p.session, s.word(2).c_str());
        else p.failures.add(s, "unknown session step");
    }
    if (saved) markUnchanged(p);
    return true;
}

// The exported call; its result as the result line writes it.
std::string callOpen(Player &p) {
    const Step &s = p.scenario.open;
    if (s.is("preferences", 1)) return std::to_string(rcMAIEditPreferences(p.session));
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
        p.requested = fontNames(s, at);
        if (s.is("available", at)) ++at;
        p.available = fontNames(s, at);
        p.requestedList = PackFonts(p.session, p.requested);
        HGLOBAL available = PackFonts(p.session, p.available);
        p.resultList = hMAIMapRequest(p.session, available, p.requestedList, MAI_SPELL_TO_WINDOWS, MAI_RESULTS_SHOW, 1);
        rcMAIFreeList(p.session, available);
        return p.resultList ? "list" : "none";
    }
    p.failures.add(s, "unknown call");
    return "?";
}

// ---- Afterwards ----

// An entry of a default kind shows its stored name only where the
// expected line asks for it.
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

// "expect exceptions none", or the lines that follow the step.
void compareTable(Player &p, const Step &s, const std::vector<std::string> &have) {
    if (!s.is("none", 2)) return compareLines(p, s, have);
    if (!have.empty()) p.failures.add(s, "but there are " + std::to_string(have.size()));
}

// Record i of the result list stands for record i of the requested list.
std::vector<std::string> substituteLines(Player &p) {
    std::vector<std::string> lines;
    if (p.resultList == nullptr || p.requestedList == nullptr) return lines;
    std::vector<std::string> requested = ListNames(p.session, p.requestedList);
    std::vector<ResultRow> rows = UnpackAll(p.session, p.resultList);
    auto *list = static_cast<HandleList *>(GlobalLock(p.resultList));
    FontRecord *records = list ? pFontListLock(list) : nullptr;
    for (std::size_t i = 0; records && i < rows.size() && i < requested.size() && i < wFontCount(list); ++i) {
        std::string line = "\"" + requested[i] + "\" -> \"" + rows[i].name + "\" " + (rows[i].permanent ? "perm" : "temp");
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
        rcMAIGetPreferences(p.session, MAI_PREF_MAPPING, &word, MAI_TAG_END);
        if ((word != 0) != (want != 0)) p.failures.add(s, "but it is " + std::to_string(word));
    } else if (s.is("show", 2) && s.is("results", 3) && onOff(s, 4, want)) {
        rcMAIGetPreferences(p.session, MAI_PREF_SHOW_RESULTS, &flag, MAI_TAG_END);
        if ((flag != 0) != (want != 0)) p.failures.add(s, "but it is " + std::to_string(flag));
    } else if (s.is("tolerance", 2)) {
        rcMAIGetPreferences(p.session, MAI_PREF_TOLERANCE, &word, MAI_TAG_END);
        if (std::to_string(word) != s.word(3)) p.failures.add(s, "but it is " + std::to_string(word));
    } else if (s.is("default", 2) && s.is("font", 3)) {
        rcMAIGetPreferences(p.session, MAI_PREF_DEFAULT_FONT, name, MAI_TAG_END);
        if (s.word(4) != name) p.failures.add(s, std::string("but it is \"") + name + "\"");
    } else {
        p.failures.add(s, "unknown preference");
    }
}

// "close session save-if-changed" (or "save", "no-save"), with an optional
// "result N" for what the close returned.
void closeSession(Player &p, const Step &s) {
    static const std::map<std::string, UINT> modes = {
        {"save", MAI_CLOSE_SAVE}, {"save-if-changed", MAI_CLOSE_SAVE_CHANGED}, {"no-save", MAI_CLOSE_DISCARD}};
    auto mode = modes.find(s.word(2));
    if (mode == modes.end() || p.session == nullptr) return p.failures.add(s, "cannot close the session this way");
    if (p.resultList) rcMAIFreeList(p.session, p.resultList);
    if (p.requestedList) rcMAIFreeList(p.session, p.requestedList);
    p.resultList = p.requestedList = nullptr;
    WORD rc = rcMAICloseMappingSession(p.session, mode->second);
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
    SessionPeek peek(p.session);
    SessionSettings *settings = peek.settings();
    if (s.is("preference", 1)) {
        checkPreference(p, s);
    } else if (s.is("settings", 1) && s.is("changed", 2)) {
        if (!bSettingsChanged(settings)) p.failures.add(s, "but they are unchanged");
    } else if (s.is("settings", 1) && s.is("unchanged", 2)) {
        if (bSettingsChanged(settings)) p.failures.add(s, "but they are changed");
    } else if (s.is("exceptions", 1)) {
        std::vector<std::string> have;
        for (WORD i = 0; i < wExceptionCount(settings); ++i) {
            ExceptionEntry e;
            vGetException(settings, i, &e);
            bool stored = i < s.rows.size() && s.rows[i].size() == 5;
            have.push_back(exceptionLine(e, stored));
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
    } else if (s.is("substitutes", 1)) {
        compareLines(p, s, substituteLines(p));
    } else {
        p.failures.add(s, "unknown check");
    }
}

void closeAll(Player &p, long blocks, long gdi) {
    if (p.resultList) rcMAIFreeList(p.session, p.resultList);
    if (p.requestedList) rcMAIFreeList(p.session, p.requestedList);
    if (p.session) rcMAICloseMappingSession(p.session, MAI_CLOSE_DISCARD);
    if (p.dc) PortableDeleteDC(p.dc);
    PortableSetDesktop(nullptr);
    if (PortableLiveWindows() != 0) p.failures.add(std::to_string(PortableLiveWindows()) + " windows left behind");
    if (PortableLiveGdiObjects() != gdi) p.failures.add("device contexts or fonts left behind: " + std::to_string(PortableLiveGdiObjects() - gdi));
    if (PortableLiveBlocks() != blocks) p.failures.add("memory blocks left behind: " + std::to_string(PortableLiveBlocks() - blocks));
}

int play(const std::string &path) {
    Player p;
    std::string error;
    if (!bReadScenario(path, p.scenario, error)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return 2;
    }
    long blocks = PortableLiveBlocks();
    long gdi = PortableLiveGdiObjects();
    p.script.steps = p.scenario.dialog;
    p.script.end = p.scenario.result;
    if (openSession(p)) {
        Desktop desktop = ScriptedDesktop(p.script);
        PortableSetDesktop(&desktop);
        std::string result = callOpen(p);
        PortableSetDesktop(nullptr);
        vFinishScript(p.script);
        if (p.scenario.result.word(1) != result) p.failures.add(p.scenario.result, "but the call returned " + result);
        for (const Step &s : p.scenario.after) checkAfter(p, s);
    }
    closeAll(p, blocks, gdi);
    for (const std::string &m : p.failures.messages) std::printf("%s: %s\n", path.c_str(), m.c_str());
    return p.failures.messages.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dialog_scenarios <file.scenario>\n");
        return 2;
    }
    return play(argv[1]);
}
