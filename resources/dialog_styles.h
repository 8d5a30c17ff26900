/*
 * What the dialog templates name: the style bits and command ids, from the
 * portable layer's one list of them, and the control classes by atom.  The
 * resource script includes no platform header, so on the Windows build too
 * the values come from here; they are Win32's own.
 */
#ifndef MAIHQ7_DIALOG_STYLES_H
#define MAIHQ7_DIALOG_STYLES_H

/* A resource compiler that already has <windows.h>'s values keeps them. */
#ifndef WS_POPUP
#include "../include/maihq7_window_styles.h"
#endif

/* The predefined control classes, by the atoms that templates store. */
#define CTL_BUTTON 0x80
#define CTL_EDIT 0x81
#define CTL_STATIC 0x82
#define CTL_LISTBOX 0x83
#define CTL_SCROLLBAR 0x84
#define CTL_COMBOBOX 0x85

#endif
