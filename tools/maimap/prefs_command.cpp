// maimap prefs: shows the preferences, or sets them.  Every setting is
// checked before any is applied, and the file is saved only when all of
// them took effect as given.
#include <cstdio>
#include <filesystem>

#include "cli.h"
#include "commands.h"
#include "frame/names.h"

const char *const PREFS_HELP =
    "usage: maimap prefs\n"
    "       maimap prefs set KEY=VALUE...\n"
    "\n"
    "Shows the font matching preferences of the settings file, or sets them:\n"
    "  tolerance=N          substitution tolerance, 0 (exact) to 100 (loose)\n"
    "  default-font=NAME    the font used when nothing is within the tolerance;\n"
    "                       it must be installed\n"
    "  mapping=on|off       whether font matching is allowed\n"
    "  show-results=on|off  whether hosts show the results dialog by preference\n"
    "The settings file is created by the first change.\n"
    "\n"
    "options:\n"
    "  --settings FILE      use this settings file\n";

namespace {

struct Changes {
    bool tolerance = false, font = false, mapping = false, showResults = false;
    WORD toleranceValue = 0, mappingValue = 0;
    DWORD showResultsValue = 0;
    std::string fontName;
};

bool ParseSwitch(const std::string &value, bool *on) {
    if (value == "on" || value == "yes" || value == "1") *on = true;
    else if (value == "off" || value == "no" || value == "0") *on = false;
    else return false;
    return true;
}

int ParseChanges(const Args &args, Changes *c) {
    if (args.empty()) return UsageError("prefs", "'prefs set' needs at least one KEY=VALUE");
    for (const std::string &a : args) {
        size_t eq = a.find('=');
        if (eq == std::string::npos) return UsageError("prefs", "expected KEY=VALUE: " + a);
        std::string key = a.substr(0, eq), value = a.substr(eq + 1);
        bool on = false;
        long number = 0;
        std::string error;
        if (key == "tolerance") {
            if (!ParseNumber(value, 0, 100, &number))
                return UsageError("prefs", "tolerance must be a whole number from 0 to 100: " + value);
            c->tolerance = true;
            c->toleranceValue = static_cast<WORD>(number);
        } else if (key == "default-font") {
            if (!CheckFontName(value, &error)) return Fail("default-font: " + error);
            c->font = true;
            c->fontName = value;
        } else if (key == "mapping") {
            if (!ParseSwitch(value, &on)) return UsageError("prefs", "mapping must be on or off: " + value);
            c->mapping = true;
            c->mappingValue = on ? 8 : 0;
        } else if (key == "show-results") {
            if (!ParseSwitch(value, &on)) return UsageError("prefs", "show-results must be on or off: " + value);
            c->showResults = true;
            c->showResultsValue = on ? 1 : 0;
        } else {
            return UsageError("prefs", "unknown preference: " + key);
        }
    }
    return 0;
}

int SetPreferences(const Args &args, const std::string &settingsPath) {
    Changes c;
    if (int rc = ParseChanges(args, &c)) return rc;
    Session session;
    if (int rc = OpenSession(settingsPath, "", &session, true)) return rc;
    HGLOBAL s = session.handle;
    if (c.font) {
        // The library puts the system default font in place of a font that
        // is not installed; that is refused here rather than saved.
        char stored[FONT_NAME_SIZE] = {};
        rcMAISetPreferences(s, MAI_PREF_DEFAULT_FONT, c.fontName.c_str(), MAI_TAG_END);
        rcMAIGetPreferences(s, MAI_PREF_DEFAULT_FONT, stored, MAI_TAG_END);
        if (iCompareNames(stored, c.fontName.c_str()) != 0) {
            CloseSession(&session);
            return Fail("default-font: not installed: " + c.fontName);
        }
    }
    if (c.tolerance) rcMAISetPreferences(s, MAI_PREF_TOLERANCE, &c.toleranceValue, MAI_TAG_END);
    if (c.mapping) rcMAISetPreferences(s, MAI_PREF_MAPPING, &c.mappingValue, MAI_TAG_END);
    if (c.showResults) rcMAISetPreferences(s, MAI_PREF_SHOW_RESULTS, &c.showResultsValue, MAI_TAG_END);
    return SaveAndCloseSession(&session);
}

int ShowPreferences(const std::string &settingsPath) {
    Session session;
    if (int rc = OpenSession(settingsPath, "", &session)) return rc;
    char font[FONT_NAME_SIZE] = {};
    WORD mapping = 0, tolerance = 0;
    DWORD showResults = 0;
    WORD rc = rcMAIGetPreferences(session.handle, MAI_PREF_DEFAULT_FONT, font, MAI_PREF_MAPPING, &mapping,
                                  MAI_PREF_TOLERANCE, &tolerance, MAI_PREF_SHOW_RESULTS, &showResults, MAI_TAG_END);
    CloseSession(&session);
    if (rc != MAI_OK) return Fail("cannot read the preferences (error " + std::to_string(rc) + ")");
    std::error_code ec;
    bool exists = std::filesystem::exists(settingsPath, ec);
    std::printf("settings file   %s%s\n", settingsPath.c_str(), exists ? "" : " (not created yet: built-in defaults)");
    std::printf("font matching   %s\n", mapping ? "on" : "off");
    std::printf("show results    %s\n", showResults ? "on" : "off");
    std::printf("tolerance       %u\n", tolerance);
    std::printf("default font    %s\n", font);
    return 0;
}

}  // namespace

int RunPrefs(const Args &args, const std::string &settingsPath) {
    if (args.empty()) return ShowPreferences(settingsPath);
    if (args[0] == "set") return SetPreferences(Args(args.begin() + 1, args.end()), settingsPath);
    if (args[0] == "show" && args.size() == 1) return ShowPreferences(settingsPath);
    return UsageError("prefs", "unknown prefs command: " + args[0]);
}
