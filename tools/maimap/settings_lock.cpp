// flock on a lock file beside the settings file.
#include "settings_lock.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "display_text.h"

int LockSettingsFile(const std::string &settingsPath, bool exclusive, std::string *error) {
    error->clear();
    std::string path = settingsPath + ".lock";
    // Never through a link: a planted link would make us create or lock
    // a file of someone else's choosing.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 && !exclusive) fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (exclusive) *error = "cannot lock the settings file (" + Shown(path) + "): " + std::strerror(errno);
        return -1;
    }
    const int kind = exclusive ? LOCK_EX : LOCK_SH;
    int rc = flock(fd, kind | LOCK_NB);
    if (rc != 0 && errno == EWOULDBLOCK) {
        // Another command is changing the settings: a person at a terminal
        // is told why nothing happens (a pipe or a log is not).
        if (isatty(2))
            std::fprintf(stderr, "maimap: waiting for another maimap command to finish with the settings file...\n");
        do rc = flock(fd, kind);
        while (rc != 0 && errno == EINTR);
    }
    if (rc != 0) {
        int lockError = errno;
        close(fd);
        if (exclusive) *error = "cannot lock the settings file (" + Shown(path) + "): " + std::strerror(lockError);
        return -1;
    }
    return fd;
}

void UnlockSettingsFile(int lock) {
    if (lock >= 0) close(lock);  // closing the descriptor releases the flock
}
