// Documents through the public header: the fonts read from a document,
// and a run over the fonts of several documents, each document's results
// kept apart so that they can be told by document.
#include <new>

#include "document_families.h"
#include "document_reading.h"
#include "run.h"
#include "status.h"

namespace {

// Null for a null handle and for an index past the end, so each accessor below tests one pointer.
// With three fonts, index 3 gives null. The pointer leads into the handle's own vector and dies
// with the handle.
const DocumentFont *FontOf(const MaiDocument *document, size_t index) {
    if (document == nullptr || index >= document->read.fonts.size()) return nullptr;
    return &document->read.fonts[index];
}

const RunDocument *DocumentOf(const MaiRun *run, size_t document) {
    if (run == nullptr || document >= run->documents.size()) return nullptr;
    return &run->documents[document];
}

// A value outside the three enumerators falls through to -1, the number MaiDocumentFontNumber also
// gives for a missing font.
long EmbeddedNumber(Embedding embedded) {
    switch (embedded) {
    case Embedding::none: return MAI_EMBEDDED_NONE;
    case Embedding::whole: return MAI_EMBEDDED_WHOLE;
    case Embedding::subset: return MAI_EMBEDDED_SUBSET;
    }
    return -1;
}

// A font is mapped when it names a font (not a generic family) that the
// document does not carry, or all of them with all.
bool bMapped(const DocumentFont &f, bool all) {
    // The all flag lifts only the embedding condition: a generic or nameless font stays unmapped
    // either way. Without it, a font embedded as a subset is left out just like one embedded
    // whole.
    return !f.generic && !f.name.empty() && (all || f.embedded == Embedding::none);
}

// Reads each document; the names of the fonts to map go to names with
// their widths, and each font's place among them to its document's results.
void ReadDocuments(const char *const *paths, size_t count, bool all, std::vector<RunDocument> *documents,
                   std::vector<std::string> *names, std::vector<DocumentWidths> *widths) {
    for (size_t i = 0; i < count; ++i) {
        RunDocument d;
        d.path = paths[i];
        // A failure without a reason gets one here, because an empty error is what marks a
        // document as read.
        if (!ReadDocumentFontsByModule(d.path, &d.fonts.read, &d.error) && d.error.empty()) d.error = "cannot be read";
        // Fonts gathered before a failure are dropped, so a document with an error contributes no
        // names and has no results.
        if (!d.error.empty()) d.fonts.read.fonts.clear();
        for (const DocumentFont &f : d.fonts.read.fonts) {
            bool mapped = bMapped(f, all);
            // The size before the push is the place the name is about to take. Unmapped fonts get
            // an entry too, which keeps results parallel to the document's fonts. If the first
            // document maps its first and third font of three, its results are 0, NOT_MAPPED, 1,
            // and the next document's first mapped font gets 2.
            d.results.push_back(mapped ? static_cast<long>(names->size()) : NOT_MAPPED);
            if (!mapped) continue;
            names->push_back(FieldName(f.name.c_str()));
            // Pushed in step with names, so that one index serves both lists.
            widths->push_back(StoredWidths(f));
        }
        documents->push_back(std::move(d));
    }
}

// Each document's design families, and its results' names as it writes them.
void FinishDocuments(MaiRun *run) {
    // Relies on the run holding one result per name, in the order ReadDocuments pushed them; the
    // stored indices are used unchecked.
    for (const RunDocument &d : run->documents) {
        std::vector<size_t> results;
        for (size_t i = 0; i < d.results.size(); ++i) {
            if (d.results[i] == NOT_MAPPED) continue;
            size_t at = static_cast<size_t>(d.results[i]);
            results.push_back(at);
            // The name was passed through FieldName before mapping, so the document's own spelling
            // is put back here.
            run->run.results[at].requested = d.fonts.read.fonts[i].name;
        }
        // Called per document, so that two documents naming the same design do not pull each
        // other's faces into one family.
        KeepOneFamilyPerDesign(&run->run, results);
    }
}

}  // namespace

