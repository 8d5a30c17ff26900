// Helpers of the request tests.  Lists and sessions go through the exports
// wherever an export exists; only the arranging of settings reaches inside.
#include "support/request_session.h"

#include <gtest/gtest.h>

#include <cstring>

#include "lists/exceptions.h"
#include "lists/font_list.h"
#include "lists/spellings.h"
#include "settings/font_label.h"

// EXPECT_EQ records a failed open without ending the test, so the handle is returned even then.
HGLOBAL OpenRequestSession(const std::string &settingsPath, const char *systemFont, HDC dc) {
    HGLOBAL session = nullptr;
    EXPECT_EQ(rcMAIOpenMappingSession(&session, settingsPath.c_str(), dc, systemFont, nullptr, 0), MAI_OK);
    return session;
}

// The same list variable goes into every call, starting null, so the fonts gather in one list in
// the order given. No fonts gives a null handle.
HGLOBAL PackFonts(HGLOBAL session, const std::vector<TestFont> &fonts) {
    HGLOBAL list = nullptr;
    for (const TestFont &font : fonts) {
        DWORD value = font.hostValue;
        // The tags are variable arguments, so a font without PANOSE digits needs a call of its own
        // that leaves the pair out.
        WORD rc = font.panose ? rcMAIPackList(session, &list, MAI_TAG_NAME, font.name.c_str(), MAI_TAG_PANOSE,
                                              font.panose->data(), MAI_TAG_HOSTVALUE, &value, MAI_TAG_END)
                              : rcMAIPackList(session, &list, MAI_TAG_NAME, font.name.c_str(), MAI_TAG_HOSTVALUE,
                                              &value, MAI_TAG_END);
        EXPECT_EQ(rc, MAI_OK) << font.name;
    }
    return list;
}

// Appends records directly instead of going through rcMAIPackList, so the list keeps the order of
// fonts. A font without digits gets ten 1s. The list pointer is used only between the lock and the
// unlock.
HGLOBAL BuildUnsortedList(const std::vector<TestFont> &fonts) {
    HGLOBAL handle = hNewFontList(1);
    auto *list = static_cast<HandleList *>(GlobalLock(handle));
    for (const TestFont &font : fonts) {
        FontRecord record{};
        vCopyName(record.name, font.name.c_str(), FONT_NAME_SIZE);
        Panose digits = font.panose.value_or(Panose{1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
        std::memcpy(record.panose, digits.data(), 10);
        record.hostValue = font.hostValue;
        wListAppend(list, &record);
    }
    GlobalUnlock(handle);
    return handle;
}

std::vector<ResultRow> UnpackAll(HGLOBAL session, HGLOBAL list) {
    std::vector<ResultRow> rows;
    // Each call returns the index to read next, and 0xFFFF ends the walk. The row limit stops a
    // chain that never ends, after at most MAX_LIST_ITEMS + 1 rows. The first call is made and its
    // row kept whatever the list holds, so the result has at least one row.
    for (WORD index = 0; index != 0xFFFF && rows.size() <= MAX_LIST_ITEMS;) {
        ResultRow row;
        // A fresh, zeroed buffer on each pass keeps a name from carrying over when the call writes
        // none.
        char name[64] = {};
        WORD next = wMAIUnpackList(session, list, index, MAI_TAG_NAME, name, MAI_TAG_PANOSE, row.panose.data(),
                                   MAI_TAG_HOSTVALUE, &row.hostValue, MAI_TAG_PERMANENT, &row.permanent,
                                   MAI_TAG_DISTANCE, &row.distance, MAI_TAG_MATCHKIND, &row.matchKind,
                                   MAI_TAG_SUBSTVALUE, &row.substituteHostValue, MAI_TAG_END);
        row.name = name;
        rows.push_back(row);
        index = next;
    }
    return rows;
}

std::vector<std::string> ListNames(HGLOBAL session, HGLOBAL list) {
    std::vector<std::string> names;
    for (const ResultRow &row : UnpackAll(session, list)) names.push_back(row.name);
    return names;
}

DWORD FlagsOf(HGLOBAL list, WORD index) {
    auto *header = static_cast<HandleList *>(GlobalLock(list));
    // The global lock gives the header's address, which the list's own lock needs; they are
    // released in reverse order. The flags are copied out before that, as the record pointer
    // belongs to the locked list.
    vListLock(header);
    auto *record = static_cast<FontRecord *>(pListItem(header, index));
    // All bits set stands for an index without a record.
    DWORD flags = record ? record->flags : 0xFFFFFFFFu;
    vListUnlock(header);
    GlobalUnlock(list);
    return flags;
}

void ForceDefaultFont(HGLOBAL session, const char *name, const Panose &panose) {
    SessionPeek locked(session);
    DefaultFontRecord &font = locked.settings()->preferences.defaultFont;
    vCopyName(font.name, name, FONT_NAME_SIZE);
    // The label is built from the name just stored in the record, so the copy must come first.
    vBuildFontLabel(font.label, font.name, IDS_PANOSE_DEFAULT);
    std::memcpy(font.panose, panose.data(), 10);
}

// Goes through wAddException and hands back its result, so a test can check a refusal as well as a
// success.
WORD AddException(HGLOBAL session, const char *missing, const char *substitute, BYTE kind) {
    SessionPeek locked(session);
    ExceptionEntry entry{};
    vCopyName(entry.missingName, missing, FONT_NAME_SIZE);
    vCopyName(entry.substituteName, substitute, FONT_NAME_SIZE);
    entry.substituteKind = kind;
    return wAddException(locked.settings(), &entry);
}

// Appends straight to the spellings list and drops the result; a test that depends on the entry
// has to look for it.
void AppendRawSpelling(HGLOBAL session, const char *macName, const char *windowsName) {
    SessionPeek locked(session);
    SpellingEntry entry{};
    vCopyName(entry.macName, macName, FONT_NAME_SIZE);
    vCopyName(entry.windowsName, windowsName, FONT_NAME_SIZE);
    wListAppend(&locked.settings()->spellings, &entry);
}

// Only reads the message, leaving it pending in the session.
WORD PendingMessage(HGLOBAL session) {
    SessionPeek locked(session);
    return locked.session()->pendingMessage;
}
