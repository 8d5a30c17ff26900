/*
 * Raw data resources of the library's own module, found, loaded and locked
 * in one step.  The bytes are read-only and live as long as the library.
 */
#ifndef MAIHQ7_BASE_RESOURCE_DATA_H
#define MAIHQ7_BASE_RESOURCE_DATA_H

#include "platform/winapi.h"
#include "resources/resource_ids.h"

/* The integer id of the raw-data resource type. */
constexpr WORD RCDATA_TYPE = 10;

/* The bytes of resource `id` of type `type` (an integer type id), with
 * their size in *size; null when it cannot be found, loaded or locked. */
const BYTE *pLoadDataResource(WORD id, WORD type, DWORD *size);

/* LoadStringA from the library's module. */
int iLoadLibraryString(UINT id, char *buffer, int size);

#endif
