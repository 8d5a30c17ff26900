// The fonts of PostScript and EPS: what the DSC comments say a document
// needs (DocumentFonts, DocumentNeededFonts, DocumentNeededResources) and
// supplies (DocumentSuppliedFonts, DocumentSuppliedResources, BeginFont,
// BeginResource), each continued by "%%+" lines, and the /FontName of
// every font defined inside, which the document supplies.  "(atend)"
// defers a list to the trailer, which is read like the header.
#include <cctype>

#include "document_readers.h"

namespace {

enum class List { none, fonts, resources };

struct DscState {
    List list = List::none;
    bool supplied = false;
};

std::string_view NextLine(std::string_view *text) {
    size_t end = 0;
    while (end < text->size() && (*text)[end] != '\n' && (*text)[end] != '\r') ++end;
    std::string_view line = text->substr(0, end);
    if (end < text->size() && (*text)[end] == '\r') ++end;
    if (end < text->size() && (*text)[end] == '\n') ++end;
    text->remove_prefix(end);
    return line;
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view NextWord(std::string_view *text) {
    while (!text->empty() && IsSpace(text->front())) text->remove_prefix(1);
    size_t n = 0;
    while (n < text->size() && !IsSpace((*text)[n])) ++n;
    std::string_view word = text->substr(0, n);
    text->remove_prefix(n);
    return word;
}

void AddName(std::string_view name, bool supplied, std::vector<DocumentFont> *fonts) {
    if (name.empty() || name == "(atend)") return;
    DocumentFont &f = NameFont(fonts, name);
    f.type = "PostScript";
    if (supplied) f.embedded = Embedding::whole;
}

// Font names, or resources of which only those of type font count (a
// continuation line may start a new type).
void ReadValues(std::string_view values, const DscState &state, std::vector<DocumentFont> *fonts, bool *inFonts) {
    for (std::string_view word = NextWord(&values); !word.empty(); word = NextWord(&values)) {
        if (state.list == List::resources && (word == "font" || word == "procset" || word == "file" ||
                                              word == "pattern" || word == "form" || word == "encoding")) {
            *inFonts = word == "font";
            continue;
        }
        if (state.list == List::fonts || *inFonts) AddName(word, state.supplied, fonts);
    }
}

struct Comment {
    std::string_view key;
    List list;
    bool supplied;
};

constexpr Comment COMMENTS[] = {
    {"%%DocumentFonts:", List::fonts, false},
    {"%%DocumentNeededFonts:", List::fonts, false},
    {"%%DocumentSuppliedFonts:", List::fonts, true},
    {"%%DocumentNeededResources:", List::resources, false},
    {"%%DocumentSuppliedResources:", List::resources, true},
    {"%%BeginFont:", List::fonts, true},
    {"%%BeginResource:", List::resources, true},
};

// "/FontName /Name def" anywhere on a line.
void ReadFontName(std::string_view line, std::vector<DocumentFont> *fonts) {
    size_t at = line.find("/FontName");
    if (at == std::string_view::npos) return;
    std::string_view rest = line.substr(at + 9);
    std::string_view word = NextWord(&rest);
    if (word.size() < 2 || word[0] != '/') return;
    word.remove_prefix(1);
    size_t end = 0;
    while (end < word.size() && std::isgraph(static_cast<unsigned char>(word[end])) &&
           std::string_view("/[]{}()<>%").find(word[end]) == std::string_view::npos)
        ++end;
    AddName(word.substr(0, end), true, fonts);
}

}  // namespace

void ReadDscFonts(std::string_view text, std::vector<DocumentFont> *fonts) {
    DscState state;
    bool inFonts = false;
    while (!text.empty()) {
        std::string_view line = NextLine(&text);
        if (line.substr(0, 3) == "%%+") {
            if (state.list != List::none) ReadValues(line.substr(3), state, fonts, &inFonts);
            continue;
        }
        state = DscState{};
        inFonts = false;
        if (line.substr(0, 2) == "%%") {
            for (const Comment &c : COMMENTS)
                if (line.substr(0, c.key.size()) == c.key) {
                    state = DscState{c.list, c.supplied};
                    ReadValues(line.substr(c.key.size()), state, fonts, &inFonts);
                    // A begun font or resource takes no continuation lines.
                    if (c.key.substr(0, 7) == "%%Begin") state = DscState{};
                }
            continue;
        }
        ReadFontName(line, fonts);
    }
}
