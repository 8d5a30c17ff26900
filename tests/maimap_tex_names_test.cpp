// TeX's font names read by their schemes: the prefixes and shape codes of
// Computer Modern's descendants, the fontname codes, and the names of the
// font packages, each from a real document's font list.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "font_names.h"
#include "font_table_file.h"
#include "lineages.h"

namespace {

struct Case {
    const char *name;
    const char *family;
    WORD weight;
    bool italic;
    bool condensed;
};

void ExpectSplits(const std::vector<Case> &cases) {
    for (const Case &c : cases) {
        FontName n = SplitFontName(c.name);
        EXPECT_EQ(n.family, c.family) << c.name;
        EXPECT_EQ(n.weight, c.weight) << c.name;
        EXPECT_EQ(n.italic, c.italic) << c.name;
        EXPECT_EQ(n.condensed, c.condensed) << c.name;
    }
}

constexpr const char *CM_ROMAN = "Computer Modern Roman", *CM_SANS = "Computer Modern Sans",
                     *CM_TYPEWRITER = "Computer Modern Typewriter", *CM_SYMBOLS = "Computer Modern Symbols";

TEST(TeXNames, ComputerModernDescendantsByPrefixAndShape) {
    ExpectSplits({
        // Knuth's shape codes after the Czech and Polish prefixes
        {"DYMNTI+csitt10", CM_TYPEWRITER, 0, true, false},
        {"DZTVAA+csbxti10", CM_ROMAN, 8, true, false},
        {"MQDAXD+csbxsl10", CM_ROMAN, 8, true, false},
        {"NCNNMA+PLSSI8", CM_SANS, 0, true, false},
        // Knuth's own codes beyond the common ones; caps are the regular;
        // the European codes' own cuts
        {"AUXUBR+CMTCSC10", CM_TYPEWRITER, 0, false, false},
        {"ECVT1000", "Latin Modern Mono Prop", 0, false, false},
        {"SFSQ0800", "Latin Modern Sans Quotation", 0, false, false},
        // the European codes, with old-style figures as the same face
        {"ECDH1000", "Latin Modern Roman Dunhill", 0, false, false},
        {"BLVLMQ+SFBMO10", CM_ROMAN, 8, true, false},
        {"AXEIZD+SFOSL10", CM_ROMAN, 0, true, false},
        {"larm1000", "CMU Serif", 0, false, false},
        {"cmunbi", "CMU Serif", 8, true, false},
        {"cmunss", "CMU Sans Serif", 0, false, false},
        // CM Bright is a sans, with a light typewriter
        {"EIXOOA+HFBR8", CM_SANS, 0, false, false},
        {"CDWZDQ+HFBRBX10", CM_SANS, 8, false, false},
        {"DBMKSB+HFBRSY9", CM_SYMBOLS, 0, false, false},
        {"KBYRCH+HFTL10", CM_TYPEWRITER, 0, false, false},
        // TIPA and the METAFONT logo
        {"PLCIIY+TeX-tipa12", CM_ROMAN, 0, false, false},
        {"tipasb10", CM_SANS, 8, false, false},
        {"AJBVTM+LOGOD10", "TeX Picture Symbols", 0, false, false},
        {"TSNBFI+LOGOD10~50", "TeX Picture Symbols", 0, false, false},
        // Latin Modern's codes, after the encoding its metrics are named for
        {"ec-lmr10", CM_ROMAN, 0, false, false},
        {"qx-lmbx12", CM_ROMAN, 8, false, false},
        {"lmro10", CM_ROMAN, 0, true, false},
        {"lmtlc10", "Latin Modern Mono Light Cond", 4, false, true},
        {"lmssqbo8", "Latin Modern Sans Quotation", 8, true, false},
        {"texnansi-qhvb", "TeX Gyre Heros", 8, false, false},
        // the Polish fonts' Type 1 names, spelled as Latin Modern's
        {"AOSIFD+PLRoman8-Bold", "Latin Modern Roman", 8, false, false},
        {"EDEMGX+PLCaps10-Regular", "Latin Modern Roman", 5, false, false},
        {"UQYDET+PLTypewriter9-Regular", "Latin Modern Mono", 5, false, false},
    });
}

TEST(TeXNames, CodesThatAreNoneStayWhole) {
    // a prefix with no shape, a shape with no size, mixed case, a word
    for (const char *name : {"lato2", "cmxyz10", "csr", "Plum10", "ecology1", "sfx", "tipaxyz9", "cmunrm10", "[]", ".otf"})
        EXPECT_EQ(SplitFontName(name).family, name) << name;
}

TEST(TeXNames, FontnameCodesAndTheTxFamilies) {
    ExpectSplits({
        {"phvrrn8t", "Helvetica Narrow", 5, false, true},
        {"qtmri", "TeX Gyre Termes", 5, true, false},
        {"futr8t", "Utopia", 5, false, false},
        {"zplr8r", "Palatino", 5, false, false},
        {"pplrc8t", "Palatino", 5, false, false},
        {"fvsb8t", "Bera Sans", 8, false, false},
        {"mdugmri8t", "URW Garamond No8", 5, true, false},
        {"jkpmit8t", "Kp", 5, true, false},
        {"jkpssbn8t", "Kp Sans", 8, false, false},
        {"JGYMWY+ntxsups-Regular", "TeX Gyre Termes", 5, false, false},
        {"QJQEWP+ntxsyralt", "TeX Gyre Termes Math", 5, false, false},
        // newtx's own Times text cuts
        {"MBWPZI+ntxtmr", "TeX Gyre Termes", 5, false, false},
        {"ntxtmbi", "TeX Gyre Termes", 8, true, false},
        // Kp-Fonts' math fonts and its large small caps
        {"DAWDRL+Kp-Light-M-Italic", "Kp Math", 4, true, false},
        {"FRYLAE+Kp-Light-M-Sy-Regular", "Kp Math", 4, false, false},
        {"CAQPLK+Kp-LargeSmallCaps-Regular", "Kp", 5, false, false},
    });
    // a math encoding (7m) makes no text face of the design
    EXPECT_NE(SplitFontName("zplmr7m").family, "Palatino");
    // nor is Fourier's math italic, which shares Utopia's code
    EXPECT_NE(SplitFontName("futmi").family, "Utopia");
    EXPECT_EQ(SplitFontName("futri8tn").family, "Utopia Narrow");
}

TEST(TeXNames, PackageFamiliesAndTheirFaces) {
    ExpectSplits({
        // widths and weights glued to the family, three-letter styles
        {"BHTKTV+AntPoltSemiExpd-Bold", "Antykwa Poltawskiego", 8, false, false},
        {"CSBLIC+AntPoltLtCond-Regular", "Antykwa Poltawskiego Condensed", 4, false, true},
        {"BOAOII+AntykwaTorunskaCond-Italic", "Antykwa Torunska Condensed", 0, true, true},
        {"KCCODK+IwonaCondHeavy-Italic", "Iwona Condensed", 9, true, true},
        {"DZFILR+KurierHeavy-Italic", "Kurier", 9, true, false},
        {"KDVDCT+Baskervaldx-BolIta", "Baskervaldx", 8, true, false},
        {"CJNENW+GaramondNo8-Reg", "URW Garamond No8", 5, false, false},
        {"GaramondNo8-MedIta", "URW Garamond No8", 6, true, false},
        {"AJETUT+BeraSans-Oblique", "Bera Sans", 0, true, false},
        {"IwonaMedium-Bold", "Iwona", 8, false, false},
        {"IwonaHeavy-BoldItalic", "Iwona", 10, true, false},
        // Arkandis's editions
        {"GIMLXP+AccanthisADFStdNo3-Bold", "Accanthis ADF", 8, false, false},
        {"VHJSLR+ElectrumADFExp-Regular", "Electrum ADF", 5, false, false},
        // Kp-Fonts' sets and its sans
        {"CWFQXV+Kp-SC-Expert-Regular", "Kp", 5, false, false},
        {"Sf-Kp-Regular", "Kp Sans", 5, false, false},
        // fonts loaded by file: brackets, extensions, features, file names
        {"[lmroman10-regular]", "Latin Modern Roman", 5, false, false},
        {"texgyretermes-regular.otf", "TeX Gyre Termes", 5, false, false},
        {"lmroman10-regular:+smcp", "Latin Modern Roman", 5, false, false},
        {"LinLibertine_RBI.otf", "Linux Libertine O", 8, true, false},
        {"RDSGGQ+LinBiolinumUOB-Identity-H", "Linux Biolinum O", 8, false, false},
        {"cmr10.pfb", CM_ROMAN, 0, false, false},
        // Inconsolata's TeX faces, a producer's copy number
        {"UQOLHU+Inconsolata-zi4b", "Inconsolata", 8, false, false},
        {"ZPAMFK+TeXGyreTermes-Bold_00", "TeX Gyre Termes", 8, false, false},
    });
    // its companion of signs is no text face
    EXPECT_NE(SplitFontName("Sf-Kp-Companion-Medium").family, "Kp Sans");
}

// TeX's cuts and clones that are families of their own keep their names,
// so that an installed one is found, and lead to their design's cuts.
TEST(TeXNames, PackageCutsLeadToTheirDesign) {
    const std::pair<const char *, const char *> cases[] = {
        {"Tempora-BoldItalic", "Nimbus Roman"},  {"ScholaX-Italic", "TeX Gyre Schola"},
        {"CMUBright-Roman", "Latin Modern Sans"}, {"CMUConcrete-Italic", "Latin Modern Roman"},
        {"QTPalatine-Bold", "P052"},             {"QTHelvet-Black", "Nimbus Sans"},
        {"Heuristica-Regular", "Utopia"},        {"XCharter-Roman", "Charis SIL"},
        {"BeraSans-Oblique", "DejaVu Sans"},     {"Bera Sans Mono Bold", "DejaVu Sans Mono"},
        {"fvsb8t", "DejaVu Sans"},               {"GaramondNo8-Reg", "EB Garamond"},
    };
    for (auto [name, relative] : cases) {
        std::vector<std::string> relatives = Relatives(SplitFontName(name).family);
        ASSERT_FALSE(relatives.empty()) << name;
        EXPECT_EQ(relatives.front(), relative) << name;
    }
    EXPECT_EQ(SplitFontName("NewPX-Regular").family, "TeX Gyre Pagella");
}

// Charter's code leads to its free cuts when they are installed.
TEST(TeXNames, CharterCodesLeadToItsFreeCuts) {
    for (const char *name : {"bchr8t", "CharterBT"}) {
        std::vector<std::string> relatives = Relatives(SplitFontName(name).family);
        ASSERT_FALSE(relatives.empty()) << name;
        EXPECT_EQ(relatives.front(), "XCharter") << name;
    }
}

// A family the readers name must be one the lookup can place: a row of
// the shipped database or a design with relatives; else it would fall to
// the default font whatever its class.
TEST(TeXNames, PackageFamiliesAreKnownToTheDatabase) {
    std::vector<FontTableRow> rows;
    std::string error;
    ASSERT_TRUE(ReadFontTable(MAIMAP_FONT_TABLE, &rows, &error)) << error;
    std::set<std::string> known;
    for (const FontTableRow &row : rows) known.insert(FamilyKey(row.entry.name));
    for (const char *name : {"AntPolt-Regular", "AntykwaTorunska-Regular", "Iwona-Regular", "Kurier-Regular",
                             "Baskervaldx-Reg", "Cyklop-Italic", "Sf-Kp-Regular", "Tt-Kp-Regular", "Kp-Regular", "futr8t", "bchr8t",
                             "VenturisADF-Regular", "VenturisSansADF-Regular", "GilliusADF-Regular",
                             "AccanthisADFStdNo3-Regular", "ElectrumADFExp-Regular", "BeraSerif-Roman",
                             "fbb-Regular", "ETbb-Roman", "Heuristica-Regular"}) {
        std::string family = SplitFontName(name).family;
        EXPECT_TRUE(known.count(FamilyKey(family)) || !Relatives(family).empty()) << name << ": " << family;
    }
}

}  // namespace
