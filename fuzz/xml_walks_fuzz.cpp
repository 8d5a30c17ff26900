// The markup readers on any bytes: SVG, HTML and flat OpenDocument either
// refuse them with a one-line error or give a list naming each font once.
// The first byte chooses the reader.
#include <cstdint>
#include <string>
#include <string_view>

#include "document_readers.h"
#include "fuzz/document_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view text(reinterpret_cast<const char *>(data) + 1, size - 1);
    std::vector<DocumentFont> fonts;
    std::string error;
    bool ok = false;
    switch (data[0] % 3) {
    case 0: ok = ReadSvgFonts(text, &fonts, &error); break;
    case 1: ok = ReadHtmlFonts(text, &fonts, &error); break;
    default: ok = ReadFlatOdfFonts(text, &fonts, &error); break;
    }
    if (!ok) FUZZ_CHECK(!error.empty() && error.find('\n') == std::string::npos);
    CheckDocumentFonts(fonts);
    return 0;
}
