// The matching exceptions and alternate spellings tables for hosts.  An
// index is a position in the table's name order, the order its dialog
// lists; additions and changes go through the tables' own validation, and
// a refusal carries the message the library would show for it.
#include <array>
#include <cstring>
#include <string>

#include "base/resource_data.h"
#include "session/session.h"
#include "lists/exceptions.h"
#include "lists/handle_list.h"
#include "lists/spellings.h"
#include "resources/resource_ids.h"
#include "session_access.h"
#include "settings/settings.h"
#include "status.h"

namespace {

using Order = std::array<WORD, MAX_LIST_ITEMS>;

// The fixed-size field may be filled to its last byte with no terminator, so the length is bounded
// by FONT_NAME_SIZE instead of read with strlen.
std::string Field(const char *text) { return std::string(text, strnlen(text, FONT_NAME_SIZE)); }

// Callers give this same refusal when a required output pointer or name argument is null, not only
// for a bad handle.
int NoSession() { return Refuse(MAI_SUB_ERR_ARGUMENT, "not an open mapping session"); }

// The validation message pending in the session, as the string table says it.
std::string PendingMessage(MappingSession *session, const char *otherwise) {
    // The pending number is taken and cleared in one go, so a message is reported once and cannot
    // attach itself to a later refusal.
    WORD n = session->pendingMessage;
    session->pendingMessage = 0;
    char text[256] = "";
    // Zero means the table left no message, and then the caller's own wording is used, as it is
    // when the string cannot be loaded. The strings start one past the base plus the number: a
    // pending 3 loads IDS_PENDING_BASE + 4.
    if (n == 0 || iLoadLibraryString(IDS_PENDING_BASE + 1 + n, text, sizeof text) <= 0) return otherwise;
    return text;
}

// The table position of the index-th entry in name order; false when out of range.
bool bAt(const Order &order, WORD count, size_t index, WORD *at) {
    // Only the first count slots of the order are filled from the table; the rest are zeros that
    // would pass for position 0. With three entries, indexes 0 to 2 are accepted and 3 is refused;
    // an empty table refuses every index.
    if (index >= count) return false;
    *at = order[index];
    return true;
}

int OutOfRange(size_t index) { return Refuse(MAI_SUB_ERR_ARGUMENT, "no table entry at index " + std::to_string(index)); }

// Sets only the substitute half of the entry and leaves the missing name to the caller. The public
// kind is translated to the table's own SUBST_ value here, and MaiGetException translates it back,
// so a new kind has to be added in both. On false the entry is unchanged.
bool bFillSubstitute(SessionSettings *s, int kind, const char *substitute, ExceptionEntry *entry) {
    if (kind == MAI_SUBSTITUTE_DEFAULT_FONT) {
        entry->substituteKind = SUBST_PREF_DEFAULT;
        // For the two default kinds the caller's substitute is ignored, and may be null: the name
        // stored is the label of that default.
        vCopyName(entry->substituteName, pGetDefaultFontLabel(s), FONT_NAME_SIZE);
    } else if (kind == MAI_SUBSTITUTE_SYSTEM_DEFAULT) {
        entry->substituteKind = SUBST_SYSTEM_DEFAULT;
        vCopyName(entry->substituteName, pGetSystemFontLabel(), FONT_NAME_SIZE);
    } else if (kind == MAI_SUBSTITUTE_NAMED && substitute != nullptr) {
        entry->substituteKind = SUBST_NAMED;
        vCopyName(entry->substituteName, substitute, FONT_NAME_SIZE);
    } else {
        // Reached for an unknown kind and for a named substitute given as null. An empty name is
        // not stopped here; it goes on to the table's validation.
        return false;
    }
    return true;
}

// Where the index-th entry in name order stands in the table.
bool bExceptionAt(SessionSettings *s, size_t index, WORD *at) {
    Order order{};
    // The order is sorted afresh on each call, so an index is good only until the table next
    // changes. If the order comes out as 2, 0, 1, index 0 means the entry at table position 2.
    vSortExceptionIndex(s, order.data());
    return bAt(order, wExceptionCount(s), index, at);
}

// Spellings have an order of their own, so an index from the exceptions calls means nothing here.
bool bSpellingAt(SessionSettings *s, size_t index, WORD *at) {
    Order order{};
    vSortSpellingIndex(s, order.data());
    return bAt(order, wSpellingCount(s), index, at);
}

int BadSubstitute() { return Refuse(MAI_SUB_ERR_ARGUMENT, "no such kind of substitute, or no substitute named"); }

}  // namespace

