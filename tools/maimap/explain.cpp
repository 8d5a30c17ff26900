// Per-digit penalties, computed with the penalty database the engine uses.
#include "explain.h"

#include "engine/penalty_db.h"

std::vector<DigitPenalty> ExplainDistance(const BYTE *requested, const BYTE *substitute) {
    std::vector<DigitPenalty> rows;
    FamilyPair pair{};
    BOOL reversed = FALSE;
    if (!bFindFamilyPair(requested[0], substitute[0], &pair, &reversed)) return rows;
    // The pair may be stored in the opposite order of family kinds; the numbers then swap, so that
    // da indexes first and db indexes second.
    const BYTE *first = reversed ? substitute : requested;
    const BYTE *second = reversed ? requested : substitute;
    const BYTE *weights = pWeightRow(&pair);
    int count = iComparisonCount(&pair);
    for (int k = 0; k < count && k < 9; ++k) {
        BYTE da = 0, db = 0;
        vComparisonDigits(&pair, k, &da, &db);
        // An index past 9 would read beyond the ten-byte numbers, so the rows end here.
        if (da > 9 || db > 9) break;
        DigitDescriptor descriptor = ReadDigitDescriptor(&pair, k);
        WORD sum = 0;
        // Comparison k takes its weight from entry k + 1; without a weight row it is 0.
        BYTE weight = weights ? weights[k + 1] : 0;
        bool ok = bAddComparisonPenalty(&pair, &descriptor, weight, first[da], second[db], &sum);
        // Undoes the swap: when reversed, da 3 and db 4 are reported as requested digit 4 and
        // substitute digit 3.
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
