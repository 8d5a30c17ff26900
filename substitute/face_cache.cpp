// The face cache file.
//
// Layout, all integers little-endian:
//
//   offset  size  field
//   0       8     magic "maimapFC"
//   8       4     format version, 7
//   12      4     length K of the configuration key
//   16      K     configuration key
//   16+K    4     number of faces N
//   then N faces:
//           2     length L of the font file's path, 1..4095
//           L     the path
//           4     face index in the file
//           8     file size in bytes
//           8     modification time, nanoseconds since the epoch (signed)
//           8     inode number
//           8     change time, nanoseconds since the epoch (signed)
//           1     flags: bit 0 set when the OS/2 table gave the number,
//                 bit 1 when the glyphs were measured
//           10    PANOSE digits (ten 1s when the table gave none)
//           10    the digits measured from the glyphs (ten 0s when not
//                 measured, or when the glyphs gave none)
//   end-4   4     CacheFileHash of every byte before it
//
// One reader takes the file apart; every read is bounded by the bytes it
// has, counts are checked against what is left, and a file with a byte too
// many or too few is refused.
#include "face_cache.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "platform/byte_reader.h"
#include "platform/portable/cache_file.h"
#include "platform/portable/gdi_screen_image.h"

namespace {

constexpr char MAGIC[8] = {'m', 'a', 'i', 'm', 'a', 'p', 'F', 'C'};
constexpr std::uint32_t VERSION = 7;
constexpr std::uint32_t MAX_KEY = 1u << 20;
constexpr std::size_t FACE_FIXED_SIZE = 2 + 4 + 8 + 8 + 8 + 8 + 1 + 10 + 10;
constexpr std::uint8_t FLAG_READ = 1, FLAG_MEASURED = 2;

void Put(std::vector<std::uint8_t> *out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out->push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::string Text(ByteReader &r, std::size_t n) {
    const std::span<const std::uint8_t> bytes = r.take(n);
    return std::string(bytes.begin(), bytes.end());
}

bool ReadFace(ByteReader &r, CachedNumber *face) {
    const std::size_t length = r.u16le();
    if (r.failed || length == 0 || length > FACE_CACHE_PATH_MOST) return false;
    face->stamp.path = Text(r, length);
    face->stamp.index = static_cast<int>(r.u32le());
    face->stamp.size = r.u64le();
    face->stamp.mtime = static_cast<std::int64_t>(r.u64le());
    face->stamp.inode = r.u64le();
    face->stamp.ctime = static_cast<std::int64_t>(r.u64le());
    const std::uint64_t flags = r.u8();
    r.copy(face->panose, sizeof face->panose);
    r.copy(face->measuredPanose, sizeof face->measuredPanose);
    face->read = (flags & FLAG_READ) != 0;
    face->measured = (flags & FLAG_MEASURED) != 0;
    return !r.failed && (flags & ~std::uint64_t{FLAG_READ | FLAG_MEASURED}) == 0;
}

}  // namespace

std::string FaceCacheFile() {
    const char *cache = std::getenv("XDG_CACHE_HOME");
    if (cache != nullptr && cache[0] == '/') return std::string(cache) + "/maimap/faces.cache";
    const char *home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.cache/maimap/faces.cache";
    return {};
}

// A system font's file was stamped by this run already, when its font set
// was checked or made.
bool bStampFace(const std::string &path, int index, FaceStamp *stamp) {
    PathStamp now;
    if (!bScreenStamp(path, &now)) now = StampPath(path);
    if (!now.present) return false;
    stamp->path = path;
    stamp->index = index;
    stamp->size = now.size;
    stamp->mtime = now.mtime;
    stamp->inode = now.inode;
    stamp->ctime = now.ctime;
    return true;
}

std::vector<std::uint8_t> FaceCacheBytes(const std::string &configKey, const std::vector<CachedNumber> &faces) {
    std::vector<std::uint8_t> out(std::begin(MAGIC), std::end(MAGIC));
    Put(&out, VERSION, 4);
    Put(&out, configKey.size(), 4);
    out.insert(out.end(), configKey.begin(), configKey.end());
    std::uint32_t count = 0;
    for (const CachedNumber &face : faces)
        count += !face.stamp.path.empty() && face.stamp.path.size() <= FACE_CACHE_PATH_MOST;
    Put(&out, count, 4);
    for (const CachedNumber &face : faces) {
        if (face.stamp.path.empty() || face.stamp.path.size() > FACE_CACHE_PATH_MOST) continue;
        Put(&out, face.stamp.path.size(), 2);
        out.insert(out.end(), face.stamp.path.begin(), face.stamp.path.end());
        Put(&out, static_cast<std::uint32_t>(face.stamp.index), 4);
        Put(&out, face.stamp.size, 8);
        Put(&out, static_cast<std::uint64_t>(face.stamp.mtime), 8);
        Put(&out, face.stamp.inode, 8);
        Put(&out, static_cast<std::uint64_t>(face.stamp.ctime), 8);
        Put(&out, (face.read ? FLAG_READ : 0) | (face.measured ? FLAG_MEASURED : 0), 1);
        out.insert(out.end(), std::begin(face.panose), std::end(face.panose));
        out.insert(out.end(), std::begin(face.measuredPanose), std::end(face.measuredPanose));
    }
    Put(&out, CacheFileHash(out.data(), out.size()), 4);
    return out;
}

bool bReadFaceCache(const std::vector<std::uint8_t> &bytes, const std::string &configKey,
                    std::vector<CachedNumber> *faces) {
    faces->clear();
    if (bytes.size() < sizeof MAGIC + 4 || bytes.size() > CACHE_FILE_LIMIT) return false;
    ByteReader file{bytes};
    ByteReader r = file.sub(bytes.size() - 4);
    if (file.u32le() != CacheFileHash(bytes.data(), bytes.size() - 4)) return false;
    if (Text(r, sizeof MAGIC) != std::string(MAGIC, sizeof MAGIC) || r.u32le() != VERSION) return false;
    const std::uint64_t keyLength = r.u32le();
    if (r.failed || keyLength > MAX_KEY || Text(r, keyLength) != configKey) return false;
    const std::uint64_t count = r.u32le();
    if (r.failed || count > r.left() / FACE_FIXED_SIZE) return false;
    faces->resize(count);
    bool whole = true;
    for (CachedNumber &face : *faces)
        if (!(whole = ReadFace(r, &face))) break;
    if (whole && !r.failed && r.left() == 0) return true;
    faces->clear();
    return false;
}

FaceCache LoadFaceCache(const std::string &file, const std::string &configKey) {
    FaceCache cache;
    cache.configKey = configKey;
    std::vector<std::uint8_t> bytes;
    std::vector<CachedNumber> faces;
    if (file.empty() || !bReadCacheFile(file, CACHE_FILE_LIMIT, &bytes) || !bReadFaceCache(bytes, configKey, &faces)) {
        cache.changed = true;
        return cache;
    }
    cache.loaded.reserve(faces.size());
    for (CachedNumber &face : faces) {
        auto key = std::make_pair(face.stamp.path, face.stamp.index);
        cache.loaded.insert_or_assign(std::move(key), std::move(face));
    }
    return cache;
}

const CachedNumber *pCachedNumber(const FaceCache &cache, const FaceStamp &stamp) {
    auto it = cache.loaded.find(std::make_pair(stamp.path, stamp.index));
    if (it == cache.loaded.end()) return nullptr;
    const FaceStamp &kept = it->second.stamp;
    const bool same = kept.size == stamp.size && kept.mtime == stamp.mtime && kept.inode == stamp.inode &&
                      kept.ctime == stamp.ctime;
    return same ? &it->second : nullptr;
}

void RememberNumber(FaceCache *cache, const CachedNumber &number) {
    if (pCachedNumber(*cache, number.stamp) == nullptr) cache->changed = true;
    cache->current.push_back(number);
}

bool bSaveFaceCache(const std::string &file, FaceCache *cache) {
    if (cache->current.size() != cache->loaded.size()) cache->changed = true;
    if (!cache->changed) return true;
    if (file.empty()) return false;
    if (!bWriteCacheFile(file, FaceCacheBytes(cache->configKey, cache->current))) return false;
    cache->changed = false;
    return true;
}
