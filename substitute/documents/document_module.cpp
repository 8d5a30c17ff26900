// The document readers' module entry (see document_module.h).
#include "document_module.h"

#include <type_traits>

extern "C" __attribute__((visibility("default"))) bool MaiModuleReadDocumentFonts(const std::string &path,
                                                                                DocumentFonts *out,
                                                                                std::string *error) {
    return ReadDocumentFonts(path, out, error);
}

static_assert(std::is_same_v<decltype(&MaiModuleReadDocumentFonts), ReadDocumentFontsEntry>);
