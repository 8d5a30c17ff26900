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
        {"Times New Roman", {"Times"}},
        {"Gill", {}},
        {"Std", {}},
        // optical sizes go after the editions' marks
        {"Adobe Text Pro", {"Adobe Text", "Adobe"}},
        {"Mercury Text", {"Mercury"}},
        // a foundry's mark after the family, spelled out when abbreviated
        {"ZapfDingbatsITC", {"Zapf Dingbats", "ITC Zapf Dingbats", "Zapf"}},
        // Bitstream's names for the designs they copy
        {"Swiss 721 BT", {"Swiss", "Helvetica"}},
        {"Dutch801 Rm BT", {"Dutch 801 Rm", "Dutch", "Times"}},
        {"ZapfCalligr BT", {"Zapf Calligr", "Zapf", "Palatino"}},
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
        // Latin families that only share a word with one
        {"Century Gothic", "Latin"},  {"Palomar", "Latin"},        {"Times New Roman", "Latin"},
        {"Franklin Gothic", "Latin"}, {"Yasmin", "Latin"},         {"Dada Grotesk", "Latin"},
    };
    for (auto [name, script] : cases) EXPECT_STREQ(ScriptText(ScriptOfName(name)), script) << name;
    // and the region whose cut of the pan-CJK families it asks
    const std::pair<const char *, const char *> regions[] = {
        {"Source Han Sans TC", "TC"}, {"Sarasa Mono HK", "HK"}, {"Sarasa Mono J", "JP"},
        {"Source Han Sans K", "KR"},  {"SimSun", "SC"},         {"Scheherazade", ""},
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
    };
    for (auto [name, cls] : within) EXPECT_EQ(ClassWithinScript(name), cls) << name;
    EXPECT_EQ(DocumentFontName("\uff2d\uff33\u3000\u660e\u671d"), "MS \u660e\u671d");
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
    };
    for (auto [name, kind] : kinds) EXPECT_EQ(SymbolKindOf(name), kind) << name;
    // TeX's math and picture fonts are no text faces
    EXPECT_EQ(SplitFontName("LASY6").family, "Computer Modern Symbols");
    EXPECT_EQ(SplitFontName("EUFM10").family, "Computer Modern Symbols");
    EXPECT_EQ(ClassOfName(SplitFontName("XYBTIP-Medium").family), FontClass::symbol);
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
