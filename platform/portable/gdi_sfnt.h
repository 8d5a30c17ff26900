/*
 * Table bytes straight from an sfnt font file (TrueType, OpenType, or one
 * face of a collection), without opening the face in FreeType.  The table
 * directory is read with every read bounded by the file's size, so a table
 * whose place or length leaves the file is not found.
 */
#ifndef MAIHQ7_PORTABLE_GDI_SFNT_H
#define MAIHQ7_PORTABLE_GDI_SFNT_H

#include "platform/portable/win32.h"

#include <string>

enum class SfntRead { done, missing, wrapped };

/* Up to size bytes of table tag (big-endian value) from offset on, into
 * buffer (null: nothing copied), their number in *delivered; faceIndex as
 * fontconfig gives it (named-instance bits above bit 15 are ignored).  A
 * tag of 0 is the whole file.  wrapped: the file holds an sfnt font in a
 * wrapping (WOFF, WOFF2, a Macintosh resource fork) and the caller asks
 * FreeType, which unwraps it.  Files of every other kind (Type 1, bitmap
 * fonts, bare CFF) have no tables: missing. */
SfntRead SfntTableData(const std::string &file, int faceIndex, DWORD tag, DWORD offset, void *buffer,
                       DWORD size, DWORD *delivered);

#endif
