// maimap prefs: shows the preferences, or sets them.  Every setting is
// checked before any is applied, and the file is saved only when all of
// them took effect as given.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "cli.h"
#include "display_text.h"
#include "commands.h"
#include "json_document.h"
#include "maihq7_substitute.h"

namespace {

// Turns KEY=VALUE arguments into changed preferences, or reads the stored ones and prints them as
// a table or JSON. Setting runs in two stages joined by a Changes record: ParseChanges fills it
// from the arguments alone, then SetPreferences opens a session and hands over the fields that
// were given. Showing copies the values out of a session, closes it, and prints only from the
// copies.
const std::string BOOLEAN_EXPECTED = "must be on/off, yes/no, true/false or 1/0: ";

// The flags say which keys were given, since zero is a real value: tolerance=0 leaves
// toleranceValue at 0 and must still be applied. The value types match those ShowPreferences reads
// back with, because the tagged library calls take bare addresses.
struct Changes {
    bool tolerance = false, font = false, mapping = false, showResults = false;
    WORD toleranceValue = 0, mappingValue = 0;
    DWORD showResultsValue = 0;
    std::string fontName;
};

int ParseChanges(const std::vector<std::string> &args, Changes *c) {
    std::vector<std::string> seen;
    for (const std::string &a : args) {
        size_t eq = a.find('=');
        if (eq == std::string::npos) return UsageError("prefs", "expected KEY=VALUE: " + Shown(a));
        // The split is at the first equals sign, so "default-font=A=B" gives the value "A=B". An
        // argument such as "=5" has an empty key and ends at the unknown preference error.
        std::string key = a.substr(0, eq), value = a.substr(eq + 1);
        // Two values for one key conflict: neither is taken.
        if (std::find(seen.begin(), seen.end(), key) != seen.end())
            return UsageError("prefs", Shown(key) + " given twice");
        seen.push_back(key);
        bool on = false;
        long number = 0;
        std::string error;
        if (key == "tolerance") {
            if (!ParseNumber(value, 0, 100, &number))
                return UsageError("prefs", "tolerance must be a whole number from 0 to 100: " + Shown(value));
            c->tolerance = true;
            // The range check above keeps the number within 0 to 100, so the narrowing to WORD
            // loses nothing.
            c->toleranceValue = static_cast<WORD>(number);
        } else if (key == "default-font") {
            // FitFontName works on value in place, so fontName must be taken after it;
            // SetPreferences later compares the stored name with this fitted one.
            if (!FitFontName(&value, &error)) return UsageError("prefs", "default-font: " + error);
            c->font = true;
            c->fontName = value;
        } else if (key == "mapping") {
            if (!ParseBoolean(value, &on)) return UsageError("prefs", "mapping " + BOOLEAN_EXPECTED + Shown(value));
            c->mapping = true;
            // On is passed as 8, not 1; code that reads the preference back should test for
            // nonzero, as both printers here do.
            c->mappingValue = on ? 8 : 0;
        } else if (key == "show-results") {
            if (!ParseBoolean(value, &on))
                return UsageError("prefs", "show-results " + BOOLEAN_EXPECTED + Shown(value));
            c->showResults = true;
            c->showResultsValue = on ? 1 : 0;
        } else {
            return UsageError("prefs", "unknown preference: " + Shown(key));
        }
    }
    return 0;
}

int SetPreferences(const std::vector<std::string> &args, const std::string &settingsPath) {
    Changes c;
    // Parsing comes before OpenSession, so a usage error returns with no session to close.
    if (int rc = ParseChanges(args, &c)) return rc;
    Session session;
    if (int rc = OpenSession(settingsPath, "", &session, true)) return rc;
    HGLOBAL s = session.handle;
    // The font goes first because it is the one setting that can be refused at this point; the
    // early return closes the session without saving.
    if (c.font) {
        // The library puts the system default font in place of a font that
        // is not installed; that is refused here rather than saved.
        char stored[MAI_NAME_SIZE] = {};
        rcMAISetPreferences(s, MAI_PREF_DEFAULT_FONT, c.fontName.c_str(), MAI_TAG_END);
        rcMAIGetPreferences(s, MAI_PREF_DEFAULT_FONT, stored, MAI_TAG_END);
        if (!MaiSameName(stored, c.fontName.c_str())) {
            CloseSession(&session);
            return Fail("default-font: not installed: " + Shown(c.fontName));
        }
    }
    if (c.tolerance) rcMAISetPreferences(s, MAI_PREF_TOLERANCE, &c.toleranceValue, MAI_TAG_END);
    if (c.mapping) rcMAISetPreferences(s, MAI_PREF_MAPPING, &c.mappingValue, MAI_TAG_END);
    if (c.showResults) rcMAISetPreferences(s, MAI_PREF_SHOW_RESULTS, &c.showResultsValue, MAI_TAG_END);
    return SaveAndCloseSession(&session);
}

// font is a borrowed pointer into the caller's buffer, so the record must not outlive that buffer.
struct ShownPreferences {
    std::string settingsPath;
    bool exists = false;
    WORD mapping = 0, tolerance = 0;
    DWORD showResults = 0;
    const char *font = "";
};

void PrintPreferencesJson(const ShownPreferences &p) {
    PrintJsonDocument("prefs", {{"settingsFile", p.settingsPath},
                                {"settingsFileExists", p.exists},
                                {"mapping", p.mapping != 0},
                                {"showResults", p.showResults != 0},
                                {"tolerance", p.tolerance},
                                {"defaultFont", p.font}});
}

int ShowPreferences(const std::string &settingsPath, bool json) {
    Session session;
    if (int rc = OpenSession(settingsPath, "", &session)) return rc;
    char font[MAI_NAME_SIZE] = {};
    WORD mapping = 0, tolerance = 0;
    DWORD showResults = 0;
    WORD rc = rcMAIGetPreferences(session.handle, MAI_PREF_DEFAULT_FONT, font, MAI_PREF_MAPPING, &mapping,
                                  MAI_PREF_TOLERANCE, &tolerance, MAI_PREF_SHOW_RESULTS, &showResults, MAI_TAG_END);
    // The values are already in locals, so closing before rc is tested covers success and failure
    // with one call.
    CloseSession(&session);
    if (rc != MAI_OK) return Fail("cannot read the preferences (error " + std::to_string(rc) + ")");
    std::error_code ec;
    // The error_code overload does not throw; if the check itself fails it returns false.
    bool exists = std::filesystem::exists(settingsPath, ec);
    if (json) {
        PrintPreferencesJson({settingsPath, exists, mapping, tolerance, showResults, font});
        return 0;
    }
    std::printf("settings file   %s%s\n", Shown(settingsPath, TABLE_COLUMNS).c_str(), exists ? "" : " (not created yet: built-in defaults)");
    std::printf("font matching   %s\n", mapping ? "on" : "off");
    std::printf("show results    %s\n", showResults ? "on" : "off");
    std::printf("tolerance       %u\n", tolerance);
    std::printf("default font    %s\n", Shown(font, TABLE_COLUMNS).c_str());
    return 0;
}

}  // namespace

// The order settles mixed options: edit wins over any changes given, and json counts only when
// there are neither.
int RunPrefs(const PrefsOptions &options, const std::string &settingsPath) {
    if (options.edit) return RunPrefsEdit(options.fontsDir, settingsPath);
    if (options.changes.empty()) return ShowPreferences(settingsPath, options.json);
    return SetPreferences(options.changes, settingsPath);
}
