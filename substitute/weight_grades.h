/*
 * The marks East Asian names carry after the family: the weight grades
 * type houses write in place of weight words, a number ("W3" to "W9",
 * heavier as it grows) or a letter code ("L", "R", "M", "DB", "B", "EB",
 * "H", "U"), and the CMap of a CID font ("-UniJIS-UCS2-H", "-90ms-RKSJ-H").
 * Read only for a family of an East Asian script, where these marks can
 * mean nothing else.
 */
#ifndef MAIMAP_WEIGHT_GRADES_H
#define MAIMAP_WEIGHT_GRADES_H

#include <string>

#include "font_names.h"

/* The family and weight of a name that ends in a grade or a CMap
 * ("HiraKakuPro-W6", "TsukuMinPr6N-RB", "HGGothicE",
 * "Ryumin-Light-83pv-RKSJ-H"); false for any other name. */
bool bSplitWeightGrade(const std::string &name, FontName *out);

#endif
