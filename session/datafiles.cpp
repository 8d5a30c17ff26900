// The data-file paths beside the companion module, and the file primitives.
//
// A path is the companion module's drive and folder (ending with its
// separator) followed by the file name string, which itself begins with a
// separator: two separators in a row, which the file calls accept.  A path
// that would not fit its field is refused whole, because a cut path names a
// different file.
#include "session/datafiles.h"

#include "base/resource_data.h"
#include "maihq7.h"

#include <cstring>

namespace {

constexpr int FILE_NAME_SIZE = 12;  // both file names are 11 characters

// Length of the drive and folder part of a module path: up to and with the
// last separator, or the drive alone ("C:") when there is none.
size_t folderLength(const char *path, size_t length) {
    for (size_t i = length; i > 0; --i)
        if (path[i - 1] == '\\' || path[i - 1] == '/') return i;
    return length >= 2 && path[1] == ':' ? 2 : 0;
}

// Room for the module's own file name, which is not part of the data-file
// path: only the folder has to fit the path field.
constexpr DWORD MODULE_PATH_SIZE = 1024;

// The companion module's folder into prefix; false when it cannot be had
// whole.  Without a companion module there is no folder: the data files
// are never looked for, nor written, in a folder nobody chose (the root of
// the drive, the current folder).
bool companionFolder(char (&prefix)[MODULE_PATH_SIZE], size_t &length) {
    prefix[0] = '\0';
    length = 0;
    HMODULE companion = GetModuleHandleA(COMPANION_MODULE);
    if (companion == nullptr) return false;
    DWORD n = GetModuleFileNameA(companion, prefix, MODULE_PATH_SIZE);
    if (n == 0 || n >= MODULE_PATH_SIZE) return false;
    length = folderLength(prefix, n);
    if (length == 0) return false;
    prefix[length] = '\0';
    return true;
}

}  // namespace

WORD rcBuildDataFilePath(UINT id, char *out) {
    if (out == nullptr) return MAI_ERR_FAILED;
    out[0] = '\0';
    char prefix[MODULE_PATH_SIZE];
    size_t prefixLength;
    if (!companionFolder(prefix, prefixLength)) return MAI_ERR_FAILED;
    char name[FILE_NAME_SIZE];
    int nameLength = iLoadLibraryString(id, name, FILE_NAME_SIZE);
    if (nameLength <= 0) return MAI_ERR_FAILED;
    if (prefixLength + static_cast<size_t>(nameLength) >= static_cast<size_t>(DATA_PATH_SIZE)) return MAI_ERR_FAILED;
    std::memcpy(out, prefix, prefixLength);
    std::memcpy(out + prefixLength, name, static_cast<size_t>(nameLength) + 1);
    return MAI_OK;
}

HFILE hProbeFile(const char *path) {
    if (path == nullptr) return 0;
    OFSTRUCT info;
    return OpenFile(path, &info, OF_EXIST) == HFILE_ERROR ? 0 : 1;
}

WORD wDeleteFile(const char *path) {
    if (path == nullptr) return 1;
    OFSTRUCT info;
    return OpenFile(path, &info, OF_DELETE) == HFILE_ERROR ? 1 : 0;
}

HFILE hOpenFileMode(const char *path, UINT mode) {
    if (path == nullptr) return 0;
    OFSTRUCT info;
    HFILE file = OpenFile(path, &info, mode);
    return file == HFILE_ERROR ? 0 : file;
}

WORD wReadBytes(HFILE file, void *buffer, WORD n, WORD *got) {
    if (got) *got = 0;
    UINT read = _lread(file, buffer, n);
    if (read == static_cast<UINT>(HFILE_ERROR) || read > n) return 1;
    if (got) *got = static_cast<WORD>(read);
    return 0;
}

// A short write (a full disk) is an error as much as a failed one.
WORD wWriteBytes(HFILE file, const void *buffer, WORD n) {
    UINT written = _lwrite(file, static_cast<const char *>(buffer), n);
    return written == n ? 0 : 1;
}

LONG lSeekFile(HFILE file, LONG offset, int origin) { return _llseek(file, offset, origin); }

WORD wCloseFile(HFILE file) { return _lclose(file) == HFILE_ERROR ? 1 : 0; }

HFILE hOpenReplacement(const char *path, char (&tempPath)[REPLACEMENT_PATH_SIZE]) {
    tempPath[0] = '\0';
    if (path == nullptr || path[0] == '\0') return 0;
    size_t length = strnlen(path, REPLACEMENT_PATH_SIZE);
    if (length >= static_cast<size_t>(REPLACEMENT_PATH_SIZE)) return 0;
    // The folder of the path, with its separator: the temporary file must
    // lie beside the file it replaces, or the rename would be a copy.
    char folder[REPLACEMENT_PATH_SIZE];
    size_t folderEnd = folderLength(path, length);
    std::memcpy(folder, path, folderEnd);
    folder[folderEnd] = '\0';
    if (folderEnd == 0) std::memcpy(folder, ".", 2);
    if (GetTempFileNameA(folder, "mai", 0, tempPath) == 0) {
        tempPath[0] = '\0';
        return 0;
    }
    HFILE file = hOpenFileMode(tempPath, OF_WRITE);
    if (file == 0) wDeleteFile(tempPath);
    return file;
}

BOOL bFinishReplacement(HFILE file, const char *tempPath, const char *path, BOOL written) {
    bool ok = written && FlushFileBuffers(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(file)));
    if (wCloseFile(file) != 0) ok = false;
    ok = ok && MoveFileExA(tempPath, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) wDeleteFile(tempPath);
    return ok;
}
