/*
 * What every maimap command shares: the one-line error, the settings file
 * it works on, and the session it opens over that file.  A command that
 * only reads closes its session without saving, so it never creates the
 * file; a command that changes something saves it, and only on success,
 * holding the settings lock from before its read until after its save.
 *
 * Every message is one line, "maimap: " and a message in lower case
 * without a final period; untrusted text in it is escaped and cut (see
 * display_text.h).  Exit codes: 0 success, 1 failure, 2 usage error.
 */
#ifndef MAIMAP_CLI_H
#define MAIMAP_CLI_H

#include <string>
#include <vector>

#include "maihq7_substitute.h"

constexpr int EXIT_FAILURE_CODE = 1;
constexpr int EXIT_USAGE = 2;

/* Prints "maimap: message" on standard error and returns 1. */
int Fail(const std::string &message);
/* Fail with the library's message of its last failure, escaped and cut. */
int LibraryFail();
/* Prints "maimap: message (try 'maimap COMMAND --help')" and returns 2. */
int UsageError(const std::string &command, const std::string &message);
/* Prints each line of the library's notes as "maimap: note: line". */
void PrintNotes(const std::string &notes);
/* Prints "maimap: warning: message" on standard error. */
void Warn(const std::string &message);
/* A sentence of the library or of the parser as a message: the first
 * letter lower case (unless the first word is all capitals) and no final
 * period; the words themselves unchanged. */
std::string AsMessage(const std::string &sentence);

/* The settings file: --settings, else $XDG_CONFIG_HOME/maimap/vomr10.bin,
 * else ~/.config/maimap/vomr10.bin; empty (with *error set) when none. */
std::string SettingsPath(const std::string &given, std::string *error);

struct Session {
    HGLOBAL handle = nullptr;
    MaiFontsFolder *folder = nullptr;  // with --fonts-dir
    std::string settingsPath;
    int lock = -1;  // the settings lock, held until the session is closed
};

/* Opens a session over the settings file; fontsDir, when not empty, is the
 * only folder whose fonts count as installed.  A command that will save
 * (changing) refuses a settings file the library cannot read, so that it is
 * never replaced by the defaults.  0, or the exit code of the error
 * already reported. */
int OpenSession(const std::string &settingsPath, const std::string &fontsDir, Session *session,
                bool changing = false);
/* Closes without saving (mode 18). */
void CloseSession(Session *session);
/* Saves (mode 16, creating the folder) and closes; 0 or the exit code of
 * the error reported. */
int SaveAndCloseSession(Session *session);

/* A font name as the library's fields hold it: not empty and without a NUL
 * byte (false with *error set otherwise); a longer name than the field
 * keeps is cut to it, with a warning naming it. */
bool FitFontName(std::string *name, std::string *error);

/* Parses a whole decimal number in [low, high]. */
bool ParseNumber(const std::string &text, long low, long high, long *out);
/* on/off, yes/no, true/false, 1/0, in any letter case. */
bool ParseBoolean(const std::string &text, bool *on);

#endif
