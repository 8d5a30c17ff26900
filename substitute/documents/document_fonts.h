/*
 * The fonts a document asks for, read from the document itself: PDF,
 * PostScript and EPS, SVG, HTML and CSS, OpenDocument (zipped and flat) and
 * Office Open XML.  One record per font name, in the order the document
 * first names it, each name once; the reader is chosen by the file's
 * content, the extension only telling apart what content cannot (CSS).
 */
#ifndef MAIHQ7_DOCUMENT_FONTS_H
#define MAIHQ7_DOCUMENT_FONTS_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/* Whether the document carries the font itself.  A PDF says whole or
 * subset; other formats only that it is supplied (whole). */
enum class Embedding { none, whole, subset };

/* Widths of a run of CID codes: one width for first..last, or one width a
 * code from first on (then last is first + widths.size() - 1). */
struct CidWidths {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::vector<double> widths;
};

struct DocumentFont {
    std::string name;          // as the document writes it ("ABCDEF+CMR10", "Times-Bold")
    Embedding embedded = Embedding::none;
    bool generic = false;      // a generic family of CSS (serif, monospace, ...): no font to map
    std::string type;          // "Type 1", "TrueType", "CID Type 0C" ...; empty where the format has none
    std::string encoding;      // as the document names it; empty where it has none
    std::string face;          // the style the document names ("Bold Italic"); empty: none
    // PDF only, where the font dictionary has them.
    std::optional<int> firstChar;
    std::vector<double> widths;          // of a simple font, from firstChar on
    std::vector<CidWidths> cidWidths;    // of a CID font
    std::optional<std::uint32_t> flags;  // of the font descriptor
    std::optional<double> italicAngle, stemV, avgWidth;
    std::vector<std::uint8_t> program;   // the embedded font program, with ReadEmbeddedPrograms
};

struct DocumentFonts {
    std::string format;  // "pdf", "postscript", "svg", "html", "css", "odf", "ooxml"
    std::vector<DocumentFont> fonts;
};

/* Reads the fonts of the document at path.  False, with a one-line error
 * (no file name in it) when the document cannot be read: not a regular
 * file, too large, of no known type, encrypted, damaged, refused. */
bool ReadDocumentFonts(const std::string &path, DocumentFonts *out, std::string *error);

/* The font programs a PDF embeds, each into the font of fonts (as
 * ReadDocumentFonts read them from the same file) of its name, for
 * drawing the document's own text.  False with a one-line error when the
 * file cannot be read again or is no PDF; a program that cannot be read,
 * or one too large, is left out. */
bool ReadEmbeddedPrograms(const std::string &path, DocumentFonts *fonts, std::string *error);

/* "none", "whole" or "subset". */
const char *EmbeddingName(Embedding embedded);

/* The name without a PDF subset tag ("ABCDEF+CMR10": "CMR10"). */
std::string WithoutSubsetTag(const std::string &name);

#endif
