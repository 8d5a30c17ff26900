/*
 * The results of 'maimap map' as an aligned table for a person, or as JSON
 * (schema docs/maimap-json.schema.json, version MAP_JSON_SCHEMA_VERSION).
 */
#ifndef MAIMAP_MAP_OUTPUT_H
#define MAIMAP_MAP_OUTPUT_H

#include <string>

#include "substitutes.h"

/* Raised when the JSON output changes in a way a reader must know of. */
constexpr int MAP_JSON_SCHEMA_VERSION = 2;

/* outside: how a substitute outside the fonts mapped onto is marked, as
 * "not in --available". */
void PrintMapTable(const MapRun &run, bool explain, const std::string &outside);
void PrintMapJson(const MapRun &run, bool explain);
/* How a result was chosen, as the table says it. */
std::string MapMethodText(const Substitution &s, const std::string &outside);
/* Writes the run's specimen sheet at path (.png, .svg or .pdf); 0 or the
 * exit code of the error reported. */
int WriteMapSheet(const MapRun &run, const std::string &path, const std::string &outside);

#endif
