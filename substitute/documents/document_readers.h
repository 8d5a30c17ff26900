/*
 * The readers behind ReadDocumentFonts, one per format, and what they
 * share: the list of fonts that names each font once.  The text readers
 * take the bytes held in memory and never read outside them.
 */
#ifndef MAIHQ7_DOCUMENT_READERS_H
#define MAIHQ7_DOCUMENT_READERS_H

#include <string>
#include <string_view>
#include <vector>

#include "document_fonts.h"

/* The most bytes a text document, or one part of a zip, is read into
 * memory with; the most of a zip's parts read together and its entries. */
constexpr size_t DOCUMENT_TEXT_LIMIT = size_t(256) << 20;
constexpr size_t ZIP_PART_LIMIT = size_t(64) << 20;
constexpr size_t ZIP_TOTAL_LIMIT = size_t(256) << 20;
constexpr long ZIP_ENTRY_LIMIT = 20000;

/* The font of that name in the list, added at its end when new.  Names
 * are compared ignoring ASCII case; the first spelling is kept. */
DocumentFont &NameFont(std::vector<DocumentFont> *fonts, std::string_view name);
/* The font named and marked as supplied by the document. */
void SupplyFont(std::vector<DocumentFont> *fonts, std::string_view name);
/* "Bold", "Italic", "Bold Italic" or "". */
std::string FaceName(bool bold, bool italic);

/* A PDF read by poppler from the open file (the descriptor is the
 * reader's to close). */
bool ReadPdfFonts(int fd, DocumentFonts *out, std::string *error);
/* The programs of the fonts the PDF embeds, into the fonts it read. */
bool ReadPdfPrograms(int fd, DocumentFonts *fonts, std::string *error);
/* PostScript and EPS: the DSC comments and the fonts defined inside. */
void ReadDscFonts(std::string_view text, std::vector<DocumentFont> *fonts);
/* A style sheet, or the declarations of a style attribute. */
void ReadCssFonts(std::string_view css, std::vector<DocumentFont> *fonts);
/* The families of a font-family value; generic families marked. */
void ReadFamilyList(std::string_view value, std::string_view face, std::vector<DocumentFont> *fonts);
/* SVG and HTML, parsed by libxml2. */
bool ReadSvgFonts(std::string_view bytes, std::vector<DocumentFont> *fonts, std::string *error);
bool ReadHtmlFonts(std::string_view bytes, std::vector<DocumentFont> *fonts, std::string *error);
/* OpenDocument: a flat XML document, or the zip's content and styles. */
bool ReadFlatOdfFonts(std::string_view bytes, std::vector<DocumentFont> *fonts, std::string *error);
bool ReadOdfFonts(int fd, std::vector<DocumentFont> *fonts, std::string *error);
/* Office Open XML: the zip's font table, themes, styles and parts. */
bool ReadOoxmlFonts(int fd, std::vector<DocumentFont> *fonts, std::string *error);

#endif
