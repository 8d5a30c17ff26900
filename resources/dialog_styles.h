/*
 * The window and control style bits and the control classes that the dialog
 * templates use, with their Win32 values.  Plain #defines only, so the resource compiler reads
 * this file on both builds without any platform header.
 */
#ifndef MAIHQ7_DIALOG_STYLES_H
#define MAIHQ7_DIALOG_STYLES_H

#ifndef WS_POPUP
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L

#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L

#define SS_LEFT 0x00L
#define SS_BLACKRECT 0x04L
#define SS_BLACKFRAME 0x07L

#define BS_PUSHBUTTON 0x00L
#define BS_DEFPUSHBUTTON 0x01L
#define BS_AUTOCHECKBOX 0x03L
#define BS_AUTORADIOBUTTON 0x09L

#define ES_LEFT 0x00L
#define ES_AUTOVSCROLL 0x40L
#define ES_AUTOHSCROLL 0x80L

#define LBS_NOTIFY 0x0001L
#define LBS_SORT 0x0002L
#define LBS_USETABSTOPS 0x0080L
#define LBS_NOINTEGRALHEIGHT 0x0100L

#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_SORT 0x0100L

#define SBS_HORZ 0x0000L
#endif

/* The predefined control classes, by the atoms that templates store. */
#define CTL_BUTTON 0x80
#define CTL_EDIT 0x81
#define CTL_STATIC 0x82
#define CTL_LISTBOX 0x83
#define CTL_SCROLLBAR 0x84
#define CTL_COMBOBOX 0x85

#ifndef IDOK
#define IDOK 1
#define IDCANCEL 2
#endif

#endif
