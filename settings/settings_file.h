/*
 * The settings file: header, preferences block and the two tables' list
 * images, little-endian, each at the offset the header gives.  The byte
 * layout is written down once, in settings_file.cpp, beside its reader,
 * which parses bytes in memory: the file layer only loads them.
 */
#ifndef MAIHQ7_SETTINGS_SETTINGS_FILE_H
#define MAIHQ7_SETTINGS_SETTINGS_FILE_H

#include "settings/settings.h"

/* The bytes of a settings file, already in memory. */
struct SettingsBytes {
    const BYTE *bytes;
    DWORD size;
};

/* A new SessionSettings from a file's bytes, with `path` as its file; null
 * when the bytes are no usable settings file (*failure MAI_ERR_FAILED) or
 * memory is short (*failure MAI_ERR_MEMORY). */
HGLOBAL hParseSettings(SettingsBytes file, const char *path, WORD *failure = nullptr);
/* Loads the file at path (null: beside the companion module) and parses
 * it; *failure as for hParseSettings. */
HGLOBAL hReadSettingsFile(const char *path, WORD *failure = nullptr);
/* Settings from the built-in resources; null when a resource is missing
 * (*failure MAI_ERR_FAILED) or memory is short (*failure MAI_ERR_MEMORY).
 * Nothing less than every built-in rule is ever returned. */
HGLOBAL hDefaultSettings(const char *path, WORD *failure = nullptr);
WORD rcWriteSettingsFile(HGLOBAL settings);
void FreeSettings(HGLOBAL settings);

#endif
