// Opening a document and handing it to the reader of its kind.  The file
// is opened without blocking and must be a regular file, so that a FIFO
// or a device is refused rather than waited on; text formats are read
// into memory only up to DOCUMENT_TEXT_LIMIT.
#include "document_fonts.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "document_readers.h"
#include "document_type.h"

namespace {

struct OpenFile {
    int fd = -1;
    ~OpenFile() {
        if (fd >= 0) close(fd);
    }
    int release() {
        int f = fd;
        fd = -1;
        return f;
    }
};

bool OpenDocument(const std::string &path, OpenFile *file, off_t *size, std::string *error) {
    file->fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file->fd < 0) {
        *error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (fstat(file->fd, &st) != 0) {
        *error = std::strerror(errno);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        *error = "is a folder, not a document";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        *error = "not a regular file (a FIFO, socket or device is not read)";
        return false;
    }
    // A regular file never blocks; the readers below use plain reads.
    fcntl(file->fd, F_SETFL, fcntl(file->fd, F_GETFL) & ~O_NONBLOCK);
    *size = st.st_size;
    return true;
}

// Up to limit bytes from the file's current offset; the buffer is the
// limit's size, so the limit is what the file is known to hold.
bool ReadBytes(int fd, size_t limit, std::string *bytes, std::string *error) {
    bytes->resize(limit);
    size_t got = 0;
    while (got < limit) {
        ssize_t n = read(fd, bytes->data() + got, limit - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *error = std::strerror(errno);
            return false;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    bytes->resize(got);
    return true;
}

std::string SizeText(off_t size) { return std::to_string(static_cast<long long>(size >> 20)) + " MiB"; }

const char *FormatName(DocumentType type) {
    switch (type) {
    case DocumentType::pdf: return "pdf";
    case DocumentType::postscript: return "postscript";
    case DocumentType::svg: return "svg";
    case DocumentType::html: return "html";
    case DocumentType::css: return "css";
    case DocumentType::flatOdf: return "odf";
    case DocumentType::zip:
    case DocumentType::unknown: break;
    }
    return "";
}

bool ReadText(DocumentType type, std::string_view text, std::vector<DocumentFont> *fonts, std::string *error) {
    switch (type) {
    case DocumentType::postscript: ReadDscFonts(text, fonts); return true;
    case DocumentType::css: ReadCssFonts(text, fonts); return true;
    case DocumentType::svg: return ReadSvgFonts(text, fonts, error);
    case DocumentType::html: return ReadHtmlFonts(text, fonts, error);
    case DocumentType::flatOdf: return ReadFlatOdfFonts(text, fonts, error);
    default: break;
    }
    *error = "unknown document type";
    return false;
}

// A zip is OpenDocument when it says so in its mimetype entry (always
// first, stored) and Office Open XML when it has a content-types part.
bool ReadZip(int fd, const std::string &head, DocumentFonts *out, std::string *error) {
    if (head.find("mimetypeapplication/vnd.oasis.opendocument") != std::string::npos ||
        head.find("META-INF/manifest.xml") != std::string::npos) {
        out->format = "odf";
        return ReadOdfFonts(fd, &out->fonts, error);
    }
    out->format = "ooxml";
    return ReadOoxmlFonts(fd, &out->fonts, error);
}

}  // namespace

bool ReadDocumentFonts(const std::string &path, DocumentFonts *out, std::string *error) {
    *out = DocumentFonts{};
    OpenFile file;
    off_t size = 0;
    std::string head;
    if (!OpenDocument(path, &file, &size, error) || !ReadBytes(file.fd, 4096, &head, error)) return false;
    DocumentType type = DocumentTypeOf(head, path);
    if (type == DocumentType::unknown) {
        *error = size == 0 ? "empty file" : "unknown document type (not PDF, PostScript, SVG, HTML, CSS, "
                                            "OpenDocument or Office Open XML)";
        return false;
    }
    if (lseek(file.fd, 0, SEEK_SET) != 0) {
        *error = std::strerror(errno);
        return false;
    }
    if (type == DocumentType::pdf) {
        out->format = "pdf";
        return ReadPdfFonts(file.release(), out, error);
    }
    if (type == DocumentType::zip) return ReadZip(file.fd, head, out, error);
    if (static_cast<unsigned long long>(size) > DOCUMENT_TEXT_LIMIT) {
        *error = "too large: " + SizeText(size) + " (documents of this type are read up to " +
                 SizeText(static_cast<off_t>(DOCUMENT_TEXT_LIMIT)) + ")";
        return false;
    }
    // What the file holds now; a file that grew since is read as it was.
    std::string text;
    if (!ReadBytes(file.fd, static_cast<size_t>(size), &text, error)) return false;
    out->format = FormatName(type);
    return ReadText(type, text, &out->fonts, error);
}

bool ReadEmbeddedPrograms(const std::string &path, DocumentFonts *fonts, std::string *error) {
    OpenFile file;
    off_t size = 0;
    std::string head;
    if (!OpenDocument(path, &file, &size, error) || !ReadBytes(file.fd, 4096, &head, error)) return false;
    if (DocumentTypeOf(head, path) != DocumentType::pdf) {
        *error = "not a PDF: only a PDF's fonts are read from it";
        return false;
    }
    if (lseek(file.fd, 0, SEEK_SET) != 0) {
        *error = std::strerror(errno);
        return false;
    }
    return ReadPdfPrograms(file.release(), fonts, error);
}
