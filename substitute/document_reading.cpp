// The document readers reached through their module.
#include "document_reading.h"

#include "code_modules.h"
#include "document_module.h"

bool ReadDocumentFontsByModule(const std::string &path, DocumentFonts *out, std::string *error) {
    // When the module or its entry is missing, ModuleSymbol has already put the reason in *error,
    // and the null test keeps the call from being made.
    auto read = reinterpret_cast<ReadDocumentFontsEntry>(ModuleSymbol(DOCUMENT_MODULE, DOCUMENT_MODULE_ENTRY, error));
    return read != nullptr && read(path, out, error);
}

bool ReadEmbeddedProgramsByModule(const std::string &path, DocumentFonts *fonts, std::string *error) {
    // Uses the same module under another entry name, so whichever reader runs first loads it for
    // both.
    auto read =
        reinterpret_cast<ReadDocumentFontsEntry>(ModuleSymbol(DOCUMENT_MODULE, EMBEDDED_PROGRAMS_ENTRY, error));
    return read != nullptr && read(path, fonts, error);
}
