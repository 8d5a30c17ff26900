// Errors, the settings file and the session of a maimap command.
#include "cli.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "frame/datafiles.h"
#include "frame/names.h"
#include "frame/resource_data.h"
#include "frame/session.h"
#include "platform/portable/portable.h"
#include "settings/settings.h"
#include "settings/settings_file.h"

namespace fs = std::filesystem;

int Fail(const std::string &message) {
    std::fprintf(stderr, "maimap: %s\n", message.c_str());
    return 1;
}

int UsageError(const std::string &command, const std::string &message) {
    std::string help = command.empty() ? "maimap --help" : "maimap " + command + " --help";
    std::fprintf(stderr, "maimap: %s (try '%s')\n", message.c_str(), help.c_str());
    return EXIT_USAGE;
}

bool WantsHelp(const std::vector<std::string> &args) {
    for (const std::string &a : args)
        if (a == "-h" || a == "--help") return true;
    return false;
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
    if (path.size() >= static_cast<size_t>(DATA_PATH_SIZE))
        return Fail("settings path too long (at most " + std::to_string(DATA_PATH_SIZE - 1) + " characters): " + path);
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return 0;
    if (!fs::is_regular_file(status)) return Fail("settings file is not a regular file: " + path);
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail("cannot read settings file: " + path);
    return 0;
}

// Whether the library reads the file that exists at path; when it cannot,
// a session opens over the built-in defaults instead.
bool bLibraryReadsSettings(const std::string &path) {
    HGLOBAL read = hReadSettingsFile(path.c_str());
    if (read == nullptr) return false;
    FreeSettings(read);
    return true;
}

bool bSettingsFileExists(const std::string &path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

}  // namespace

int OpenSession(const std::string &settingsPath, const std::string &fontsDir, Session *session, bool changing) {
    if (int rc = CheckSettingsFile(settingsPath)) return rc;
    session->settingsPath = settingsPath;
    if (!fontsDir.empty()) {
        std::error_code ec;
        if (!fs::is_directory(fontsDir, ec)) return Fail("not a folder: " + fontsDir);
        session->folderDc = PortableCreateFolderDC(fontsDir.c_str());
        if (session->folderDc == nullptr) return Fail("cannot read the fonts folder: " + fontsDir);
    }
    if (bSettingsFileExists(settingsPath) && !bLibraryReadsSettings(settingsPath)) {
        if (changing) return Fail("not replacing settings file that cannot be read: " + settingsPath);
        std::fprintf(stderr, "maimap: note: cannot use settings file %s (damaged or of another version); "
                             "using the built-in defaults\n", settingsPath.c_str());
    }
    WORD rc = rcMAIOpenMappingSession(&session->handle, settingsPath.c_str(), session->folderDc, nullptr, nullptr, 0);
    if (rc != MAI_OK) {
        if (session->folderDc) PortableDeleteDC(session->folderDc);
        session->folderDc = nullptr;
        return Fail("cannot open a mapping session (error " + std::to_string(rc) + ")");
    }
    return 0;
}

void CloseSession(Session *session) {
    if (session->handle) rcMAICloseMappingSession(session->handle, MAI_CLOSE_DISCARD);
    session->handle = nullptr;
    if (session->folderDc) PortableDeleteDC(session->folderDc);
    session->folderDc = nullptr;
}

int SaveAndCloseSession(Session *session) {
    // A file the library cannot read is kept, not replaced by the defaults.
    if (bSettingsFileExists(session->settingsPath) && !bLibraryReadsSettings(session->settingsPath)) {
        CloseSession(session);
        return Fail("not replacing settings file that cannot be read: " + session->settingsPath);
    }
    fs::path folder = fs::path(session->settingsPath).parent_path();
    std::error_code ec;
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        if (!ownSettingsFolder) {
            CloseSession(session);
            return Fail("no such folder for the settings file: " + folder.string());
        }
        if (!fs::create_directories(folder, ec)) {
            CloseSession(session);
            return Fail("cannot create the settings folder: " + folder.string());
        }
    }
    WORD rc = rcMAICloseMappingSession(session->handle, MAI_CLOSE_SAVE);
    session->handle = nullptr;
    CloseSession(session);
    if (rc != MAI_OK) return Fail("cannot write settings file: " + session->settingsPath);
    return 0;
}

SessionAccess::SessionAccess(HGLOBAL session) : handle_(session) {
    session_ = static_cast<MappingSession *>(GlobalLock(session));
    if (session_ == nullptr) return;
    settings_ = static_cast<SessionSettings *>(GlobalLock(session_->hSettings));
    session_->settings = settings_;
}

SessionAccess::~SessionAccess() {
    if (session_ == nullptr) return;
    if (settings_) GlobalUnlock(session_->hSettings);
    session_->settings = nullptr;
    GlobalUnlock(handle_);
}

std::string TakePendingMessage(HGLOBAL session) {
    SessionAccess access(session);
    if (access.session() == nullptr) return "";
    WORD n = access.session()->pendingMessage;
    access.session()->pendingMessage = 0;
    char caption[256] = "", text[256] = "";
    if (n == 0 || iLoadLibraryString(IDS_PENDING_BASE + n, caption, sizeof caption) <= 0 ||
        iLoadLibraryString(IDS_PENDING_BASE + 1 + n, text, sizeof text) <= 0)
        return "";
    return std::string(caption) + ": " + text;
}

bool CheckFontName(const std::string &name, std::string *error) {
    if (name.empty()) {
        *error = "empty font name";
        return false;
    }
    if (name.size() > static_cast<size_t>(FONT_NAME_SIZE - 1)) {
        *error = "font name longer than " + std::to_string(FONT_NAME_SIZE - 1) + " characters: " + name;
        return false;
    }
    if (name.find('\0') != std::string::npos) {
        *error = "font name holds a NUL byte";
        return false;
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
