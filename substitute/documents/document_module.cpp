// The document readers' module entries (see document_module.h).
#include "document_module.h"

#include <type_traits>

// Exports the two document readers under unmangled names, so that a loader can find them by plain
// string lookup. Each entry hands its arguments and result straight through.
extern "C" __attribute__((visibility("default"))) bool MaiModuleReadDocumentFonts(const std::string &path,
                                                                                DocumentFonts *out,
                                                                                std::string *error) {
    return ReadDocumentFonts(path, out, error);
}

extern "C" __attribute__((visibility("default"))) bool MaiModuleReadEmbeddedPrograms(const std::string &path,
                                                                                   DocumentFonts *fonts,
                                                                                   std::string *error) {
    return ReadEmbeddedPrograms(path, fonts, error);
}

// Both entries must keep the one pointer type that callers use; changing either signature alone
// stops the build here instead of corrupting calls at run time.
static_assert(std::is_same_v<decltype(&MaiModuleReadDocumentFonts), ReadDocumentFontsEntry>);
static_assert(std::is_same_v<decltype(&MaiModuleReadEmbeddedPrograms), ReadDocumentFontsEntry>);