int MaiReadDocument(const char *path, MaiDocument **document) {
    // The out pointer is cleared before anything else can fail, so a refused call leaves null
    // there, not an old handle.
    if (document == nullptr) return Refuse(MAI_SUB_ERR_ARGUMENT, "no document to read into");
    *document = nullptr;
    if (path == nullptr || path[0] == '\0') return Refuse(MAI_SUB_ERR_ARGUMENT, "no document path");
    MaiDocument *d = new (std::nothrow) MaiDocument;
    if (d == nullptr) return Refuse(MAI_SUB_ERR_MEMORY, "out of memory");
    std::string error;
    if (!ReadDocumentFontsByModule(path, &d->read, &error)) {
        delete d;
        return Refuse(MAI_SUB_ERR_DOCUMENT, error.empty() ? "cannot be read" : error);
    }
    *document = d;
    return Succeed();
}

void MaiFreeDocument(MaiDocument *document) { delete document; }

// The text belongs to the handle and must not be used after MaiFreeDocument.
const char *MaiDocumentFormat(const MaiDocument *document) {
    return document ? document->read.format.c_str() : "";
}

size_t MaiDocumentFontCount(const MaiDocument *document) { return document ? document->read.fonts.size() : 0; }

// An empty string can mean a missing font, an unknown field or a value the document leaves empty;
// MaiDocumentFontCount tells the first case apart.
const char *MaiDocumentFontText(const MaiDocument *document, size_t index, int field) {
    const DocumentFont *f = FontOf(document, index);
    if (f == nullptr) return "";
    switch (field) {
    case MAI_FONT_NAME: return f->name.c_str();
    case MAI_FONT_TYPE: return f->type.c_str();
    case MAI_FONT_ENCODING: return f->encoding.c_str();
    case MAI_FONT_FACE: return f->face.c_str();
    default: return "";
    }
}

long MaiDocumentFontNumber(const MaiDocument *document, size_t index, int field) {
    const DocumentFont *f = FontOf(document, index);
    if (f == nullptr) return -1;
    switch (field) {
    case MAI_FONT_EMBEDDED: return EmbeddedNumber(f->embedded);
    case MAI_FONT_GENERIC: return f->generic ? 1 : 0;
    // A first character of 0 is a real value, so an absent one is given as -1.
    case MAI_FONT_FIRST_CHAR: return f->firstChar ? *f->firstChar : -1;
    case MAI_FONT_FLAGS: return f->flags ? static_cast<long>(*f->flags) : -1;
    case MAI_FONT_WIDTH_COUNT: return static_cast<long>(f->widths.size());
    case MAI_FONT_CID_RUNS: return static_cast<long>(f->cidWidths.size());
    default: return -1;
    }
}

int MaiDocumentFontMeasure(const MaiDocument *document, size_t index, int field, double *value) {
    const DocumentFont *f = FontOf(document, index);
    if (f == nullptr || value == nullptr) return Refuse(MAI_SUB_ERR_ARGUMENT, "no such font of the document");
    // A pointer to the optional keeps two refusals apart: null for an unknown field, an empty
    // optional for a measure the document does not give.
    const std::optional<double> *measure = field == MAI_FONT_ITALIC_ANGLE ? &f->italicAngle
                                           : field == MAI_FONT_STEM_V     ? &f->stemV
                                           : field == MAI_FONT_AVG_WIDTH  ? &f->avgWidth
                                                                          : nullptr;
    if (measure == nullptr) return Refuse(MAI_SUB_ERR_ARGUMENT, "no such measure: " + std::to_string(field));
    if (!*measure) return Refuse(MAI_SUB_ERR_NOT_FOUND, "the document does not give this measure of the font");
    *value = **measure;
    return Succeed();
}

const double *MaiDocumentFontWidths(const MaiDocument *document, size_t index, size_t *count) {
    const DocumentFont *f = FontOf(document, index);
    // The count is set even when there is no font, so a caller can loop on it without testing the
    // pointer.
    if (count) *count = f ? f->widths.size() : 0;
    return f && !f->widths.empty() ? f->widths.data() : nullptr;
}

