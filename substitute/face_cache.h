/*
 * The cache of the installed faces' numbers, kept in
 * $XDG_CACHE_HOME/maimap/faces.cache (by default ~/.cache/maimap/): for
 * each face, known by its font file's path and its index in the file, the
 * file's size, modification time, inode and change time when it was read,
 * what its OS/2 table gave and, for a face whose table gave nothing, the
 * number measured from its glyphs.  A later run takes the number of every
 * face whose file still has that stamp and reads no font file for it (a
 * file rewritten in place with its size and modification time kept still
 * gets a new change time); a file that
 * changed is read again, and faces no longer installed drop out when the
 * cache is written back.  The whole cache belongs to one font
 * configuration, named by a key the caller makes of it; a cache made under
 * another configuration is dropped whole.
 *
 * The cache only saves work: a missing, unreadable or damaged file, or one
 * of another version or configuration, gives an empty cache, and the run
 * rebuilds it without a word.  It is written to a new file of its own and
 * renamed into place, so processes writing at once leave one whole cache.
 */
#ifndef MAIMAP_FACE_CACHE_H
#define MAIMAP_FACE_CACHE_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "maihq7.h"

/* A face's file as it is now. */
struct FaceStamp {
    std::string path;
    int index = 0;
    std::uint64_t size = 0;
    std::int64_t mtime = 0;  // nanoseconds since the epoch
    std::uint64_t inode = 0;
    std::int64_t ctime = 0;  // nanoseconds since the epoch
};

struct CachedNumber {
    FaceStamp stamp;
    bool read = false;  // the OS/2 table gave the number; otherwise ten 1s
    BYTE panose[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    bool measured = false;  // the glyphs were measured (the table gave nothing) ...
    BYTE measuredPanose[10] = {};  // ... giving these digits; ten 0s when they gave none
};

struct FaceFileHash {
    std::size_t operator()(const std::pair<std::string, int> &face) const {
        return std::hash<std::string>{}(face.first) ^ static_cast<std::size_t>(face.second);
    }
};

struct FaceCache {
    std::string configKey;
    std::unordered_map<std::pair<std::string, int>, CachedNumber, FaceFileHash> loaded;  // by path and index
    std::vector<CachedNumber> current;  // this run's faces, in the order remembered
    bool changed = false;               // current differs from loaded
};

/* The cache file: under $XDG_CACHE_HOME when it is an absolute path, else
 * under $HOME/.cache; empty when neither is known. */
std::string FaceCacheFile();

/* The stamp of a face's file; false when the file cannot be looked at. */
bool bStampFace(const std::string &path, int index, FaceStamp *stamp);

/* The cache in file, when it is whole, of this version and of configKey;
 * else an empty cache of configKey. */
FaceCache LoadFaceCache(const std::string &file, const std::string &configKey);

/* The number kept for a face whose file is still as stamped, or null. */
const CachedNumber *pCachedNumber(const FaceCache &cache, const FaceStamp &stamp);

/* Notes a face of this run (from the cache or just read). */
void RememberNumber(FaceCache *cache, const CachedNumber &number);

/* Writes this run's faces when they differ from what was loaded; false
 * when the file could not be written (the run goes on without it). */
bool bSaveFaceCache(const std::string &file, FaceCache *cache);

/* The longest path a cache keeps; a face of a longer one is not kept. */
constexpr std::size_t FACE_CACHE_PATH_MOST = 4095;

/* The bytes of a cache holding these faces, and the reader of such bytes
 * (false for anything but a whole cache of this version and configKey). */
std::vector<std::uint8_t> FaceCacheBytes(const std::string &configKey, const std::vector<CachedNumber> &faces);
bool bReadFaceCache(const std::vector<std::uint8_t> &bytes, const std::string &configKey,
                    std::vector<CachedNumber> *faces);

#endif
