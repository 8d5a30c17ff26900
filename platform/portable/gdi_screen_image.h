/*
 * The stored image of the screen's font set: the faces fontconfig listed,
 * the answers it gave to the matches and substitutions asked of it, the
 * metrics FreeType measured of faces at the heights asked for, and
 * the stamp (size, times, inode, or absence) of every file and folder its
 * configuration was read from, of every font folder and cache folder, and
 * of every font file.  A later process whose stamps all still hold takes
 * the set from the image and loads no configuration until it asks
 * something the image has no answer for.
 *
 * The image only saves work: a missing, damaged or stale one is ignored,
 * and a new one is written to a file of its own and renamed into place.
 */
#ifndef MAIHQ7_PORTABLE_GDI_SCREEN_IMAGE_H
#define MAIHQ7_PORTABLE_GDI_SCREEN_IMAGE_H

#include "platform/portable/gdi_fontset.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct PathStamp {
    std::string path;
    bool present = false;
    std::uint64_t size = 0, inode = 0;
    std::int64_t mtime = 0, ctime = 0;  // nanoseconds since the epoch
};

// A family value fontconfig's rules give a name, with its binding (0 weak,
// 1 strong, 2 same, as fontconfig numbers them).
using BoundFamilies = std::vector<std::pair<std::string, int>>;

// What FreeType measures of a face at a height, in pixels: ascent,
// descent, internal and external leading, widest and average advance.
using MeasuredMetrics = std::array<std::int32_t, 6>;

/* A table of answers in the bytes read: count entries, sorted by key, each
 * found through its offset, so that one is parsed only when asked for. */
struct KeptAnswers {
    std::size_t count = 0;
    std::size_t offsets = 0;  // where the entries' offsets start
    std::size_t entries = 0;  // where the entries start
    std::size_t size = 0;     // bytes of all the entries
};

struct ScreenImage {
    std::string environment;  // fontconfig's version and the variables it reads
    std::vector<PathStamp> stamps;
    std::vector<FaceInfo> faces;
    // The answers learnt in this process, or all of them once read whole;
    // the kept tables below answer the rest.
    std::map<std::string, int> matches;  // request key -> face index, -1 for none
    std::map<std::string, BoundFamilies> substitutions;
    std::map<std::string, MeasuredMetrics> metrics;  // face file, index and height -> its metrics
    // The bytes the image was read from and its tables in them.
    std::vector<std::uint8_t> kept;
    std::size_t keptFaces = 0;  // faces of the image read, which its matches name
    KeptAnswers keptMatches, keptSubstitutions, keptMetrics;
};

/* An answer of the image, learnt or kept; false when it has none. */
bool bImageMatch(const ScreenImage &image, const std::string &key, int *face);
bool bImageSubstitution(const ScreenImage &image, const std::string &name, BoundFamilies *families);
bool bImageMetrics(const ScreenImage &image, const std::string &key, MeasuredMetrics *measured);

/* Forgets every match and metrics, learnt or kept: they name faces of
 * another set. */
void vForgetFaceAnswers(ScreenImage *image);

/* Moves every kept answer into the maps (a learnt one stays) and lets the
 * bytes go; an entry that does not read whole is left out. */
void vReadKeptAnswers(ScreenImage *image);

/* The path as it is now. */
PathStamp StampPath(const std::string &path);

/* The folder of the last path stamped, kept open while the next paths are
 * in it. */
struct FolderOfStamps {
    std::string path;
    int fd = -1;
    void Close();
    FolderOfStamps() = default;
    FolderOfStamps(const FolderOfStamps &) = delete;
    FolderOfStamps &operator=(const FolderOfStamps &) = delete;
    ~FolderOfStamps() { Close(); }
};
/* As StampPath, through the folder's descriptor when the path is in it. */
PathStamp StampPath(const std::string &path, FolderOfStamps *folder);

/* The stamp this process took of a path the screen's font set depends on
 * (each of its font files among them), so that a caller checking the same
 * file in the same run need not stat it again; false when the set made so
 * far has no stamp of it. */
bool bScreenStamp(const std::string &path, PathStamp *stamp);

/* What fontconfig's answers depend on outside its files, as one text. */
std::string FontEnvironment(int fontconfigVersion);

/* The image in file when it is whole and every stamp still holds. */
bool bLoadScreenImage(const std::string &file, const std::string &environment, ScreenImage *image);

/* Writes the image; false when it could not be written. */
bool bSaveScreenImage(const std::string &file, const ScreenImage &image);

/* The bytes of an image, its kept answers and learnt ones together, and
 * their reader (false unless the image's stamps and faces are whole and its
 * tables lie within it; an answer is read when asked for). */
std::vector<std::uint8_t> ScreenImageBytes(const ScreenImage &image);
bool bReadScreenImage(std::vector<std::uint8_t> bytes, ScreenImage *image);

#endif
