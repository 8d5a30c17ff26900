/*
 * The maimap commands.  Each takes the arguments after its name and the
 * settings file, and returns the exit code.
 */
#ifndef MAIMAP_COMMANDS_H
#define MAIMAP_COMMANDS_H

#include <string>
#include <vector>

using Args = std::vector<std::string>;

int RunMap(const Args &args, const std::string &settingsPath);
int RunPanose(const Args &args, const std::string &settingsPath);
int RunSpell(const Args &args, const std::string &settingsPath);
int RunPrefs(const Args &args, const std::string &settingsPath);
int RunExceptions(const Args &args, const std::string &settingsPath);
int RunSpellings(const Args &args, const std::string &settingsPath);
int RunDb(const Args &args, const std::string &settingsPath);

extern const char *const MAP_HELP;
extern const char *const PANOSE_HELP;
extern const char *const SPELL_HELP;
extern const char *const PREFS_HELP;
extern const char *const EXCEPTIONS_HELP;
extern const char *const SPELLINGS_HELP;
extern const char *const DB_HELP;

#endif
