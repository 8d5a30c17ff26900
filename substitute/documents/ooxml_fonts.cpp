// The fonts of Office Open XML: a word-processing font table (a font with
// embedded faces is supplied), the themes' major and minor fonts with
// their script-specific ones, the run properties of documents, styles,
// slides and shared strings, a spreadsheet's fonts, and a presentation's
// embedded fonts (supplied).  A theme reference (+mj-lt) names no font.
#include "document_readers.h"
#include "xml_document.h"
#include "zip_archive.h"

namespace {

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The parts that can name fonts; worksheets, which can be large, name none.
bool ReadsPart(const std::string &name) {
    if (name.size() < 4 || name.substr(name.size() - 4) != ".xml") return false;
    if (StartsWith(name, "xl/worksheets/")) return false;
    return StartsWith(name, "word/") || StartsWith(name, "xl/") || StartsWith(name, "ppt/");
}

void AddTypeface(const std::string &name, std::vector<DocumentFont> *fonts) {
    if (!name.empty() && name[0] != '+') NameFont(fonts, name);
}

bool HasChild(xmlNodePtr e, std::string_view prefix) {
    for (xmlNodePtr c = e->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && StartsWith(LocalName(c->name), prefix)) return true;
    return false;
}

void ReadElement(xmlNodePtr e, std::vector<DocumentFont> *fonts) {
    std::string_view name = LocalName(e->name);
    std::string_view parent = e->parent && e->parent->type == XML_ELEMENT_NODE ? LocalName(e->parent->name) : "";
    if (name == "font" && !AttributeValue(e, "name").empty()) {  // w:font of the font table
        std::string family = AttributeValue(e, "name");
        if (HasChild(e, "embed")) SupplyFont(fonts, family);
        else NameFont(fonts, family);
        return;
    }
    if (name == "rFonts") {
        for (std::string_view a : {"ascii", "hAnsi", "eastAsia", "cs"}) AddTypeface(AttributeValue(e, a), fonts);
        return;
    }
    std::string typeface = AttributeValue(e, "typeface");
    if (!typeface.empty()) {
        if (name == "font" && parent == "embeddedFont") SupplyFont(fonts, typeface);
        else AddTypeface(typeface, fonts);  // latin, ea, cs, sym, buFont and a theme's script fonts
        return;
    }
    // A spreadsheet's <font><name val=.../></font>, and <rFont val=.../> in rich text.
    if ((name == "name" && parent == "font") || name == "rFont") AddTypeface(AttributeValue(e, "val"), fonts);
}

}  // namespace

bool ReadOoxmlFonts(int fd, std::vector<DocumentFont> *fonts, std::string *error) {
    ZipArchive archive;
    if (!OpenZip(fd, &archive, error)) return false;
    std::vector<std::string> names = ZipEntryNames(archive);
    bool known = false;
    for (const std::string &n : names) known = known || n == "[Content_Types].xml";
    if (!known) {
        *error = "unknown document type (a zip archive, but neither OpenDocument nor Office Open XML)";
        return false;
    }
    for (const std::string &part : names) {
        if (!ReadsPart(part)) continue;
        std::string bytes;
        if (!ReadZipPart(&archive, part, &bytes, error)) return false;
        XmlDocument document;
        if (!ParseXml(bytes, &document, error)) {
            *error = part + ": " + *error;
            return false;
        }
        VisitElements(document, [fonts](xmlNodePtr e) { ReadElement(e, fonts); });
    }
    return true;
}
