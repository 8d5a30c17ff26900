/*
 * The rules file in the user's fontconfig conf.d: installed, read and
 * removed safely.  Installing writes an exclusively created temporary file
 * beside the target (a name fontconfig does not load), has fontconfig's own
 * parser load it into a fresh configuration, and only then renames it over
 * the target.  The target itself is never followed: a link, a folder or a
 * file that is not ours at that name is left exactly as it is, and so is
 * the folder when anything fails.
 */
#ifndef MAIHQ7_SUBSTITUTE_FONTCONFIG_RULES_FILE_H
#define MAIHQ7_SUBSTITUTE_FONTCONFIG_RULES_FILE_H

#include <string>

#include "fontconfig_rules.h"

/* Sorted before the user's own files in conf.d, so that their rules run
 * later and come first (see fontconfig_rules.h). */
inline constexpr const char *RULES_FILE_NAME = "00-maimap-substitutes.conf";

enum class RulesFileResult {
    ok,
    absent,     // no file at the target (read, remove)
    link,       // the target is a symbolic link
    notFile,    // the target is a folder or something else
    foreign,    // a file that is not ours
    refused,    // fontconfig's parser refuses the text
    noFolder,   // the folders cannot be made, or a part of the path is no folder
    failed,     // reading, writing or renaming failed
};

/* A sentence part naming the result, as "is a symbolic link". */
const char *RulesFileResultText(RulesFileResult result);

/* The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute
 * path, else $HOME/.config; empty when neither is set. */
std::string UserConfigHome();

/* configHome + "/fontconfig/conf.d" + "/" + RULES_FILE_NAME. */
std::string RulesFilePath(const std::string &configHome);

/* Writes the rules (the folder count is the file's own business).  The
 * folders under configHome are made as needed. */
RulesFileResult InstallFontconfigRules(const std::string &configHome, const std::vector<FontconfigRule> &rules);

/* Installs text as it is: what InstallFontconfigRules does once it has the
 * text, for text that must pass fontconfig's parser.  madeFolders is set
 * in the text by the caller. */
RulesFileResult InstallRulesText(const std::string &configHome, const std::string &text);

/* The text of our file at the target. */
RulesFileResult ReadRulesFile(const std::string &configHome, std::string *text);

/* Deletes our file and the folders its first write made, when empty. */
RulesFileResult RemoveFontconfigRules(const std::string &configHome);

#endif
