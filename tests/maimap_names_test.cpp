// Requested names taken apart into family and face, and the rows of the
// font database shipped with maimap.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "font_names.h"
#include "font_class.h"
#include "font_packages.h"
#include "font_scripts.h"
#include "font_table_file.h"
#include "lineages.h"

namespace {

TEST(FontNames, SplitIntoFamilyAndFace) {
    struct Case {
        const char *name;
        const char *family;
        WORD weight;
        bool italic;
    };
    const Case cases[] = {
        // PostScript names, the abbreviated families spelled out
        {"Times-Roman", "Times", 0, false},
        {"Times-BoldItalic", "Times", 8, true},
        {"Helvetica-BoldOblique", "Helvetica", 8, true},
        {"Helvetica-Narrow-Bold", "Helvetica Narrow", 8, false},
        {"Palatino-Italic", "Palatino", 0, true},
        {"Bookman-Light", "ITC Bookman", 4, false},
        {"Bookman-DemiItalic", "ITC Bookman", 7, true},
        {"AvantGarde-BookOblique", "ITC Avant Garde Gothic", 5, true},
        {"NewCenturySchlbk-Roman", "New Century Schoolbook", 5, false},
        {"ZapfChancery-MediumItalic", "ITC Zapf Chancery", 6, true},
        {"ZapfDingbats", "ITC Zapf Dingbats", 0, false},
        {"Symbol", "Symbol", 0, false},
        {"Courier", "Courier", 0, false},
        // vendors' PostScript names
        {"Arial-BoldMT", "Arial", 8, false},
        {"ArialMT", "Arial", 0, false},
        {"TimesNewRomanPS-BoldItalicMT", "Times New Roman", 8, true},
        {"TimesNewRomanPSMT", "Times New Roman", 0, false},
        {"HelveticaNeue-Light", "Helvetica Neue", 4, false},
        {"MinionPro-Semibold", "Minion Pro", 7, false},
        {"GillSans-Bold", "Gill Sans", 8, false},
        {"AGaramondPro-Italic", "Adobe Garamond Pro", 0, true},
        // as PDF files write them
        {"TimesNewRoman,Bold", "Times New Roman", 8, false},
        {"Arial,BoldItalic", "Arial", 8, true},
        {"Times New Roman,Italic", "Times New Roman", 0, true},
        // style words
        {"Arial Bold Italic", "Arial", 8, true},
        {"Calibri Light", "Calibri", 4, false},
        {"Helvetica Neue Light", "Helvetica Neue", 4, false},
        {"Segoe UI Semibold", "Segoe UI", 7, false},
        {"Franklin Gothic Medium", "Franklin Gothic", 6, false},
        {"Rockwell Extra Bold", "Rockwell", 9, false},
        {"Arial Narrow Bold", "Arial Narrow", 8, false},
        // lower case and hyphens
        {"times-bold", "Times", 8, false},
        {"helvetica bold oblique", "helvetica", 8, true},
        {"arial", "arial", 0, false},
        // names that only look styled
        {"Times New Roman", "Times New Roman", 0, false},
        {"times-new-roman", "Times New Roman", 0, false},
        {"Times Roman", "Times", 0, false},
        {"Segoe UI", "Segoe UI", 0, false},
        {"Gill Sans MT", "Gill Sans", 0, false},
        {"Italia", "Italia", 0, false},
        {"Bold", "Bold", 0, false},
        {"-Bold", "Bold", 0, false},
        {"Helvetica-", "Helvetica", 0, false},
        // PDF subset tags, style sheets' quotes, runs of spaces
        {"ABCDEF+Helvetica-Bold", "Helvetica", 8, false},
        {"ABCDEE+Calibri,BoldItalic", "Calibri", 8, true},
        {"'Helvetica Neue'", "Helvetica Neue", 0, false},
        {"Times  New  Roman", "Times New Roman", 0, false},
        {"abcdef+Arial", "Arial", 0, false},
        {"abcDEF+Arial", "abcDEF+Arial", 0, false},
        {"ABCDEF+", "ABCDEF+", 0, false},
        // URW's four-letter styles and the TeX successors' names
        {"NimbusRomNo9L-ReguItal", "Nimbus Roman No9 L", 5, true},
        {"NimbusRomNo9L-Medi", "Nimbus Roman No9 L", 7, false},
        {"URWPalladioL-Roma", "URW Palladio L", 5, false},
        {"URWBookmanL-LighItal", "URW Bookman L", 4, true},
        {"TeXGyreHeros-BoldItalic", "TeX Gyre Heros", 8, true},
        {"LMRoman10-Bold", "Latin Modern Roman", 8, false},
        {"ArnoPro-SmbdIt", "Arno Pro", 7, true},
        {"ITCAvantGardeStd-Bk", "ITC Avant Garde Std", 5, false},
        // TeX's font codes and design sizes
        {"CMR10", "Computer Modern Roman", 0, false},
        {"CMBX12", "Computer Modern Roman", 8, false},
        {"CMTI7", "Computer Modern Roman", 0, true},
        {"CMTT10", "Computer Modern Typewriter", 0, false},
        {"SFSS1000", "Computer Modern Sans", 0, false},
        {"CMSY10", "Computer Modern Symbols", 0, false},
        {"CMR", "CMR", 0, false},
        {"CMR123456", "CMR123456", 0, false},
        {"XYZ10", "XYZ10", 0, false},
        // what producers append: CMaps, encodings, dvips's faked faces, figure sets
        {"TeXGyreHeros-Regular-Identity-H", "TeX Gyre Heros", 5, false},
        {"SourceHanSerif-Bold-Identity-H", "Source Han Serif", 8, false},
        {"FandolSong-Regular-UniGB-UCS2-H", "Fandol Song", 5, false},
        {"Arial_MSFontService", "Arial", 0, false},
        {"Calibri_MSFontService,Bold", "Calibri", 8, false},
        {"Times-Bold-PDFDocEncoding", "Times", 8, false},
        {"NimbusRomNo9L-Regu-Slant_167", "Nimbus Roman No9 L", 5, true},
        {"t1xtt-Slant_167", "TeX Gyre Cursor", 5, true},
        {"URWPalladioL-Roma-Extend_850", "URW Palladio L", 5, false},
        {"Palatino-BoldItalicOsF", "Palatino", 8, true},
        {"Palatino-SC", "Palatino", 0, false},
        {"Roboto Condensed,", "Roboto Condensed", 0, false},
        // styles glued to a run-together family
        {"FreeSerifBold-Identity-H", "Free Serif", 8, false},
        {"FreeMonoBoldOblique", "Free Mono", 8, true},
        {"FreeSansOblique", "Free Sans", 0, true},
        {"LiberationSans", "LiberationSans", 0, false},
        {"Bookman", "ITC Bookman", 0, false},
        {"NimbusSanLCond", "NimbusSanLCond", 0, false},
        // TeX's fontname codes and the tx and px families
        {"ptmr8r", "Times", 5, false},
        {"phvbo8t", "Helvetica", 8, true},
        {"phvr8rn", "Helvetica Narrow", 5, false},
        {"pplri8t", "Palatino", 5, true},
        {"pzcmi8r", "ITC Zapf Chancery", 6, true},
        {"bchb8t", "Bitstream Charter", 8, false},
        {"putri8t", "Utopia", 5, true},
        {"bold", "bold", 0, false},
        {"rtxbi", "TeX Gyre Termes", 8, true},
        {"BKOBGC+rtxss", "TeX Gyre Heros", 5, false},
        {"Rpxi", "TeX Gyre Pagella", 5, true},
        {"txbtt", "TeX Gyre Cursor", 8, false},
        {"txsyb", "TeX Gyre Termes Math", 5, false},
        {"Pxsy", "TeX Gyre Pagella Math", 5, false},
        {"price", "price", 0, false},
        {"txt", "txt", 0, false},
        // newtx's math in optical sizes, and its symbol fonts
        {"rntxbmi", "TeX Gyre Termes Math", 8, true},
        {"rntxmi7", "TeX Gyre Termes Math", 5, true},
        {"EQFOHD+txsys", "TeX Gyre Termes Math", 5, false},
        {"pxsys", "TeX Gyre Pagella Math", 5, false},
        // Knuth's codes as vntex, cm-super and the Cyrillic Computer Modern use them
        {"VNTI10", "Computer Modern Roman", 0, true},
        {"VNSS10", "Computer Modern Sans", 0, false},
        {"VNITT10", "Computer Modern Typewriter", 0, true},
        {"vnrsc1200", "Computer Modern Roman", 0, false},
        {"SFIT0900", "Computer Modern Typewriter", 0, true},
        {"SFXC1095", "Computer Modern Roman", 8, false},
        {"cmcbx12", "CMU Serif", 8, false},
        {"cmctt10", "CMU Typewriter Text", 0, false},
        {"XYBSQL10", "TeX Picture Symbols", 0, false},
        {"LHHPAH+CMMIB10", "Computer Modern Symbols", 8, true},
        {"OJURJM+mwa_cmmi10", "Computer Modern Symbols", 0, true},
        {"VHAAAA+CMINCH", "Computer Modern Roman", 0, false},
        // Type 1 names of Latin Modern and the New Computer Modern
        {"LMTypewriter10-Regular", "Latin Modern Mono", 5, false},
        {"LMTypewriter10-Dark", "Latin Modern Mono", 7, false},
        {"LMTypewriter10-CapsRegular", "Latin Modern Mono", 5, false},
        {"NewCMMono10-Regular", "New Computer Modern Mono", 5, false},
        {"TeXGyrePagellaX-Italic", "TeX Gyre Pagella", 0, true},
        // a PDF writer's mark of a re-encoded copy
        {"CMR12~15", "Computer Modern Roman", 0, false},
        {"ArialMT-Regular~c", "Arial", 5, false},
        {"csbx12", "Computer Modern Roman", 8, false},
        {"ccti10", "Concrete Roman", 0, true},
        {"esint10", "Computer Modern Symbols", 0, false},
        {"NewPXBMI", "TeX Gyre Pagella Math", 8, true},
        {"NTXEXB", "TeX Gyre Termes Math", 8, false},
        // Beccari's Greek fonts, also under dvips's bitmap name
        {"grmn1000", "CB Greek Roman", 5, false},
        {"gsxn0600", "CB Greek Sans", 8, false},
        {"gtto1000", "CB Greek Typewriter", 5, true},
        {"TeX-grmi1000", "CB Greek Roman", 5, true},
        {"green", "green", 0, false},
        {"CALLIG15", "Calligra", 0, false},
        // Libertine's edition and face letters
        {"LinBiolinumTBO", "Linux Biolinum", 8, true},
        {"BPEQDS+LinLibertineTB", "Linux Libertine", 8, false},
        {"HLRFIU+LinLibertineOZI-Identity-H", "Linux Libertine O", 7, true},
        {"LinBiolinumTBI", "Linux Biolinum", 8, true},
        {"LinLibertineT", "Linux Libertine", 0, false},
        {"LinBiolinumB", "Linux Biolinum", 8, false},
        {"YKSWIQ+LinLibertineMTO", "Linux Libertine Mono", 5, true},
        {"BUEJJM+LinLibertineMT", "Linux Libertine Mono", 0, false},
        {"QWXRRI+LinBiolinumCapitalsOI-Identity-H", "Linux Biolinum O", 5, true},
        // the upright italic
        {"csu10", "Computer Modern Roman Unslanted", 0, false},
        // optical sizes and a family's sets glued to the style, Bera's
        // short oblique, the tx and px math members' variants
        {"MinionPro-BoldDisp", "Minion Pro Display", 8, false},
        {"MinionPro-ItSubh", "Minion Pro Subhead", 0, true},
        {"MinionPro-Capt", "Minion Pro Caption", 0, false},
        {"Kp-Expert-Italic", "Kp", 0, true},
        {"Kp-SmallCaps-Regular", "Kp", 5, false},
        {"BeraSansMono-BoldOb", "Bera Sans Mono", 8, true},
        {"pxmiaX", "TeX Gyre Pagella Math", 5, true},
        {"txexas", "TeX Gyre Termes Math", 5, false},
        {"txr", "TeX Gyre Termes", 5, false},
        {"CMSSDC10", "Computer Modern Sans Demi Condensed", 7, false},
        // CSTeX's, the Polish, cm-super's and Computer Modern Bright's cuts
        {"DZTVAA+csbxti10", "Computer Modern Roman", 8, true},
        {"csitt10", "Computer Modern Typewriter", 0, true},
        {"NCNNMA+PLSSI8", "Computer Modern Sans", 0, true},
        {"CMTCSC10", "Computer Modern Typewriter", 0, false},
        {"SFBMO10", "Computer Modern Roman", 8, true},
        {"HFBR8", "Computer Modern Sans", 0, false},
        {"HFTL10", "Computer Modern Typewriter", 0, false},
        // full-width letters
        {"\uff21\uff52\uff49\uff41\uff4c\u3000\uff22\uff4f\uff4c\uff44", "Arial", 8, false},
    };
    for (const Case &c : cases) {
        FontName n = SplitFontName(c.name);
        EXPECT_EQ(n.family, c.family) << c.name;
        EXPECT_EQ(n.weight, c.weight) << c.name;
        EXPECT_EQ(n.italic, c.italic) << c.name;
    }
}

TEST(FontNames, WidthsAreKeptApartFromWeightAndSize) {
    const std::pair<const char *, bool> cases[] = {
        {"Open Sans Condensed", true},   {"Roboto Condensed,", true},       {"MyriadPro-SemiCn", true},
        {"BarlowSemiCondensed-Regular", true}, {"FiraSansExtraCondensed-Bold", true}, {"CMSSDC10", true},
        {"HelveticaNeueLTStd-BdCn", true}, {"MinionPro-BoldDisp", false},   {"EBGaramond12-Regular", false},
        {"Times-Roman", false},
    };
    for (auto [name, condensed] : cases) EXPECT_EQ(SplitFontName(name).condensed, condensed) << name;
}

TEST(FontNames, GradesAndCodesOfWeightAndWidthAreStyles) {
    const struct {
        const char *name, *family;
        WORD weight;
        bool italic, condensed;
    } cases[] = {
        // the numbered families' two digits: weight, then width and slope
        {"Frutiger 55 Roman", "Frutiger", 5, false, false},
        {"Egyptienne F 55 Roman", "Egyptienne F", 5, false, false},
        {"Helvetica Neue LT Std 57 Condensed", "Helvetica Neue Condensed", 5, false, true},
        {"Univers 68", "Univers Condensed", 7, true, true}, {"Univers 76", "Univers", 8, true, false},
        {"Avenir LT Std 35 Light", "Avenir LT Std", 4, false, false},
        // a word beside the grade says the weight; Linotype's "LT" is no Light
        {"Frutiger LT 65 Bold", "Frutiger LT", 8, false, false},
        // weights on the font scale
        {"MuseoSans-700", "Museo Sans", 8, false, false},
        {"Museo Sans 300", "Museo Sans", 4, false, false},
        // short codes, and a family's own number after the style
        {"HelveticaNeueLTStd-ThCn", "Helvetica Neue Condensed", 2, false, true},
        {"HelveticaNeueLTStd-XBdIt", "Helvetica Neue", 9, true, false},
        {"FrutigerLTStd-SbIt", "Frutiger LT Std", 7, true, false},
        {"FrutigerLTStd-MdCnO", "Frutiger LT Std Condensed", 6, true, true},
        {"FrutigerLTStd-XCn", "Frutiger LT Std Condensed", 0, false, true},
        {"FrutigerLTStd-Rg", "Frutiger LT Std", 5, false, false},
        {"FranklinGothicURW-Med", "Franklin Gothic URW", 6, false, false},
        {"TradeGothicLTStd-BdCn20", "Trade Gothic LT Std Condensed", 8, false, true},
        // widths wider than normal, and widths among the style words
        {"MyriadPro-SemiboldSemiExt", "Myriad Pro Extended", 7, false, false},
        {"Garamond Bold Condensed", "Garamond Condensed", 8, false, true},
        {"Open Sans Condensed", "Open Sans Condensed", 0, false, true},
        // a vendor's mark before a glued style, and one that stays
        {"ArialRoundedMTBold", "Arial Rounded", 8, false, false},
        {"Footlight MT Light", "Footlight MT", 4, false, false},
        {"Eras Bold ITC", "Eras ITC", 8, false, false},
        {"Tw Cen MT", "Tw Cen MT", 0, false, false},
        // styles glued to a family's last word, and weights glued to a
        // family no table spells, the width going back to the family
        {"LucidaSans-TypewriterOblique", "Lucida Sans Typewriter", 0, true, false},
        {"KurierHeavy-Italic", "Kurier", 9, true, false},
        {"IwonaCondHeavy-Italic", "Iwona Condensed", 9, true, true},
        {"AccanthisADFStdNo3Bold", "Accanthis ADF Std No3", 8, false, false},
        {"Baskervaldx-BolIta", "Baskervaldx", 8, true, false},
        // a width alone glued to the family
        {"HOGRGT+IBMPlexSansCond", "IBM Plex Sans Condensed", 0, false, true},
        {"ArialNarrow", "Arial Narrow", 0, false, true},
        // a second subset tag, a copy's number; a family in capitals stays
        {"AASDQW+DWBEXE-URWPalladioL-Roma", "URW Palladio L", 5, false, false},
        {"ZPAMFK+TeXGyreTermes-Bold_00", "TeX Gyre Termes", 8, false, false},
        {"TAHOMA-Bold", "TAHOMA", 8, false, false},
        // a style glued to a name in one case, but no word a family ends in
        {"GOTHAMBOLD", "GOTHAM", 8, false, false},
        {"arialbolditalic", "arial", 8, true, false},
        {"moonlight", "moonlight", 0, false, false},
        // numbers that are no grades
        {"Courier 10 Pitch", "Courier 10 Pitch", 0, false, false},
        {"Swiss 721 BT", "Swiss 721 BT", 0, false, false},
    };
    for (const auto &c : cases) {
        FontName n = SplitFontName(c.name);
        EXPECT_EQ(n.family, c.family) << c.name;
        EXPECT_EQ(n.weight, c.weight) << c.name;
        EXPECT_EQ(n.italic, c.italic) << c.name;
        EXPECT_EQ(n.condensed, c.condensed) << c.name;
    }
    EXPECT_TRUE(bWideFamily(SplitFontName("Univers-Extended").family));
    EXPECT_FALSE(bWideFamily("Widelands Sans"));
}

TEST(FontNames, AWordThatRedrawsTheDesignMakesADesignOfItsOwn) {
    const std::pair<const char *, bool> cases[] = {
        {"Arial Rounded MT", true},   {"Helvetica Rounded", true},  {"Gill Sans Shadow", true},
        {"Times Outline", true},      {"Bodoni Poster", true},      {"Caslon Open Face", true},
        {"Helvetica Inserat", true},  {"Garamond Handtooled", true}, {"Baskerville Titling", true},
        {"Century Schoolbook Swash", true}, {"StencilStd", true},
        // words that only hold such a word
        {"Open Sans", false},         {"Snell Roundhand", false},   {"Shadows Into Light", false},
        {"Arial", false},             {"Helvetica Neue", false},
    };
    for (auto [family, other] : cases) EXPECT_EQ(bOtherDesign(family), other) << family;
    // cuts of a design for a use of their own, and families that slant
    const std::pair<const char *, bool> cuts[] = {
        {"Latin Modern Roman Caps", true}, {"Linux Libertine Initials O", true}, {"Latin Modern Mono Prop", true},
        {"Latin Modern Roman Dunhill", true}, {"Linux Biolinum Keyboard O", true}, {"Latin Modern Roman", false},
        {"Capitolium", false},             {"Propaganda", false},
    };
    for (auto [family, cut] : cuts) EXPECT_EQ(bSpecialCut(family), cut) << family;
    EXPECT_TRUE(bSlantedFamily("Latin Modern Mono Slanted"));
    EXPECT_TRUE(bSlantedFamily("Noto Serif Tamil Slanted"));
    EXPECT_FALSE(bSlantedFamily("Latin Modern Roman Unslanted"));
}

TEST(FontNames, ShorterSpellingsDropVendorsAndEditions) {
    const struct {
        const char *family;
        std::vector<std::string> variants;
    } cases[] = {
        {"FrutigerLTStd", {"Frutiger"}},
        {"Frutiger LT 55 Roman", {"Frutiger"}},
        {"Univers 55", {"Univers"}},
        {"ACaslonPro", {"A Caslon", "Caslon"}},
        {"ITC Franklin Gothic Std", {"ITC Franklin Gothic", "Franklin Gothic", "Franklin"}},
        {"Courier10PitchBT", {"Courier 10 Pitch", "Courier"}},
        {"NewBaskervilleStd", {"New Baskerville", "Baskerville"}},
        {"Franklin Gothic URW", {"Franklin Gothic", "Franklin"}},
        {"Times New Roman", {"Times"}},
        {"Gill", {}},
        {"Std", {}},
        // optical sizes go after the editions' marks
        {"Adobe Text Pro", {"Adobe Text", "Adobe"}},
        {"Mercury Text", {"Mercury"}},
        // an optical cut of an edition keeps the edition's family first
        {"Warnock Pro Caption", {"Warnock Pro", "Warnock"}},
        {"Minion Pro Subhead", {"Minion Pro", "Minion"}},
        // a foundry's mark after the family, spelled out when abbreviated
        {"ZapfDingbatsITC", {"Zapf Dingbats", "ITC Zapf Dingbats", "Zapf"}},
        // Bitstream's names for the designs they copy
        {"Swiss 721 BT", {"Swiss", "Helvetica"}},
        {"Dutch801 Rm BT", {"Dutch 801 Rm", "Dutch", "Times"}},
        {"ZapfCalligr BT", {"Zapf Calligr", "Zapf", "Palatino"}},
        {"DutchBT", {"Dutch", "Times"}},
        {"SwissBT", {"Swiss", "Helvetica"}},
        // editions cut for a character set
        {"Times New Roman Cyr", {"Times New Roman", "Times"}},
        {"Arial CE", {"Arial"}},
        {"Times New Roman Baltic", {"Times New Roman", "Times"}},
        // but a Greek edition keeps its word: its letters are its point
        {"CB Greek Roman", {}},
    };
    for (const auto &c : cases) EXPECT_EQ(FamilyVariants(c.family), c.variants) << c.family;
}

TEST(FontNames, WeightsOnTheFontScaleBecomeWeightCodes) {
    const std::pair<int, WORD> cases[] = {{100, 2}, {200, 3}, {300, 4}, {400, 5}, {500, 6},
                                          {600, 7}, {700, 8}, {800, 9}, {900, 10}, {1000, 11}};
    for (auto [weight, code] : cases) EXPECT_EQ(WeightCodeOf(weight), code) << weight;
}

TEST(ShippedDatabase, EveryRowIsInRangeOnceAndSaysWhereItsDigitsComeFrom) {
    std::vector<FontTableRow> rows;
    std::string error;
    ASSERT_TRUE(ReadFontTable(MAIMAP_FONT_TABLE, &rows, &error)) << error;
    EXPECT_GT(rows.size(), 200u);
    std::set<std::string> keys;
    for (const FontTableRow &row : rows) {
        std::string where = std::string(row.entry.name) + " (line " + std::to_string(row.line) + ")";
        EXPECT_TRUE(bDigitsInRange(row.entry.panose, &error)) << where << ": " << error;
        EXPECT_TRUE(bMAIVerifyPANOSENumber(row.entry.panose)) << where;
        EXPECT_TRUE(keys.insert(FontRowKey(row.entry.name, row.entry.weight, row.entry.style)).second)
            << where << " repeats an earlier row";
        EXPECT_TRUE(row.note.rfind("hand: ", 0) == 0 || row.note.rfind("file: ", 0) == 0)
            << where << ": the note says neither hand nor file: " << row.note;
    }
}

}  // namespace

