/*
 * The results of 'maimap map --document', grouped by document: a table
 * (with the document's name in the first column when there are several)
 * or JSON, in which each font carries what its document says of it.
 */
#ifndef MAIMAP_DOCUMENT_OUTPUT_H
#define MAIMAP_DOCUMENT_OUTPUT_H

#include <string>

#include "maihq7_substitute.h"

/* One line on standard error for each document of the run that could not
 * be read; the number of them. */
int ReportFailedDocuments(const MaiRun *run);

void PrintDocumentTable(const MaiRun *run, bool explain, const std::string &outside);
void PrintDocumentJson(const MaiRun *run, bool explain);

#endif
