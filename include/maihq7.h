/*
 * maihq7.h - the host interface of the MAIHQ7 font-mapping library.
 *
 * A host opens a session, builds font lists one font at a time, asks the
 * library to map the fonts a document requests onto the fonts it has, reads
 * the results back and frees every list and the session.  Everything the
 * host holds is an opaque handle; no record layout is part of this header.
 *
 * The variadic functions take, after their fixed arguments, pairs of a
 * 32-bit tag and one pointer, ended by MAI_TAG_END alone.
 *
 * Threads: the library takes no locks.  A session, and every list made
 * with it, is used by one thread at a time: the host serialises its calls,
 * and closes a session only once no other call with it is running.  On
 * Linux the handle tables are shared by the whole process, so there the
 * host makes one call into the library at a time.  Separate processes are
 * independent; nothing locks between them but the atomic replacement of
 * the files they save.
 */
#ifndef MAIHQ7_H
#define MAIHQ7_H

#ifdef _WIN32
#include <windows.h>
#else
#include "maihq7_wintypes.h"
#endif

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
#define MAI_API
#elif defined(__GNUC__)
#define MAI_API __attribute__((visibility("default")))
#else
#define MAI_API
#endif

/* Result codes. */
#define MAI_OK 0
#define MAI_ERR_MEMORY 25000
#define MAI_ERR_BAD_TAG 25006
#define MAI_ERR_NO_TAGS 25007
#define MAI_ERR_SETTINGS 25014
#define MAI_ERR_SAVE 25017
#define MAI_ERR_FAILED 25018

/* Font-list tags (pack and unpack). */
#define MAI_TAG_NAME 1
#define MAI_TAG_PANOSE 2
#define MAI_TAG_HOSTVALUE 4
#define MAI_TAG_PERMANENT 5
#define MAI_TAG_DISTANCE 6
#define MAI_TAG_MATCHKIND 7
#define MAI_TAG_SUBSTVALUE 12
#define MAI_TAG_END 254

/* Preference tags. */
#define MAI_PREF_DEFAULT_FONT 8
#define MAI_PREF_MAPPING 9
#define MAI_PREF_TOLERANCE 10
#define MAI_PREF_SHOW_RESULTS 11

/* Close modes (low 8 bits of the mode). */
#define MAI_CLOSE_SAVE 16
#define MAI_CLOSE_SAVE_CHANGED 17
#define MAI_CLOSE_DISCARD 18

/* Spelling directions. */
#define MAI_SPELL_TO_MACINTOSH 0
#define MAI_SPELL_TO_WINDOWS 1

/* Results-dialog modes of a map request. */
#define MAI_RESULTS_SHOW 0
#define MAI_RESULTS_BY_PREFERENCE 1

/* How a result's substitute was chosen (MAI_TAG_MATCHKIND). */
#define MATCH_BY_NAME 1
#define MATCH_BY_PANOSE 2
#define MATCH_DEFAULT_FONT 4

/* What the dialogs' Help buttons ask the host's help file for: the
 * preferences dialog a key, the results dialog a context number. */
#define MAI_HELP_KEY_PREFERENCES "MAI_Prefs"
#define MAI_HELP_CONTEXT_RESULTS 0x5000

/* The one PANOSE number format the library knows: ten digits. */
#define MAI_PANOSE_FORMAT 2

/* Sessions and settings. */
MAI_API WORD WINAPI rcMAIOpenMappingSession(HGLOBAL *session, const char *settingsPath, HDC dc,
                                            const char *systemFontName, HWND owner, WORD hostWord);
MAI_API WORD WINAPI rcMAICloseMappingSession(HGLOBAL session, UINT mode);
MAI_API BOOL WINAPI bMAIMappingEnabled(HGLOBAL session);
MAI_API WORD rcMAIGetPreferences(HGLOBAL session, ...);
MAI_API WORD rcMAISetPreferences(HGLOBAL session, ...);
MAI_API WORD WINAPI rcMAIEditPreferences(HGLOBAL session);
MAI_API WORD WINAPI rcMAISetHelpFile(HGLOBAL session, const char *path);
MAI_API const char *WINAPI pMAIGetVersion(void);

/* Font lists and requests. */
MAI_API WORD rcMAIPackList(HGLOBAL session, HGLOBAL *list, ...);
MAI_API WORD wMAIUnpackList(HGLOBAL session, HGLOBAL list, WORD index, ...);
MAI_API WORD WINAPI rcMAIFreeList(HGLOBAL session, HGLOBAL list);
MAI_API HGLOBAL WINAPI hMAIMapRequest(HGLOBAL session, HGLOBAL available, HGLOBAL requested,
                                      UINT spellingMode, UINT resultsMode, DWORD availability);
MAI_API WORD WINAPI wMAISpellRequest(HGLOBAL session, HGLOBAL list, UINT direction);

/* PANOSE services. */
MAI_API WORD WINAPI wMAIGetPANOSENumber(HGLOBAL session, BYTE format, const char *name, BYTE *panose);
MAI_API WORD WINAPI wMAIExGetPANOSENumber(HGLOBAL session, BYTE format, WORD weight, WORD style,
                                          const char *name, BYTE *panose);
MAI_API WORD WINAPI wMAIWindowsPnFFromPANOSE(BYTE format, const BYTE *panose);
MAI_API BOOL WINAPI bMAIVerifyPANOSENumber(const BYTE *panose);

/* Dialog procedures, called by the platform. */
MAI_API INT_PTR CALLBACK bEditDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
MAI_API INT_PTR CALLBACK bResultsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
MAI_API INT_PTR CALLBACK bExceptionDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
MAI_API INT_PTR CALLBACK bExceptionAddDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
MAI_API INT_PTR CALLBACK bExceptionChangeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
MAI_API INT_PTR CALLBACK bSpellingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
MAI_API INT_PTR CALLBACK bSpellingAddDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
MAI_API INT_PTR CALLBACK bSpellingChangeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

/* Enumeration callbacks, called by the platform. */
MAI_API int CALLBACK iAvailProc(const LOGFONTA *font, const TEXTMETRICA *metrics, DWORD fontType, LPARAM data);
MAI_API int CALLBACK iStuffComboBox(const LOGFONTA *font, const TEXTMETRICA *metrics, DWORD fontType, LPARAM data);
MAI_API BOOL CALLBACK bCheckWindowTask(HWND window, LPARAM query);

#ifdef __cplusplus
}
#endif

#endif
