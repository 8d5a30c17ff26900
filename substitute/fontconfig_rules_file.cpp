// Every step on the target works through one descriptor of conf.d, so a
// check and the change it allows are made in the same folder; the target
// name is looked at without following it, opened with O_NOFOLLOW, and a
// new file is only ever renamed into place (without replacing anything
// when there was nothing to replace).
#include "fontconfig_rules_file.h"

#include "output_file.h"

#include <fontconfig/fontconfig.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char *FOLDERS[] = {"", "/fontconfig", "/fontconfig/conf.d"};
constexpr int FOLDER_COUNT = 3;
// Far more than any file of ours; a bigger one is not ours.
constexpr off_t MAX_RULES_BYTES = 4 << 20;

std::string FolderAt(const std::string &configHome, int level) { return configHome + FOLDERS[level]; }

std::string RulesFolder(const std::string &configHome) { return FolderAt(configHome, FOLDER_COUNT - 1); }

// Makes the missing folders down to conf.d; *made counts those made.
RulesFileResult MakeFolders(const std::string &configHome, int *made) {
    *made = 0;
    for (int level = 0; level < FOLDER_COUNT; ++level) {
        std::string path = FolderAt(configHome, level);
        struct stat st;
        if (::stat(path.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return RulesFileResult::noFolder;
            continue;
        }
        if (errno != ENOENT || ::mkdir(path.c_str(), level == 0 ? 0700 : 0755) != 0) return RulesFileResult::noFolder;
        ++*made;
    }
    return RulesFileResult::ok;
}

// Takes away the deepest `count` folders, each only when empty.
void RemoveFolders(const std::string &configHome, int count) {
    for (int level = FOLDER_COUNT - 1; level >= FOLDER_COUNT - count && level >= 0; --level)
        if (::rmdir(FolderAt(configHome, level).c_str()) != 0) break;
}

// What is at the target, read when it is a regular file of ours.
RulesFileResult ReadTarget(int folder, std::string *text) {
    struct stat st;
    if (::fstatat(folder, RULES_FILE_NAME, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? RulesFileResult::absent : RulesFileResult::failed;
    if (S_ISLNK(st.st_mode)) return RulesFileResult::link;
    if (!S_ISREG(st.st_mode)) return RulesFileResult::notFile;
    int fd = ::openat(folder, RULES_FILE_NAME, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ELOOP ? RulesFileResult::link : RulesFileResult::failed;
    RulesFileResult result = RulesFileResult::failed;
    text->clear();
    char buffer[8192];
    ssize_t n = 0;
    while (static_cast<off_t>(text->size()) <= MAX_RULES_BYTES && (n = ::read(fd, buffer, sizeof buffer)) > 0)
        text->append(buffer, static_cast<size_t>(n));
    if (n == 0) result = bOurFontconfigRules(*text) ? RulesFileResult::ok : RulesFileResult::foreign;
    else if (n > 0) result = RulesFileResult::foreign;  // too big to be ours
    ::close(fd);
    return result;
}

// fontconfig's own parser, on a configuration of its own, reads the file
// as a program would find it.
bool bFontconfigTakes(const std::string &path) {
    FcConfig *config = FcConfigCreate();
    if (config == nullptr) return false;
    FcBool taken = FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8 *>(path.c_str()), FcTrue);
    FcConfigDestroy(config);
    return taken == FcTrue;
}

// The temporary file becomes the target: over our previous file, or where
// nothing was, never over something that appeared meanwhile.
bool PutInPlace(int folder, const std::string &temporary, bool replacing) {
    if (replacing) return ::renameat(folder, temporary.c_str(), folder, RULES_FILE_NAME) == 0;
    if (::renameat2(folder, temporary.c_str(), folder, RULES_FILE_NAME, RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: a new link is made only where no
    // name is.
    if (::linkat(folder, temporary.c_str(), folder, RULES_FILE_NAME, 0) != 0) return false;
    ::unlinkat(folder, temporary.c_str(), 0);
    return true;
}

RulesFileResult WriteInFolder(int folder, const std::string &folderPath, int madeNow,
                              const std::function<std::string(int)> &textFor) {
    std::string previous;
    RulesFileResult found = ReadTarget(folder, &previous);
    if (found != RulesFileResult::ok && found != RulesFileResult::absent) return found;
    FontconfigRules old;
    int made = madeNow;
    if (found == RulesFileResult::ok && ReadFontconfigRules(previous, &old)) made = old.madeFolders;
    std::string temporary;
    // A *.tmp name, which fontconfig never loads (it takes *.conf).
    int fd = CreateTemporaryAt(folder, "maimap-rules", &temporary);
    if (fd < 0) return RulesFileResult::failed;
    bool written = WriteAllAndSync(fd, textFor(made));
    written = ::close(fd) == 0 && written;
    RulesFileResult result = RulesFileResult::ok;
    if (!written) result = RulesFileResult::failed;
    else if (!bFontconfigTakes(folderPath + "/" + temporary)) result = RulesFileResult::refused;
    else if (!PutInPlace(folder, temporary, found == RulesFileResult::ok))
        result = errno == EEXIST ? RulesFileResult::foreign : RulesFileResult::failed;
    if (result != RulesFileResult::ok) ::unlinkat(folder, temporary.c_str(), 0);
    else ::fsync(folder);
    return result;
}

RulesFileResult Install(const std::string &configHome, const std::function<std::string(int)> &textFor) {
    if (configHome.empty()) return RulesFileResult::noFolder;
    int madeNow = 0;
    RulesFileResult result = MakeFolders(configHome, &madeNow);
    if (result == RulesFileResult::ok) {
        std::string folderPath = RulesFolder(configHome);
        int folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0) {
            result = RulesFileResult::noFolder;
        } else {
            result = WriteInFolder(folder, folderPath, madeNow, textFor);
            ::close(folder);
        }
    }
    if (result != RulesFileResult::ok) RemoveFolders(configHome, madeNow);
    return result;
}

}  // namespace

const char *RulesFileResultText(RulesFileResult result) {
    switch (result) {
    case RulesFileResult::ok: return "done";
    case RulesFileResult::absent: return "does not exist";
    case RulesFileResult::link: return "is a symbolic link";
    case RulesFileResult::notFile: return "is not a regular file";
    case RulesFileResult::foreign: return "was not written by maimap";
    case RulesFileResult::refused: return "would be refused by fontconfig";
    case RulesFileResult::noFolder: return "has no folder that can be made";
    case RulesFileResult::failed: return "cannot be read or written";
    }
    return "";
}

std::string UserConfigHome() {
    const char *config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return config;
    const char *home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.config";
    return "";
}

std::string RulesFilePath(const std::string &configHome) { return RulesFolder(configHome) + "/" + RULES_FILE_NAME; }

RulesFileResult InstallFontconfigRules(const std::string &configHome, const std::vector<FontconfigRule> &rules) {
    return Install(configHome, [&rules](int made) { return FontconfigRulesText({rules, made}); });
}

RulesFileResult InstallRulesText(const std::string &configHome, const std::string &text) {
    return Install(configHome, [&text](int) { return text; });
}

RulesFileResult ReadRulesFile(const std::string &configHome, std::string *text) {
    if (configHome.empty()) return RulesFileResult::noFolder;
    int folder = ::open(RulesFolder(configHome).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return errno == ENOENT ? RulesFileResult::absent : RulesFileResult::noFolder;
    RulesFileResult result = ReadTarget(folder, text);
    ::close(folder);
    return result;
}

RulesFileResult RemoveFontconfigRules(const std::string &configHome) {
    if (configHome.empty()) return RulesFileResult::noFolder;
    int folder = ::open(RulesFolder(configHome).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return errno == ENOENT ? RulesFileResult::absent : RulesFileResult::noFolder;
    std::string text;
    RulesFileResult result = ReadTarget(folder, &text);
    FontconfigRules rules;
    if (result == RulesFileResult::ok && !ReadFontconfigRules(text, &rules)) rules.madeFolders = 0;
    if (result == RulesFileResult::ok && ::unlinkat(folder, RULES_FILE_NAME, 0) != 0) result = RulesFileResult::failed;
    ::close(folder);
    if (result == RulesFileResult::ok) RemoveFolders(configHome, rules.madeFolders);
    return result;
}
