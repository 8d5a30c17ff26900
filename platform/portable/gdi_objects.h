/*
 * The graphics objects the portable layer hands out: fonts (logical fonts
 * and the stock ones) and device contexts.  Every handle is an opaque number
 * from one counter, issued once and never reused, and looked up in its own
 * table, so a foreign, freed or wrong-kind handle is simply not found.
 */
#ifndef MAIHQ7_PORTABLE_GDI_OBJECTS_H
#define MAIHQ7_PORTABLE_GDI_OBJECTS_H

#include "platform/portable/win32.h"

struct FontSet;

struct FontObject {
    LOGFONTA logfont;  // face name always terminated
    bool stock;        // never freed; DeleteObject leaves it alone
    int selections;    // device contexts it is selected into
};

/* A fresh handle value, distinct from every other graphics handle. */
UINT_PTR uNextGdiHandle(void);

/* The live font behind a handle, or null. */
FontObject *pFindFont(HGDIOBJ handle);
/* The stock font a new device context starts with. */
HGDIOBJ hDefaultFont(void);
/* Logical fonts issued and not yet deleted (stock fonts not counted). */
long lLiveFonts(void);

/* The font set a device context sees, or null for a handle that is no DC. */
FontSet *pDeviceFontSet(HDC dc);

#endif
