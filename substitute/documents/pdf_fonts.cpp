// The fonts of a PDF, through poppler's core: its font scanner (the pages'
// resources, their forms and patterns, annotation appearances, each font
// object once) for name, type, embedding and encoding, then the font
// dictionary itself for the widths and the descriptor, which poppler's
// C++ interface does not give; and, when asked for, the programs of the
// fonts it embeds, for drawing.  poppler's messages are kept off the
// terminal; its error code decides the one line said of a document.
#include <memory>
#include <optional>

#include <ErrorCodes.h>
#include <FontInfo.h>
#include <GfxFont.h>
#include <GlobalParams.h>
#include <PDFDoc.h>
#include <Stream.h>
#include <XRef.h>
#include <goo/gfile.h>
#include <unistd.h>

#include "document_readers.h"

namespace {

// What a font dictionary may hold of widths, however badly it is written.
constexpr int MAX_WIDTHS = 65536;
// The largest embedded font program kept for drawing.
constexpr size_t MAX_PROGRAM_BYTES = size_t(32) << 20;

void Quiet(ErrorCategory, Goffset, const char *) {}

void StartPoppler() {
    static bool started = false;
    if (started) return;
    started = true;
    if (!globalParams) globalParams = std::make_unique<GlobalParams>();
    globalParams->setErrQuiet(true);
    setErrorCallback(Quiet);
}

const char *TypeName(FontInfo::Type type) {
    switch (type) {
    case FontInfo::Type1: return "Type 1";
    case FontInfo::Type1C: return "Type 1C";
    case FontInfo::Type1COT: return "Type 1C (OT)";
    case FontInfo::Type3: return "Type 3";
    case FontInfo::TrueType: return "TrueType";
    case FontInfo::TrueTypeOT: return "TrueType (OT)";
    case FontInfo::CIDType0: return "CID Type 0";
    case FontInfo::CIDType0C: return "CID Type 0C";
    case FontInfo::CIDType0COT: return "CID Type 0C (OT)";
    case FontInfo::CIDTrueType: return "CID TrueType";
    case FontInfo::CIDTrueTypeOT: return "CID TrueType (OT)";
    case FontInfo::unknown: break;
    }
    return "unknown";
}

std::optional<double> Number(const Object &dict, const char *key) {
    Object value = dict.dictLookup(key);
    if (!value.isNum()) return std::nullopt;
    return value.getNum();
}

void ReadDescriptor(const Object &font, DocumentFont *f) {
    Object descriptor = font.dictLookup("FontDescriptor");
    if (!descriptor.isDict()) return;
    if (std::optional<double> flags = Number(descriptor, "Flags"); flags && *flags >= 0 && *flags <= 4294967295.0)
        f->flags = static_cast<std::uint32_t>(*flags);
    f->italicAngle = Number(descriptor, "ItalicAngle");
    f->stemV = Number(descriptor, "StemV");
    f->avgWidth = Number(descriptor, "AvgWidth");
    std::optional<double> weight = Number(descriptor, "FontWeight");
    bool italic = f->flags && (*f->flags & 64) != 0;
    f->face = FaceName(weight && *weight >= 600, italic);
}

void ReadSimpleWidths(const Object &font, DocumentFont *f) {
    Object first = font.dictLookup("FirstChar");
    Object widths = font.dictLookup("Widths");
    if (first.isInt()) f->firstChar = first.getInt();
    if (!widths.isArray()) return;
    for (int i = 0; i < widths.arrayGetLength() && i < MAX_WIDTHS; ++i) {
        Object w = widths.arrayGet(i);
        f->widths.push_back(w.isNum() ? w.getNum() : 0);
    }
}

// W: "c [w1 w2 ...]" gives widths from c on, "c1 c2 w" one width for the run.
void ReadCidWidths(const Object &descendant, DocumentFont *f) {
    Object w = descendant.dictLookup("W");
    if (!w.isArray()) return;
    int n = w.arrayGetLength(), kept = 0;
    for (int i = 0; i + 1 < n && kept < MAX_WIDTHS;) {
        Object first = w.arrayGet(i), next = w.arrayGet(i + 1);
        if (!first.isNum() || first.getNum() < 0) break;
        CidWidths run;
        run.first = static_cast<std::uint32_t>(first.getNum());
        if (next.isArray()) {
            for (int k = 0; k < next.arrayGetLength() && kept < MAX_WIDTHS; ++k, ++kept) {
                Object width = next.arrayGet(k);
                run.widths.push_back(width.isNum() ? width.getNum() : 0);
            }
            run.last = run.first + static_cast<std::uint32_t>(run.widths.empty() ? 0 : run.widths.size() - 1);
            i += 2;
        } else {
            Object width = i + 2 < n ? w.arrayGet(i + 2) : Object();
            if (!next.isNum() || !width.isNum() || next.getNum() < first.getNum()) break;
            run.last = static_cast<std::uint32_t>(next.getNum());
            run.widths.push_back(width.getNum());
            ++kept;
            i += 3;
        }
        f->cidWidths.push_back(std::move(run));
    }
}

void ReadFontDictionary(XRef *xref, Ref ref, DocumentFont *f) {
    if (ref == Ref::INVALID()) return;
    Object font = xref->fetch(ref);
    if (!font.isDict()) return;
    Object subtype = font.dictLookup("Subtype");
    if (subtype.isName("Type0")) {
        Object descendants = font.dictLookup("DescendantFonts");
        if (!descendants.isArray() || descendants.arrayGetLength() < 1) return;
        Object descendant = descendants.arrayGet(0);
        if (!descendant.isDict()) return;
        ReadCidWidths(descendant, f);
        ReadDescriptor(descendant, f);
        return;
    }
    ReadSimpleWidths(font, f);
    ReadDescriptor(font, f);
}

// A name used by several font objects is one font of the document: it
// needs a substitute when any of them is not embedded.
void AddFont(const FontInfo &info, XRef *xref, std::vector<DocumentFont> *fonts) {
    if (!info.getName() || info.getName()->empty()) return;
    const std::string &name = *info.getName();
    Embedding embedded = !info.getEmbedded() ? Embedding::none : info.getSubset() ? Embedding::subset : Embedding::whole;
    for (DocumentFont &known : *fonts)
        if (known.name == name) {
            if (embedded == Embedding::none) known.embedded = Embedding::none;
            return;
        }
    DocumentFont f;
    f.name = name;
    f.embedded = embedded;
    f.type = TypeName(info.getType());
    f.encoding = info.getEncoding();
    ReadFontDictionary(xref, info.getRef(), &f);
    fonts->push_back(std::move(f));
}

}  // namespace