namespace {

TEST(FontNames, NonLatinFamiliesNameTheirScript) {
    const std::pair<const char *, const char *> cases[] = {
        {"IPAexGothic", "Japanese"},  {"MS Mincho", "Japanese"},   {"HanaMinA", "Japanese"},
        {"SimSun", "Chinese"},        {"FZSUNGTCSFU--GB1-0", "Chinese"}, {"KaiTi", "Chinese"},
        {"WenQuanYi Zen Hei", "Chinese"}, {"Scheherazade", "Arabic"}, {"Nazli", "Arabic"},
        {"Aharoni", "Hebrew"},        {"Kalimati", "Devanagari"},  {"Annapurna SIL", "Devanagari"},
        {"Abyssinica SIL", "Ethiopic"}, {"Nyala", "Ethiopic"},     {"Padauk Book", "Myanmar"},
        {"DaunPenh", "Khmer"},        {"Loma", "Thai"},            {"Rekha", "Gujarati"},
        // families of Persian, Indic, Syriac and Thai documents
        {"XB Zar", "Arabic"},         {"Yas", "Arabic"},           {"HMX Kayhan", "Arabic"},
        {"Alkalami", "Arabic"},       {"ae_Cortoba", "Arabic"},    {"xnsh14", "Arabic"},
        {"dvngb10", "Devanagari"},       {"Velthuis", "Devanagari"},  {"Shobhika", "Devanagari"},
        {"Serto Jerusalem", "Syriac"}, {"Laksaman", "Thai"},       {"ethb", "Ethiopic"},
        {"Hiragino Mincho ProN", "Japanese"}, {"STHeiti SC", "Chinese"}, {"LiSu", "Chinese"},
        {"Nanum Myeongjo", "Korean"}, {"Malgun Gothic", "Korean"}, {"gbsnu6b", "Chinese"},
        {"bkaiu00", "Chinese"},
        // the CJK fonts a PDF reader is expected to have
        {"Ryumin-Light", "Japanese"}, {"GothicBBB-Medium", "Japanese"}, {"HeiseiKakuGo-W5", "Japanese"},
        {"STSong-Light", "Chinese"},  {"MSung-Light", "Chinese"},    {"HYSMyeongJo-Medium", "Korean"},
        // and the Japanese TeX distributions' own
        {"HaranoAjiGothic", "Japanese"}, {"TsukuMinPr6N", "Japanese"}, {"ShinGoPr6", "Japanese"},
        {"HGGothicM", "Japanese"},    {"CJHebLtx", "Hebrew"},
        // a pan-CJK family's last word names its region
        {"Sarasa Mono SC", "Chinese"}, {"Sarasa-Mono-K", "Korean"}, {"Sarasa Mono J", "Japanese"},
        {"Source Han Sans K", "Korean"}, {"Palatino SC", "Latin"},
        // names written in their script's letters
        {"\u7b49\u7ebf", "Chinese"},          {"\u5b8b\u4f53", "Chinese"},
        {"MS \u660e\u671d", "Japanese"},      {"MS \u30b4\u30b7\u30c3\u30af", "Japanese"},
        {"\ub9d1\uc740 \uace0\ub515", "Korean"}, {"\u05d3\u05d5\u05d3", "Hebrew"},
        // a type house's mark and a style of its script
        {"STXihei", "Chinese"},       {"STZhongsong", "Chinese"},  {"FZSSK--GB1-0", "Chinese"},
        {"DFHeiStd-W7", "Chinese"},   {"LiHei Pro", "Chinese"},    {"AR PL New Sung", "Chinese"},
        {"Adobe Heiti Std", "Chinese"}, {"Adobe Gothic Std", "Korean"}, {"Adobe Ming Std", "Chinese"},
        {"Apple LiGothic", "Chinese"}, {"AppleMyungjo", "Korean"},  {"HYHeadLine-Medium", "Korean"},
        {"Kochi Gothic", "Japanese"}, {"DFPGothic", "Japanese"},   {"UnGungseo", "Korean"},
        {"UnPilgi", "Korean"},        {"Heiti SC", "Chinese"},     {"Droid Sans Fallback", "Chinese"},
        // SIL's fonts of scripts the platform has no language for
        {"Tai Heritage Pro", "Tai Viet"}, {"MingzatW", "Lepcha"},  {"Dai Banna SIL", "New Tai Lue"},
        {"Lisu Bosa", "Lisu"},        {"Nuosu SIL", "Yi"},         {"Tagmukay", "Tifinagh"},
        // the families the platform's configuration lists among its own
        {"Yehuda CLM", "Hebrew"},     {"Nachlieli", "Hebrew"},     {"GF Zemen Unicode", "Ethiopic"},
        {"BPG UTF8 M", "Georgian"},   {"Artsounk", "Armenian"},    {"JG LaoTimes", "Lao"},
        // Persian houses' marks, Apple's Arabic, the Nastaliq hand
        {"IRTitr", "Arabic"},         {"IRXLotus", "Arabic"},      {"GeezaPro", "Arabic"},
        {"HussainiNastaleeq", "Arabic"}, {"Noto Sans JP", "Japanese"}, {"GentiumPlus", "Latin"},
        // the subfonts of TeX's CJK fonts, by their characters' high byte
        {"cyberbu4e", "Chinese"},     {"IGFCTT1-u8a", "Chinese"},  {"cyberbuac", "Korean"},
        // Latin families that only share a word with one
        {"Century Gothic", "Latin"},  {"Palomar", "Latin"},        {"Times New Roman", "Latin"},
        {"Franklin Gothic", "Latin"}, {"Yasmin", "Latin"},         {"Dada Grotesk", "Latin"},
        {"MS LineDraw", "Latin"},     {"Upgrade", "Latin"},        {"Dgt Sans", "Latin"},
        {"Umj36", "Korean"},          {"dmjsy", "Korean"},         {"IBM Plex Sans KR", "Korean"},
        {"Migu 1P", "Japanese"},      {"Pretendard", "Korean"},    {"Roya", "Arabic"},
        {"Royal", "Latin"},           {"Linux Libertine SC", "Latin"},     {"STIX General", "Latin"},   {"Stone Sans", "Latin"},
        {"Univers", "Latin"},         {"UnifrakturMaguntia", "Latin"}, {"Adobe Caslon Pro", "Latin"},
        {"Adobe Hebrew", "Hebrew"},   {"Menu", "Latin"},           {"Handel Gothic", "Latin"},
        // "Plus" ends Latin editions; the M+ fonts' word begins their name
        {"Gentium Plus", "Latin"},    {"M PLUS 1p", "Japanese"},
        {"rounded-mplus-1c-regular", "Japanese"},
        // every script by its name, its people's words and the families
        // made for it: SIL's, the platforms', the Indian houses' of the web
        {"Shimenkan", "Miao"},        {"Akatab", "Tifinagh"},      {"Tamazight", "Tifinagh"},
        {"Berber", "Tifinagh"},       {"Mondulkiri-Bold", "Khmer"}, {"Cambodian", "Khmer"},
        {"Burmese", "Myanmar"},       {"Kay Pho Du", "Kayah Li"},  {"Namdhinggo", "Limbu"},
        {"Narnoor", "Gunjala Gondi"}, {"Sophia Nubian", "Coptic"}, {"Payap Lanna", "Tai Tham"},
        {"Microsoft Tai Le", "Tai Le"}, {"Dukor", "Vai"},          {"Javanese Text", "Javanese"},
        {"Cherokee", "Cherokee"},     {"Plantagenet Cherokee", "Cherokee"},
        {"Euphemia UCAS", "Canadian Aboriginal"}, {"Inuit", "Canadian Aboriginal"},
        {"Pigiarniq", "Canadian Aboriginal"}, {"Mongolian Baiti", "Mongolian"}, {"MV Boli", "Thaana"},
        {"Faruma", "Thaana"},         {"Noto Sans Ol Chiki", "Ol Chiki"}, {"NKo Sans", "NKo"},
        {"Microsoft Yi Baiti", "Yi"}, {"Noto Sans Adlam", "Adlam"}, {"Aljazeera", "Arabic"},
        {"Husayni", "Arabic"},        {"Ruwudu", "Arabic"},        {"Al Bayan", "Arabic"},
        {"Eczar", "Devanagari"},      {"Gotu", "Devanagari"},      {"HindMadurai", "Tamil"},
        {"Shonar Bangla", "Bengali"}, {"Mshtakan", "Armenian"},
        // the scripts of antiquity, each named for itself
        {"Archaic-Phoenician", "Phoenician"}, {"Archaic-Futharc", "Runic"}, {"LinearA", "Linear A"},
        {"Archaic-Linear-B", "Linear B"}, {"Archaic-Etruscan", "Old Italic"},
        {"Archaic-South-Arabian", "Old South Arabian"}, {"Archaic-Aramaic", "Imperial Aramaic"},
        // the rarer scripts, by their names as words
        {"mxedrm10", "Georgian"},     {"Mxedruli", "Georgian"},    {"Busra", "Khmer"},
        {"Sinhalese", "Sinhala"},     {"Amharic", "Ethiopic"},     {"Yiddish", "Hebrew"},
        {"Pashto", "Arabic"},         {"Dzongkha", "Tibetan"},     {"Hangeul", "Korean"},
        {"Aksara Balinese", "Balinese"}, {"Meetei Mayek Unicode", "Meetei Mayek"}, {"Sutton SignWriting", "Sign Writing"},
        {"NotoSerifAhom-Regular", "Ahom"}, {"Tagalog Stylized", "Tagalog"},
        // Latin families whose letters hold such a word
        {"Lydian BT", "Latin"},       {"Chamberlain", "Latin"},    {"Modified Gothic", "Latin"},
        {"Ponomar Unicode", "Latin"}, {"Runic MT Condensed", "Latin"}, {"Linear-Bold", "Latin"},
        {"Vail", "Latin"},            {"Detailed Sans", "Latin"},  {"Goudy Old Italic", "Latin"},
    };
    for (auto [name, script] : cases) EXPECT_STREQ(ScriptText(ScriptOfName(name)), script) << name;
    // A family named for a script the platform has no language for covers
    // it; the languages speak for the others.
    EXPECT_TRUE(bCoversScript(ScriptsOfUnlistedName("Noto Sans Tai Viet"), ScriptOfName("Tai Heritage Pro")));
    EXPECT_TRUE(bCoversScript(ScriptsOfUnlistedName("Noto Sans Lepcha"), ScriptOfName("Mingzat")));
    EXPECT_TRUE(bCoversScript(ScriptsOfUnlistedName("Noto Sans Vai"), ScriptOfName("Dukor")));
    EXPECT_TRUE(bCoversScript(ScriptsOfUnlistedName("NotoSansTaiLe-Regular"), ScriptOfName("Microsoft Tai Le")));
    EXPECT_TRUE(bCoversScript(ScriptsOfUnlistedName("Noto Sans Linear A"), ScriptOfName("LinearA")));
    EXPECT_TRUE(bCoversScript(ScriptsOfUnlistedName("Noto Sans Miao"), ScriptOfName("Shimenkan")));
    EXPECT_FALSE(bCoversScript(ScriptsOfUnlistedName("Noto Sans Linear B"), ScriptOfName("LinearA")));
    EXPECT_TRUE(bFaceCoversScript(0, "Noto Sans Balinese", ScriptOfName("Aksara Balinese")));
    EXPECT_FALSE(bFaceCoversScript(0, "Noto Sans Sundanese", ScriptOfName("Aksara Balinese")));
    EXPECT_EQ(ScriptsOfUnlistedName("Noto Sans Devanagari"), 0u);
    EXPECT_EQ(ScriptsOfUnlistedName("DejaVu Sans"), 0u);
    // and the region whose cut of the pan-CJK families it asks
    const std::pair<const char *, const char *> regions[] = {
        {"Source Han Sans TC", "TC"}, {"Sarasa Mono HK", "HK"}, {"Sarasa Mono J", "JP"},
        {"Source Han Sans K", "KR"},  {"SimSun", "SC"},         {"Scheherazade", ""},
        // the traditional letters' families and marks
        {"MingLiU", "TC"},            {"PMingLiU", "TC"},       {"MingLiU_HKSCS", "HK"},
        {"AR PL UKai TW", "TC"},      {"AR PL Mingti2L Big5", "TC"}, {"DFKai-SB", "TC"},
        {"Microsoft JhengHei", "TC"}, {"MSung-Light", "TC"},    {"SimSun GBK", "SC"},
        {"\u65b0\u7d30\u660e\u9ad4", "TC"}, {"\u5b8b\u4f53", "SC"},
    };
    for (auto [name, region] : regions) EXPECT_STREQ(RegionOfName(name, ScriptOfName(name)), region) << name;
    // The style within the script, from the name's words in either letters;
    // Arabic text is set in a naskh unless the name says otherwise.
    const std::pair<const char *, FontClass> within[] = {
        {"\u7b49\u7ebf", FontClass::sans},       {"\u5fae\u8f6f\u96c5\u9ed1", FontClass::sans},
        {"MS \u660e\u671d", FontClass::serif},    {"\ub9d1\uc740 \uace0\ub515", FontClass::sans},
        {"XB Zar", FontClass::serif},             {"Noto Naskh Arabic", FontClass::serif},
        {"Noto Kufi Arabic", FontClass::sans},    {"Noto Sans Arabic", FontClass::sans},
        {"Velthuis", FontClass::unknown},         {"Ryumin-Light", FontClass::serif},
        {"HeiseiKakuGo-W5", FontClass::sans},     {"PingFang SC", FontClass::sans},
        {"HiraMinPro-W3", FontClass::serif},      {"HiraKakuProN-W6", FontClass::sans},
        {"TeX-hclassic", FontClass::serif},       {"Noto Rashi Hebrew", FontClass::script},
        {"Aharoni", FontClass::sans},             {"David", FontClass::serif},
        // Japanese shortenings and Founder's initials
        {"HanaMinA", FontClass::serif},           {"KozGoPr6N", FontClass::sans},
        {"FZSSK--GBK1-0", FontClass::serif},      {"FZKTK--GBK1-0", FontClass::serif},
        {"FZHTK--GBK1-0", FontClass::sans},       {"FZLTXHK--GBK1-0", FontClass::sans},
        {"STLiti", FontClass::serif},             {"Yuanti SC", FontClass::sans},
        // the brush and pen hands
        {"HGGyoshotai", FontClass::script},       {"STXingkai", FontClass::script},
        {"UnPilgi", FontClass::script},           {"NanumPen", FontClass::script},
    };
    for (auto [name, cls] : within) EXPECT_EQ(ClassWithinScript(name), cls) << name;
    EXPECT_EQ(DocumentFontName("\uff2d\uff33\u3000\u660e\u671d"), "MS \u660e\u671d");
}

// The grades East Asian houses write for a weight, and the CMaps after a
// CID font's name, read only for East Asian families.
TEST(FontNames, EastAsianWeightGradesAndCMaps) {
    struct Case {
        const char *name;
        const char *family;
        WORD weight;
    };
    const Case cases[] = {
        {"HiraKakuPro-W6", "HiraKakuPro", 7},          {"HiraMinProN-W3", "HiraMinProN", 5},
        {"HiraKakuStdN-W8", "HiraKakuStdN", 9},        {"HeiseiKakuGo-W5", "HeiseiKakuGo", 6},
        {"DFHeiStd-W7", "DFHeiStd", 8},
        // Morisawa's and Fontworks's letters; a B after the letter is the
        // big kana cut, DB and EB the demibold and extra bold
        {"TsukuMinPr6N-RB", "TsukuMinPr6N", 5},        {"TsukuMinPr6N-D", "TsukuMinPr6N", 7},
        {"TsukuMinPr6N-EB", "TsukuMinPr6N", 9},        {"ShinGoPro-DB", "ShinGoPro", 7},
        {"ShinGoPro-DeBold", "ShinGoPro", 7},          {"RyuminPro-H", "RyuminPro", 10},
        {"ShinGoPr6N-L", "ShinGoPr6N", 4},             {"ShinGoPro-U", "ShinGoPro", 11},
        // glued by the houses that glue them
        {"HGGothicE", "HGGothic", 9},                  {"HGMaruGothicMPRO", "HGMaruGothic", 6},
        {"HGPSoeiKakugothicUB", "HGPSoeiKakugothic", 11},
        // in the script's own letters
        {"\u30d2\u30e9\u30ae\u30ce\u660e\u671d ProN W6", "\u30d2\u30e9\u30ae\u30ce\u660e\u671d ProN", 7},
        // CMaps, of every region's character sets
        {"Ryumin-Light-83pv-RKSJ-H", "Ryumin", 4},      {"HeiseiMin-W3-90ms-RKSJ-H", "HeiseiMin", 5},
        {"GothicBBB-Medium-UniJIS-UCS2-H", "Gothic BBB", 6}, {"KozMinPro-Regular-Acro-UniJIS-UCS2-H", "Koz Min Pro", 5},
        {"MingLiU-ETen-B5-H", "MingLiU", 0},           {"SimSun-GBK-EUC-H", "SimSun", 0},
        {"HYGoThic-Medium-KSCms-UHC-H", "HY Go Thic", 6}, {"STSong-Light-UniGB-UTF16-V", "ST Song", 4},
    };
    for (const Case &c : cases) {
        FontName n = SplitFontName(c.name);
        EXPECT_EQ(n.family, c.family) << c.name;
        EXPECT_EQ(n.weight, c.weight) << c.name;
    }
    // Latin names keep their letters: a grade or a CMap means nothing there,
    // and a U alone ends a Chinese family's name.
    const std::pair<const char *, const char *> kept[] = {
        {"Helvetica-H", "Helvetica H"}, {"Foo-W3", "Foo W3"},  {"MingLiU", "MingLiU"},
        {"HanaMinB", "HanaMinB"},       {"Arial-V", "Arial V"}, {"FZHei-B01", "FZHei B01"},
    };
    for (auto [name, family] : kept) EXPECT_EQ(SplitFontName(name).family, family) << name;
}

TEST(FontNames, LineagesAndMathFonts) {
    EXPECT_EQ(Relatives("Computer Modern Roman").front(), "Latin Modern Roman");
    EXPECT_EQ(Relatives("Bitstream Vera Sans").front(), "DejaVu Sans");
    EXPECT_EQ(Relatives("Free Serif").front(), "Nimbus Roman");
    EXPECT_EQ(Relatives("PazoMath").front(), "TeX Gyre Pagella Math");
    EXPECT_TRUE(Relatives("Georgia").empty());
    const std::pair<const char *, const char *> nearest[] = {
        {"Arimo", "Liberation Sans"},          {"STIX General", "Nimbus Roman"},
        {"Kp", "P052"},                        {"TeX Palladio L", "P052"},
        {"Kerkis", "URW Bookman"},
        {"XITS", "Nimbus Roman"},              {"Aldus Nova", "P052"},
        {"Sabon", "EB Garamond"},              {"New Computer Modern Mono", "Latin Modern Mono"},
        {"XITS Math", "TeX Gyre Termes Math"}, {"Latin Modern Mono Condensed", "Latin Modern Mono Light Cond"},
        {"Vera Sans", "DejaVu Sans"},          {"Bera Serif", "DejaVu Serif"},
        {"PL Roman", "Latin Modern Roman"},    {"PL Caps", "Latin Modern Roman Caps"},
        {"MLM Sans", "Latin Modern Sans"},
        {"ITC Garamond", "EB Garamond"},       {"Domitian", "P052"},
        {"Doulos SIL", "Nimbus Roman"},        {"Kp Math", "TeX Gyre Pagella Math"},
    };
    for (auto [name, relative] : nearest) EXPECT_EQ(Relatives(name).front(), relative) << name;
    // An office document's numbered declaration and the Graphite edition
    // are spellings of the design's name.
    std::vector<std::string> variants = FamilyVariants("Linux Libertine G1");
    EXPECT_NE(std::find(variants.begin(), variants.end(), "Linux Libertine"), variants.end());
    const std::pair<const char *, FontClass> classes[] = {
        {"Latin Modern Math", FontClass::math},     {"Computer Modern Symbols", FontClass::math},
        {"TeX Gyre Pagella Math", FontClass::math}, {"Noto Sans Symbols", FontClass::symbol},
        {"Bitstream Charter", FontClass::serif},    {"Utopia", FontClass::serif},
        {"Palatino", FontClass::serif},             {"Lato", FontClass::sans},
        // "Unicode" holds no code font; a text class's word in a font of signs
        {"Junicode", FontClass::serif},             {"Ponomar Unicode", FontClass::serif},
        {"Source Code Pro", FontClass::mono},       {"Iosevka Slab", FontClass::mono},
        {"Skak New", FontClass::symbol},            {"Euro Sans", FontClass::symbol},
        {"Star Font Sans", FontClass::symbol},      {"Sabon LT Std", FontClass::serif},
        {"Arimo", FontClass::sans},                 {"Kidprint", FontClass::script},
        {"Wittenberger Fraktur MT", FontClass::decorative}, {"New Computer Modern", FontClass::serif},
        {"Scala", FontClass::serif},                {"Scala Sans", FontClass::sans},
        {"Optima", FontClass::sans},                {"Rockwell", FontClass::serif},
        {"OCR A Extended", FontClass::mono},        {"Dingbats", FontClass::symbol},
        {"CB Greek Roman", FontClass::serif},       {"CB Greek Typewriter", FontClass::mono},
        {"Calligra", FontClass::script},
        // STIX's companions of large operators, formula fonts, icon fonts
        // whose names say nothing of their kind, and music fonts
        {"STIX Size One Sym", FontClass::math},     {"STIXIntegralsD", FontClass::math},
        {"STIX General", FontClass::serif},         {"MT Extra", FontClass::math},
        {"KaTeX_AMS", FontClass::math},             {"MnSymbol", FontClass::math},
        {"fontello", FontClass::symbol},            {"fa-solid-900", FontClass::symbol},
        {"icomoon", FontClass::symbol},             {"Marlett", FontClass::symbol},
        {"Emmentaler-20", FontClass::symbol},       {"feta20", FontClass::symbol},
        {"Bravura Text", FontClass::symbol},        {"musix20", FontClass::symbol},
        {"Noto Music", FontClass::symbol},          {"Fetamont", FontClass::unknown},
        {"FourierOrns-Regular", FontClass::symbol}, {"Fourier", FontClass::serif},
        {"FdSymbolB-Medium", FontClass::math},      {"ntxsyralt", FontClass::math},
        {"zplmr7m", FontClass::math},               {"zeurm10", FontClass::math},
        {"rsfso10", FontClass::math},               {"OpenMoji", FontClass::symbol},
        {"xsld20", FontClass::symbol},              {"greciliae", FontClass::symbol},
        // cues in a run-together name, the catalogues' style words, and a
        // handtooled face that is its design's, not a hand's
        {"LetterGothic12Pitch", FontClass::mono},   {"Prestige Elite Std", FontClass::mono},
        {"OCRA", FontClass::mono},                  {"Egyptienne F", FontClass::serif},
        {"Trump Mediaeval", FontClass::serif},      {"VAG Rounded", FontClass::sans},
        {"Permanent Marker", FontClass::script},    {"Garamond Handtooled", FontClass::serif},
        {"MarVoSym", FontClass::symbol},            {"Comic Neue", FontClass::script},
        {"Antykwa Torunska", FontClass::serif},     {"Baskervald ADF Std", FontClass::serif},
        {"Ant Polt Expd", FontClass::serif},        {"Simon Old", FontClass::unknown},
        {"xslhd20", FontClass::symbol},             {"MuseJazz Text", FontClass::script},       {"MuseJazz", FontClass::symbol},
        // formula alphabets and sans math italics; signals, dictionary
        // signs, sign-language notation and maps
        {"BoondoxDoubleStruck", FontClass::math},   {"BoondoxCalligraphic", FontClass::math},
        {"zsfmi", FontClass::math},                 {"BDXsfmi", FontClass::math},
        {"Semafor PersonPillar", FontClass::symbol}, {"DictSym", FontClass::symbol},
        {"Hamnosysunicode", FontClass::symbol},     {"CountriesofEurope", FontClass::symbol},
        {"font-mfizz", FontClass::symbol},          {"Symbats", FontClass::symbol},
    };
    for (auto [name, cls] : classes) EXPECT_EQ(ClassOfName(name), cls) << name;
    // What a symbol font is made of: OpenSymbol and StarSymbol are signs,
    // not dingbats; URW's Dingbats clone says so by no word.
    const std::pair<const char *, SymbolKind> kinds[] = {
        {"OpenSymbol", SymbolKind::signs},       {"StarSymbol", SymbolKind::signs},
        {"Standard Symbols PS", SymbolKind::signs}, {"Noto Sans Symbols2", SymbolKind::signs},
        {"MarVoSym", SymbolKind::signs},         {"ZapfDingbats", SymbolKind::dingbats},
        {"D050000L", SymbolKind::dingbats},      {"Wingdings", SymbolKind::dingbats},
        {"Webdings", SymbolKind::dingbats},      {"Monotype Sorts", SymbolKind::dingbats},
        {"Noto Color Emoji", SymbolKind::emoji}, {"Segoe UI Emoji", SymbolKind::emoji},
        {"JoyPixels", SymbolKind::emoji},        {"webomints", SymbolKind::dingbats},
        {"fourier-orns", SymbolKind::dingbats},  {"OpenMoji", SymbolKind::emoji},
        {"gregall", SymbolKind::music},
        {"Noto Music", SymbolKind::music},       {"Emmentaler-11", SymbolKind::music},
        {"Leland", SymbolKind::music},           {"HEJI2Text", SymbolKind::music},
    };
    for (auto [name, kind] : kinds) EXPECT_EQ(SymbolKindOf(name), kind) << name;
    // TeX's math and picture fonts are no text faces
    EXPECT_EQ(SplitFontName("LASY6").family, "Computer Modern Symbols");
    EXPECT_EQ(SplitFontName("EUFM10").family, "Computer Modern Symbols");
    EXPECT_EQ(ClassOfName(SplitFontName("XYBTIP-Medium").family), FontClass::symbol);
    // a font embedded again carries a second tag; a family of six capitals
    // and its style are no tag
    const std::pair<const char *, const char *> tagged[] = {
        {"GJOHUO+QYTKJB-CMSY10", "CMSY10"},       {"RECWXG+FWBMMB-NimbusSanL-Regu", "NimbusSanL-Regu"},
        {"TYXGLE+XYBTIP-Medium", "XYBTIP-Medium"}, {"QYTKJB-CMSY10", "CMSY10"},
    };
    for (auto [name, plain] : tagged) EXPECT_EQ(DocumentFontName(name), plain) << name;
    // MathDesign's sets: text fonts in a text encoding, math fonts else
    struct Set {
        const char *name;
        const char *family;
        WORD weight;
        bool italic;
    };
    const Set sets[] = {
        {"MathDesign-CH-Regular-T1-10", "Bitstream Charter", 5, false},
        {"MathDesign-UT-Bold-Italic-OT1-10", "Utopia", 8, true},
        {"MathDesign-GM-Medium-TS1-10", "URW Garamond No8", 6, false},
    };
    for (const Set &c : sets) {
        FontName n = SplitFontName(c.name);
        EXPECT_EQ(n.family, c.family) << c.name;
        EXPECT_EQ(n.weight, c.weight) << c.name;
        EXPECT_EQ(n.italic, c.italic) << c.name;
    }
    EXPECT_EQ(ClassOfName(SplitFontName("MathDesign-CH-Regular-MathItalic-10").family), FontClass::math);
    EXPECT_EQ(ClassOfName(SplitFontName("MathDesign-UT-Bold-Symbol-10").family), FontClass::math);
    EXPECT_EQ(ClassOfName(SplitFontName("TeX-feymr10").family), FontClass::symbol);
    // a style sheet's list of families
    EXPECT_EQ(SplitFontName("Calibri, sans-serif").family, "Calibri");
    EXPECT_EQ(SplitFontName("Liberation Sans, Normal").family, "Liberation Sans");
    EXPECT_EQ(SplitFontName("CharisSIL-BI").weight, 8);
    EXPECT_TRUE(SplitFontName("CharisSIL-BI").italic);
}

TEST(FontPackages, NameTheNearestFreeRelativeWhereNoCloneIsPackaged) {
    // Georgia has no packaged clone; Charis carries on Charter, its
    // designer's earlier serif of the same sturdy build.  Comic Neue
    // redraws Comic Sans.
    const std::array<std::array<const char *, 3>, 3> cases{{
        {"Georgia", "fonts-sil-charis", "Charis SIL"},
        {"Comic Sans MS", "fonts-comic-neue", "Comic Neue"},
        {"Calibri", "fonts-crosextra-carlito", "Carlito"},
    }};
    for (const auto &[design, package, family] : cases) {
        std::vector<FontPackage> found = PackagesFor({design});
        ASSERT_FALSE(found.empty()) << design;
        EXPECT_EQ(found.front().package, package) << design;
        EXPECT_EQ(found.front().family, family) << design;
        EXPECT_FALSE(found.front().version.empty()) << design;
    }
}

}  // namespace
