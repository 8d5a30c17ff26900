// Gives a packed font without a PANOSE number the number of its name.
//
// Invariant: after vCompleteFontRecord the record's number is never the
// "not given" marker: the lookup always answers, ten 1s at worst.
#include <cstring>

#include "fontinfo/installed_panose.h"
#include "lists/font_list.h"

void vCompleteFontRecord(FontRecord *record) {
    if (record == nullptr || record->panose[0] != PANOSE_NOT_GIVEN) return;
    const BYTE *found = pGetFontPanose(record->name, 0, 0xFFFF, record->panose);
    if (found == nullptr) std::memset(record->panose, 1, PANOSE_SIZE);
    else if (found != record->panose) std::memcpy(record->panose, found, PANOSE_SIZE);
}
