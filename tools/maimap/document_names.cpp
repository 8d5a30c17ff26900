// From documents to the names of one map run and back.
#include "document_names.h"

#include <cstdio>

#include "cli.h"
#include "display_text.h"

void ReadDocuments(const std::vector<std::string> &paths, bool all, std::vector<DocumentRun> *documents,
                   std::vector<std::string> *names) {
    for (const std::string &path : paths) {
        DocumentRun d;
        d.path = path;
        // An empty error means the document was read, so a failure without a message is given one;
        // ReportFailedDocuments would otherwise pass over it.
        if (!ReadDocumentFonts(path, &d.read, &d.error) && d.error.empty()) d.error = "cannot be read";
        for (const DocumentFont &f : d.read.fonts) {
            std::string name = WithoutSubsetTag(f.name), error;
            // FitFontName comes last, so it sees only fonts that are to be mapped. A name it
            // refuses leaves the font unmapped, and its message is dropped.
            bool mapped = !f.generic && (all || f.embedded == Embedding::none) && FitFontName(&name, &error);
            // The index is taken before the name is added. With an embedded font followed by one
            // that is not, all being false and names empty, results is {-1, 0}.
            d.results.push_back(mapped ? static_cast<int>(names->size()) : -1);
            if (mapped) names->push_back(name);
        }
        documents->push_back(std::move(d));
    }
}

// The run must come from the names ReadDocuments collected, in their order, as the indexes in
// results point into it.
void NameResultsAsWritten(const std::vector<DocumentRun> &documents, MapRun *run) {
    for (const DocumentRun &d : documents)
        for (size_t i = 0; i < d.results.size(); ++i)
            if (d.results[i] >= 0 && static_cast<size_t>(d.results[i]) < run->results.size())
                run->results[static_cast<size_t>(d.results[i])].requested = d.read.fonts[i].name;
}

int ReportFailedDocuments(const std::vector<DocumentRun> &documents) {
    int failed = 0;
    for (const DocumentRun &d : documents)
        if (!d.error.empty()) {
            Fail(Shown(d.path) + ": " + d.error);
            ++failed;
        }
    return failed;
}
