// The fonts of SVG and HTML: font-family attributes (with the element's
// own weight and style for the face), HTML's <font face>, style
// attributes and <style> sheets; an SVG font (<font-face>) is supplied.
// Linked style sheets are not followed: only the document itself is read.
#include <cctype>

#include "document_readers.h"
#include "xml_document.h"

namespace {

bool Bold(const std::string &w) { return w == "bold" || w == "bolder" || (w.size() == 3 && w >= "600" && w <= "900"); }

void ReadElement(xmlNodePtr e, std::vector<DocumentFont> *fonts) {
    std::string_view name = LocalName(e->name);
    if (name == "style") {
        ReadCssFonts(ElementText(e), fonts);
        return;
    }
    std::string family = AttributeValue(e, "font-family");
    if (name == "font-face") {
        // An SVG font: the family is the document's own.
        if (!family.empty()) SupplyFont(fonts, family);
        return;
    }
    if (!family.empty()) {
        std::string style = AttributeValue(e, "font-style");
        ReadFamilyList(family, FaceName(Bold(AttributeValue(e, "font-weight")), style == "italic" || style == "oblique"),
                       fonts);
    }
    if (name == "font") ReadFamilyList(AttributeValue(e, "face"), "", fonts);
    std::string style = AttributeValue(e, "style");
    if (!style.empty()) ReadCssFonts(style, fonts);
}

void ReadMarkup(const XmlDocument &document, std::vector<DocumentFont> *fonts) {
    VisitElements(document, [fonts](xmlNodePtr e) { ReadElement(e, fonts); });
}

}  // namespace

bool ReadSvgFonts(std::string_view bytes, std::vector<DocumentFont> *fonts, std::string *error) {
    XmlDocument document;
    if (!ParseXml(bytes, &document, error)) return false;
    ReadMarkup(document, fonts);
    return true;
}

bool ReadHtmlFonts(std::string_view bytes, std::vector<DocumentFont> *fonts, std::string *error) {
    XmlDocument document;
    if (!ParseHtml(bytes, &document, error)) return false;
    ReadMarkup(document, fonts);
    return true;
}
