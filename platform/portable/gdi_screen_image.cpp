// The screen's font set image file.
//
// Layout, all integers little-endian; a text is a 4-byte length L
// (at most 1 MiB) and L bytes:
//
//   offset  size  field
//   0       8     magic "maihq7FS"
//   8       4     format version, 5
//   12      text  environment (fontconfig's version and variables)
//           4     number of stamps S, then S stamps:
//                   text path; 1 present; 8 size; 8 inode; 8 mtime; 8 ctime
//           4     number of faces F, then F faces:
//                   4 number of families, then each a text; text file;
//                   4 index; 4 weight; 4 pixel size; 1 kind;
//                   1 flags (italic 1, fixed pitch 2, condensed 4,
//                   symbol 8, variable 16, covers Latin 32);
//                   4 Latin coverage; 4 signs; 4 pictographs; text style;
//                   text PostScript name; text languages
//           table of matches, each: text key; 4 face (signed)
//           table of substitutions, each: text name; 4 count C; C times:
//                   text family, 1 binding
//           table of metrics, each: text key (file, index and height);
//                   6 times 4 (signed): ascent, descent, internal and
//                   external leading, widest and average advance
//   end-4   4     CacheFileHash of every byte before it
//
// A table is 4 number of entries N; 4 bytes B of its entries; N times 4,
// the offset of each entry from the first, rising from 0; then the B
// bytes of the entries, sorted by key.  An entry ends where the next
// begins, so that a run parses only the entries it looks up, found by
// halving the table, and every read of one is bounded by its own span.
// Every read is bounded by the bytes held; a count is checked against the
// bytes left before anything is made for it; a table's offsets must rise
// within it; a file with a byte too many or too few is refused.  An entry
// that does not read whole, or a match naming no face, is no answer.
#include "platform/portable/gdi_screen_image.h"

#include "platform/portable/cache_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>

namespace {

constexpr char MAGIC[8] = {'m', 'a', 'i', 'h', 'q', '7', 'F', 'S'};
constexpr std::uint32_t VERSION = 5;
constexpr std::uint32_t MAX_TEXT = 1u << 20;
constexpr std::uint8_t ITALIC = 1, FIXED = 2, CONDENSED = 4, SYMBOL = 8, VARIABLE = 16, LATIN = 32;
constexpr std::uint8_t KNOWN_FLAGS = 63;

// Names fontconfig reads from the environment, so that a change of any
// gives other answers.
constexpr const char *VARIABLES[] = {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "FC_LANG",
                                     "LC_ALL", "LC_CTYPE", "LANG", "HOME", "XDG_CONFIG_HOME",
                                     "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DATA_DIRS"};

struct Writer {
    std::vector<std::uint8_t> out;
    void number(std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void text(const std::string &s) {
        number(s.size(), 4);
        out.insert(out.end(), s.begin(), s.end());
    }
};

// Reads forward through the bytes it was given; a read past the end fails,
// and every later one with it.
struct Reader {
    const std::vector<std::uint8_t> &bytes;
    std::size_t at = 0;
    std::size_t end;
    bool ok = true;

