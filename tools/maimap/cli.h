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

#include "maihq7.h"

struct MappingSession;
struct SessionSettings;

constexpr int EXIT_FAILURE_CODE = 1;
constexpr int EXIT_USAGE = 2;

/* Prints "maimap: message" on standard error and returns 1. */
int Fail(const std::string &message);
/* Prints "maimap: message (try 'maimap COMMAND --help')" and returns 2. */
int UsageError(const std::string &command, const std::string &message);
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
    HDC folderDc = nullptr;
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

/* The session's record and settings, locked for reading or changing the
 * tables, which have no export; unlocked by the destructor. */
class SessionAccess {
public:
    explicit SessionAccess(HGLOBAL session);
    ~SessionAccess();
    SessionAccess(const SessionAccess &) = delete;
    SessionAccess &operator=(const SessionAccess &) = delete;
    MappingSession *session() const { return session_; }
    SessionSettings *settings() const { return settings_; }

private:
    HGLOBAL handle_;
    MappingSession *session_ = nullptr;
    SessionSettings *settings_ = nullptr;
};

/* The table validation message pending in the session, from the library's
 * string table, as a message; and clears it. */
std::string TakePendingMessage(HGLOBAL session);

/* A font name as the library's fields hold it: not empty and without a NUL
 * byte (false with *error set otherwise); a longer name than the field
 * keeps is cut to it, with a warning naming it. */
bool FitFontName(std::string *name, std::string *error);

/* Parses a whole decimal number in [low, high]. */
bool ParseNumber(const std::string &text, long low, long high, long *out);
/* on/off, yes/no, true/false, 1/0, in any letter case. */
bool ParseBoolean(const std::string &text, bool *on);

#endif
