// Module handles over the loaded shared objects: a companion module found
// by its Windows name, its file name, and the library's own module.
#include "platform/portable/portable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace {

// Checks the lookup of loaded modules by name and the way back from a module to its path. A scoped
// object loads the companion for one test and unloads it afterwards, so the next test starts
// without it. The same path serves for loading and as the expected file name.
const std::string companionPath = MAIHQ7_COMPANION;

class LoadedCompanion {
public:
    // RTLD_NOW resolves the symbols at once, so a missing one makes the open fail here and not in
    // a later call.
    LoadedCompanion() : handle_(dlopen(companionPath.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
    ~LoadedCompanion() {
        if (handle_) dlclose(handle_);
    }
    bool loaded() const { return handle_ != nullptr; }

private:
    void *handle_;
};

TEST(Modules, CompanionIsFoundOnlyWhileLoaded) {
    // Holds only if no earlier test left the companion loaded.
    EXPECT_EQ(GetModuleHandleA("VOMR10.DLL"), nullptr);
    {
        LoadedCompanion companion;
        ASSERT_TRUE(companion.loaded()) << dlerror();
        EXPECT_NE(GetModuleHandleA("VOMR10.DLL"), nullptr);
    }
    EXPECT_EQ(GetModuleHandleA("VOMR10.DLL"), nullptr);
}

TEST(Modules, NamesMatchIgnoringCasePrefixAndSuffix) {
    LoadedCompanion companion;
    ASSERT_TRUE(companion.loaded()) << dlerror();
    HMODULE module = GetModuleHandleA("VOMR10.DLL");
    ASSERT_NE(module, nullptr);
    for (const char *name : {"vomr10.dll", "Vomr10", "libvomr10.so", "LIBVOMR10.SO", "vomr10.so", "libVOMR10.dll"})
        EXPECT_EQ(GetModuleHandleA(name), module) << name;
    // One character more or less must not match, so the whole name counts, and only one suffix is
    // dropped.
    for (const char *name : {"vomr1", "vomr100.dll", "omr10.dll", "vomr10.bin", "", "lib", "libvomr10.so.dll"})
        EXPECT_EQ(GetModuleHandleA(name), nullptr) << name;
}

TEST(Modules, FileNameIsTheLoadedPath) {
    LoadedCompanion companion;
    ASSERT_TRUE(companion.loaded()) << dlerror();
    HMODULE module = GetModuleHandleA("VOMR10.DLL");
    char path[512];
    DWORD n = GetModuleFileNameA(module, path, sizeof path);
    EXPECT_EQ(std::string(path), companionPath);
    EXPECT_EQ(n, companionPath.size());
}

TEST(Modules, FileNameThatDoesNotFitIsCutAndTerminated) {
    LoadedCompanion companion;
    ASSERT_TRUE(companion.loaded()) << dlerror();
    HMODULE module = GetModuleHandleA("VOMR10.DLL");
    // One byte larger than the size passed below, so a write past the limit would change the last
    // 'Z'.
    char path[6];
    std::memset(path, 'Z', sizeof path);
    // Four characters and the terminator fill the 5 bytes; a result equal to the size tells the
    // caller the name was cut.
    EXPECT_EQ(GetModuleFileNameA(module, path, 5), 5u);
    EXPECT_EQ(std::string(path), companionPath.substr(0, 4));
    EXPECT_EQ(path[5], 'Z');
    EXPECT_EQ(GetModuleFileNameA(module, path, 0), 0u);
    EXPECT_EQ(GetModuleFileNameA(module, nullptr, 5), 0u);
}

TEST(Modules, UnknownModuleHasNoFileName) {
    // Filled beforehand, so the empty string below proves that the failed call wrote a terminator.
    char path[64] = "untouched";
    EXPECT_EQ(GetModuleFileNameA(reinterpret_cast<HMODULE>(static_cast<UINT_PTR>(0x1000)), path, sizeof path), 0u);
    EXPECT_STREQ(path, "");
}

std::string programPath() {
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink adds no terminator, so the returned length sets the end; a failure gives an empty
    // string.
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

// Linked into this program, the library's own module is the program.
TEST(Modules, SelfModuleHoldsThisCode) {
    HMODULE self = PortableSelfModule();
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self, PortableSelfModule());
    EXPECT_EQ(GetModuleHandleA(nullptr), self);
    char path[4096];
    ASSERT_GT(GetModuleFileNameA(self, path, sizeof path), 0u);
    EXPECT_EQ(std::string(path), programPath());
    EXPECT_GT(GetModuleFileNameA(nullptr, path, sizeof path), 0u);
    EXPECT_EQ(std::string(path), programPath());
}

}  // namespace