int MaiExceptionCount(HGLOBAL session, size_t *count) {
    SessionAccess access(session);
    if (access.settings() == nullptr || count == nullptr) return NoSession();
    *count = wExceptionCount(access.settings());
    return Succeed();
}

int MaiGetException(HGLOBAL session, size_t index, MaiException *entry) {
    SessionAccess access(session);
    SessionSettings *s = access.settings();
    if (s == nullptr || entry == nullptr) return NoSession();
    WORD at = 0;
    // The caller's structure is written only after the index has been resolved, so a refusal
    // leaves it as it was.
    if (!bExceptionAt(s, index, &at)) return OutOfRange(index);
    ExceptionEntry e{};
    vGetException(s, at, &e);
    *entry = MaiException{};
    vCopyName(entry->missing, Field(e.missingName).c_str(), MAI_NAME_SIZE);
    vCopyName(entry->substitute, Field(e.substituteName).c_str(), MAI_NAME_SIZE);
    // Any stored kind other than the two defaults is reported as a named substitute.
    entry->kind = e.substituteKind == SUBST_PREF_DEFAULT     ? MAI_SUBSTITUTE_DEFAULT_FONT
                  : e.substituteKind == SUBST_SYSTEM_DEFAULT ? MAI_SUBSTITUTE_SYSTEM_DEFAULT
                                                             : MAI_SUBSTITUTE_NAMED;
    return Succeed();
}

// Walks the entries in name order and stops at the first whose missing name compares equal. The
// result is the place in that order, not the table position, so it can be handed straight to the
// get, change and remove calls: with the order 2, 0, 1, a match at table position 0 gives index 1.
int MaiFindException(HGLOBAL session, const char *missing, size_t *index) {
    SessionAccess access(session);
    SessionSettings *s = access.settings();
    if (s == nullptr || missing == nullptr || index == nullptr) return NoSession();
    Order order{};
    vSortExceptionIndex(s, order.data());
    WORD n = wExceptionCount(s);
    for (WORD i = 0; i < n; ++i) {
        ExceptionEntry e{};
        vGetException(s, order[i], &e);
        if (iCompareNames(Field(e.missingName).c_str(), missing) != 0) continue;
        *index = i;
        return Succeed();
    }
    return Refuse(MAI_SUB_ERR_NOT_FOUND, std::string("no matching exception for: ") + missing);
}

int MaiAddException(HGLOBAL session, const char *missing, int kind, const char *substitute) {
    SessionAccess access(session);
    SessionSettings *s = access.settings();
    if (s == nullptr || missing == nullptr) return NoSession();
    ExceptionEntry entry{};
    vCopyName(entry.missingName, missing, FONT_NAME_SIZE);
    if (!bFillSubstitute(s, kind, substitute, &entry)) return BadSubstitute();
    // Cleared before the attempt, so that a message left by earlier work in the session is not
    // given as the reason for this refusal.
    access.session()->pendingMessage = 0;
    if (wAddException(s, &entry) == NO_INDEX)
        return Refuse(MAI_SUB_ERR_REFUSED, PendingMessage(access.session(), "the exceptions table is full"));
    return Succeed();
}

int MaiChangeException(HGLOBAL session, size_t index, int kind, const char *substitute) {
    SessionAccess access(session);
    SessionSettings *s = access.settings();
    if (s == nullptr) return NoSession();
    WORD at = 0;
    if (!bExceptionAt(s, index, &at)) return OutOfRange(index);
    ExceptionEntry entry{};
    // The present entry is read first because the change call replaces a whole entry: this keeps
    // the missing name while only the substitute is overwritten.
    vGetException(s, at, &entry);
    if (!bFillSubstitute(s, kind, substitute, &entry)) return BadSubstitute();
    access.session()->pendingMessage = 0;
    // The table is addressed by position, so it takes the resolved value and not the caller's
    // index.
    if (wChangeException(s, at, &entry) == NO_INDEX)
        return Refuse(MAI_SUB_ERR_REFUSED, PendingMessage(access.session(), "the exception cannot be changed"));
    return Succeed();
}

