// One row per design, keyed as the font database keys families (no spaces
// or hyphens, upper case), its relatives nearest first.
#include "lineages.h"

#include <string_view>

#include "font_names.h"

namespace {

struct Lineage {
    std::string_view key;
    std::string_view relatives[4];
};

constexpr Lineage LINEAGES[] = {
    // TeX's Computer Modern and its OpenType successors
    {"COMPUTERMODERNROMAN", {"Latin Modern Roman", "CMU Serif"}},
    {"COMPUTERMODERNROMANUNSLANTED", {"Latin Modern Roman Unslanted", "Latin Modern Roman"}},
    {"COMPUTERMODERNSANS", {"Latin Modern Sans", "CMU Sans Serif"}},
    {"COMPUTERMODERNSANSDEMICONDENSED", {"Latin Modern Sans Demi Cond"}},
    {"COMPUTERMODERNTYPEWRITER", {"Latin Modern Mono", "Latin Modern Mono Light", "CMU Typewriter Text"}},
    {"COMPUTERMODERNSYMBOLS", {"Latin Modern Math", "TeX Gyre Termes Math"}},
    // Latin Modern with Cyrillic letters, under TeX's names
    {"MLMROMAN", {"Latin Modern Roman"}},
    {"MLMSANS", {"Latin Modern Sans"}},
    {"MLMMONO", {"Latin Modern Mono"}},
    {"MLMROMANCAPS", {"Latin Modern Roman Caps"}},
    {"MLMMONOLT", {"Latin Modern Mono Light"}},
    // the Polish Computer Modern that Latin Modern grew from
    {"PLROMAN", {"Latin Modern Roman"}},
    {"PLSANS", {"Latin Modern Sans"}},
    {"PLCAPS", {"Latin Modern Roman Caps"}},
    {"PLUNSLANTED", {"Latin Modern Roman Unslanted"}},
    {"PLTYPEWRITER", {"Latin Modern Mono"}},
    {"CMUSERIF", {"Latin Modern Roman"}},
    {"CMUSANSSERIF", {"Latin Modern Sans"}},
    {"CMUTYPEWRITER", {"Latin Modern Mono", "Latin Modern Mono Light", "CMU Typewriter Text"}},
    {"CMUTYPEWRITERTEXT", {"Latin Modern Mono", "Latin Modern Mono Light"}},
    {"PAZOMATH", {"TeX Gyre Pagella Math"}},
    {"PAZOMATHBLACKBOARDBOLD", {"TeX Gyre Pagella Math"}},
    {"PAZOMATHBLACKBOARD", {"TeX Gyre Pagella Math"}},
    {"LATINMODERNMATH", {"TeX Gyre Termes Math", "TeX Gyre Pagella Math", "DejaVu Math TeX Gyre"}},
    // The TeX Gyre fonts, the URW fonts they grew from, and GNU FreeFont's
    // cuts of the same
    {"TEXGYRETERMES", {"Nimbus Roman", "FreeSerif", "Liberation Serif"}},
    {"TEXGYREHEROS", {"Nimbus Sans", "FreeSans", "Liberation Sans"}},
    {"TEXGYREHEROSCN", {"Nimbus Sans Narrow", "Liberation Sans Narrow"}},
    {"TEXGYRECURSOR", {"Nimbus Mono PS", "FreeMono", "Liberation Mono"}},
    {"TEXGYREPAGELLA", {"P052", "URW Palladio L"}},
    {"TEXGYREBONUM", {"URW Bookman", "URW Bookman L"}},
    {"TEXGYRESCHOLA", {"C059", "Century Schoolbook L"}},
    {"TEXGYREADVENTOR", {"URW Gothic", "URW Gothic L"}},
    {"TEXGYRECHORUS", {"Z003", "URW Chancery L"}},
    {"TEXGYRETERMESMATH", {"TeX Gyre Pagella Math", "Latin Modern Math"}},
    {"TEXGYREPAGELLAMATH", {"TeX Gyre Termes Math", "Latin Modern Math"}},
    {"TEXGYREBONUMMATH", {"TeX Gyre Schola Math", "Latin Modern Math"}},
    {"TEXGYRESCHOLAMATH", {"TeX Gyre Bonum Math", "Latin Modern Math"}},
    {"TEXGYREDEJAVUMATH", {"DejaVu Math TeX Gyre", "Latin Modern Math"}},
    {"FREESERIF", {"Nimbus Roman", "TeX Gyre Termes", "Liberation Serif"}},
    {"FREESANS", {"Nimbus Sans", "TeX Gyre Heros", "Liberation Sans"}},
    {"FREEMONO", {"Nimbus Mono PS", "TeX Gyre Cursor", "Liberation Mono"}},
    {"NIMBUSROMANNO9L", {"Nimbus Roman", "TeX Gyre Termes", "FreeSerif"}},
    {"NIMBUSROMANNO9", {"Nimbus Roman", "TeX Gyre Termes", "FreeSerif"}},
    {"NIMBUSROMANNO4", {"Nimbus Roman", "TeX Gyre Termes", "FreeSerif"}},
    {"NIMBUSSANSL", {"Nimbus Sans", "TeX Gyre Heros", "FreeSans"}},
    {"NIMBUSSANL", {"Nimbus Sans", "TeX Gyre Heros", "FreeSans"}},
    {"NIMBUSSANSLCONDENSED", {"Nimbus Sans Narrow", "TeX Gyre Heros Cn"}},
    {"NIMBUSSANLCOND", {"Nimbus Sans Narrow", "TeX Gyre Heros Cn"}},
    {"NIMBUSSANLCON", {"Nimbus Sans Narrow", "TeX Gyre Heros Cn"}},
    {"NIMBUSMONOL", {"Nimbus Mono PS", "TeX Gyre Cursor", "FreeMono"}},
    {"NIMBUSMONL", {"Nimbus Mono PS", "TeX Gyre Cursor", "FreeMono"}},
    {"URWPALLADIOL", {"P052", "TeX Gyre Pagella"}},
    {"URWBOOKMANL", {"URW Bookman", "TeX Gyre Bonum"}},
    {"URWGOTHICL", {"URW Gothic", "TeX Gyre Adventor"}},
    {"URWCHANCERYL", {"Z003", "TeX Gyre Chorus"}},
    {"CENTURYSCHOOLBOOKL", {"C059", "TeX Gyre Schola"}},
    {"STANDARDSYMBOLSL", {"Standard Symbols PS"}},
    {"DINGBATS", {"D050000L"}},
    // URW's numbered names of its clones of the core fonts
    {"A030", {"Nimbus Sans", "Liberation Sans"}},
    {"N019003L", {"Nimbus Sans"}},
    {"N021003L", {"Nimbus Roman"}},
    {"N022003L", {"Nimbus Mono PS"}},
    // Bitstream Vera and its descendants; Verdana's nearest free relative
    {"BITSTREAMVERASANS", {"DejaVu Sans"}},
    {"BITSTREAMVERASERIF", {"DejaVu Serif"}},
    {"BITSTREAMVERASANSMONO", {"DejaVu Sans Mono"}},
    // the same under its short name and as TeX's Bera
    {"VERASANS", {"DejaVu Sans"}},
    {"VERASERIF", {"DejaVu Serif"}},
    {"VERASANSMONO", {"DejaVu Sans Mono"}},
    {"BERASANS", {"DejaVu Sans"}},
    {"BERASERIF", {"DejaVu Serif"}},
    {"BERASANSMONO", {"DejaVu Sans Mono"}},
    {"VERDANA", {"DejaVu Sans"}},
    {"TAHOMA", {"DejaVu Sans"}},
    // Droid begat Open Sans, which begat Noto
    {"DROIDSANS", {"Noto Sans", "Open Sans"}},
    {"DROIDSERIF", {"Noto Serif"}},
    {"DROIDSANSMONO", {"Noto Sans Mono", "DejaVu Sans Mono"}},
    {"OPENSANS", {"Noto Sans"}},
    // Libertine and Libertinus
    {"LINUXLIBERTINE", {"Linux Libertine O", "Libertinus Serif"}},
    {"LINUXLIBERTINEMONO", {"Linux Libertine Mono O", "Libertinus Mono"}},
    {"LINUXLIBERTINEO", {"Libertinus Serif", "Linux Libertine"}},
    {"LINUXBIOLINUM", {"Linux Biolinum O", "Libertinus Sans"}},
    {"LINUXBIOLINUMO", {"Libertinus Sans", "Linux Biolinum"}},
    {"LIBERTINUSSERIF", {"Linux Libertine O"}},
    {"LIBERTINUSSANS", {"Linux Biolinum O"}},
    {"LIBERTINUSMONO", {"Linux Libertine Mono O"}},
    // Croscore's families are Liberation's designs
    {"ARIMO", {"Liberation Sans"}},
    {"TINOS", {"Liberation Serif"}},
    {"COUSINE", {"Liberation Mono"}},
    {"LATINMODERNMONOCONDENSED", {"Latin Modern Mono Light Cond"}},
    // New Computer Modern grew from Computer Modern as Latin Modern did
    {"NEWCOMPUTERMODERN", {"Latin Modern Roman", "CMU Serif"}},
    {"NEWCOMPUTERMODERNSANS", {"Latin Modern Sans", "CMU Sans Serif"}},
    {"NEWCOMPUTERMODERNMONO", {"Latin Modern Mono", "CMU Typewriter Text"}},
    // STIX's and XITS's text faces were drawn to go with Times
    {"STIX", {"Nimbus Roman", "TeX Gyre Termes", "Liberation Serif"}},
    {"STIXGENERAL", {"Nimbus Roman", "TeX Gyre Termes", "Liberation Serif"}},
    {"STIXTWOTEXT", {"Nimbus Roman", "TeX Gyre Termes", "Liberation Serif"}},
    {"XITS", {"Nimbus Roman", "TeX Gyre Termes", "Liberation Serif"}},
    {"STIXTWOMATH", {"TeX Gyre Termes Math", "Latin Modern Math"}},
    {"XITSMATH", {"TeX Gyre Termes Math", "Latin Modern Math"}},
    {"STIXMATH", {"TeX Gyre Termes Math", "Latin Modern Math"}},
    // Kp-Fonts and pxfonts' TeX Palladio grew from URW Palladio
    {"KP", {"P052", "TeX Gyre Pagella"}},
    {"KPMATH", {"TeX Gyre Pagella Math"}},
    // Charter's free cuts: XCharter, and Charis SIL built on it
    {"BITSTREAMCHARTER", {"XCharter", "Charis SIL"}},
    {"CHARTER", {"XCharter", "Charis SIL"}},
    {"CHARTERBT", {"XCharter", "Charis SIL"}},
    {"XCHARTER", {"Charis SIL", "Bitstream Charter"}},
    // TeX's free cuts and clones of designs, families of their own: Bera
    // is Bitstream Vera with TeX's accents; URW's Garamond No. 8 has EB
    // Garamond for its nearest free kin
    {"BERASANS", {"DejaVu Sans", "Bitstream Vera Sans"}},
    {"BERASERIF", {"DejaVu Serif", "Bitstream Vera Serif"}},
    {"BERASANSMONO", {"DejaVu Sans Mono", "Bitstream Vera Sans Mono"}},
    {"BERAMONO", {"DejaVu Sans Mono", "Bitstream Vera Sans Mono"}},
    {"GARAMONDNO8", {"EB Garamond"}},
    {"URWGARAMONDNO8", {"EB Garamond"}},
    {"TEMPORA", {"Nimbus Roman", "TeX Gyre Termes", "Liberation Serif"}},
    {"HEURISTICA", {"Utopia"}},
    {"SCHOLAX", {"TeX Gyre Schola", "C059"}},
    {"CMUBRIGHT", {"Latin Modern Sans", "CMU Sans Serif"}},
    {"CMUCONCRETE", {"Latin Modern Roman", "CMU Serif"}},
    {"CONCRETEROMAN", {"CMU Concrete", "Latin Modern Roman"}},
    // the qfonts, Polish cuts of the base designs
    {"QTPALATINE", {"P052", "TeX Gyre Pagella"}},
    {"QTBOOKMANN", {"URW Bookman", "TeX Gyre Bonum"}},
    {"QTHELVET", {"Nimbus Sans", "TeX Gyre Heros"}},
    {"QTSCHOOLCENTURY", {"C059", "TeX Gyre Schola"}},
    {"QTCHANCERYTYPE", {"Z003", "TeX Gyre Chorus"}},
    {"QTAVANTI", {"URW Gothic", "TeX Gyre Adventor"}},
    {"QTGAROMAND", {"EB Garamond"}},
    // Kerkis is a Bookman with Greek letters
    {"KERKIS", {"URW Bookman", "TeX Gyre Bonum"}},
    {"TEXPALLADIOL", {"P052", "TeX Gyre Pagella"}},
    // Zapf's Aldus is Palatino's book weight; Sabon is a Garamond
    {"ALDUSNOVA", {"P052", "TeX Gyre Pagella"}},
    {"ALDUS", {"P052", "TeX Gyre Pagella"}},
    {"SABON", {"EB Garamond"}},
    // ITC's Garamond, with its large x-height, is a Garamond all the same
    {"ITCGARAMOND", {"EB Garamond"}},
    // Domitian was cut from URW Palladio; SIL's Doulos was drawn to match
    // Times
    {"DOMITIAN", {"P052", "TeX Gyre Pagella"}},
    {"DOULOSSIL", {"Nimbus Roman", "TeX Gyre Termes", "Liberation Serif"}},
    {"SABONNEXT", {"EB Garamond"}},
    // The pan-CJK families under their two names
    {"SOURCEHANSERIF", {"Noto Serif CJK JP"}},
    {"SOURCEHANSANS", {"Noto Sans CJK JP"}},
    {"SOURCEHANSERIFSC", {"Noto Serif CJK SC"}},
    {"SOURCEHANSANSSC", {"Noto Sans CJK SC"}},
    {"NOTOSANSCJKJP", {"Noto Sans CJK JP"}},
    {"NOTOSERIFCJKJP", {"Noto Serif CJK JP"}},
    {"NOTOSANSCJKSC", {"Noto Sans CJK SC"}},
    {"NOTOSERIFCJKSC", {"Noto Serif CJK SC"}},
};

}  // namespace

std::vector<std::string> Relatives(const std::string &family) {
    std::string key = FamilyKey(family);
    std::vector<std::string> out;
    for (const Lineage &l : LINEAGES) {
        if (l.key != key) continue;
        for (std::string_view r : l.relatives)
            if (!r.empty()) out.emplace_back(r);
    }
    return out;
}
