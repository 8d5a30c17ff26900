/*
 * The settings file: header, preferences block and the two tables' list
 * images, little-endian, each at the offset the header gives.  The byte
 * layout is written down once, in settings_file.cpp, beside its reader.
 */
#ifndef MAIHQ7_SETTINGS_SETTINGS_FILE_H
#define MAIHQ7_SETTINGS_SETTINGS_FILE_H

#include "settings/settings.h"

HGLOBAL hReadSettingsFile(const char *path);
HGLOBAL hDefaultSettings(const char *path);
WORD rcWriteSettingsFile(HGLOBAL settings);
void FreeSettings(HGLOBAL settings);

#endif
