// The fontconfig rules for hosts: gathered from a session's exceptions and
// a run's substitutes, installed, read back, asked about and removed.  The
// file's layout and its safety are fontconfig_rules*'s; this file turns
// their results into result codes with a message naming the file.
#include <cstring>
#include <string>
#include <vector>

#include "fontconfig_answers.h"
#include "fontconfig_rules.h"
#include "fontconfig_rules_file.h"
#include "run.h"
#include "status.h"

// Gives hosts a handle for a set of fontconfig rules, with the rules, their file text and
// fontconfig's answers. MaiMakeFontconfigRules fills one from a session and a run,
// MaiReadFontconfigRules from the installed file; either can then be written, listed or asked
// about. Answers exist only after MaiAskFontconfig, one for each rule in the same order. Strings
// handed out point into the handle, so they last no longer than it does, and
// MaiFreeFontconfigRules ends it.
struct MaiFontconfigRules {
    std::vector<FontconfigRule> rules;
    std::string text;
    std::vector<RuleAnswers> answers;  // after MaiAskFontconfig
};

// Hosts pick an answer with the MAI_FACE constants, which index FACES_ASKED directly; reordering
// either one alone would hand out the wrong face's answer, so the build stops instead.
static_assert(FACES_ASKED.size() == MAI_FACES_ASKED && FACES_ASKED[MAI_FACE_BOLD_ITALIC].slant != 0 &&
              FACES_ASKED[MAI_FACE_BOLD].slant == 0 && FACES_ASKED[MAI_FACE_ITALIC].weight < FACES_ASKED[MAI_FACE_BOLD].weight);

namespace {

// Null and an empty string both mean the user's own configuration folder. The result can still be
// empty, which the callers test for.
std::string ConfigHome(const char *configHome) {
    return configHome != nullptr && configHome[0] != '\0' ? std::string(configHome) : UserConfigHome();
}

// The length is bounded by the field's size, so a name that fills the field without a terminating
// zero is not read past its end.
std::string Field(const char *text) { return std::string(text, strnlen(text, MAI_NAME_SIZE)); }

// What fontconfig is to put after an exception's missing font: the named
// font, the preferences' default font, or the generic family the system
// font is fontconfig's answer for.
std::string ExceptionTarget(HGLOBAL session, const MaiException &e) {
    if (e.kind == MAI_SUBSTITUTE_NAMED) return Field(e.substitute);
    if (e.kind == MAI_SUBSTITUTE_SYSTEM_DEFAULT) return "sans-serif";
    // Any other kind takes the session's default font.
    char font[MAI_NAME_SIZE] = {};
    rcMAIGetPreferences(session, MAI_PREF_DEFAULT_FONT, font, MAI_TAG_END);
    return Field(font);
}

// Stops at the first exception that cannot be read and returns its code. Rules added before it
// stay in the vector, which the caller throws away.
int AddExceptions(HGLOBAL session, std::vector<FontconfigRule> *rules) {
    size_t count = 0;
    if (int rc = MaiExceptionCount(session, &count)) return rc;
    for (size_t i = 0; i < count; ++i) {
        MaiException e{};
        if (int rc = MaiGetException(session, i, &e)) return rc;
        AddFontconfigRule(rules, Field(e.missing), ExceptionTarget(session, e));
    }
    return MAI_SUB_OK;
}

// An installed family needs no rule, and one fontconfig already has.
void AddRunSubstitutes(const MaiRun &run, std::vector<FontconfigRule> *rules) {
    for (const Substitution &s : run.run.results)
        if (s.face >= 0 && s.method != Method::available && s.method != Method::none)
            AddFontconfigRule(rules, s.name.family, s.family);
}

// Covers success as well, so a caller can pass a result straight through. An absent file has a
// code of its own, which lets a host tell "nothing installed" from a file that could not be
// handled.
int FileFailure(const std::string &configHome, RulesFileResult result) {
    std::string path = RulesFilePath(configHome);
    switch (result) {
    case RulesFileResult::ok: return Succeed();
    case RulesFileResult::absent: return Refuse(MAI_SUB_ERR_NOT_FOUND, "no fontconfig rules at " + path);
    case RulesFileResult::refused: return Refuse(MAI_SUB_ERR_REFUSED, path + " " + RulesFileResultText(result));
    case RulesFileResult::noFolder: return Refuse(MAI_SUB_ERR_FOLDER, path + " " + RulesFileResultText(result));
    default: return Refuse(MAI_SUB_ERR_FILE, path + " " + RulesFileResultText(result));
    }
}

int NoConfigHome() { return Refuse(MAI_SUB_ERR_FOLDER, "no configuration folder: set HOME or XDG_CONFIG_HOME"); }

// A rule counts only when both of its names can be written: of five rules, one with an unwritable
// substitute, the count is 4.
size_t WritableCount(const std::vector<FontconfigRule> &rules) {
    size_t n = 0;
    for (const FontconfigRule &r : rules) n += bRuleNameWritable(r.requested) && bRuleNameWritable(r.substitute);
    return n;
}

}  // namespace

// Returns the path's full length without the terminating zero, whatever fits in out, so a host can
// call with a null out to learn the size and then pass one byte more. Without a configuration
// folder the path is empty and the length 0.
size_t MaiFontconfigRulesPath(const char *config_home, char *out, size_t size) {
    std::string home = ConfigHome(config_home);
    std::string path = home.empty() ? "" : RulesFilePath(home);
    if (out != nullptr && size > 0) {
        // One byte is kept for the zero: a path of 40 bytes in a buffer of 16 copies 15 and still
        // returns 40.
        size_t n = path.size() < size ? path.size() : size - 1;
        std::memcpy(out, path.data(), n);
        out[n] = '\0';
    }
    return path.size();
}

