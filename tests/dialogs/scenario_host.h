/*
 * What a scenario needs of a session beyond the exports: arranging its
 * tables and preferences as a case names them, reading them back in table
 * order, and the dialog plumbing the test dialogs "chain" and "pending"
 * stand on.  Plain C calls over handles, so that the Windows player reaches
 * them in the same DLL as the exports (by name) and the native player
 * calls them directly; neither needs the inside of a session.
 */
#ifndef MAIHQ7_TESTS_DIALOGS_SCENARIO_HOST_H
#define MAIHQ7_TESTS_DIALOGS_SCENARIO_HOST_H

#include "maihq7.h"
#include "platform/winapi.h"

#ifdef __cplusplus
extern "C" {
#endif

#define SCENARIO_NAME_SIZE 42

/* The kinds of substitute an exception names, as the table stores them. */
#define SCENARIO_PREFERENCES_DEFAULT 0
#define SCENARIO_SYSTEM_DEFAULT 1
#define SCENARIO_NAMED 2

/* An exception as the table stores it (for a default: the stored name). */
typedef struct ScenarioException {
    char missing[SCENARIO_NAME_SIZE];
    char substitute[SCENARIO_NAME_SIZE];
    BYTE kind;
} ScenarioException;

typedef struct ScenarioSpelling {
    char macintosh[SCENARIO_NAME_SIZE];
    char windows[SCENARIO_NAME_SIZE];
} ScenarioSpelling;

/* The default font written as it is (no installed-font test); the label
 * follows.  panose: ten digits. */
BOOL ScenarioForceDefaultFont(HGLOBAL session, const char *name, const BYTE *panose);
/* Through the table's own validation; the index or 0xFFFF. */
WORD ScenarioAddException(HGLOBAL session, const ScenarioException *entry);
/* Appended as it stands, without validation. */
BOOL ScenarioAppendSpelling(HGLOBAL session, const ScenarioSpelling *entry);
BOOL ScenarioEmptyTables(HGLOBAL session, BOOL exceptions, BOOL spellings);
/* Nothing counts as changed: the settings, nor either table. */
BOOL ScenarioMarkUnchanged(HGLOBAL session);
/* 1 changed, 0 unchanged, -1 no session. */
int ScenarioSettingsChanged(HGLOBAL session);

/* In table order; counts are 0xFFFF without a session. */
WORD ScenarioExceptionCount(HGLOBAL session);
BOOL ScenarioGetException(HGLOBAL session, WORD index, ScenarioException *entry);
WORD ScenarioSpellingCount(HGLOBAL session);
BOOL ScenarioGetSpelling(HGLOBAL session, WORD index, ScenarioSpelling *entry);

/* Whether record index of a font list was changed by the user in the
 * results dialog: 1, 0, or -1 for no such record. */
int ScenarioRecordChanged(HGLOBAL list, WORD index);

/* ---- The dialog plumbing ---- */

typedef WORD (*ScenarioShow)(HWND owner);
typedef WORD (*ScenarioOpener)(HWND parent);

/* Runs show with the session bound and its settings locked, as a binding
 * export does; MAI_ERR_FAILED when the session cannot be had. */
INT_PTR ScenarioRunBound(HGLOBAL session, ScenarioShow show, HWND owner);
/* One of the library's templates with a procedure of the caller's. */
WORD ScenarioShowDialog(WORD templateId, HWND owner, DLGPROC proc);
BOOL ScenarioRunSubDialog(HWND parent, ScenarioOpener opener);
void ScenarioCenterDialog(HWND dialog);
void ScenarioSetCloseChainFlag(int value);
void ScenarioTestCloseChain(void);
void ScenarioSetPendingMessage(WORD n);
WORD ScenarioShowPendingMessage(WORD clear);
/* The bound session's pending message; 0xFFFF when none is bound. */
WORD ScenarioPendingMessage(void);

#ifdef __cplusplus
}
#endif

#endif
