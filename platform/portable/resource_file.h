/*
 * Reader of compiled resource files (.res), the format the resource
 * compiler writes and the portable resource calls serve from.
 *
 * Layout, little-endian, every entry starting on a 4-byte boundary:
 *   DWORD DataSize, DWORD HeaderSize,
 *   TYPE and NAME, each either 0xFFFF followed by a WORD id or a
 *   NUL-terminated UTF-16 string, then padding to 4 bytes,
 *   DWORD DataVersion, WORD MemoryFlags, WORD LanguageId,
 *   DWORD Version, DWORD Characteristics,
 *   then DataSize bytes of data at HeaderSize from the entry's start,
 *   padded to 4 bytes.
 * A string table is split in blocks of 16 strings (block name id / 16 + 1),
 * each string a WORD count of UTF-16 units followed by the units.
 *
 * The reader checks every entry once against the bytes present: an entry
 * read is safe to use, and reading stops at the first entry that is not.
 */
#ifndef MAIHQ7_PORTABLE_RESOURCE_FILE_H
#define MAIHQ7_PORTABLE_RESOURCE_FILE_H

#include "win32.h"

#include <cstddef>
#include <span>
#include <vector>

/* A type or name: an integer id, or a UTF-16 string kept as its place in
 * the resource bytes. */
struct ResourceKey {
    bool isString;
    WORD id;
    std::span<const BYTE> text;  // UTF-16 units, little-endian, no terminator
};

struct ResourceEntry {
    ResourceKey type;
    ResourceKey name;
    WORD language;
    std::span<const BYTE> data;
};

/* Reads the entries of a compiled resource file into `entries`.  True when
 * every byte was accounted for; false at the first entry that runs past
 * the end or is malformed (the entries before it are kept). */
bool ReadResourceFile(std::span<const BYTE> bytes, std::vector<ResourceEntry> &entries);

/* The first entry of that type and name.  Each is an integer resource
 * (MAKEINTRESOURCE), "#nnn" for an integer, or a name matched ignoring
 * ASCII case. */
const ResourceEntry *FindResourceEntry(std::span<const ResourceEntry> entries, LPCSTR name, LPCSTR type);

/* String `index` (0..15) of a string-table block, converted to 8-bit
 * Windows Latin, cut to size - 1 bytes and terminated.  Returns the bytes
 * stored; 0 when the string is empty or missing or the block is malformed. */
int ReadStringFromBlock(std::span<const BYTE> block, UINT index, LPSTR buffer, int size);

/* One UTF-16 unit in 8-bit Windows Latin; '?' when it has no byte there. */
BYTE WindowsLatinByte(WORD unit);

#endif
