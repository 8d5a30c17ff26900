/*
 * The font names of a name file or of standard input: one per line, spaces
 * around a name dropped, blank lines and lines beginning with '#' skipped.
 * A file is read with a bound: one larger than NAME_FILE_LIMIT is refused
 * before it is read whole (a document names fonts, not megabytes).
 */
#ifndef MAIMAP_NAME_FILE_H
#define MAIMAP_NAME_FILE_H

#include <string>
#include <vector>

constexpr size_t NAME_FILE_LIMIT = 4u << 20;

/* path "-" is standard input.  0, or the exit code of the error reported. */
int ReadNameFile(const std::string &path, std::vector<std::string> *names);

/* The names of text, as the lines of a name file. */
std::vector<std::string> NameLines(const std::string &text);

#endif
