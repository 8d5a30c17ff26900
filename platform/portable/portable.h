/*
 * Calls that exist only in the portable build: test hooks that make the
 * platform fail on purpose, and device contexts over one folder of fonts.
 * Code outside platform/ uses them only in tests, benchmarks and maimap.
 */
#ifndef MAIHQ7_PORTABLE_H
#define MAIHQ7_PORTABLE_H

#include "win32.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The n-th allocation (GlobalAlloc, GlobalReAlloc, LocalAlloc) from now on
 * fails, counting from 1; 0 switches the hook off.  It fires once. */
void PortableFailAllocationAt(long n);
/* Allocations made since the process started (for sweeping n). */
long PortableAllocationCount(void);
/* Movable and local blocks currently allocated and not freed. */
long PortableLiveBlocks(void);
/* Movable blocks currently locked at least once. */
long PortableLockedBlocks(void);

/* The n-th _lwrite from now on fails, counting from 1; 0 switches it off. */
void PortableFailWriteAt(long n);
long PortableWriteCount(void);
/* FALSE makes FlushFileBuffers and MoveFileExA's write-through return at
 * once, for fuzzers that save thousands of files a second; TRUE (the
 * default) makes them wait for the disk. */
void PortableSetDurableWrites(BOOL durable);

/* A device context that sees the font files of one folder and nothing
 * else; null when the folder cannot be read.  Free it with PortableDeleteDC. */
HDC PortableCreateFolderDC(const char *folder);
BOOL PortableDeleteDC(HDC dc);
/* The fontconfig configuration (an FcConfig *) a device context sees its
 * fonts through, for maimap, which needs more of a face than the Win32
 * calls tell; the context's own, valid while it lives.  Null for a handle
 * that is no device context. */
void *PortableFontConfig(HDC dc);
/* From now on the screen's fonts and fontconfig's answers about them are
 * kept in file between processes and taken from it while every file they
 * came from is unchanged, so that a process that asks nothing new loads no
 * font configuration; empty or null: nothing kept.  Takes effect only
 * before the screen's fonts are first looked at. */
void PortableKeepScreenFonts(const char *file);
/* Bytes of a table of one face of a font file (face index as fontconfig
 * gives it), as GetFontData gives them for that face when it is selected:
 * the tag and the results are GetFontData's. */
DWORD PortableFaceTableData(const char *file, int index, DWORD table, DWORD offset, LPVOID buffer, DWORD size);
/* Device contexts and logical fonts issued and not yet given back (stock
 * fonts not counted), for leak checks. */
long PortableLiveGdiObjects(void);

/* Runs a modal dialog from a template in memory of the given size (the
 * classic DLGTEMPLATE layout), as DialogBoxParamA does with a resource. */
INT_PTR PortableDialogBoxIndirectParam(HINSTANCE module, const void *dialogTemplate, SIZE_T size, HWND owner,
                                       DLGPROC proc, LPARAM init);
/* Windows created and not yet destroyed, for leak checks. */
long PortableLiveWindows(void);

/* The module whose resources are the library's own. */
HMODULE PortableSelfModule(void);

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
#include <string>
#include <utility>
#include <vector>

struct FaceInfo;
/* The faces a device context sees, as fontconfig describes them (more
 * than the Win32 calls tell); null for a handle that is no device context. */
const std::vector<FaceInfo> *PortableFaces(HDC dc);
/* The family values fontconfig's rules give a pattern naming family, with
 * their bindings (0 weak, 1 strong, 2 same), on the context's fonts. */
std::vector<std::pair<std::string, int>> PortableSubstitutedFamilies(HDC dc, const std::string &family);
#endif

#endif
