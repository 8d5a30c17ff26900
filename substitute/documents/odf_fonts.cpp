// The fonts of OpenDocument: the font-face declarations (a family with a
// font-face-uri is embedded, so supplied) and the fonts styles and
// paragraphs use, by declared name (style:font-name and its Asian and
// complex-script kin) or by family (fo:font-family and kin).  Zipped, the
// content and the styles are read; flat, the one XML document.
#include "document_readers.h"
#include "xml_document.h"
#include "zip_archive.h"

namespace {

// A declaration's family ("'Liberation Serif'") is a CSS family list.
std::string Unquoted(std::string family) {
    if (family.size() >= 2 && (family.front() == '\'' || family.front() == '"') && family.back() == family.front())
        return family.substr(1, family.size() - 2);
    return family;
}

bool HasFontUri(xmlNodePtr face) {
    for (xmlNodePtr c = face->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) {
            if (LocalName(c->name) == "font-face-uri") return true;
            if (HasFontUri(c)) return true;
        }
    return false;
}

std::string FaceOf(xmlNodePtr e) {
    std::string weight = AttributeValue(e, "font-weight"), style = AttributeValue(e, "font-style");
    bool bold = weight == "bold" || (weight.size() == 3 && weight >= "600" && weight <= "900");
    return FaceName(bold, style == "italic" || style == "oblique");
}

// Declared names map to families; a style that names an undeclared one
// still asks for it.
struct OdfNames {
    std::vector<std::pair<std::string, std::string>> declared;  // style:name, family
    std::string FamilyOf(const std::string &name) const {
        for (const auto &[n, family] : declared)
            if (n == name) return family;
        return name;
    }
};

void ReadDeclaration(xmlNodePtr e, OdfNames *names, std::vector<DocumentFont> *fonts) {
    std::string name = AttributeValue(e, "name");
    std::string family = Unquoted(AttributeValue(e, "font-family"));
    if (family.empty()) family = name;
    if (family.empty()) return;
    names->declared.emplace_back(name, family);
    DocumentFont &f = NameFont(fonts, family);
    if (HasFontUri(e)) f.embedded = Embedding::whole;
    if (f.face.empty()) f.face = FaceOf(e);
}

void ReadUse(xmlNodePtr e, const OdfNames &names, std::vector<DocumentFont> *fonts) {
    static constexpr std::string_view BY_NAME[] = {"font-name", "font-name-asian", "font-name-complex"};
    static constexpr std::string_view BY_FAMILY[] = {"font-family", "font-family-asian", "font-family-complex"};
    for (std::string_view a : BY_NAME) {
        std::string name = AttributeValue(e, a);
        if (!name.empty()) NameFont(fonts, names.FamilyOf(name));
    }
    for (std::string_view a : BY_FAMILY) {
        std::string family = AttributeValue(e, a);
        if (!family.empty()) ReadFamilyList(family, FaceOf(e), fonts);
    }
}

void ReadOdfDocument(const XmlDocument &document, OdfNames *names, std::vector<DocumentFont> *fonts) {
    // Declarations first, so that uses before them in the file resolve.
    VisitElements(document, [&](xmlNodePtr e) {
        if (LocalName(e->name) == "font-face" && e->parent && LocalName(e->parent->name) == "font-face-decls")
            ReadDeclaration(e, names, fonts);
    });
    VisitElements(document, [&](xmlNodePtr e) {
        if (LocalName(e->name) != "font-face") ReadUse(e, *names, fonts);
    });
}

}  // namespace

bool ReadFlatOdfFonts(std::string_view bytes, std::vector<DocumentFont> *fonts, std::string *error) {
    XmlDocument document;
    if (!ParseXml(bytes, &document, error)) return false;
    OdfNames names;
    ReadOdfDocument(document, &names, fonts);
    return true;
}

bool ReadOdfFonts(int fd, std::vector<DocumentFont> *fonts, std::string *error) {
    ZipArchive archive;
    if (!OpenZip(fd, &archive, error)) return false;
    OdfNames names;
    // The styles declare the fonts the content may use.
    for (const char *part : {"styles.xml", "content.xml"}) {
        std::string bytes;
        bool found = false;
        if (!ReadZipPart(&archive, part, &bytes, error, &found)) return false;
        if (!found) continue;
        XmlDocument document;
        if (!ParseXml(bytes, &document, error)) {
            *error = std::string(part) + ": " + *error;
            return false;
        }
        ReadOdfDocument(document, &names, fonts);
    }
    return true;
}
