/*
 * Files the library writes into a person's folders: always under a fresh,
 * exclusively created temporary name beside the target (never through a
 * link), written whole and synced, then renamed over the target, so that a
 * reader sees the old file or the new one and a failure leaves the old.
 */
#ifndef MAIHQ7_SUBSTITUTE_OUTPUT_FILE_H
#define MAIHQ7_SUBSTITUTE_OUTPUT_FILE_H

#include <string>

/* A new file in the folder (a descriptor) named ".<prefix>-<pid>-<n>.tmp";
 * its descriptor, or -1.  *name is the name within the folder. */
int CreateTemporaryAt(int folder, const char *prefix, std::string *name);

/* Writes all of bytes and syncs them; false on any failure. */
bool WriteAllAndSync(int fd, const std::string &bytes);

enum class OutputResult { ok, link, notFile, noFolder, failed };

/* "is a symbolic link", ... for a message after the path. */
const char *OutputResultText(OutputResult result);

/* Writes bytes at path, replacing a regular file there; a link, a folder
 * or anything else at path is left alone, and so is a missing folder. */
OutputResult ReplaceOutputFile(const std::string &path, const std::string &bytes);

#endif
