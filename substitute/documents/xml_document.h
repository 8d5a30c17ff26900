/*
 * XML and HTML parsed by libxml2 for the document readers, safely: no
 * network, no DTD loaded, no external entity ever opened, and a document
 * that declares an external entity, a parameter entity or an entity that
 * expands others is refused before anything is expanded.
 */
#ifndef MAIHQ7_XML_DOCUMENT_H
#define MAIHQ7_XML_DOCUMENT_H

#include <functional>
#include <string>
#include <string_view>

#include <libxml/tree.h>

struct XmlDocument {
    xmlDocPtr doc = nullptr;
    XmlDocument() = default;
    XmlDocument(const XmlDocument &) = delete;
    XmlDocument &operator=(const XmlDocument &) = delete;
    ~XmlDocument();
};

/* False with a one-line error when the bytes are not a document to read. */
bool ParseXml(std::string_view bytes, XmlDocument *out, std::string *error);
bool ParseHtml(std::string_view bytes, XmlDocument *out, std::string *error);

/* Every element of the document, in document order, without recursion. */
void VisitElements(const XmlDocument &document, const std::function<void(xmlNodePtr)> &visit);

/* The element's or attribute's name without its namespace prefix. */
std::string_view LocalName(const xmlChar *name);
/* The value of the element's attribute of that local name (any
 * namespace); empty when it has none. */
std::string AttributeValue(xmlNodePtr element, std::string_view localName);
/* The text inside the element. */
std::string ElementText(xmlNodePtr element);

#endif
