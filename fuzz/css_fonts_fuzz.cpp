// The style sheet reader on any text, as a sheet and as one family list:
// it ends, stays inside the text and names each font once; a generic
// family is never a quoted name.
#include <cstdint>
#include <string_view>

#include "document_readers.h"
#include "fuzz/document_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char *>(data), size);
    std::vector<DocumentFont> fonts;
    ReadCssFonts(text, &fonts);
    CheckDocumentFonts(fonts);
    std::vector<DocumentFont> families;
    ReadFamilyList(text, "", &families);
    CheckDocumentFonts(families);
    for (const DocumentFont &f : families) FUZZ_CHECK(f.embedded == Embedding::none);
    return 0;
}
