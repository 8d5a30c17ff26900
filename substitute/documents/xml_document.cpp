// libxml2 under the readers' rules.  The entity declaration handler is
// ours: it stops the parser on the first declaration that could reach
// outside the document or grow it by expansion; plain internal entities
// (an SVG editor's namespace shorthands) are kept and left unexpanded.
#include "xml_document.h"

#include <cstring>
#include <limits>

#include <libxml/HTMLparser.h>
#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

namespace {

// Turns bytes into a libxml2 tree and reads elements, attributes and text back out of it. ParseXml
// and ParseHtml take the same course: one-time library setup, a size check, a context whose
// _private points to a Guard on the stack, the parse, then Finish. The callbacks have no way to
// return an error to the caller, so they leave it in the Guard, and Finish looks there before it
// asks the parser. The tree then belongs to the XmlDocument, and the helpers below only read it.
struct Guard {
    std::string refused;
};

// This loader serves the whole process, so a context whose _private is set must point it to a
// Guard. The first refusal is kept, and the null return leaves the parser with nothing to load.
xmlParserInputPtr RefuseExternal(const char *, const char *, xmlParserCtxtPtr ctxt) {
    if (ctxt && ctxt->_private) {
        auto *guard = static_cast<Guard *>(ctxt->_private);
        if (guard->refused.empty()) guard->refused = "refers to an external entity or DTD, which is not loaded";
    }
    return nullptr;
}

void QuietErrors(void *, const char *, ...) {}

void StartLibxml() {
    static bool started = false;
    if (started) return;
    started = true;
    xmlInitParser();
    xmlSetExternalEntityLoader(RefuseExternal);
    xmlSetGenericErrorFunc(nullptr, QuietErrors);
}

// Runs inside the parse and needs _private set. An entity with plain text such as "abc" passes on
// to libxml2's own handler; one whose text holds "&b;" or a percent sign stops the parse before it
// is recorded.
void EntityDecl(void *ctx, const xmlChar *name, int type, const xmlChar *publicId, const xmlChar *systemId,
                xmlChar *content) {
    auto ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    auto *guard = static_cast<Guard *>(ctxt->_private);
    const char *text = reinterpret_cast<const char *>(content);
    if (publicId || systemId || type != XML_INTERNAL_GENERAL_ENTITY)
        guard->refused = "declares an external or parameter entity, which is not read";
    else if (text && (std::strchr(text, '&') || std::strchr(text, '%')))
        guard->refused = "declares entities that expand other entities, which is not read";
    if (!guard->refused.empty()) {
        xmlStopParser(ctxt);
        return;
    }
    xmlSAX2EntityDecl(ctx, name, type, publicId, systemId, content);
}

// Must run before the context is freed, since the last error belongs to it. Control characters
// become spaces and trailing ones are dropped, so a message ending in a line break still yields
// one line.
std::string ParserError(xmlParserCtxtPtr ctxt, const char *what) {
    const xmlError *e = xmlCtxtGetLastError(ctxt);
    std::string message = e && e->message ? e->message : "cannot be parsed";
    // The message may quote the document, line breaks and all: one line is said.
    for (char &c : message)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    while (!message.empty() && message.back() == ' ') message.pop_back();
    std::string text = std::string("not well-formed ") + what + ": " + message;
    if (e && e->line > 0) text += " (line " + std::to_string(e->line) + ")";
    return text;
}

// Takes the tree out of the context, so that from here on exactly one side owns it: out on
// success, or this function, which frees it. out->doc is overwritten, not freed, so out should
// come in empty.
bool Finish(xmlParserCtxtPtr ctxt, const Guard &guard, bool wellFormed, const char *what, XmlDocument *out,
            std::string *error) {
    xmlDocPtr doc = ctxt->myDoc;
    ctxt->myDoc = nullptr;
    // A refusal comes first because stopping the parser also leaves the document not well-formed,
    // and that message would hide the real reason.
    if (!guard.refused.empty()) *error = guard.refused;
    else if (!wellFormed || !doc) *error = ParserError(ctxt, what);
    // The error text itself is the failure flag here, which is why both parse functions clear it
    // before they start.
    if (!error->empty()) {
        if (doc) xmlFreeDoc(doc);
        return false;
    }
    out->doc = doc;
    return true;
}

// The libxml2 calls take the length as an int, so a larger size would be cut by the cast.
bool Fits(std::string_view bytes, std::string *error) {
    if (bytes.size() <= static_cast<size_t>(std::numeric_limits<int>::max())) return true;
    *error = "too large to parse";
    return false;
}

}  // namespace