    bool take(std::size_t n) {
        if (!ok || n > end - at) return ok = false;
        at += n;
        return true;
    }
    std::uint64_t number(int n) {
        if (!take(static_cast<std::size_t>(n))) return 0;
        std::uint64_t v = 0;
        for (int i = n - 1; i >= 0; --i) v = (v << 8) | bytes[at - n + static_cast<std::size_t>(i)];
        return v;
    }
    std::string text() {
        const std::uint64_t n = number(4);
        if (n > MAX_TEXT || !take(n)) return ok = false, std::string{};
        return std::string(reinterpret_cast<const char *>(bytes.data() + at - n), n);
    }
    // A count of records of at least least bytes each that the rest can hold.
    std::uint64_t count(std::size_t least) {
        const std::uint64_t n = number(4);
        if (n > (end - at) / least) ok = false;
        return ok ? n : 0;
    }
};

void PutFace(Writer &w, const FaceInfo &f) {
    w.number(f.families.size(), 4);
    for (const std::string &family : f.families) w.text(family);
    w.text(f.file);
    w.number(static_cast<std::uint32_t>(f.index), 4);
    w.number(static_cast<std::uint32_t>(f.weight), 4);
    w.number(static_cast<std::uint32_t>(f.pixelSize), 4);
    w.number(static_cast<std::uint8_t>(f.kind), 1);
    w.number((f.italic ? ITALIC : 0) | (f.fixedPitch ? FIXED : 0) | (f.condensed ? CONDENSED : 0) |
                 (f.symbol ? SYMBOL : 0) | (f.variable ? VARIABLE : 0) | (f.coversLatin ? LATIN : 0),
             1);
    w.number(static_cast<std::uint32_t>(f.latinCoverage), 4);
    w.number(static_cast<std::uint32_t>(f.signs), 4);
    w.number(static_cast<std::uint32_t>(f.pictographs), 4);
    w.text(f.style);
    w.text(f.postscriptName);
    w.text(f.languages);
}

bool ReadFace(Reader &r, FaceInfo *f) {
    const std::uint64_t families = r.count(4);
    for (std::uint64_t i = 0; i < families && r.ok; ++i) f->families.push_back(r.text());
    f->file = r.text();
    f->index = static_cast<int>(r.number(4));
    f->weight = static_cast<int>(r.number(4));
    f->pixelSize = static_cast<int>(r.number(4));
    const std::uint64_t kind = r.number(1);
    const std::uint64_t flags = r.number(1);
    f->latinCoverage = static_cast<int>(r.number(4));
    f->signs = static_cast<int>(r.number(4));
    f->pictographs = static_cast<int>(r.number(4));
    f->style = r.text();
    f->postscriptName = r.text();
    f->languages = r.text();
    if (!r.ok || families == 0 || f->file.empty() || kind > static_cast<std::uint8_t>(FaceKind::cff) ||
        (flags & ~std::uint64_t{KNOWN_FLAGS}) != 0 || f->weight < 1 || f->weight > 1000 || f->index < 0)
        return false;
    f->kind = static_cast<FaceKind>(kind);
    f->italic = flags & ITALIC;
    f->fixedPitch = flags & FIXED;
    f->condensed = flags & CONDENSED;
    f->symbol = flags & SYMBOL;
    f->variable = flags & VARIABLE;
    f->coversLatin = flags & LATIN;
    return true;
}

// A file's stat through its folder, opened once for all its files (the
// stamps come sorted, so a folder's files come together): a name walked
// from the folder rather than the whole path.  Whatever the folder cannot
// tell is asked of the whole path, so the answer is stat()'s.
bool bStatInFolder(const std::string &path, FolderOfStamps *folder, struct stat *st) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == path.size()) return ::stat(path.c_str(), st) == 0;
    const std::string_view parent(path.data(), slash);
    if (folder->fd < 0 || folder->path != parent) {
        folder->Close();
        folder->path = std::string(parent);
        folder->fd = ::open(folder->path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    if (folder->fd >= 0 && ::fstatat(folder->fd, path.c_str() + slash + 1, st, 0) == 0) return true;
    return ::stat(path.c_str(), st) == 0;
}

bool SameStamp(const PathStamp &a, const PathStamp &b) {
    return a.present == b.present && a.size == b.size && a.inode == b.inode && a.mtime == b.mtime &&
           a.ctime == b.ctime;
}

}  // namespace

void FolderOfStamps::Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

PathStamp StampPath(const std::string &path) {
    FolderOfStamps folder;
    return StampPath(path, &folder);
}

PathStamp StampPath(const std::string &path, FolderOfStamps *folder) {
    PathStamp stamp;
    stamp.path = path;
    struct stat st;
    if (!bStatInFolder(path, folder, &st)) return stamp;
    stamp.present = true;
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    stamp.inode = static_cast<std::uint64_t>(st.st_ino);
    stamp.mtime = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.ctime = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return stamp;
}

std::string FontEnvironment(int fontconfigVersion) {
    std::string text = "fontconfig " + std::to_string(fontconfigVersion);
    for (const char *name : VARIABLES) {
        const char *value = std::getenv(name);
        text += '\n';
        text += name;
        if (value != nullptr) {
            text += '=';
            text += value;
        } else {
            text += " unset";
        }
    }
    return text;
}

namespace {

// Writes a table of the entries of a map, each put by put.
template <typename Map, typename Put>
void PutTable(Writer &w, const Map &map, Put put) {
    Writer entries;
    std::vector<std::uint32_t> offsets;
    for (const auto &[key, value] : map) {
        offsets.push_back(static_cast<std::uint32_t>(entries.out.size()));
        entries.text(key);
        put(entries, value);
    }
    w.number(offsets.size(), 4);
    w.number(entries.out.size(), 4);
    for (std::uint32_t offset : offsets) w.number(offset, 4);
    w.out.insert(w.out.end(), entries.out.begin(), entries.out.end());
}

// A table's place; false when its offsets do not rise from 0 within it.
bool ReadTable(Reader &r, KeptAnswers *table) {
    const std::uint64_t n = r.count(4 + 4);
    const std::uint64_t size = r.number(4);
    if (!r.ok || size > r.end - r.at || n * 4 > r.end - r.at - size) return r.ok = false;
    // Each entry holds at least its key's length.
    if (n > size / 4) return r.ok = false;
    table->count = n;
    table->offsets = r.at;
    r.take(n * 4);
    table->entries = r.at;
    table->size = size;
    std::uint64_t last = 0;
    Reader offsets{r.bytes, table->offsets, table->entries};
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint64_t offset = offsets.number(4);
        if ((i == 0) != (offset == 0) || (i > 0 && offset <= last) || offset >= size) return r.ok = false;
        last = offset;
    }
    if (n == 0 && size != 0) return r.ok = false;
    return r.take(size);
}

// A reader of the table's entry i, bounded by the entry's span.
Reader EntryReader(const std::vector<std::uint8_t> &bytes, const KeptAnswers &table, std::size_t i) {
    Reader offsets{bytes, table.offsets + 4 * i, table.entries};
    const std::size_t from = table.entries + offsets.number(4);
    const std::size_t to = i + 1 < table.count ? table.entries + offsets.number(4) : table.entries + table.size;
    return Reader{bytes, from, to};
}

// The reader of the entry of key, past its key; its ok false when none.
Reader FindEntry(const std::vector<std::uint8_t> &bytes, const KeptAnswers &table, std::string_view key) {
    std::size_t lo = 0, hi = table.count;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        Reader r = EntryReader(bytes, table, mid);
        const std::uint64_t n = r.number(4);
        if (!r.take(n)) break;
        const std::string_view at(reinterpret_cast<const char *>(bytes.data() + r.at - n), n);
        if (at == key) return r;
        if (at < key) lo = mid + 1;
        else hi = mid;
    }
    Reader none{bytes, 0, 0};
    none.ok = false;
    return none;
}

