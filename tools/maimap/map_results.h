/*
 * The answer of 'maimap map' for one name a document asks for, as the map
 * command reads it back from the library and the output shows it.
 */
#ifndef MAIMAP_MAP_RESULTS_H
#define MAIMAP_MAP_RESULTS_H

#include <string>

#include "maihq7.h"

struct Outcome {
    std::string requested;  // as the document names it
    std::string converted;  // after the spelling conversion
    BYTE requestedPanose[10] = {};
    std::string substitute;
    BYTE substitutePanose[10] = {};
    BYTE matchKind = 0;
    WORD distance = 0;
    DWORD substituteValue = 0;
    bool inAvailable = true;  // the substitute is one of the fonts mapped onto
};

/* How the substitute was chosen: "available", "exception", "panose",
 * "default-font" or "system-default". */
std::string Method(const Outcome &outcome);

#endif