namespace {

// The document over the open file (closed here when it cannot be opened);
// the document owns the stream, and the file must outlive both.
std::unique_ptr<PDFDoc> OpenPdf(int fd, std::unique_ptr<GooFile> *file, std::string *error) {
    StartPoppler();
    *file = GooFile::open(fd);
    if (!*file) {
        close(fd);
        *error = "cannot read the file";
        return nullptr;
    }
    auto *stream = new FileStream(file->get(), 0, false, (*file)->size(), Object(objNull));
    auto doc = std::make_unique<PDFDoc>(stream);
    if (doc->isOk()) return doc;
    switch (doc->getErrorCode()) {
    case errEncrypted: *error = "encrypted PDF: it needs a password, and none is asked for"; break;
    case errDamaged:
    case errBadCatalog: *error = "damaged PDF: its cross-reference table cannot be repaired"; break;
    default: *error = "not a readable PDF (poppler error " + std::to_string(doc->getErrorCode()) + ")"; break;
    }
    return nullptr;
}

// The font program the font dictionary at ref embeds, as poppler reads it
// (decoded, wrapped formats left as they are); empty when none or too large.
std::vector<std::uint8_t> EmbeddedProgram(XRef *xref, Ref ref) {
    Object dict = xref->fetch(ref);
    if (!dict.isDict()) return {};
    std::unique_ptr<GfxFont> font = GfxFont::makeFont(xref, "F", ref, dict.getDict());
    if (!font || !font->isOk()) return {};
    std::optional<std::vector<unsigned char>> bytes = font->readEmbFontFile(xref);
    if (!bytes || bytes->size() > MAX_PROGRAM_BYTES) return {};
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

// Each font object the scanner finds in the document (the pages'
// resources, forms, patterns, annotations), with its cross-references.
template <typename Visit>
bool EachPdfFont(int fd, std::string *error, Visit visit) {
    std::unique_ptr<GooFile> file;
    std::unique_ptr<PDFDoc> doc = OpenPdf(fd, &file, error);
    if (!doc) return false;
    FontInfoScanner scanner(doc.get());
    for (FontInfo *info : scanner.scan(doc->getNumPages())) {
        visit(*info, doc->getXRef());
        delete info;
    }
    return true;
}

}  // namespace

bool ReadPdfFonts(int fd, DocumentFonts *out, std::string *error) {
    return EachPdfFont(fd, error, [&](const FontInfo &info, XRef *xref) { AddFont(info, xref, &out->fonts); });
}

bool ReadPdfPrograms(int fd, DocumentFonts *fonts, std::string *error) {
    return EachPdfFont(fd, error, [&](const FontInfo &info, XRef *xref) {
        if (!info.getEmbedded() || !info.getName()) return;
        for (DocumentFont &f : fonts->fonts)
            if (f.name == *info.getName() && f.program.empty()) f.program = EmbeddedProgram(xref, info.getRef());
    });
}
