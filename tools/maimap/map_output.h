/*
 * The results of 'maimap map' as an aligned table for a person, or as JSON
 * (see json_document.h).
 */
#ifndef MAIMAP_MAP_OUTPUT_H
#define MAIMAP_MAP_OUTPUT_H

#include <string>

#include "maihq7_substitute.h"

/* outside: how a substitute outside the fonts mapped onto is marked, as
 * "not in --available". */
void PrintMapTable(const MaiRun *run, bool explain, const std::string &outside);
void PrintMapJson(const MaiRun *run, bool explain);
/* Writes the run's specimen sheet at path (.png, .svg or .pdf); 0 or the
 * exit code of the error reported. */
int WriteMapSheet(const MaiRun *run, const std::string &path, const std::string &outside);

#endif