bool ReadMatch(Reader &r, std::size_t faces, int *face) {
    const auto value = static_cast<std::int32_t>(r.number(4));
    if (!r.ok || r.at != r.end || value < -1 || value >= static_cast<std::int64_t>(faces)) return false;
    *face = value;
    return true;
}

bool ReadSubstitution(Reader &r, BoundFamilies *families) {
    families->clear();
    const std::uint64_t n = r.count(5);
    families->reserve(n);
    for (std::uint64_t j = 0; j < n && r.ok; ++j) {
        std::string family = r.text();
        families->emplace_back(std::move(family), static_cast<int>(r.number(1)));
    }
    return r.ok && r.at == r.end;
}

bool ReadMetrics(Reader &r, MeasuredMetrics *measured) {
    for (std::int32_t &v : *measured) {
        v = static_cast<std::int32_t>(r.number(4));
        if (v < 0) return false;  // every measure is a count of pixels
    }
    return r.ok && r.at == r.end;
}

// Moves the table's entries that read whole into the map, where a learnt
// answer of the same key stays.
template <typename Map, typename Read>
void ReadAll(const std::vector<std::uint8_t> &bytes, KeptAnswers *table, Map *map, Read read) {
    for (std::size_t i = 0; i < table->count; ++i) {
        Reader r = EntryReader(bytes, *table, i);
        std::string key = r.text();
        typename Map::mapped_type value{};
        if (r.ok && read(r, &value)) map->try_emplace(std::move(key), std::move(value));
    }
    *table = KeptAnswers{};
}

template <typename Map, typename Value, typename Read>
bool FindAnswer(const ScreenImage &image, const Map &map, const KeptAnswers &table, const std::string &key,
                Value *value, Read read) {
    if (auto learnt = map.find(key); learnt != map.end()) return *value = learnt->second, true;
    Reader r = FindEntry(image.kept, table, key);
    Value found{};
    if (!r.ok || !read(r, &found)) return false;
    *value = std::move(found);
    return true;
}

}  // namespace

bool bImageMatch(const ScreenImage &image, const std::string &key, int *face) {
    return FindAnswer(image, image.matches, image.keptMatches, key, face,
                      [&](Reader &r, int *f) { return ReadMatch(r, image.keptFaces, f); });
}

bool bImageSubstitution(const ScreenImage &image, const std::string &name, BoundFamilies *families) {
    return FindAnswer(image, image.substitutions, image.keptSubstitutions, name, families, ReadSubstitution);
}

bool bImageMetrics(const ScreenImage &image, const std::string &key, MeasuredMetrics *measured) {
    return FindAnswer(image, image.metrics, image.keptMetrics, key, measured, ReadMetrics);
}

void vForgetFaceAnswers(ScreenImage *image) {
    image->matches.clear();
    image->metrics.clear();
    image->keptMatches = KeptAnswers{};
    image->keptMetrics = KeptAnswers{};
}

