/*
 * The results of 'maimap map' as an aligned table for a person, or as JSON
 * (schema docs/maimap-json.schema.json, version MAP_JSON_SCHEMA_VERSION).
 */
#ifndef MAIMAP_MAP_OUTPUT_H
#define MAIMAP_MAP_OUTPUT_H

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "substitutes.h"

/* Raised when the JSON output changes in a way a reader must know of. */
constexpr int MAP_JSON_SCHEMA_VERSION = 3;

/* outside: how a substitute outside the fonts mapped onto is marked, as
 * "not in --available". */
void PrintMapTable(const MapRun &run, bool explain, const std::string &outside);
void PrintMapJson(const MapRun &run, bool explain);

/* One result: its table cells (requested, substitute, chosen by) and its
 * JSON object. */
std::vector<std::string> ResultCells(const Substitution &s, const std::string &outside);
nlohmann::json ResultJson(const MapRun &run, const Substitution &s, bool explain);

#endif
