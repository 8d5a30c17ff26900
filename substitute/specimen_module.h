/*
 * The specimen sheets drawn by a module of their own, loaded the first
 * time a sheet is drawn, so that no other run maps cairo: the module's file
 * name and its one entry, DrawSpecimenSheet under a C name.  Library and
 * module are built together, so the entry passes the library's records.
 */
#ifndef MAIHQ7_SUBSTITUTE_SPECIMEN_MODULE_H
#define MAIHQ7_SUBSTITUTE_SPECIMEN_MODULE_H

#include <string>
#include <vector>

#include "specimen_sheet.h"

inline constexpr char SPECIMEN_MODULE[] = "maihq7-sheets.so";
inline constexpr char SPECIMEN_MODULE_ENTRY[] = "MaiModuleDrawSpecimenSheet";
using DrawSpecimenSheetEntry = bool (*)(const std::vector<SpecimenRow> &rows, SheetFormat format, std::string *bytes);

#endif
