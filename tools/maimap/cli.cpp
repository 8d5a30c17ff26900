// Errors, the settings file and the session of a maimap command.
#include "cli.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "display_text.h"
#include "settings_lock.h"

namespace fs = std::filesystem;

int Fail(const std::string &message) {
    std::fprintf(stderr, "maimap: %s\n", message.c_str());
    return EXIT_FAILURE_CODE;
}

int UsageError(const std::string &command, const std::string &message) {
    std::string help = command.empty() ? "maimap --help" : "maimap " + command + " --help";
    std::fprintf(stderr, "maimap: %s (try '%s')\n", message.c_str(), help.c_str());
    return EXIT_USAGE;
}

int LibraryFail() {
    // The library's messages hold names and paths as given.
    constexpr size_t MESSAGE_COLUMNS = 100;
    return Fail(Shown(AsMessage(MaiLastMessage()), MESSAGE_COLUMNS));
}

void PrintNotes(const std::string &notes) {
    size_t start = 0;
    while (start < notes.size()) {
        size_t end = notes.find('\n', start);
        if (end == std::string::npos) end = notes.size();
        std::fprintf(stderr, "maimap: note: %s\n", Shown(notes.substr(start, end - start), TABLE_COLUMNS).c_str());
        start = end + 1;
    }
}

void Warn(const std::string &message) { std::fprintf(stderr, "maimap: warning: %s\n", message.c_str()); }

