/*
 * The results of 'maimap map' as an aligned table for a person, or as JSON
 * (see json_document.h).
 */
#ifndef MAIMAP_MAP_OUTPUT_H
#define MAIMAP_MAP_OUTPUT_H

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "maihq7_substitute.h"

/* outside: how a substitute outside the fonts mapped onto is marked, as
 * "not in --available". */
void PrintMapTable(const MaiRun *run, bool explain, const std::string &outside);
void PrintMapJson(const MaiRun *run, bool explain);
/* Writes the run's specimen sheet at path (.png, .svg or .pdf); 0 or the
 * exit code of the error reported. */
int WriteMapSheet(const MaiRun *run, const std::string &path, const std::string &outside);

/* One result: its table cells (requested, substitute, chosen by), the
 * lines that follow its row (suggestions, the explanation) and its JSON
 * object; a run's map document with list under key. */
std::vector<std::string> ResultCells(const MaiRun *run, size_t index, const std::string &outside);
void PrintResultLines(const MaiRun *run, size_t index, bool explain);
/* Whether any result has a width comparison, and result index's width
 * cell ("+2.1 %", "+12.0 %, text will reflow", "-" when it has none): the
 * table's Width column is shown only for runs that have one. */
bool bRunHasWidths(const MaiRun *run);
std::string WidthCell(const MaiRun *run, size_t index);
nlohmann::json ResultJson(const MaiRun *run, size_t index, bool explain);
void PrintRunJson(const MaiRun *run, const char *key, const nlohmann::json &list);

#endif
