// A file's kind from its first bytes.  Markup is told apart by its root
// element, after any byte order mark, XML declaration, comments and
// document type declaration.
#include "document_type.h"

#include <cctype>
#include <string>

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

std::string_view SkipSpace(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text[0]))) text.remove_prefix(1);
    return text;
}

// Past "<?...?>", "<!--...-->" and "<!...>" at the start; what stays
// begins with the root element's "<", or is not markup.
std::string_view SkipProlog(std::string_view text, bool *htmlDoctype) {
    for (;;) {
        text = SkipSpace(text);
        std::string_view end;
        if (StartsWith(text, "<?")) end = "?>";
        else if (StartsWith(text, "<!--")) end = "-->";
        else if (StartsWith(text, "<!")) {
            if (StartsWithNoCase(text, "<!doctype html")) *htmlDoctype = true;
            // An internal subset holds declarations, each with its own ">".
            size_t open = text.find('['), close = text.find('>');
            if (open != std::string_view::npos && open < close) {
                size_t subsetEnd = text.find(']', open);
                if (subsetEnd == std::string_view::npos) return {};
                text.remove_prefix(subsetEnd);
            }
            end = ">";
        } else return text;
        size_t at = text.find(end);
        if (at == std::string_view::npos) return {};
        text.remove_prefix(at + end.size());
    }
}

std::string_view RootName(std::string_view text) {
    if (!StartsWith(text, "<")) return {};
    size_t n = 1;
    while (n < text.size() && !std::isspace(static_cast<unsigned char>(text[n])) && text[n] != '>' && text[n] != '/') ++n;
    return text.substr(1, n - 1);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && StartsWithNoCase(text.substr(text.size() - suffix.size()), suffix);
}

bool LooksLikeText(std::string_view head) { return head.find('\0') == std::string_view::npos; }

}  // namespace

DocumentType DocumentTypeOf(std::string_view head, std::string_view path) {
    // A PDF may have bytes before its header; readers look in the first kilobyte.
    if (head.substr(0, 1024).find("%PDF-") != std::string_view::npos) return DocumentType::pdf;
    if (StartsWith(head, "%!PS") || StartsWith(head, "\xC5\xD0\xD3\xC6")) return DocumentType::postscript;
    if (StartsWith(head, "PK\x03\x04")) return DocumentType::zip;
    std::string_view text = head;
    if (StartsWith(text, "\xEF\xBB\xBF")) text.remove_prefix(3);
    bool htmlDoctype = false;
    std::string_view root = RootName(SkipProlog(text, &htmlDoctype));
    size_t colon = root.find(':');
    std::string_view local = colon == std::string_view::npos ? root : root.substr(colon + 1);
    if (local == "svg") return DocumentType::svg;
    if (local == "document" && StartsWith(root, "office:")) return DocumentType::flatOdf;
    if (htmlDoctype || StartsWithNoCase(root, "html")) return DocumentType::html;
    if (LooksLikeText(head) && (EndsWithNoCase(path, ".css"))) return DocumentType::css;
    if (LooksLikeText(head) && (EndsWithNoCase(path, ".html") || EndsWithNoCase(path, ".htm")) &&
        StartsWith(SkipSpace(text), "<"))
        return DocumentType::html;
    return DocumentType::unknown;
}
