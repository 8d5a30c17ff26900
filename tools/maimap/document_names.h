/*
 * maimap map --document: the documents read, the names they hand the
 * pipeline, and which result belongs to which font of which document.
 */
#ifndef MAIMAP_DOCUMENT_NAMES_H
#define MAIMAP_DOCUMENT_NAMES_H

#include <string>
#include <vector>

#include "document_fonts.h"
#include "substitutes.h"

struct DocumentRun {
    std::string path;
    std::string error;         // empty when the document was read
    DocumentFonts read;
    std::vector<int> results;  // a font's index in MapRun::results; -1 when it is not mapped
};

/* Reads each document.  A font is mapped when the document does not
 * supply it (or with all) and it names a font, not a generic family; its
 * name goes to names, without a subset tag and fitted to the library's
 * field. */
void ReadDocuments(const std::vector<std::string> &paths, bool all, std::vector<DocumentRun> *documents,
                   std::vector<std::string> *names);

/* Each result's requested name as its document writes it. */
void NameResultsAsWritten(const std::vector<DocumentRun> &documents, MapRun *run);

/* One line on standard error for each document that could not be read;
 * the number of them. */
int ReportFailedDocuments(const std::vector<DocumentRun> &documents);

#endif
