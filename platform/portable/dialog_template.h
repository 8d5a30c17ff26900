/*
 * The reader of compiled dialog templates: the classic DLGTEMPLATE layout
 * that resource compilers write for DIALOG statements (the extended layout
 * is refused).  Every read is bounded by the bytes given; a template that
 * runs past its end, names an unknown control class or holds more items
 * than its bytes can, is refused as a whole.
 *
 * Layout, little-endian: DWORD style, DWORD extended style, WORD item count,
 * short x, y, cx, cy; then menu, class and title, each either a WORD 0 (none),
 * 0xFFFF and a WORD ordinal, or a NUL-terminated UTF-16 string; with
 * DS_SETFONT a WORD point size and the typeface as a UTF-16 string.  Each
 * item starts on a DWORD boundary: DWORD style, DWORD extended style, short
 * x, y, cx, cy, WORD id; the class (0xFFFF and an atom 0x80 to 0x85, or a
 * string), the text (0xFFFF and an ordinal, or a string) and a WORD count
 * of creation data bytes that follow (including the count itself).
 */
#ifndef MAIHQ7_PORTABLE_DIALOG_TEMPLATE_H
#define MAIHQ7_PORTABLE_DIALOG_TEMPLATE_H

#include <span>
#include <string>
#include <vector>

#include "maihq7_desktop.h"
#include "platform/winapi.h"

struct DialogItemTemplate {
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
    WORD id;
    ControlKind controlClass;
    std::string text;  // empty for an ordinal text (an icon)
};

struct DialogTemplate {
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
    std::string title;
    WORD pointSize;  // 0 without DS_SETFONT
    std::string font;
    std::vector<DialogItemTemplate> items;
};

/* False when the bytes are no complete classic template. */
bool bReadDialogTemplate(std::span<const BYTE> bytes, DialogTemplate &out);

#endif
