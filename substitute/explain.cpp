// Per-digit penalties, computed with the penalty database the engine uses,
// and the words that say why a substitute was chosen.
#include "explain.h"

#include <array>

#include "engine/penalty_db.h"
#include "maihq7_substitute.h"
#include "substitutes.h"

// Recomputes the penalty of each digit comparison between two PANOSE numbers and writes the
// account of one substitution as lines of text. ExplainDistance asks the engine's tables which
// digits are compared for the two family kinds and returns one row for each comparison. The naming
// functions turn digit positions and values into words according to the family kind in digit 0.
// ExplainSubstitution puts these together with the run's tolerance and nearest faces. Nothing is
// stored between calls, and each PANOSE pointer must give ten readable bytes.
std::vector<DigitPenalty> ExplainDistance(const BYTE *requested, const BYTE *substitute) {
    std::vector<DigitPenalty> rows;
    FamilyPair pair{};
    BOOL reversed = FALSE;
    if (!bFindFamilyPair(requested[0], substitute[0], &pair, &reversed)) return rows;
    // A pair may be found only with its kinds the other way round. The digits are then fed to the
    // engine in the table's order, and the rows are turned back to requested and substitute below.
    const BYTE *first = reversed ? substitute : requested;
    const BYTE *second = reversed ? requested : substitute;
    const BYTE *weights = pWeightRow(&pair);
    int count = iComparisonCount(&pair);
    // The weight for comparison k is read at k + 1, so the bound of 9 keeps that index within 1 to
    // 9.
    for (int k = 0; k < count && k < 9; ++k) {
        BYTE da = 0, db = 0;
        vComparisonDigits(&pair, k, &da, &db);
        // Digit positions index ten-byte numbers, so one above 9 ends the list instead of reading
        // past them.
        if (da > 9 || db > 9) break;
        DigitDescriptor descriptor = ReadDigitDescriptor(&pair, k);
        // Starts at zero for each comparison, so a row holds its own penalty and not a running
        // total.
        WORD sum = 0;
        BYTE weight = weights ? weights[k + 1] : 0;
        bool ok = bAddComparisonPenalty(&pair, &descriptor, weight, first[da], second[db], &sum);
        // da belongs to first and db to second. When reversed with da 3 and db 5, the row shows
        // digit 5 of the requested number against digit 3 of the substitute.
        DigitPenalty row{reversed ? db : da, reversed ? da : db, requested[reversed ? db : da],
                         substitute[reversed ? da : db], weight, ok ? static_cast<int>(sum) : -1};
        rows.push_back(row);
    }
    return rows;
}

std::string PanoseText(const BYTE *panose) {
    std::string out;
    for (int i = 0; i < 10; ++i) {
        if (i) out += ' ';
        out += std::to_string(panose[i]);
    }
    return out;
}

namespace {

// Indexed by digit position, 0 to 9. Besides Latin text, this table serves every kind that has no
// table of its own.
constexpr std::array<const char *, 10> LATIN_TEXT_DIGITS{
    "family kind", "serif style", "weight", "proportion", "contrast", "stroke variation",
    "arm style", "letterform", "midline", "x-height"};
constexpr std::array<const char *, 10> SCRIPT_DIGITS{
    "family kind", "tool kind", "weight", "spacing", "aspect ratio", "contrast",
    "topology", "form", "finials", "x-ascent"};
constexpr std::array<const char *, 10> SYMBOL_DIGITS{
    "family kind", "kind", "weight", "spacing", "aspect ratio and contrast", "aspect ratio of character 94",
    "aspect ratio of character 119", "aspect ratio of character 157", "aspect ratio of character 163",
    "aspect ratio of character 211"};

// Value names of the digits a reader needs most.
constexpr std::array<const char *, 6> KINDS{"any", "no fit", "Latin text", "Latin hand written",
                                            "Latin decorative", "Latin symbol"};
// Indexed by the digit's value, so the order is fixed: value 11 is "normal sans". The same holds
// for the weights and proportions.
constexpr std::array<const char *, 16> SERIF_STYLES{
    "any", "no fit", "cove", "obtuse cove", "square cove", "obtuse square cove", "square", "thin",
    "oval", "exaggerated", "triangle", "normal sans", "obtuse sans", "perpendicular sans", "flared", "rounded"};
constexpr std::array<const char *, 12> WEIGHTS{"any", "no fit", "very light", "light", "thin", "book",
                                               "medium", "demi", "bold", "heavy", "black", "extra black"};
constexpr std::array<const char *, 10> PROPORTIONS{"any", "no fit", "old style", "modern", "even width",
                                                   "extended", "condensed", "very extended", "very condensed",
                                                   "monospaced"};

// Gives null where there is no word for a value, and the caller then prints the bare number. Digit
// 0 is handled first because its names apply to every kind; 0 and 1 also mean the same throughout.
// Further names exist for kind 2 only, in digits 1, 2, 3 and 7. In digit 7, 2 to 8 are upright and
// 9 to 15 oblique.
const char *ValueName(BYTE kind, int digit, BYTE value) {
    if (digit == 0) return value < KINDS.size() ? KINDS[value] : nullptr;
    if (value == 0) return "any";
    if (value == 1) return "no fit";
    if (kind != 2) return nullptr;
    if (digit == 1 && value < SERIF_STYLES.size()) return SERIF_STYLES[value];
    if (digit == 2 && value < WEIGHTS.size()) return WEIGHTS[value];
    if (digit == 3 && value < PROPORTIONS.size()) return PROPORTIONS[value];
    if (digit == 7) return value >= 9 && value <= 15 ? "oblique" : value >= 2 && value <= 8 ? "upright" : nullptr;
    return nullptr;
}

}  // namespace

