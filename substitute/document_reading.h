/*
 * The fonts of a document, read by the document readers' module, which is
 * loaded the first time a document is read (see code_modules.h).
 */
#ifndef MAIHQ7_SUBSTITUTE_DOCUMENT_READING_H
#define MAIHQ7_SUBSTITUTE_DOCUMENT_READING_H

#include <string>

#include "document_fonts.h"

/* As ReadDocumentFonts; false with the reason in *error when the readers'
 * module cannot be loaded. */
bool ReadDocumentFontsByModule(const std::string &path, DocumentFonts *out, std::string *error);

/* As ReadEmbeddedPrograms, through the same module. */
bool ReadEmbeddedProgramsByModule(const std::string &path, DocumentFonts *fonts, std::string *error);

#endif
