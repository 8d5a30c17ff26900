/*
 * The results of 'maimap map --document', grouped by document: a table
 * (with the document's name in the first column when there are several)
 * or JSON, in which each font carries what its document says of it.
 */
#ifndef MAIMAP_DOCUMENT_OUTPUT_H
#define MAIMAP_DOCUMENT_OUTPUT_H

#include <string>
#include <vector>

#include "document_names.h"

void PrintDocumentTable(const std::vector<DocumentRun> &documents, const MapRun &run, bool explain,
                        const std::string &outside);
void PrintDocumentJson(const std::vector<DocumentRun> &documents, const MapRun &run, bool explain);

#endif