int MaiDocumentFontCidWidths(const MaiDocument *document, size_t index, size_t k, unsigned long *first,
                             unsigned long *last, const double **widths, size_t *count) {
    const DocumentFont *f = FontOf(document, index);
    if (f == nullptr || first == nullptr || last == nullptr || widths == nullptr || count == nullptr)
        return Refuse(MAI_SUB_ERR_ARGUMENT, "no such font of the document");
    // Running out of runs has its own status, so a caller may count k up from 0 until it gets
    // MAI_SUB_ERR_NOT_FOUND.
    if (k >= f->cidWidths.size()) return Refuse(MAI_SUB_ERR_NOT_FOUND, "no such run of widths");
    const CidWidths &w = f->cidWidths[k];
    *first = w.first;
    *last = w.last;
    *widths = w.widths.empty() ? nullptr : w.widths.data();
    *count = w.widths.size();
    return Succeed();
}

int MaiSubstituteDocuments(MaiSubstituter *substituter, const char *const *paths, size_t count, int all,
                           MaiRun **out) {
    if (substituter == nullptr || out == nullptr) return Refuse(MAI_SUB_ERR_ARGUMENT, "no substituter");
    *out = nullptr;
    if (count == 0 || paths == nullptr) return Refuse(MAI_SUB_ERR_ARGUMENT, "no documents");
    // Every path is checked before the run is made, so a bad third path is refused before the
    // first document is opened.
    for (size_t i = 0; i < count; ++i)
        if (paths[i] == nullptr || paths[i][0] == '\0') return Refuse(MAI_SUB_ERR_ARGUMENT, "a document without a path");
    MaiRun *run = nullptr;
    if (int rc = NewRun(substituter, &run)) return rc;
    std::vector<std::string> names;
    std::vector<DocumentWidths> widths;
    // An unreadable document does not fail the call: its reason stays in its own record, and the
    // other documents are still mapped.
    ReadDocuments(paths, count, all != 0, &run->documents, &names, &widths);
    // Documents that ask for no font to map still make a run, without results.
    if (int rc = MapNamesOf(substituter, std::move(names), run, std::move(widths)); rc != MAI_SUB_OK) {
        delete run;
        return rc;
    }
    // Renames and moves results, so it has to come after the mapping and before their texts are
    // made.
    FinishDocuments(run);
    MakeResultTexts(run);
    *out = run;
    return Succeed();
}

size_t MaiRunDocumentCount(const MaiRun *run) { return run ? run->documents.size() : 0; }

const char *MaiRunDocumentPath(const MaiRun *run, size_t document) {
    const RunDocument *d = DocumentOf(run, document);
    return d ? d->path.c_str() : "";
}

// Empty both for a document that was read and for an index past the end.
const char *MaiRunDocumentError(const MaiRun *run, size_t document) {
    const RunDocument *d = DocumentOf(run, document);
    return d ? d->error.c_str() : "";
}

// The handle is a member of the run's record, not an allocation of its own: it goes with the run
// and must not be given to MaiFreeDocument.
const MaiDocument *MaiRunDocument(const MaiRun *run, size_t document) {
    const RunDocument *d = DocumentOf(run, document);
    return d ? &d->fonts : nullptr;
}

int MaiRunDocumentResult(const MaiRun *run, size_t document, size_t font, size_t *index) {
    const RunDocument *d = DocumentOf(run, document);
    if (d == nullptr || index == nullptr || font >= d->results.size())
        return Refuse(MAI_SUB_ERR_ARGUMENT, "no such font of the run's documents");
    // Tested before the cast, which would turn -1 into a huge index. The index given counts over
    // the whole run, not within the document.
    if (d->results[font] == NOT_MAPPED) return Refuse(MAI_SUB_ERR_NOT_FOUND, "the font is not mapped");
    *index = static_cast<size_t>(d->results[font]);
    return Succeed();
}
