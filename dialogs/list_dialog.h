/*
 * What the exceptions and spellings dialogs share.  Each list dialog shows
 * one table of the session settings as a two-column list box (501) whose
 * rows reach their entries through the session's row map; edits go straight
 * into the table, and a snapshot taken on opening lets Cancel undo them.
 * A ListDialogTable names the table's own operations; everything else
 * about the list dialog and the OK/Cancel ends of its add and edit dialogs
 * is the same for both tables and lives here.
 */
#ifndef MAIHQ7_DIALOGS_LIST_DIALOG_H
#define MAIHQ7_DIALOGS_LIST_DIALOG_H

#include "dialogs/plumbing.h"
#include "session/session.h"
#include "settings/settings.h"

/* A column text: a name, or for an exception's substitute a font label. */
constexpr int COLUMN_TEXT_SIZE = FONT_LABEL_SIZE;

struct ListDialogTable {
    WORD (*count)(SessionSettings *);
    void (*sortIndex)(SessionSettings *, WORD *rowMap);
    void (*lock)(SessionSettings *);
    void (*unlock)(SessionSettings *);
    /* The two column texts of entry `index` (table locked), each cut to
     * COLUMN_TEXT_SIZE - 1 characters and terminated. */
    void (*columns)(SessionSettings *, WORD index, char *first, char *second);
    WORD (*snapshot)(SessionSettings *);
    void (*dropSnapshot)(SessionSettings *);
    void (*restore)(SessionSettings *);
    DWORD (*modified)(SessionSettings *);
    void (*setModified)(SessionSettings *, DWORD);
    void (*remove)(SessionSettings *, WORD index);
    DialogOpener openAdd;
    DialogOpener openChange;
};

/* The session of the calling process when it has its settings at hand
 * (they are locked for the exported call that runs the dialogs), or null. */
MappingSession *pDialogSession(void);

/* Empties list 501 and fills it in name order, "first\tsecond" per entry,
 * both columns fitted to the first column's width; enables Edit and
 * Remove exactly when there is a line.  Returns the number of lines. */
WORD wFillTwoColumnList(HWND dialog, MappingSession *session, const ListDialogTable &table);

/* The whole procedure of a list dialog (open with a snapshot, OK, Cancel,
 * Add, Edit, Remove, double click, close request). */
INT_PTR iListDialogProc(HWND dialog, UINT message, WPARAM wParam, const ListDialogTable &table);

/* In an add or edit dialog: the table index of the row selected in the
 * parent's list, NO_INDEX when no row is selected. */
WORD wParentSelection(HWND dialog, MappingSession *session);

/* Reads a name control: at most 41 characters, always terminated. */
void vReadName(HWND dialog, int id, char *name);

/* The end of an add or edit dialog's OK, given what the table made of the
 * entry: refused (NO_INDEX) shows the pending message and keeps the dialog
 * open with the close chain cleared; stored ends it with OK. */
void vFinishEntry(HWND dialog, WORD stored);

/* An add or edit dialog's Cancel. */
void vCancelEntry(HWND dialog);

/* The close request of any of these dialogs: Cancel, after the message. */
void vPostCancel(HWND dialog);

#endif
