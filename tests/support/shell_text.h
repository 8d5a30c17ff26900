// What tests that run commands share: a word quoted for sh, and a file's
// text.
#ifndef MAIHQ7_TESTS_SUPPORT_SHELL_TEXT_H
#define MAIHQ7_TESTS_SUPPORT_SHELL_TEXT_H

#include <string>

// text as one sh word, whatever it holds.
std::string Quote(const std::string &text);

// The file's text; empty when it cannot be read.
std::string ReadFile(const std::string &path);

#endif
