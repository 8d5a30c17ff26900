// Fixes the fonts the screen's device context sees, for the rest of this
// process, to the font files of the given folders, through fontconfig's own
// configuration file (FONTCONFIG_FILE).  The screen reads its fonts once per
// process, so this must run before the first screen context is made: a test
// program calls it from a global test environment.
#ifndef MAIHQ7_TESTS_SUPPORT_SCREEN_FONTS_H
#define MAIHQ7_TESTS_SUPPORT_SCREEN_FONTS_H

#include <string>
#include <vector>

// Writes configFolder/fonts.conf naming the folders (and a cache folder
// inside configFolder) and points fontconfig at it; false on failure.
// With userRules the configuration also loads the user's own rule files
// ($XDG_CONFIG_HOME/fontconfig/conf.d), as the system's does.
bool UseScreenFontFolders(const std::vector<std::string> &folders, const std::string &configFolder,
                          bool userRules = false);

#endif
