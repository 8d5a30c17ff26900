// Fonts folders, settings files and names, for hosts that have no other
// way to the library's view of them.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>

#include "font_names.h"
#include "base/names.h"
#include "platform/portable/portable.h"
#include "settings/settings_file.h"
#include "run.h"
#include "status.h"

// Plain functions that open a fonts folder, test a settings file, and compare or reduce font
// names. MaiOpenFontsFolder binds a device context to a heap object, which the caller owns and
// gives back through MaiCloseFontsFolder; MaiFontsFolderDC lends the context in between. Failures
// to open or check are reported through Refuse.
int MaiOpenFontsFolder(const char *path, MaiFontsFolder **folder) {
    if (folder == nullptr) return Refuse(MAI_SUB_ERR_ARGUMENT, "no place for the fonts folder");
    *folder = nullptr;
    if (path == nullptr || path[0] == '\0') return Refuse(MAI_SUB_ERR_ARGUMENT, "no fonts folder named");
    std::error_code ec;
    // With an error_code, a path that cannot be examined gives false instead of an exception.
    if (!std::filesystem::is_directory(path, ec)) return Refuse(MAI_SUB_ERR_FOLDER, std::string("not a folder: ") + path);
    HDC dc = PortableCreateFolderDC(path);
    if (dc == nullptr) return Refuse(MAI_SUB_ERR_FOLDER, std::string("cannot read the fonts folder: ") + path);
    *folder = new (std::nothrow) MaiFontsFolder{dc, path};
    // No object exists yet to own the context, so it is released here.
    if (*folder == nullptr) {
        PortableDeleteDC(dc);
        return Refuse(MAI_SUB_ERR_MEMORY, "out of memory");
    }
    return Succeed();
}

// The context stays the folder's and ends with it.
HDC MaiFontsFolderDC(const MaiFontsFolder *folder) { return folder ? folder->dc : nullptr; }

void MaiCloseFontsFolder(MaiFontsFolder *folder) {
    if (folder == nullptr) return;
    PortableDeleteDC(folder->dc);
    delete folder;
}

int MaiCheckSettingsFile(const char *path) {
    if (path == nullptr) return Refuse(MAI_SUB_ERR_ARGUMENT, "no settings file named");
    HGLOBAL read = hReadSettingsFile(path);
    if (read == nullptr) return Refuse(MAI_SUB_ERR_SETTINGS, std::string("cannot read settings file: ") + path);
    FreeSettings(read);
    return Succeed();
}

// A null name equals nothing, not even another null.
int MaiSameName(const char *a, const char *b) {
    return a != nullptr && b != nullptr && iCompareNames(a, b) == 0;
}

size_t MaiPlainFontName(const char *name, char *out, size_t size) {
    std::string plain = name ? DocumentFontName(name) : std::string();
    if (out != nullptr && size > 0) {
        size_t n = std::min(plain.size(), size - 1);
        std::memcpy(out, plain.data(), n);
        out[n] = '\0';
    }
    // The full length is returned even when the copy was cut: 11 bytes into a size of 8 copies 7
    // and returns 11.
    return plain.size();
}