// On success the caller owns *rules; after a failure it is null and nothing needs freeing. The run
// is optional, and its substitutes are added after the session's exceptions.
int MaiMakeFontconfigRules(HGLOBAL session, const MaiRun *run, MaiFontconfigRules **rules) {
    if (rules == nullptr) return Refuse(MAI_SUB_ERR_ARGUMENT, "no place for the rules");
    *rules = nullptr;
    auto *made = new MaiFontconfigRules;
    if (int rc = AddExceptions(session, &made->rules)) {
        delete made;
        return rc;
    }
    if (run != nullptr) AddRunSubstitutes(*run, &made->rules);
    // The folder count is the installing write's business; 0 is a stand-in.
    made->text = FontconfigRulesText({made->rules, 0});
    *rules = made;
    return Succeed();
}

// A file that can be read but does not parse as rules is still a success: *changed becomes 1, the
// rule list stays empty and the text is kept for showing. Failing to get the file at all returns
// an error and no handle.
int MaiReadFontconfigRules(const char *config_home, MaiFontconfigRules **rules, int *changed) {
    if (rules == nullptr) return Refuse(MAI_SUB_ERR_ARGUMENT, "no place for the rules");
    *rules = nullptr;
    if (changed != nullptr) *changed = 0;
    std::string home = ConfigHome(config_home);
    if (home.empty()) return NoConfigHome();
    std::string text;
    RulesFileResult result = ReadRulesFile(home, &text);
    if (result != RulesFileResult::ok) return FileFailure(home, result);
    auto *read = new MaiFontconfigRules;
    FontconfigRules found;
    if (ReadFontconfigRules(text, &found)) read->rules = found.rules;
    else if (changed != nullptr) *changed = 1;
    read->text = text;
    *rules = read;
    return Succeed();
}

void MaiFreeFontconfigRules(MaiFontconfigRules *rules) { delete rules; }

size_t MaiFontconfigRuleCount(const MaiFontconfigRules *rules) { return rules ? rules->rules.size() : 0; }

// Each output may be null when the host does not want it. The two names stay the handle's and must
// not be freed.
int MaiGetFontconfigRule(const MaiFontconfigRules *rules, size_t index, const char **requested,
                         const char **substitute, int *writable) {
    if (rules == nullptr || index >= rules->rules.size())
        return Refuse(MAI_SUB_ERR_ARGUMENT, "no rule at index " + std::to_string(index));
    const FontconfigRule &r = rules->rules[index];
    if (requested != nullptr) *requested = r.requested.c_str();
    if (substitute != nullptr) *substitute = r.substitute.c_str();
    if (writable != nullptr) *writable = bRuleNameWritable(r.requested) && bRuleNameWritable(r.substitute);
    return Succeed();
}

const char *MaiFontconfigRulesText(const MaiFontconfigRules *rules) { return rules ? rules->text.c_str() : ""; }

int MaiWriteFontconfigRules(const MaiFontconfigRules *rules, const char *config_home, size_t *written) {
    // Zeroed before any check, so a failed write reports no rules written.
    if (written != nullptr) *written = 0;
    if (rules == nullptr) return Refuse(MAI_SUB_ERR_ARGUMENT, "no rules");
    std::string home = ConfigHome(config_home);
    if (home.empty()) return NoConfigHome();
    RulesFileResult result = InstallFontconfigRules(home, rules->rules);
    if (result != RulesFileResult::ok) return FileFailure(home, result);
    if (written != nullptr) *written = WritableCount(rules->rules);
    return Succeed();
}

int MaiRemoveFontconfigRules(const char *config_home) {
    std::string home = ConfigHome(config_home);
    if (home.empty()) return NoConfigHome();
    // Removing rules that are not there comes back as MAI_SUB_ERR_NOT_FOUND if the removal reports
    // the file absent.
    return FileFailure(home, RemoveFontconfigRules(home));
}

// Asking again replaces the earlier answers, so strings MaiFontconfigAnswer gave before are no
// longer valid. When the configuration does not load, the answers are left empty.
int MaiAskFontconfig(MaiFontconfigRules *rules) {
    if (rules == nullptr) return Refuse(MAI_SUB_ERR_ARGUMENT, "no rules");
    bool loaded = false;
    rules->answers = AskFontconfig(rules->rules, &loaded);
    if (!loaded) return Refuse(MAI_SUB_ERR_LIBRARY, "fontconfig cannot load its configuration");
    return Succeed();
}

int MaiFontconfigAnswer(const MaiFontconfigRules *rules, size_t index, int face, const char **family,
                        const char **style, int *of_substitute) {
    // The index is checked against the answers and not the rules, so before a successful
    // MaiAskFontconfig any index is refused, even one that names a rule.
    if (rules == nullptr || index >= rules->answers.size() || face < 0 || face >= MAI_FACES_ASKED)
        return Refuse(MAI_SUB_ERR_ARGUMENT, "no answer at index " + std::to_string(index) + " (asked fontconfig?)");
    const FontconfigAnswer &a = rules->answers[index].faces[static_cast<size_t>(face)];
    if (family != nullptr) *family = a.family.c_str();
    if (style != nullptr) *style = a.style.c_str();
    if (of_substitute != nullptr) *of_substitute = a.ofSubstitute;
    return Succeed();
}
