// maimap fontconfig write / show / check / remove: the user's matching
// exceptions, and a run's substitutes, as fontconfig rules that every
// program asking fontconfig follows.  The file and its safety are
// substitute/'s; this file gathers the rules and tells the person.
#include <array>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "cli.h"
#include "commands.h"
#include "display_text.h"
#include "fontconfig_answers.h"
#include "fontconfig_rules_file.h"
#include "lists/exceptions.h"
#include "name_file.h"
#include "settings/settings.h"
#include "substitutes.h"

namespace {

std::string Field(const char *text) { return std::string(text, strnlen(text, FONT_NAME_SIZE)); }

// What fontconfig is to put after an exception's missing font: the named
// font, the preferences' default font, or the generic family the system
// default font is fontconfig's answer for.
std::string ExceptionTarget(Session &session, const ExceptionEntry &e) {
    if (e.substituteKind == SUBST_NAMED) return Field(e.substituteName);
    if (e.substituteKind == SUBST_SYSTEM_DEFAULT) return "sans-serif";
    char font[FONT_NAME_SIZE] = {};
    rcMAIGetPreferences(session.handle, MAI_PREF_DEFAULT_FONT, font, MAI_TAG_END);
    return Field(font);
}

void AddExceptions(Session &session, std::vector<FontconfigRule> *rules) {
    std::vector<ExceptionEntry> entries;
    {
        SessionAccess access(session.handle);
        SessionSettings *s = access.settings();
        if (s == nullptr) return;
        std::array<WORD, MAX_LIST_ITEMS> order{};
        vSortExceptionIndex(s, order.data());
        for (WORD i = 0, n = wExceptionCount(s); i < n; ++i) {
            ExceptionEntry e{};
            vGetException(s, order[i], &e);
            entries.push_back(e);
        }
    }
    for (const ExceptionEntry &e : entries) AddFontconfigRule(rules, Field(e.missingName), ExceptionTarget(session, e));
}

// The run's substitutes for the families that are not installed; an
// installed family needs no rule, and one fontconfig already has.
int AddRunSubstitutes(Session &session, const FontconfigOptions &o, std::vector<FontconfigRule> *rules) {
    MapInput in;
    in.session = session.handle;
    in.names = o.names;
    in.nearest = false;
    if (!o.from.empty())
        if (int rc = ReadNameFile(o.from, &in.names)) return rc;
    std::string error;
    for (std::string &name : in.names)
        if (!FitFontName(&name, &error)) return Fail(error);
    if (in.names.empty()) return 0;
    if (int rc = FindNumberSources("", &in.sources)) return rc;
    MapRun run;
    if (int rc = MapNames(in, &run)) return rc;
    for (const Substitution &s : run.results)
        if (s.face >= 0 && s.method != "available" && s.method != "none") AddFontconfigRule(rules, s.name.family, s.family);
    return 0;
}

void WarnUnwritable(const std::vector<FontconfigRule> &rules) {
    for (const FontconfigRule &r : rules)
        if (!bRuleNameWritable(r.requested) || !bRuleNameWritable(r.substitute))
            Warn("left out of the rules (not text fontconfig reads): " + Shown(r.requested) + " -> " +
                 Shown(r.substitute));
}

int Refusal(const std::string &configHome, RulesFileResult result) {
    std::string path = RulesFilePath(configHome);
    if (result == RulesFileResult::absent)
        return Fail("no fontconfig rules at " + Shown(path, TABLE_COLUMNS) + " ('maimap fontconfig write' makes them)");
    return Fail(Shown(path, TABLE_COLUMNS) + " " + RulesFileResultText(result) + ": left as it is");
}

int Write(const FontconfigOptions &o, const std::string &settingsPath, const std::string &configHome) {
    Session session;
    if (int rc = OpenSession(settingsPath, "", &session)) return rc;
    std::vector<FontconfigRule> rules;
    AddExceptions(session, &rules);
    int rc = AddRunSubstitutes(session, o, &rules);
    CloseSession(&session);
    if (rc != 0) return rc;
    WarnUnwritable(rules);
    RulesFileResult result = InstallFontconfigRules(configHome, rules);
    if (result != RulesFileResult::ok) return Refusal(configHome, result);
    size_t written = 0;
    for (const FontconfigRule &r : rules) written += bRuleNameWritable(r.requested) && bRuleNameWritable(r.substitute);
    std::printf("wrote %zu fontconfig rule%s to %s\n", written, written == 1 ? "" : "s",
                Shown(RulesFilePath(configHome), TABLE_COLUMNS).c_str());
    return 0;
}

int ShowFile(const std::string &configHome) {
    std::string text;
    RulesFileResult result = ReadRulesFile(configHome, &text);
    if (result != RulesFileResult::ok) return Refusal(configHome, result);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

// "Maihq Sans: Regular, Bold; DejaVu Sans: Oblique": each family once, its
// faces in the order asked.
std::string AnswerText(const RuleAnswers &a) {
    std::string text;
    std::vector<std::string> families;
    for (const FontconfigAnswer &f : a.faces) {
        bool known = false;
        for (const std::string &family : families) known = known || family == f.family;
        if (!known) families.push_back(f.family);
    }
    for (const std::string &family : families) {
        std::string styles;
        for (const FontconfigAnswer &f : a.faces)
            if (f.family == family) styles += (styles.empty() ? "" : ", ") + f.style;
        text += (text.empty() ? "" : "; ") + (family.empty() ? std::string("nothing") : family + ": " + styles);
    }
    return text;
}

int Check(const std::string &configHome) {
    std::string text;
    RulesFileResult result = ReadRulesFile(configHome, &text);
    if (result != RulesFileResult::ok) return Refusal(configHome, result);
    FontconfigRules rules;
    if (!ReadFontconfigRules(text, &rules))
        return Fail(Shown(RulesFilePath(configHome), TABLE_COLUMNS) + " was changed by hand: 'maimap fontconfig write' "
                    "writes it anew");
    bool loaded = false;
    std::vector<RuleAnswers> answers = AskFontconfig(rules.rules, &loaded);
    if (!loaded) return Fail("fontconfig cannot load its configuration");
    if (answers.empty()) {
        std::printf("no rules in %s\n", Shown(RulesFilePath(configHome), TABLE_COLUMNS).c_str());
        return 0;
    }
    std::vector<std::vector<std::string>> rows{{"Requested", "Rule", "fontconfig answers", "Result"}};
    bool all = true;
    for (const RuleAnswers &a : answers) {
        rows.push_back({a.rule.requested, a.rule.substitute, AnswerText(a), a.holds ? "ok" : "overridden"});
        all = all && a.holds;
    }
    PrintColumns(rows);
    return all ? 0 : EXIT_FAILURE_CODE;
}

int Remove(const std::string &configHome) {
    RulesFileResult result = RemoveFontconfigRules(configHome);
    if (result != RulesFileResult::ok) return Refusal(configHome, result);
    std::printf("removed %s\n", Shown(RulesFilePath(configHome), TABLE_COLUMNS).c_str());
    return 0;
}

}  // namespace

int RunFontconfig(const FontconfigOptions &options, const std::string &settingsPath) {
    std::string configHome = UserConfigHome();
    if (configHome.empty()) return Fail("no configuration folder: set HOME or XDG_CONFIG_HOME");
    switch (options.verb) {
    case FontconfigVerb::Write: return Write(options, settingsPath, configHome);
    case FontconfigVerb::Show: return ShowFile(configHome);
    case FontconfigVerb::Check: return Check(configHome);
    case FontconfigVerb::Remove: return Remove(configHome);
    }
    return EXIT_USAGE;
}