// Entries later in name order move down by one: after index 1 of three is removed, the former
// index 2 is index 1. A host removing several should go from the highest index down.
int MaiRemoveException(HGLOBAL session, size_t index) {
    SessionAccess access(session);
    SessionSettings *s = access.settings();
    if (s == nullptr) return NoSession();
    WORD at = 0;
    if (!bExceptionAt(s, index, &at)) return OutOfRange(index);
    vDeleteException(s, at);
    return Succeed();
}

int MaiSpellingCount(HGLOBAL session, size_t *count) {
    SessionAccess access(session);
    if (access.settings() == nullptr || count == nullptr) return NoSession();
    *count = wSpellingCount(access.settings());
    return Succeed();
}

int MaiGetSpelling(HGLOBAL session, size_t index, MaiSpelling *entry) {
    SessionAccess access(session);
    SessionSettings *s = access.settings();
    if (s == nullptr || entry == nullptr) return NoSession();
    WORD at = 0;
    if (!bSpellingAt(s, index, &at)) return OutOfRange(index);
    SpellingEntry e{};
    vGetSpelling(s, at, &e);
    *entry = MaiSpelling{};
    vCopyName(entry->macintosh, Field(e.macName).c_str(), MAI_NAME_SIZE);
    vCopyName(entry->windows, Field(e.windowsName).c_str(), MAI_NAME_SIZE);
    return Succeed();
}

// Searches by the Macintosh name alone; the Windows name plays no part in the match. The index
// returned is in name order, as MaiGetSpelling expects.
int MaiFindSpelling(HGLOBAL session, const char *macintosh, size_t *index) {
    SessionAccess access(session);
    SessionSettings *s = access.settings();
    if (s == nullptr || macintosh == nullptr || index == nullptr) return NoSession();
    Order order{};
    vSortSpellingIndex(s, order.data());
    WORD n = wSpellingCount(s);
    for (WORD i = 0; i < n; ++i) {
        SpellingEntry e{};
        vGetSpelling(s, order[i], &e);
        if (iCompareNames(Field(e.macName).c_str(), macintosh) != 0) continue;
        *index = i;
        return Succeed();
    }
    return Refuse(MAI_SUB_ERR_NOT_FOUND, std::string("no alternate spelling for the Macintosh name: ") + macintosh);
}

int MaiAddSpelling(HGLOBAL session, const char *macintosh, const char *windows) {
    SessionAccess access(session);
    SessionSettings *s = access.settings();
    if (s == nullptr || macintosh == nullptr || windows == nullptr) return NoSession();
    SpellingEntry entry{};
    vCopyName(entry.macName, macintosh, FONT_NAME_SIZE);
    vCopyName(entry.windowsName, windows, FONT_NAME_SIZE);
    access.session()->pendingMessage = 0;
    // A refusal by validation leaves a pending message that is passed on; without one, the table
    // is reported as full.
    if (wAddSpelling(s, &entry) == NO_INDEX)
        return Refuse(MAI_SUB_ERR_REFUSED, PendingMessage(access.session(), "the spellings table is full"));
    return Succeed();
}

// Both names are replaced, so unlike MaiChangeException this does not read the old entry first,
// and a caller changing one name must pass the other again.
int MaiChangeSpelling(HGLOBAL session, size_t index, const char *macintosh, const char *windows) {
    SessionAccess access(session);
    SessionSettings *s = access.settings();
    if (s == nullptr || macintosh == nullptr || windows == nullptr) return NoSession();
    WORD at = 0;
    if (!bSpellingAt(s, index, &at)) return OutOfRange(index);
    SpellingEntry entry{};
    vCopyName(entry.macName, macintosh, FONT_NAME_SIZE);
    vCopyName(entry.windowsName, windows, FONT_NAME_SIZE);
    access.session()->pendingMessage = 0;
    if (wChangeSpelling(s, at, &entry) == NO_INDEX)
        return Refuse(MAI_SUB_ERR_REFUSED, PendingMessage(access.session(), "the spelling cannot be changed"));
    return Succeed();
}

int MaiRemoveSpelling(HGLOBAL session, size_t index) {
    SessionAccess access(session);
    SessionSettings *s = access.settings();
    if (s == nullptr) return NoSession();
    WORD at = 0;
    if (!bSpellingAt(s, index, &at)) return OutOfRange(index);
    // As with exceptions, the deletion takes the table position, and indexes after the removed one
    // shift down.
    vDeleteSpelling(s, at);
    return Succeed();
}
