/*
 * What kind of document a file is, from its first bytes; the extension
 * only decides what content cannot (a style sheet is plain text).
 */
#ifndef MAIHQ7_DOCUMENT_TYPE_H
#define MAIHQ7_DOCUMENT_TYPE_H

#include <string_view>

enum class DocumentType { unknown, pdf, postscript, zip, svg, html, flatOdf, css };

/* head: the file's first bytes (a few kilobytes are enough). */
DocumentType DocumentTypeOf(std::string_view head, std::string_view path);

#endif
