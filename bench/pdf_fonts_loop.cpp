// poppler alone listing the fonts of PDFs, as pdffonts does, in one
// process: what scripts/bench measures maimap map --document against.
// Usage: pdf_fonts_loop FILE...; prints the number of fonts found.
#include <cstdio>
#include <memory>

#include <FontInfo.h>
#include <GlobalParams.h>
#include <PDFDoc.h>
#include <goo/GooString.h>

static void Quiet(ErrorCategory, Goffset, const char *) {}

int main(int argc, char **argv) {
    globalParams = std::make_unique<GlobalParams>();
    setErrorCallback(Quiet);
    long fonts = 0;
    for (int i = 1; i < argc; ++i) {
        PDFDoc doc(std::make_unique<GooString>(argv[i]));
        if (!doc.isOk()) continue;
        FontInfoScanner scanner(&doc);
        for (FontInfo *info : scanner.scan(doc.getNumPages())) {
            ++fonts;
            delete info;
        }
    }
    std::printf("%ld\n", fonts);
    return 0;
}
