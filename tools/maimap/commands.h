/*
 * The maimap commands.  Each takes what the command line asked of it and
 * the settings file, and returns the exit code.
 */
#ifndef MAIMAP_COMMANDS_H
#define MAIMAP_COMMANDS_H

#include <string>

#include "maihq7.h"
#include "options.h"

int RunMap(const MapOptions &options, const std::string &settingsPath);
int RunPanose(const PanoseOptions &options, const std::string &settingsPath);
int RunPanoseMeasure(const PanoseOptions &options, const std::string &settingsPath);
/* "2 11 6 4 2 2 2 2 2 4", as both panose commands show a number. */
std::string PanoseDigits(const BYTE *panose);
int RunSpell(const SpellOptions &options, const std::string &settingsPath);
int RunPrefs(const PrefsOptions &options, const std::string &settingsPath);
int RunPrefsEdit(const std::string &fontsDir, const std::string &settingsPath);
int RunExceptions(const ExceptionOptions &options, const std::string &settingsPath);
int RunSpellings(const SpellingOptions &options, const std::string &settingsPath);
int RunDb(const DbOptions &options);
int RunFontconfig(const FontconfigOptions &options, const std::string &settingsPath);

#endif
