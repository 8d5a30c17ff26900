// What every document reader promises of the list it gives, whatever the
// input: each name once (ignoring ASCII case), none empty.
#ifndef MAIHQ7_FUZZ_DOCUMENT_CHECKS_H
#define MAIHQ7_FUZZ_DOCUMENT_CHECKS_H

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "document_fonts.h"
#include "fuzz/fuzz_bytes.h"

inline void CheckDocumentFonts(const std::vector<DocumentFont> &fonts) {
    std::set<std::string> seen;
    for (const DocumentFont &f : fonts) {
        FUZZ_CHECK(!f.name.empty());
        std::string lower = f.name;
        for (char &c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        FUZZ_CHECK(seen.insert(lower).second);
    }
}

#endif
