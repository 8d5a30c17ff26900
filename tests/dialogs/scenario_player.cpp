// The native player of dialog scenarios: `dialog_scenarios <file>` builds
// the session the scenario names, makes the exported call with a scripted
// desktop at the screen, plays the dialog steps whenever the dialogs wait
// for the user, then checks the call's result and what it left behind.
// A failing step prints the active dialog's picture.  Exit status 0 when
// every step passed and nothing leaked.
#include <cstdio>
#include <cstring>
#include <filesystem>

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

// Until the preferences dialog is in the build, a scenario that opens it
// fails instead of the player failing to link.
#pragma weak rcMAIEditPreferences

namespace {

struct Player {
    Scenario scenario;
    Failures failures;
    std::size_t next = 0;  // the next dialog step
    bool ranOut = false;
    const Step *lastAction = nullptr;
    ScratchFolder folder;
    HDC dc = nullptr;
    HGLOBAL session = nullptr;
    std::string systemFont = "Arial";
    std::vector<TestFont> requested, available;
    HGLOBAL resultList = nullptr;

    const Step *current() const { return next < scenario.dialog.size() ? &scenario.dialog[next] : nullptr; }
};

void failWithPicture(Player &p, const Step &s, const std::string &what, HWND dialog) {
    p.failures.add(s, what + "\n" + PortableDialogPicture(dialog));
}

DialogView activeView() {
    DialogView view;
    PortableInspectDialog(PortableDialogAt(PortableDialogCount() - 1), &view);
    return view;
}

bool nextAction(void *context, HWND dialog, DesktopAction *action) {
    Player &p = *static_cast<Player *>(context);
    while (const Step *s = p.current()) {
        DialogView view = activeView();
        std::size_t before = p.failures.messages.size();
        ++p.next;
        if (s->is("show")) {
            std::printf("line %d: the active dialog\n%s", s->line, PortableDialogPicture(dialog).c_str());
        } else if (s->is("expect")) {
            vCheckExpectation(*s, view, p.failures);
        } else if (s->is("message") || s->is("help")) {
            p.failures.add(*s, "but the dialog waits for the user; nothing was asked");
        } else if (bIsAction(*s)) {
            if (bActionOf(*s, view, *action, p.failures)) {
                p.lastAction = s;
                return true;
            }
        } else {
            p.failures.add(*s, "unknown step");
        }
        if (p.failures.messages.size() > before) p.failures.messages.back() += "\n" + PortableDialogPicture(dialog);
    }
    if (!p.ranOut) {
        p.ranOut = true;
        p.failures.add(p.scenario.result, "but a dialog is still open; it is closed with Cancel\n" + PortableDialogPicture(dialog));
    }
    return false;
}

void refused(void *context, const DesktopAction &, const char *why) {
    Player &p = *static_cast<Player *>(context);
    if (p.lastAction) failWithPicture(p, *p.lastAction, std::string("but the user cannot: ") + why, activeView().window);
}

int answerOf(const std::string &name) {
    if (name == "OK") return IDOK;
    if (name == "Cancel") return IDCANCEL;
    if (name == "Yes") return IDYES;
    if (name == "No") return IDNO;
    return 0;
}

// What a user who is not told what to answer would do: close the box.
int dismissAnswer(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    default: return IDCANCEL;
    }
}

// The optional "buttons" and "icon" words of a message step, and its
// answer; false with a failure when they do not match the box.
int checkMessage(Player &p, const Step &s, const char *text, const char *caption, UINT type) {
    if (s.word(1) != caption || s.word(2) != text || s.words.size() < 5) {
        p.failures.add(s, std::string("but the message box shows \"") + caption + "\" \"" + text + "\"");
        return dismissAnswer(type);
    }
    static const char *buttons[] = {"ok", "ok-cancel", "abort-retry-ignore", "yes-no-cancel", "yes-no", "retry-cancel"};
    static const char *icons[] = {"none", "error", "question", "warning", "information"};
    int answer = 0;
    for (std::size_t at = 3; at + 1 < s.words.size(); at += 2) {
        const std::string &value = s.word(at + 1);
        if (s.is("buttons", at) && (type & MB_TYPEMASK) < 6 && value != buttons[type & MB_TYPEMASK])
            p.failures.add(s, std::string("but its buttons are ") + buttons[type & MB_TYPEMASK]);
        else if (s.is("icon", at) && ((type & MB_ICONMASK) >> 4) < 5 && value != icons[(type & MB_ICONMASK) >> 4])
            p.failures.add(s, std::string("but its icon is ") + icons[(type & MB_ICONMASK) >> 4]);
        else if (s.is("answer", at))
            answer = answerOf(value);
    }
    if (answer == 0) {
        p.failures.add(s, "a message step ends with answer OK, Yes, No or Cancel");
        return dismissAnswer(type);
    }
    return answer;
}

int messageBox(void *context, HWND, const char *text, const char *caption, UINT type) {
    Player &p = *static_cast<Player *>(context);
    const Step *s = p.current();
    if (s == nullptr || !s->is("message")) {
        std::string at = s ? "line " + std::to_string(s->line) + ": " : "";
        p.failures.add(at + std::string("an unexpected message box \"") + caption + "\" \"" + text + "\"\n" +
                       PortableDialogPicture(activeView().window));
        return dismissAnswer(type);
    }
    ++p.next;
    return checkMessage(p, *s, text, caption, type);
}

