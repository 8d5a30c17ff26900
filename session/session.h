/*
 * The session record.  One zero-initialised movable block per session; the
 * host knows it only by its handle.  Between calls nothing of it is locked;
 * during a call `settings` holds the locked address of the settings block.
 */
#ifndef MAIHQ7_SESSION_SESSION_H
#define MAIHQ7_SESSION_SESSION_H

#include "platform/winapi.h"

struct HandleList;
struct SessionSettings;

constexpr int MAX_LIST_ITEMS = 620;
constexpr int ENGINE_AREA_SIZE = 120;
constexpr int HELP_PATH_CHARS = 254;
constexpr int STATUS_LABEL_SIZE = 16;

struct MappingSession {
    HWND ownerWindow;
    HDC deviceContext;
    DWORD processId;
    HGLOBAL hSettings;
    SessionSettings *settings;
    WORD hostWord;
    WORD pendingMessage;
    HandleList *resultList;
    HandleList *availableList;
    HandleList *requestedList;
    alignas(4) BYTE engine[ENGINE_AREA_SIZE];
    WORD rowMap[MAX_LIST_ITEMS];
    BYTE panoseScratch[10];
    char helpFile[HELP_PATH_CHARS + 1];
};

/* The identity of the calling process as the registry keys it. */
DWORD dwProcessIdentity(void);

/* Frees the session's settings (with both lists) and the session block. */
void FreeSession(HGLOBAL session);

/* Loads strings 206 and 207, the results dialog's status labels. */
void LoadStatusLabels(void);
const char *pGetTempLabel(void);
const char *pGetPermLabel(void);

#endif