std::string AsMessage(const std::string &sentence) {
    std::string text = sentence;
    while (!text.empty() && (text.back() == '.' || text.back() == '\n' || text.back() == ' ')) text.pop_back();
    bool shouting = text.size() > 1 && std::isupper(static_cast<unsigned char>(text[1]));
    if (!text.empty() && !shouting) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

namespace {
// Only maimap's own folder in the configuration folder is made on demand;
// the folder of a file named with --settings must exist already.
bool ownSettingsFolder = false;
}  // namespace

std::string SettingsPath(const std::string &given, std::string *error) {
    ownSettingsFolder = given.empty();
    if (!given.empty()) return given;
    const char *config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return std::string(config) + "/maimap/vomr10.bin";
    const char *home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.config/maimap/vomr10.bin";
    *error = "no settings folder: set HOME or XDG_CONFIG_HOME, or give --settings FILE";
    return "";
}

namespace {

// A settings file that exists must be a file that can be read; one that
// does not exist yet is fine (the built-in defaults stand in for it).
int CheckSettingsFile(const std::string &path) {
    if (path.size() >= static_cast<size_t>(MAI_PATH_SIZE))
        return Fail("settings path too long (at most " + std::to_string(MAI_PATH_SIZE - 1) +
                    " characters): " + Shown(path));
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return 0;
    if (!fs::is_regular_file(status)) return Fail("settings file is not a regular file: " + Shown(path));
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail("cannot read settings file: " + Shown(path));
    return 0;
}

// The folder a changing command will save into exists before it locks:
// maimap's own folder is made, a folder named with --settings must exist.
int PrepareSettingsFolder(const std::string &path) {
    fs::path folder = fs::path(path).parent_path();
    std::error_code ec;
    if (folder.empty() || fs::is_directory(folder, ec)) return 0;
    if (!ownSettingsFolder) return Fail("no such folder for the settings file: " + Shown(folder.string()));
    // Another command may make it at the same moment: what counts is that
    // the folder is there afterwards, not who made it.
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) return Fail("cannot create the settings folder: " + Shown(folder.string()));
    return 0;
}

bool bSettingsFileExists(const std::string &path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// A cold scan of a large fonts folder takes a while: a person at a
// terminal is told what is going on, a pipe or a log is not.
int ScanFontsFolder(const std::string &fontsDir, MaiFontsFolder **folder) {
    bool tell = isatty(2);
    if (tell) std::fprintf(stderr, "maimap: reading the fonts in %s...", Shown(fontsDir).c_str());
    int rc = MaiOpenFontsFolder(fontsDir.c_str(), folder);
    if (tell) std::fprintf(stderr, "\r\033[K");
    return rc;
}

int OpenLocked(const std::string &settingsPath, const std::string &fontsDir, Session *session, bool changing) {
    if (!fontsDir.empty() && ScanFontsFolder(fontsDir, &session->folder) != MAI_SUB_OK) return LibraryFail();
    if (bSettingsFileExists(settingsPath) && MaiCheckSettingsFile(settingsPath.c_str()) != MAI_SUB_OK) {
        if (changing) return Fail("not replacing settings file that cannot be read: " + Shown(settingsPath));
        Warn("cannot use settings file " + Shown(settingsPath) +
             " (damaged or of another version); using the built-in defaults");
    }
    WORD rc = rcMAIOpenMappingSession(&session->handle, settingsPath.c_str(), MaiFontsFolderDC(session->folder),
                                      nullptr, nullptr, 0);
    if (rc != MAI_OK) {
        session->handle = nullptr;
        return Fail("cannot open a mapping session (error " + std::to_string(rc) + ")");
    }
    return 0;
}

// A settings file that is a link is the file it names: read, locked and
// saved there, once resolved, so that a save changes what later reads see
// and every command locks the same lock file.
std::string RealSettingsPath(const std::string &path) {
    std::error_code ec;
    if (!fs::is_symlink(path, ec)) return path;
    fs::path real = fs::weakly_canonical(path, ec);
    return ec ? path : real.string();
}

}  // namespace

int OpenSession(const std::string &givenPath, const std::string &fontsDir, Session *session, bool changing) {
    const std::string settingsPath = RealSettingsPath(givenPath);
    if (int rc = CheckSettingsFile(settingsPath)) return rc;
    session->settingsPath = settingsPath;
    if (changing)
        if (int rc = PrepareSettingsFolder(settingsPath)) return rc;
    if (changing) {
        std::string error;
        session->lock = LockSettingsFile(settingsPath, true, &error);
        if (session->lock < 0) return Fail(error);
    }
    int rc = OpenLocked(settingsPath, fontsDir, session, changing);
    if (rc != 0) CloseSession(session);
    return rc;
}

void CloseSession(Session *session) {
    if (session->handle) rcMAICloseMappingSession(session->handle, MAI_CLOSE_DISCARD);
    session->handle = nullptr;
    MaiCloseFontsFolder(session->folder);
    session->folder = nullptr;
    UnlockSettingsFile(session->lock);
    session->lock = -1;
}

int SaveAndCloseSession(Session *session) {
    WORD rc = rcMAICloseMappingSession(session->handle, MAI_CLOSE_SAVE);
    session->handle = nullptr;
    CloseSession(session);
    if (rc != MAI_OK) return Fail("cannot write settings file: " + Shown(session->settingsPath));
    return 0;
}

bool FitFontName(std::string *name, std::string *error) {
    if (name->empty()) {
        *error = "empty font name";
        return false;
    }
    if (name->find('\0') != std::string::npos) {
        *error = "font name holds a NUL byte: " + Shown(*name);
        return false;
    }
    constexpr size_t kept = MAI_NAME_SIZE - 1;
    if (name->size() > kept) {
        std::string cut = CutToBytes(*name, kept);
        Warn("font name longer than " + std::to_string(kept) + " bytes cut to '" + Shown(cut) + "': " +
             Shown(*name));
        *name = cut;
    }
    return true;
}

bool ParseNumber(const std::string &text, long low, long high, long *out) {
    if (text.empty() || text.size() > 9) return false;
    long value = 0;
    size_t i = 0;
    bool negative = text[0] == '-';
    if (negative) i = 1;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    if (negative) value = -value;
    if (value < low || value > high) return false;
    *out = value;
    return true;
}

bool ParseBoolean(const std::string &text, bool *on) {
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char *yes : {"on", "yes", "true", "1"})
        if (lower == yes) return *on = true, true;
    for (const char *no : {"off", "no", "false", "0"})
        if (lower == no) return *on = false, true;
    return false;
}
