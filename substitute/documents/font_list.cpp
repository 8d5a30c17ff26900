// The list of a document's fonts: each name once, in the order the
// document first names it.
#include <algorithm>
#include <cctype>

#include "document_readers.h"

namespace {

// Finds or appends font records by a linear scan, and turns faces, embedding states and tagged
// names into plain strings. The caller's list is the only state, so naming a font again reaches
// the same record.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

DocumentFont &NameFont(std::vector<DocumentFont> *fonts, std::string_view name) {
    // The reference returned points into the vector: a later call that appends may reallocate and
    // leave it dangling, so finish with it first.
    for (DocumentFont &f : *fonts)
        if (SameName(f.name, name)) return f;
    fonts->push_back(DocumentFont{});
    fonts->back().name = std::string(name);
    return fonts->back();
}

void SupplyFont(std::vector<DocumentFont> *fonts, std::string_view name) {
    if (!name.empty()) NameFont(fonts, name).embedded = Embedding::whole;
}

std::string FaceName(bool bold, bool italic) {
    if (bold && italic) return "Bold Italic";
    if (bold) return "Bold";
    if (italic) return "Italic";
    return "";
}

const char *EmbeddingName(Embedding embedded) {
    switch (embedded) {
    case Embedding::whole: return "whole";
    case Embedding::subset: return "subset";
    case Embedding::none: break;
    }
    return "none";
}

std::string WithoutSubsetTag(const std::string &name) {
    // At least one character must follow the plus: "ABCDEF+" has size 7 and stays whole, as does
    // "ABCDE1+X" for its digit.
    if (name.size() > 7 && name[6] == '+' &&
        std::all_of(name.begin(), name.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; }))
        return name.substr(7);
    return name;
}
