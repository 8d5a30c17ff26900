// maimap fontconfig write / show / check / remove: the user's matching
// exceptions, and a run's substitutes, as fontconfig rules that every
// program asking fontconfig follows.  The file and its safety are the
// library's; this file gathers the names and tells the person.
#include <cstdio>
#include <memory>
#include <vector>

#include "cli.h"
#include "commands.h"
#include "display_text.h"
#include "document_output.h"
#include "name_file.h"

namespace {

struct RulesFree {
    void operator()(MaiFontconfigRules *rules) const { MaiFreeFontconfigRules(rules); }
};
using Rules = std::unique_ptr<MaiFontconfigRules, RulesFree>;

// Asks twice: without a buffer for the length, then into a string of that length. The size passed
// the second time counts the terminating null, which falls on the string's own terminator.
std::string RulesPath() {
    std::string path(MaiFontconfigRulesPath(nullptr, nullptr, 0), '\0');
    MaiFontconfigRulesPath(nullptr, path.data(), path.size() + 1);
    return path;
}

// A failure of the library on the rules file, which is never changed by it.
int Refusal(int code) {
    if (code == MAI_SUB_ERR_NOT_FOUND)
        return Fail("no fontconfig rules at " + Shown(RulesPath(), TABLE_COLUMNS) +
                    " ('maimap fontconfig write' makes them)");
    if (code == MAI_SUB_ERR_FILE || code == MAI_SUB_ERR_REFUSED || code == MAI_SUB_ERR_FOLDER)
        return Fail(Shown(MaiLastMessage(), TABLE_COLUMNS) + ": left as it is");
    // Other codes get the library's general report, which says nothing of the file being left
    // alone.
    return LibraryFail();
}

// Copies both names into strings of its own. The pointers start at empty text because a
// std::string must not be built from null. Check passes null for writable, having no use for it.
std::vector<std::string> Rule(const MaiFontconfigRules *rules, size_t i, int *writable) {
    const char *requested = "", *substitute = "";
    MaiGetFontconfigRule(rules, i, &requested, &substitute, writable);
    return {requested, substitute};
}

// A rule that cannot be written costs a warning, not the command: Write carries on afterwards.
void WarnUnwritable(const MaiFontconfigRules *rules) {
    for (size_t i = 0, n = MaiFontconfigRuleCount(rules); i < n; ++i) {
        int writable = 1;
        std::vector<std::string> r = Rule(rules, i, &writable);
        if (!writable) Warn("left out of the rules (not text fontconfig reads): " + Shown(r[0]) + " -> " + Shown(r[1]));
    }
}

// The names of the run whose substitutes join the exceptions' rules.
int RunNames(const FontconfigOptions &o, std::vector<std::string> *names) {
    *names = o.names;
    if (!o.from.empty())
        if (int rc = ReadNameFile(o.from, names)) return rc;
    std::string error;
    // Runs after the file is read, so that its names are fitted as well. Each name is changed in
    // place, and the first that does not fit ends the command.
    for (std::string &name : *names)
        if (!FitFontName(&name, &error)) return Fail(error);
    return 0;
}

// The run of the names, or of the documents' fonts; a document that
// cannot be read fails it, so that no rule it would have made goes amiss.
int MakeRun(MaiSubstituter *substituter, const std::vector<std::string> &names,
            const std::vector<std::string> &documents, MaiRun **run) {
    std::vector<const char *> given;
    // Documents take precedence: when there are some, names is not looked at. The pointers borrow
    // from the caller's strings, which must stay unchanged until the library call returns.
    for (const std::string &name : documents.empty() ? names : documents) given.push_back(name.c_str());
    int code = documents.empty() ? MaiSubstitute(substituter, given.data(), given.size(), run)
                                 : MaiSubstituteDocuments(substituter, given.data(), given.size(), 0, run);
    if (code != MAI_SUB_OK) return LibraryFail();
    // On this failure *run is still set, and MakeRules frees it.
    return ReportFailedDocuments(*run) > 0 ? EXIT_FAILURE_CODE : 0;
}

// The rules of the session's exceptions and, with names or documents, of
// their run.
int MakeRules(const Session &session, const std::vector<std::string> &names, const std::vector<std::string> &documents,
              Rules *rules) {
    // Both stay null when there are no names and no documents; the rules then come from the
    // exceptions alone.
    MaiSubstituter *substituter = nullptr;
    MaiRun *run = nullptr;
    int rc = 0;
    if (!names.empty() || !documents.empty()) {
        if (MaiOpenSubstituter(session.handle, session.folder, &substituter) != MAI_SUB_OK) rc = LibraryFail();
        else rc = MakeRun(substituter, names, documents, &run);
    }
    MaiFontconfigRules *made = nullptr;
    // The rules are made while the run still exists, and not at all once an earlier step has
    // failed.
    if (rc == 0 && MaiMakeFontconfigRules(session.handle, run, &made) != MAI_SUB_OK) rc = LibraryFail();
    rules->reset(made);
    // Success and failure both pass through here. The run goes before the substituter that made
    // it, the reverse of the order in which they were opened.
    MaiFreeRun(run);
    MaiCloseSubstituter(substituter);
    return rc;
}

// The names are checked before a session is opened, and the session is closed as soon as the rules
// are made, since writing needs only the rules. A failure in any step before the write leaves the
// rules file untouched.
int Write(const FontconfigOptions &o, const std::string &settingsPath) {
    std::vector<std::string> names;
    if (int rc = RunNames(o, &names)) return rc;
    Session session;
    if (int rc = OpenSession(settingsPath, "", &session)) return rc;
    Rules rules;
    int rc = MakeRules(session, names, o.documents, &rules);
    CloseSession(&session);
    if (rc != 0) return rc;
    // Warns before writing, so that the person learns of the dropped rules even if the write then
    // fails.
    WarnUnwritable(rules.get());
    size_t written = 0;
    if (int code = MaiWriteFontconfigRules(rules.get(), nullptr, &written)) return Refusal(code);
    std::printf("wrote %zu fontconfig rule%s to %s\n", written, written == 1 ? "" : "s",
                Shown(RulesPath(), TABLE_COLUMNS).c_str());
    return 0;
}

// Sets *rules only on success. Through changed the caller learns whether the file was edited by
// hand; ShowFile passes null because it prints the file either way.
int ReadRules(Rules *rules, int *changed) {
    MaiFontconfigRules *read = nullptr;
    if (int code = MaiReadFontconfigRules(nullptr, &read, changed)) return Refusal(code);
    rules->reset(read);
    return 0;
}

int ShowFile() {
    Rules rules;
    if (int rc = ReadRules(&rules, nullptr)) return rc;
    // fputs prints the text as it is: a percent sign in a font name is not taken as a format, and
    // no newline is added.
    std::fputs(MaiFontconfigRulesText(rules.get()), stdout);
    return 0;
}

// One face of fontconfig's answer; an empty family is shown as "nothing".
struct Answer {
    std::string family, style;
};

// "Maihq Sans: Regular, Bold; DejaVu Sans: Oblique": each family once, its
// faces in the order asked.
std::string AnswerText(const std::vector<Answer> &faces) {
    // The first pass collects the families in the order first met, the second gathers the styles
    // of each. Regular of A, Oblique of B and Bold of A thus give "A: Regular, Bold; B: Oblique".
    std::string text;
    std::vector<std::string> families;
    for (const Answer &f : faces) {
        bool known = false;
        for (const std::string &family : families) known = known || family == f.family;
        if (!known) families.push_back(f.family);
    }
    for (const std::string &family : families) {
        std::string styles;
        for (const Answer &f : faces)
            if (f.family == family) styles += (styles.empty() ? "" : ", ") + f.style;
        text += (text.empty() ? "" : "; ") + (family.empty() ? std::string("nothing") : family + ": " + styles);
    }
    return text;
}

// The faces fontconfig answers for rule i; *holds when each is the substitute's.
std::vector<Answer> Answers(const MaiFontconfigRules *rules, size_t i, bool *holds) {
    std::vector<Answer> faces;
    *holds = true;
    // One face that is not the substitute's clears *holds for good, but the loop goes on so that
    // the table can show the answer for each face asked.
    for (int face = 0; face < MAI_FACES_ASKED; ++face) {
        const char *family = "", *style = "";
        int ofSubstitute = 0;
        MaiFontconfigAnswer(rules, i, face, &family, &style, &ofSubstitute);
        faces.push_back({family, style});
        *holds = *holds && ofSubstitute;
    }
    return faces;
}

// The exit status carries the verdict: 0 when each rule holds or there are none, a failure when at
// least one is overridden. A file changed by hand ends the check before fontconfig is asked.
int Check() {
    Rules rules;
    int changed = 0;
    if (int rc = ReadRules(&rules, &changed)) return rc;
    if (changed)
        return Fail(Shown(RulesPath(), TABLE_COLUMNS) + " was changed by hand: 'maimap fontconfig write' "
                    "writes it anew");
    if (MaiAskFontconfig(rules.get()) != MAI_SUB_OK) return LibraryFail();
    size_t n = MaiFontconfigRuleCount(rules.get());
    if (n == 0) {
        std::printf("no rules in %s\n", Shown(RulesPath(), TABLE_COLUMNS).c_str());
        return 0;
    }
    std::vector<std::vector<std::string>> rows{{"Requested", "Rule", "fontconfig answers", "Result"}};
    // Once false it stays false, while the remaining rules are still checked and listed.
    bool all = true;
    for (size_t i = 0; i < n; ++i) {
        bool holds = false;
        std::vector<std::string> row = Rule(rules.get(), i, nullptr);
        row.push_back(AnswerText(Answers(rules.get(), i, &holds)));
        row.push_back(holds ? "ok" : "overridden");
        rows.push_back(row);
        all = all && holds;
    }
    PrintColumns(rows);
    return all ? 0 : EXIT_FAILURE_CODE;
}

int Remove() {
    if (int code = MaiRemoveFontconfigRules(nullptr)) return Refusal(code);
    std::printf("removed %s\n", Shown(RulesPath(), TABLE_COLUMNS).c_str());
    return 0;
}

}  // namespace

int RunFontconfig(const FontconfigOptions &options, const std::string &settingsPath) {
    // A length of 0 means there is no path. Testing it here, ahead of the switch, lets the verbs
    // call RulesPath without checking again.
    if (MaiFontconfigRulesPath(nullptr, nullptr, 0) == 0) return Fail("no configuration folder: set HOME or XDG_CONFIG_HOME");
    switch (options.verb) {
    case FontconfigVerb::Write: return Write(options, settingsPath);
    case FontconfigVerb::Show: return ShowFile();
    case FontconfigVerb::Check: return Check();
    case FontconfigVerb::Remove: return Remove();
    }
    return EXIT_USAGE;
}
