// The PostScript comment reader on any text: each font it names is a word
// of the text, named once.
#include <cstdint>
#include <string_view>

#include "document_readers.h"
#include "fuzz/document_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char *>(data), size);
    std::vector<DocumentFont> fonts;
    ReadDscFonts(text, &fonts);
    CheckDocumentFonts(fonts);
    for (const DocumentFont &f : fonts) FUZZ_CHECK(text.find(f.name) != std::string_view::npos);
    return 0;
}
