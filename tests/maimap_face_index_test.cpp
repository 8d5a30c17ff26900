// Requests looked up through the face index find exactly the faces a
// comparison with every face finds: names compared without spaces,
// hyphens or case, further family names, PostScript names, "family style"
// names, and a name cut to a logical font's 31 characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "face_index.h"
#include "font_names.h"
#include "substitutes.h"

namespace {

InstalledFace Face(const std::string &family, const std::string &style, int weight, const std::string &postscript,
                   std::vector<std::string> others = {}) {
    InstalledFace f;
    f.family = family;
    f.style = style;
    f.weight = weight;
    f.italic = style.find("Italic") != std::string::npos;
    f.postscriptName = postscript;
    f.otherFamilies = std::move(others);
    return f;
}

std::vector<InstalledFace> Faces() {
    return {
        Face("Liberation Sans", "Bold", 700, "LiberationSans-Bold"),
        Face("Liberation Sans", "Regular", 400, "LiberationSans"),
        Face("Noto Sans Inscriptional Pahlavi Text", "Regular", 400, ""),
        Face("DejaVu Sans", "Condensed Bold", 700, "DejaVuSansCondensed-Bold", {"DejaVu Sans Condensed"}),
        Face("Liberation-Sans", "Italic", 400, ""),
        Face("Nimbus Sans", "Bold Italic", 700, "NimbusSans-BoldItalic"),
    };
}

TEST(FaceIndex, FindsAFamilysFacesAsComparingEveryFaceDoes) {
    std::vector<InstalledFace> faces = Faces();
    FaceIndex index = IndexFaces(faces);
    for (const char *family : {"Liberation Sans", "liberationsans", "LIBERATION-SANS", " Liberation  Sans ",
                               "DejaVu Sans", "DejaVu Sans Condensed", "Nimbus", "", "-"}) {
        std::vector<int> expected;
        for (size_t i = 0; i < faces.size(); ++i)
            if (bSameFamily(faces[i].family, family)) expected.push_back(static_cast<int>(i));
        EXPECT_EQ(FacesOfFamily(index, family), expected) << family;
    }
}

TEST(FaceIndex, TakesRequestsApartAsBefore) {
    std::vector<InstalledFace> faces = Faces();
    struct Case {
        const char *requested;
        const char *family;
        WORD weight;
        bool italic;
        bool styled;
    } cases[] = {
        {"liberation sans", "Liberation Sans", WEIGHT_CODE_ANY, false, false},   // the first of its faces
        {"DejaVu Sans Condensed", "DejaVu Sans", WEIGHT_CODE_ANY, false, false}, // a further family name
        {"LiberationSans-Bold", "Liberation Sans", WeightCodeOf(700), false, true},
        {"Nimbus Sans Bold Italic", "Nimbus Sans", WeightCodeOf(700), true, true},
        {"nimbussans-bolditalic", "Nimbus Sans", WeightCodeOf(700), true, true},  // as a face name, not PostScript
        {"Noto Sans Inscriptional Pahlavi", "Noto Sans Inscriptional Pahlavi Text", WEIGHT_CODE_ANY, false, false},  // cut to 31
    };
    for (const Case &c : cases) {
        FontName name = NameOfRequest(faces, c.requested);
        EXPECT_EQ(name.family, c.family) << c.requested;
        EXPECT_EQ(name.weight, c.weight) << c.requested;
        EXPECT_EQ(name.italic, c.italic) << c.requested;
        EXPECT_EQ(name.styled, c.styled) << c.requested;
    }
    // Not installed: taken apart by its words.
    EXPECT_EQ(NameOfRequest(faces, "Helvetica Bold").family, SplitFontName("Helvetica Bold").family);
}

}  // namespace
