/*
 * The font families installed here: those of a fonts folder's device
 * context, or of the screen.  Each family once, in the order enumerated.
 */
#ifndef MAIMAP_INSTALLED_FONTS_H
#define MAIMAP_INSTALLED_FONTS_H

#include <string>
#include <vector>

#include "maihq7.h"

/* dc null: the screen's fonts. */
std::vector<std::string> InstalledFamilies(HDC dc);

/* Whether name is one of fonts, compared as the library compares names
 * (so 'maimap panose' and 'maimap map' agree on what is installed). */
bool bFamilyInstalled(const std::vector<std::string> &fonts, const std::string &name);

#endif
