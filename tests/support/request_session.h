/*
 * Sessions and font lists for the request tests: a session over a settings
 * file in a scratch folder (absent, so built from the defaults), font
 * lists packed through the exports, result records read back, and direct
 * access to the session's settings for arranging a case.
 */
#ifndef MAIHQ7_TESTS_SUPPORT_REQUEST_SESSION_H
#define MAIHQ7_TESTS_SUPPORT_REQUEST_SESSION_H

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "maihq7.h"
#include "settings/settings.h"
#include "support/scratch_folder.h"
#include "support/session_peek.h"

using Panose = std::array<BYTE, 10>;

/* Arial's number in the built-in font table. */
constexpr Panose ARIAL = {2, 11, 6, 4, 2, 2, 2, 2, 2, 4};

struct TestFont {
    std::string name;
    std::optional<Panose> panose;
    DWORD hostValue = 0;
};

struct ResultRow {
    std::string name;
    Panose panose{};
    DWORD hostValue = 0;
    BYTE permanent = 0;
    WORD distance = 0;
    BYTE matchKind = 0;
    DWORD substituteHostValue = 0;
};

/* Opens a session; null (with a test failure) when the open fails. */
HGLOBAL OpenRequestSession(const std::string &settingsPath, const char *systemFont = "Arial", HDC dc = nullptr);

/* Packs the fonts into a new list (kept in name order by the library). */
HGLOBAL PackFonts(HGLOBAL session, const std::vector<TestFont> &fonts);

/* Builds a list in the given order, bypassing the sorted pack. */
HGLOBAL BuildUnsortedList(const std::vector<TestFont> &fonts);

/* Every record of a list, read through wMAIUnpackList. */
std::vector<ResultRow> UnpackAll(HGLOBAL session, HGLOBAL list);
std::vector<std::string> ListNames(HGLOBAL session, HGLOBAL list);

/* The flags of record `index` of a font list, which no unpack tag shows
 * whole; 0xFFFFFFFF when there is no such record. */
DWORD FlagsOf(HGLOBAL list, WORD index);

/* Writes the default font straight into the preferences (no installed-font
 * test), so that a case can name any default font; the label follows. */
void ForceDefaultFont(HGLOBAL session, const char *name, const Panose &panose);

/* Adds a matching exception through the table's own validation; the index
 * or 0xFFFF. */
WORD AddException(HGLOBAL session, const char *missing, const char *substitute, BYTE kind);

/* Appends a spelling rule as it stands, without validation. */
void AppendRawSpelling(HGLOBAL session, const char *macName, const char *windowsName);

WORD PendingMessage(HGLOBAL session);

#endif
