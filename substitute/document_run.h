/*
 * The records behind a document handle and the documents of a run: the
 * fonts read, and which result of the run each mapped font is.
 */
#ifndef SUBSTITUTE_DOCUMENT_RUN_H
#define SUBSTITUTE_DOCUMENT_RUN_H

#include <string>
#include <vector>

#include "document_fonts.h"

struct MaiDocument {
    DocumentFonts read;
};

constexpr long NOT_MAPPED = -1;

struct RunDocument {
    std::string path;
    std::string error;          // empty when the document was read
    MaiDocument fonts;
    std::vector<long> results;  // each font's index among the run's results, or NOT_MAPPED
};

#endif
