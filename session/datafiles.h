/*
 * The two data files beside the companion module, and the file primitives
 * every reader and writer of the library goes through.  Byte counts are
 * 16-bit; results are 0 for success and 1 for an error, as the callers
 * test them.
 */
#ifndef MAIHQ7_SESSION_DATAFILES_H
#define MAIHQ7_SESSION_DATAFILES_H

#include "platform/winapi.h"
#include "resources/resource_ids.h"

constexpr int DATA_PATH_SIZE = 144;
constexpr const char *COMPANION_MODULE = "VOMR10.DLL";

/* Builds the companion module's directory followed by string `id` into
 * out (DATA_PATH_SIZE bytes).  A path that would not fit is refused, and so
 * is every path while no companion module is loaded (out is then empty). */
WORD rcBuildDataFilePath(UINT id, char *out);

HFILE hProbeFile(const char *path);
WORD wDeleteFile(const char *path);
HFILE hOpenFileMode(const char *path, UINT mode);
/* Reads up to n bytes; *got (when given) receives the count actually read. */
WORD wReadBytes(HFILE file, void *buffer, WORD n, WORD *got = nullptr);
WORD wWriteBytes(HFILE file, const void *buffer, WORD n);
LONG lSeekFile(HFILE file, LONG offset, int origin);
WORD wCloseFile(HFILE file);

/* Replacing a file so that its previous content survives any failure and
 * no other file is touched: the new bytes go to a temporary file of a fresh
 * name beside it, created exclusively (never an existing file, never
 * through a link), which takes the file's place only once every byte is
 * written and flushed.  Concurrent savers each write a file of their own;
 * the last rename wins and every reader sees one complete file.
 * hOpenReplacement gives the open temporary file (0 on failure) and its
 * name; bFinishReplacement flushes, closes and renames it over the path
 * when `written` is true, and otherwise, or on any failure, removes it.
 * TRUE when the path now holds the new bytes. */
constexpr int REPLACEMENT_PATH_SIZE = MAX_PATH;
HFILE hOpenReplacement(const char *path, char (&tempPath)[REPLACEMENT_PATH_SIZE]);
BOOL bFinishReplacement(HFILE file, const char *tempPath, const char *path, BOOL written);

#endif
