// Reading a name file with a bound, and splitting it into names.
#include "name_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "cli.h"
#include "display_text.h"

namespace {

// Reads at most limit + 1 bytes, so that a larger input is known to be
// larger without being read whole; false with errno set on a read error.
bool ReadBounded(int fd, size_t limit, std::string *text) {
    char buffer[65536];
    // The loop runs only while size <= limit, so the length asked for below is at least 1 and a
    // return of 0 can only mean the end of input. Short reads, as from a pipe, just take more
    // turns.
    while (text->size() <= limit) {
        ssize_t n = read(fd, buffer, std::min(sizeof buffer, limit + 1 - text->size()));
        // A read interrupted by a signal has delivered nothing and is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        text->append(buffer, static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

std::vector<std::string> NameLines(const std::string &text) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // On the last line this moves start past the end, so a final newline adds no extra name.
        start = end + 1;
        // Takes off the carriage return of a Windows line ending, which the blank trimming below
        // would not remove.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        // The test is on the first character after the blanks, so an indented '#' also begins a
        // comment.
        if (first == std::string::npos || line[first] == '#') continue;
        size_t last = line.find_last_not_of(" \t");
        names.push_back(line.substr(first, last - first + 1));
    }
    return names;
}

// *names is replaced only on success; every error return leaves it as it was.
int ReadNameFile(const std::string &path, std::vector<std::string> *names) {
    bool standardInput = path == "-";
    std::string where = standardInput ? "standard input" : Shown(path);
    int fd = standardInput ? 0 : open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail("cannot read names from " + where + ": " + std::strerror(errno));
    std::string text;
    bool ok = ReadBounded(fd, NAME_FILE_LIMIT, &text);
    // Saved at once, because close may overwrite errno before the message is built.
    int readError = errno;
    if (!standardInput) close(fd);
    if (!ok) return Fail("cannot read names from " + where + ": " + std::strerror(readError));
    // Exactly 4194304 bytes pass and one more is refused; the shift by 20 turns the limit into the
    // "4" of the message.
    if (text.size() > NAME_FILE_LIMIT)
        return Fail("names from " + where + " larger than " + std::to_string(NAME_FILE_LIMIT >> 20) +
                    " MB: refused");
    *names = NameLines(text);
    return 0;
}
