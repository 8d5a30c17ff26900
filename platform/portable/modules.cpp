// Module handles over the shared objects loaded in the process.
//
// A module handle is the address of the lowest loaded segment of a shared
// object (or of the program), as a Windows module handle is its load base.
// Handles are never trusted: every call looks the object up among the
// objects loaded at that moment (a list re-read whenever the loader reports
// a change), so a handle of an unloaded or unknown module simply fails.
// A name is matched against file names ignoring ASCII case, with or without
// a "lib" prefix and a ".so" or ".dll" suffix, so "VOMR10.DLL" finds
// libvomr10.so.
#include "platform/portable/portable.h"

#include <cstddef>
#include <cstring>
#include <link.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct LoadedObject {
    UINT_PTR base;  // lowest loaded segment address; 0 when none
    std::string path;
};

UINT_PTR objectBase(const dl_phdr_info *info) {
    UINT_PTR lowest = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const auto &ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD) continue;
        UINT_PTR at = static_cast<UINT_PTR>(info->dlpi_addr + ph.p_vaddr);
        if (lowest == 0 || at < lowest) lowest = at;
    }
    return lowest;
}

bool objectContains(const dl_phdr_info *info, UINT_PTR address) {
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const auto &ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD) continue;
        UINT_PTR at = static_cast<UINT_PTR>(info->dlpi_addr + ph.p_vaddr);
        if (address >= at && address - at < ph.p_memsz) return true;
    }
    return false;
}

// The program itself is reported without a name.
std::string programPath() {
    char buffer[4096];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

template <typename Visit>
void forEachObject(Visit visit) {
    auto callback = [](dl_phdr_info *info, size_t, void *data) -> int {
        auto &v = *static_cast<Visit *>(data);
        return v(info) ? 1 : 0;
    };
    dl_iterate_phdr(callback, &visit);
}

LoadedObject objectPath(const dl_phdr_info *info, bool first) {
    const char *name = info->dlpi_name;
    std::string path = (name == nullptr || name[0] == '\0') && first ? programPath() : std::string(name ? name : "");
    return LoadedObject{objectBase(info), path};
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

std::string lowerText(const std::string &s) {
    std::string out(s);
    for (char &c : out) c = lower(c);
    return out;
}

// The file name without folder and without a ".so" or ".dll" suffix, in small letters.
std::string moduleStem(const std::string &path) {
    size_t slash = path.find_last_of("/\\");
    std::string stem = lowerText(slash == std::string::npos ? path : path.substr(slash + 1));
    for (const char *suffix : {".so", ".dll"}) {
        size_t n = std::strlen(suffix);
        if (stem.size() > n && stem.compare(stem.size() - n, n, suffix) == 0) {
            stem.resize(stem.size() - n);
            break;
        }
    }
    return stem;
}

// `longer` is "lib" followed by `shorter`.
bool libPrefixed(const std::string &longer, const std::string &shorter) {
    return longer.size() == shorter.size() + 3 && longer.compare(0, 3, "lib") == 0 &&
           longer.compare(3, std::string::npos, shorter) == 0;
}

bool stemsMatch(const std::string &a, const std::string &b) {
    if (a.empty() || b.empty()) return false;
    return a == b || libPrefixed(a, b) || libPrefixed(b, a);
}

// The loaded objects in the loader's order, the program first, each with
// its stem.  Walking them costs a lookup of every object (and of the
// program's own path), so the list is kept and read again only when the
// loader's counts of objects added and removed have moved.
struct LoadedObjects {
    unsigned long long adds = 0, subs = 0;
    bool valid = false;
    std::vector<LoadedObject> objects;
    std::vector<std::string> stems;
};

const LoadedObjects &loadedObjects() {
    static LoadedObjects kept;
    struct Counts {
        unsigned long long adds = 0, subs = 0;
        bool known = false;
    } counts;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t size, void *data) -> int {
            auto *c = static_cast<Counts *>(data);
            if (size >= offsetof(dl_phdr_info, dlpi_subs) + sizeof info->dlpi_subs) {
                c->adds = info->dlpi_adds;
                c->subs = info->dlpi_subs;
                c->known = true;
            }
            return 1;
        },
        &counts);
    if (kept.valid && counts.known && counts.adds == kept.adds && counts.subs == kept.subs) return kept;
    kept = LoadedObjects{counts.adds, counts.subs, counts.known, {}, {}};
    bool first = true;
    forEachObject([&](const dl_phdr_info *info) {
        kept.objects.push_back(objectPath(info, first));
        kept.stems.push_back(moduleStem(kept.objects.back().path));
        first = false;
        return false;
    });
    return kept;
}

LoadedObject findByName(const std::string &wanted) {
    const LoadedObjects &loaded = loadedObjects();
    for (size_t i = 0; i < loaded.objects.size(); ++i)
        if (loaded.objects[i].base != 0 && stemsMatch(loaded.stems[i], wanted)) return loaded.objects[i];
    return LoadedObject{0, {}};
}

LoadedObject findByHandle(UINT_PTR base) {
    for (const LoadedObject &o : loadedObjects().objects)
        if (o.base == base) return o;
    return LoadedObject{0, {}};
}

LoadedObject programObject() {
    const LoadedObjects &loaded = loadedObjects();
    return loaded.objects.empty() ? LoadedObject{0, {}} : loaded.objects.front();
}

void selfAnchor() {}

}  // namespace

extern "C" {

// A null name means the program, as on Windows.
HMODULE GetModuleHandleA(LPCSTR name) {
    LoadedObject o = name == nullptr ? programObject() : findByName(moduleStem(name));
    return reinterpret_cast<HMODULE>(o.base);
}

// Copies the module's path; a path that does not fit is cut to size - 1
// characters, terminated, and the result is then size.  0 for an unknown
// module or no buffer.
DWORD GetModuleFileNameA(HMODULE module, LPSTR path, DWORD size) {
    if (path == nullptr || size == 0) return 0;
    LoadedObject o = module == nullptr ? programObject() : findByHandle(reinterpret_cast<UINT_PTR>(module));
    if (o.base == 0 || o.path.empty()) {
        path[0] = '\0';
        return 0;
    }
    if (o.path.size() >= size) {
        std::memcpy(path, o.path.data(), size - 1);
        path[size - 1] = '\0';
        return size;
    }
    std::memcpy(path, o.path.c_str(), o.path.size() + 1);
    return static_cast<DWORD>(o.path.size());
}

// The object that holds this code: the shared library in a host, the
// program itself when the core is linked statically into it.
HMODULE PortableSelfModule(void) {
    static UINT_PTR self = 0;
    if (self == 0) {
        UINT_PTR anchor = reinterpret_cast<UINT_PTR>(&selfAnchor);
        forEachObject([&](const dl_phdr_info *info) {
            if (!objectContains(info, anchor)) return false;
            self = objectBase(info);
            return true;
        });
    }
    return reinterpret_cast<HMODULE>(self);
}

}  // extern "C"
