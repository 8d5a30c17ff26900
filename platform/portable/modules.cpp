// Module handles over the shared objects loaded in the process.
//
// A module handle is the address of the lowest loaded segment of a shared
// object (or of the program), as a Windows module handle is its load base.
// Handles are never trusted: every call looks the object up again among the
// loaded ones, so a handle of an unloaded or unknown module simply fails.
// A name is matched against file names ignoring ASCII case, with or without
// a "lib" prefix and a ".so" or ".dll" suffix, so "VOMR10.DLL" finds
// libvomr10.so.
#include "platform/portable/portable.h"

#include <cstring>
#include <link.h>
#include <string>
#include <unistd.h>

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

bool stemsMatch(const std::string &a, const std::string &b) {
    if (a.empty() || b.empty()) return false;
    return a == b || a == "lib" + b || "lib" + a == b;
}

LoadedObject findByName(const std::string &wanted) {
    LoadedObject found{0, {}};
    bool first = true;
    forEachObject([&](const dl_phdr_info *info) {
        LoadedObject o = objectPath(info, first);
        first = false;
        if (o.base == 0 || !stemsMatch(moduleStem(o.path), wanted)) return false;
        found = o;
        return true;
    });
    return found;
}

LoadedObject findByHandle(UINT_PTR base) {
    LoadedObject found{0, {}};
    bool first = true;
    forEachObject([&](const dl_phdr_info *info) {
        LoadedObject o = objectPath(info, first);
        first = false;
        if (o.base != base) return false;
        found = o;
        return true;
    });
    return found;
}

LoadedObject programObject() {
    LoadedObject found{0, {}};
    forEachObject([&](const dl_phdr_info *info) {
        found = objectPath(info, true);
        return true;
    });
    return found;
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
