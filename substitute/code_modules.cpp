// Modules loaded on demand, each once per process and kept loaded: what a
// module returned (its texts, its tables) may outlive the call.
#include "code_modules.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <mutex>

namespace fs = std::filesystem;

namespace {

std::mutex modulesLock;
std::map<std::string, void *> loaded;  // by file name, only those loaded

void *OpenModule(const std::string &name, std::string *error) {
    std::string self = CodeFile();
    if (self.empty()) {
        *error = "cannot tell where the library lies, to find " + name;
        return nullptr;
    }
    fs::path folder = fs::path(self).parent_path();
    std::string why;
    for (const fs::path &candidate : {folder / name, folder / MAIHQ7_BIN_TO_MODULES / name,
                                      folder / MAIHQ7_LIB_TO_MODULES / name}) {
        std::error_code ec;
        if (!fs::is_regular_file(candidate, ec)) continue;
        if (void *handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
        const char *e = ::dlerror();
        why = e != nullptr ? e : "cannot be loaded";
    }
    *error = why.empty() ? name + " is not installed" : name + ": " + why;
    return nullptr;
}

}  // namespace

std::string CodeFile() {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void *>(&CodeFile), &info) != 0 && info.dli_fname != nullptr &&
        info.dli_fname[0] == '/')
        return info.dli_fname;
    char self[4096];
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "";
    self[n] = '\0';
    return self;
}

void *ModuleSymbol(const char *module, const char *symbol, std::string *error) {
    std::lock_guard<std::mutex> hold(modulesLock);
    auto at = loaded.find(module);
    if (at == loaded.end()) {
        std::string why;
        void *handle = OpenModule(module, &why);
        if (handle == nullptr) {
            *error = why;  // a module installed later is found by a later call
            return nullptr;
        }
        at = loaded.emplace(module, handle).first;
    }
    void *found = ::dlsym(at->second, symbol);
    if (found == nullptr) *error = std::string(module) + " has no " + symbol;
    return found;
}
