/*
 * Quotes words for sh and reads whole files as untranslated bytes.
 */
#include "support/shell_text.h"

#include <fstream>
#include <sstream>

std::string Quote(const std::string &text) {
    std::string q = "'";
    // Closes the quotes, adds an escaped quote and reopens them: a'b becomes 'a'\''b'.
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string ReadFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