// The text returned is static and must not be freed. A digit outside 0 to 9 gives null, which
// DigitName replaces with "digit 12" or the like.
const char *MaiDigitName(int familyKind, int digit) {
    if (digit < 0 || digit > 9) return nullptr;
    if (familyKind == 3) return SCRIPT_DIGITS[static_cast<size_t>(digit)];
    if (familyKind == 5) return SYMBOL_DIGITS[static_cast<size_t>(digit)];
    return LATIN_TEXT_DIGITS[static_cast<size_t>(digit)];
}

std::string DigitName(BYTE kind, int digit) {
    const char *name = MaiDigitName(kind, digit);
    return name ? name : "digit " + std::to_string(digit);
}

// For a number starting 3 5 this gives "family kind 3 (Latin hand written), tool kind 5": the
// second value has no word, so no brackets follow.
std::string DigitsText(const BYTE *panose) {
    // Appended piece by piece: every result of a run gets this text.
    std::string out;
    out.reserve(256);
    for (int k = 0; k < 10; ++k) {
        if (k) out += ", ";
        out += DigitName(panose[0], k);
        out += ' ';
        out += std::to_string(panose[k]);
        if (const char *value = ValueName(panose[0], k, panose[k])) {
            out += " (";
            out += value;
            out += ')';
        }
    }
    return out;
}

// run must be the one that produced s, because the nearest faces are kept as indexes into
// run.faces.
std::vector<std::string> ExplainSubstitution(const MapRun &run, const Substitution &s) {
    std::vector<std::string> lines;
    std::string asked = s.name.family;
    if (s.name.styled) asked += ", " + StyleText(s.name);
    lines.push_back("asked as   " + asked + " (class: " + ClassText(s.requestedClass) + ")");
    lines.push_back("requested  " + PanoseText(s.requestedPanose) + "  from " + s.requestedSource);
    // A number that bNoNumber reports as none is shown only as bare digits, without the named
    // line.
    if (!bNoNumber(s.requestedPanose)) lines.push_back("           " + DigitsText(s.requestedPanose));
    // An empty family means there is no substitute to show.
    if (!s.family.empty()) {
        lines.push_back("substitute " + PanoseText(s.substitutePanose) + "  from " + s.substituteSource);
        if (!bNoNumber(s.substitutePanose)) lines.push_back("           " + DigitsText(s.substitutePanose));
    }
    lines.push_back("tolerance  " + std::to_string(run.tolerance));
    if (!s.why.empty()) lines.push_back("why        " + s.why);
    // Digit penalties are listed only where the method worked by number or class and a distance
    // was recorded; for other methods they would explain nothing.
    if ((s.method == Method::panose || s.method == Method::fontClass) && s.distance != NO_DISTANCE) {
        int total = 0;
        for (const DigitPenalty &d : ExplainDistance(s.requestedPanose, s.substitutePanose)) {
            // The name follows the requested number's kind and digit. For two different kinds, the
            // substitute's value may come from another position.
            std::string line = "  " + DigitName(s.requestedPanose[0], d.requestedDigit) + ": " +
                               std::to_string(d.requested) + " vs " + std::to_string(d.substitute) + ", weight " +
                               std::to_string(d.weight);
            if (d.penalty < 0) line += ", fails";
            else line += ", penalty " + std::to_string(d.penalty);
            // A failed comparison is -1 and adds nothing, so penalties of 4, -1 and 6 total 10.
            total += d.penalty < 0 ? 0 : d.penalty;
            lines.push_back(line);
        }
        lines.push_back("  total " + std::to_string(total));
    }
    if (s.nearest.empty()) {
        lines.push_back("nearest    none: no candidate face has a comparable number");
    } else {
        for (size_t i = 0; i < s.nearest.size(); ++i) {
            const InstalledFace &f = run.faces[static_cast<size_t>(s.nearest[i].face)];
            // Only the first face carries the label; the others are indented by the same eleven
            // characters so that the names line up.
            lines.push_back(std::string(i ? "           " : "nearest    ") + f.family + " " + f.style + ", distance " +
                            std::to_string(s.nearest[i].distance) + " (" + f.panoseSource + ")");
        }
    }
    return lines;
}
