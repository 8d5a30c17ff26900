/*
 * The maimap commands.  Each takes what the command line asked of it and
 * the settings file, and returns the exit code.
 */
#ifndef MAIMAP_COMMANDS_H
#define MAIMAP_COMMANDS_H

#include <string>

#include "options.h"

int RunMap(const MapOptions &options, const std::string &settingsPath);
int RunPanose(const PanoseOptions &options, const std::string &settingsPath);
int RunPanoseMeasure(const PanoseOptions &options, const std::string &settingsPath);
int RunSpell(const SpellOptions &options, const std::string &settingsPath);
int RunPrefs(const PrefsOptions &options, const std::string &settingsPath);
int RunPrefsEdit(const std::string &fontsDir, const std::string &settingsPath);
int RunExceptions(const ExceptionOptions &options, const std::string &settingsPath);
int RunSpellings(const SpellingOptions &options, const std::string &settingsPath);
int RunDb(const DbOptions &options);

#endif
