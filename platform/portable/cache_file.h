/*
 * A cache file of the user's, read and written whole.  A cache only saves
 * work, so every failure is just "no cache": a reader never waits (a FIFO
 * put in the file's place is refused at once) and never takes more than
 * its limit; a writer makes the missing folders private, writes a
 * temporary of this process's own beside the file and renames it over the
 * file, so another process reads the old cache or the new, never a torn one.
 */
#ifndef MAIHQ7_PORTABLE_CACHE_FILE_H
#define MAIHQ7_PORTABLE_CACHE_FILE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/* No cache of ours grows past this; a larger file is none of ours. */
constexpr std::size_t CACHE_FILE_LIMIT = 64u << 20;

/* The bytes of a regular file of at most limit bytes; false otherwise. */
bool bReadCacheFile(const std::string &path, std::size_t limit, std::vector<std::uint8_t> *bytes);

/* The hash of n bytes, with which each cache file ends, so that a
 * torn or altered file is told from one of ours. */
std::uint32_t CacheFileHash(const std::uint8_t *bytes, std::size_t n);

/* Replaces the file with bytes; false (and nothing left behind) on failure. */
bool bWriteCacheFile(const std::string &path, const std::vector<std::uint8_t> &bytes);

#endif