void vReadKeptAnswers(ScreenImage *image) {
    const std::size_t faces = image->keptFaces;
    ReadAll(image->kept, &image->keptMatches, &image->matches,
            [&](Reader &r, int *f) { return ReadMatch(r, faces, f); });
    ReadAll(image->kept, &image->keptSubstitutions, &image->substitutions, ReadSubstitution);
    ReadAll(image->kept, &image->keptMetrics, &image->metrics, ReadMetrics);
    image->kept = {};
}

std::vector<std::uint8_t> ScreenImageBytes(const ScreenImage &image) {
    if (image.keptMatches.count + image.keptSubstitutions.count + image.keptMetrics.count != 0) {
        ScreenImage whole = image;
        vReadKeptAnswers(&whole);
        return ScreenImageBytes(whole);
    }
    Writer w;
    w.out.assign(std::begin(MAGIC), std::end(MAGIC));
    w.number(VERSION, 4);
    w.text(image.environment);
    w.number(image.stamps.size(), 4);
    for (const PathStamp &s : image.stamps) {
        w.text(s.path);
        w.number(s.present, 1);
        w.number(s.size, 8);
        w.number(s.inode, 8);
        w.number(static_cast<std::uint64_t>(s.mtime), 8);
        w.number(static_cast<std::uint64_t>(s.ctime), 8);
    }
    w.number(image.faces.size(), 4);
    for (const FaceInfo &f : image.faces) PutFace(w, f);
    PutTable(w, image.matches, [](Writer &e, int face) { e.number(static_cast<std::uint32_t>(face), 4); });
    PutTable(w, image.substitutions, [](Writer &e, const BoundFamilies &families) {
        e.number(families.size(), 4);
        for (const auto &[family, binding] : families) {
            e.text(family);
            e.number(static_cast<std::uint8_t>(binding), 1);
        }
    });
    PutTable(w, image.metrics, [](Writer &e, const MeasuredMetrics &measured) {
        for (std::int32_t v : measured) e.number(static_cast<std::uint32_t>(v), 4);
    });
    w.number(CacheFileHash(w.out.data(), w.out.size()), 4);
    return w.out;
}

bool bReadScreenImage(std::vector<std::uint8_t> bytes, ScreenImage *image) {
    *image = ScreenImage{};
    if (bytes.size() < sizeof MAGIC + 8 || bytes.size() > CACHE_FILE_LIMIT) return false;
    Reader hash{bytes, bytes.size() - 4, bytes.size()};
    if (hash.number(4) != CacheFileHash(bytes.data(), bytes.size() - 4)) return false;
    image->kept = std::move(bytes);
    Reader r{image->kept, 0, image->kept.size() - 4};
    for (char c : MAGIC)
        if (r.number(1) != static_cast<std::uint8_t>(c)) return false;
    if (r.number(4) != VERSION) return false;
    image->environment = r.text();
    const std::uint64_t stamps = r.count(4 + 33);
    for (std::uint64_t i = 0; i < stamps && r.ok; ++i) {
        PathStamp s;
        s.path = r.text();
        s.present = r.number(1) != 0;
        s.size = r.number(8);
        s.inode = r.number(8);
        s.mtime = static_cast<std::int64_t>(r.number(8));
        s.ctime = static_cast<std::int64_t>(r.number(8));
        image->stamps.push_back(std::move(s));
    }
    const std::uint64_t faces = r.count(4 + 4 + 18 + 4 + 12);
    for (std::uint64_t i = 0; i < faces && r.ok; ++i) {
        FaceInfo f;
        if (!ReadFace(r, &f)) return false;
        image->faces.push_back(std::move(f));
    }
    image->keptFaces = image->faces.size();
    ReadTable(r, &image->keptMatches);
    ReadTable(r, &image->keptSubstitutions);
    ReadTable(r, &image->keptMetrics);
    return r.ok && r.at == r.end;
}

bool bLoadScreenImage(const std::string &file, const std::string &environment, ScreenImage *image) {
    std::vector<std::uint8_t> bytes;
    if (file.empty() || !bReadCacheFile(file, CACHE_FILE_LIMIT, &bytes) ||
        !bReadScreenImage(std::move(bytes), image)) return false;
    if (image->environment != environment || image->faces.empty()) return false;
    FolderOfStamps folder;
    for (const PathStamp &kept : image->stamps)
        if (!SameStamp(kept, StampPath(kept.path, &folder))) return false;
    return true;
}

bool bSaveScreenImage(const std::string &file, const ScreenImage &image) {
    return bWriteCacheFile(file, ScreenImageBytes(image));
}