XmlDocument::~XmlDocument() {
    if (doc) xmlFreeDoc(doc);
}

bool ParseXml(std::string_view bytes, XmlDocument *out, std::string *error) {
    StartLibxml();
    error->clear();
    if (!Fits(bytes, error)) return false;
    xmlParserCtxtPtr ctxt = xmlCreateMemoryParserCtxt(bytes.data(), static_cast<int>(bytes.size()));
    if (!ctxt) {
        *error = "out of memory";
        return false;
    }
    Guard guard;
    ctxt->_private = &guard;
    ctxt->sax->entityDecl = EntityDecl;
    // Without the option that substitutes entities, references stay in the tree as nodes of their
    // own.
    xmlCtxtUseOptions(ctxt, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlParseDocument(ctxt);
    bool ok = Finish(ctxt, guard, ctxt->wellFormed != 0, "XML", out, error);
    xmlFreeParserCtxt(ctxt);
    return ok;
}

bool ParseHtml(std::string_view bytes, XmlDocument *out, std::string *error) {
    StartLibxml();
    error->clear();
    if (!Fits(bytes, error)) return false;
    htmlParserCtxtPtr ctxt = htmlCreateMemoryParserCtxt(bytes.data(), static_cast<int>(bytes.size()));
    if (!ctxt) {
        *error = "out of memory";
        return false;
    }
    Guard guard;
    // No entity handler is installed for HTML, so only the external loader can write to this
    // guard.
    ctxt->_private = &guard;
    htmlCtxtUseOptions(ctxt, HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_RECOVER);
    htmlParseDocument(ctxt);
    // HTML as found in the wild is rarely valid; what the parser recovers is read.
    bool ok = Finish(ctxt, guard, true, "HTML", out, error);
    htmlFreeParserCtxt(ctxt);
    return ok;
}

// Goes down to the first child, else along to the next sibling, else up until an ancestor has one.
// In a(b(c), d) the order is a, b, c, d. The callback must not free the node it is given, whose
// links are read afterwards.
void VisitElements(const XmlDocument &document, const std::function<void(xmlNodePtr)> &visit) {
    xmlNodePtr node = document.doc ? xmlDocGetRootElement(document.doc) : nullptr;
    xmlNodePtr root = node;
    while (node) {
        if (node->type == XML_ELEMENT_NODE) visit(node);
        // Only elements are entered: the children of an entity reference belong to its
        // declaration, and their parent links would lead out of the tree.
        if (node->type == XML_ELEMENT_NODE && node->children) {
            node = node->children;
            continue;
        }
        while (node && node != root && !node->next) node = node->parent;
        if (!node || node == root) break;
        node = node->next;
    }
}

// "svg:rect" gives "rect". The view points into raw and lasts no longer than it does.
std::string_view LocalName(const xmlChar *raw) {
    std::string_view name = raw ? reinterpret_cast<const char *>(raw) : "";
    size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string AttributeValue(xmlNodePtr element, std::string_view localName) {
    for (xmlAttrPtr a = element->properties; a; a = a->next) {
        if (LocalName(a->name) != localName) continue;
        // The final 1 has entity references replaced by their text, so a shorthand kept unexpanded
        // in the tree is resolved here.
        xmlChar *value = xmlNodeListGetString(element->doc, a->children, 1);
        std::string text = value ? reinterpret_cast<const char *>(value) : "";
        xmlFree(value);
        return text;
    }
    return "";
}

// libxml2 returns a fresh copy joining the text of all descendants, so it is freed once copied.
std::string ElementText(xmlNodePtr element) {
    xmlChar *value = xmlNodeGetContent(element);
    std::string text = value ? reinterpret_cast<const char *>(value) : "";
    xmlFree(value);
    return text;
}