std::string helpCall(const char *file, UINT command, ULONG_PTR data) {
    std::string what = std::string("\"") + file + "\" ";
    if (command == HELP_KEY) return what + "key \"" + (data ? reinterpret_cast<const char *>(data) : "") + "\"";
    if (command == HELP_CONTEXT) return what + "context " + std::to_string(data);
    if (command == HELP_QUIT) return what + "quit";
    return what + "command " + std::to_string(command) + " " + std::to_string(data);
}

BOOL help(void *context, HWND, const char *file, UINT command, ULONG_PTR data) {
    Player &p = *static_cast<Player *>(context);
    const Step *s = p.current();
    std::string call = helpCall(file, command, data);
    std::string want;
    if (s) want = s->source.substr(std::min<std::size_t>(5, s->source.size()));
    if (s == nullptr || !s->is("help")) {
        p.failures.add("an unexpected help call " + call);
        return TRUE;
    }
    ++p.next;
    if (want != call) p.failures.add(*s, "but help was called with " + call);
    return TRUE;
}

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
    std::string substitute = s.word(3);
    if (s.is("preferences", 3) && s.is("default", 4)) kind = SUBST_PREF_DEFAULT, substitute.clear();
    else if (s.is("system", 3) && s.is("default", 4)) kind = SUBST_SYSTEM_DEFAULT, substitute.clear();
    if (!s.is("->", 2) || AddException(p.session, s.word(1).c_str(), substitute.c_str(), kind) == 0xFFFF)
        p.failures.add(s, "cannot add this exception");
}

std::vector<TestFont> fontNames(const Step &s, std::size_t &at) {
    std::vector<TestFont> fonts;
    for (; at < s.words.size() && s.words[at].quoted; ++at) fonts.push_back(TestFont{s.word(at), std::nullopt, 0});
    return fonts;
}

bool openSession(Player &p) {
    int counter = 0;
    for (const Step &s : p.scenario.session)
        if (s.is("fonts") && !writeFonts(p, s, counter)) p.failures.add(s, "cannot write the fonts");
        else if (s.is("system") && s.is("font", 1)) p.systemFont = s.word(2);
    p.dc = PortableCreateFolderDC(counter ? p.folder.file("fonts").c_str() : p.folder.path().c_str());
    if (rcMAIOpenMappingSession(&p.session, p.folder.file("vomr10.bin").c_str(), p.dc, p.systemFont.c_str(), nullptr, 0) != MAI_OK) {
        p.failures.add("the session cannot be opened");
        return false;
    }
    for (const Step &s : p.scenario.session) {
        if (s.is("fonts") || s.is("system")) continue;
        if (s.is("preference")) setPreference(p, s);
        else if (s.is("exception")) addException(p, s);
        else if (s.is("spelling") && s.is("mac", 1) && s.is("windows", 3)) AppendRawSpelling(p.session, s.word(2).c_str(), s.word(4).c_str());
        else if (s.is("help") && s.is("file", 1)) rcMAISetHelpFile(p.session, s.word(2).c_str());
        else p.failures.add(s, "unknown session step");
    }
    return true;
}

// The exported call; its result as the result line writes it.
std::string callOpen(Player &p) {
    const Step &s = p.scenario.open;
    if (s.is("preferences", 1)) {
        if (&rcMAIEditPreferences == nullptr) {
            p.failures.add(s, "the preferences dialog is not in this build");
            return "?";
        }
        return std::to_string(rcMAIEditPreferences(p.session));
    }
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
        HGLOBAL requested = PackFonts(p.session, p.requested);
        HGLOBAL available = PackFonts(p.session, p.available);
        p.resultList = hMAIMapRequest(p.session, available, requested, MAI_SPELL_TO_WINDOWS, MAI_RESULTS_SHOW, 1);
        rcMAIFreeList(p.session, requested);
        rcMAIFreeList(p.session, available);
        return p.resultList ? "list" : "none";
    }
    p.failures.add(s, "unknown call");
    return "?";
}

// ---- Afterwards ----

std::string exceptionLine(const ExceptionEntry &e) {
    std::string to = e.substituteKind == SUBST_PREF_DEFAULT     ? "preferences default"
                     : e.substituteKind == SUBST_SYSTEM_DEFAULT ? "system default"
                                                                : "\"" + std::string(e.substituteName) + "\"";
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

std::vector<std::string> substituteLines(Player &p) {
    std::vector<std::string> lines;
    if (p.resultList == nullptr) return lines;
    auto *list = static_cast<HandleList *>(GlobalLock(p.resultList));
    FontRecord *records = list ? pFontListLock(list) : nullptr;
    for (WORD i = 0; records && i < wFontCount(list) && i < p.requested.size(); ++i) {
        const FontRecord &r = records[i];
        std::string line = "\"" + p.requested[i].name + "\" -> \"" + r.name + "\" " + ((r.flags & FR_PERMANENT) ? "perm" : "temp");
        if (r.flags & FR_CHANGED) line += " changed";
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

void checkAfter(Player &p, const Step &s) {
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
            have.push_back(exceptionLine(e));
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
    if (openSession(p)) {
        Desktop desktop{&p, nextAction, refused, messageBox, help, 0, 0};
        PortableSetDesktop(&desktop);
        std::string result = callOpen(p);
        PortableSetDesktop(nullptr);
        if (const Step *left = p.current())
            p.failures.add(*left, "but the dialogs have closed (this and the following dialog steps were not played)");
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
