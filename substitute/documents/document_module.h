/*
 * The document readers as a module of their own, loaded by the library the
 * first time a run reads a document: the module's file name and its
 * entries, ReadDocumentFonts and ReadEmbeddedPrograms under C names.  Library and module are built
 * together, so the entry passes the readers' own records.
 */
#ifndef MAIHQ7_DOCUMENT_MODULE_H
#define MAIHQ7_DOCUMENT_MODULE_H

#include <string>

#include "document_fonts.h"

inline constexpr char DOCUMENT_MODULE[] = "maihq7-documents.so";
inline constexpr char DOCUMENT_MODULE_ENTRY[] = "MaiModuleReadDocumentFonts";
inline constexpr char EMBEDDED_PROGRAMS_ENTRY[] = "MaiModuleReadEmbeddedPrograms";
using ReadDocumentFontsEntry = bool (*)(const std::string &path, DocumentFonts *out, std::string *error);

#endif
