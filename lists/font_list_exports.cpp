// The host's font-list exports: pack one font, read one record, free a list.
//
// Invariant: between calls no block of a list is locked; every way out of
// these calls unlocks what it locked.  A malformed pack call discards the
// whole list and leaves the host's variable null, so nothing is leaked.
// Only handles this library issued are used: anything else is refused
// with the failure result, touching and freeing nothing.
#include <cstdarg>
#include <cstring>

#include "base/issued_handles.h"
#include "lists/font_list.h"
#include "maihq7.h"

namespace {

// Makes a new, empty font list in *variable; null there on failure.
WORD rcNewFontList(HGLOBAL *variable, HandleList **header) {
    *header = nullptr;
    HGLOBAL block = hNewFontList(1);
    if (block == nullptr) return MAI_ERR_MEMORY;
    *header = static_cast<HandleList *>(GlobalLock(block));
    if (*header == nullptr) {
        vFreeFontList(block);
        return MAI_ERR_MEMORY;
    }
    *variable = block;
    return MAI_OK;
}

// Locks the list the host names; a handle that is not a live font list of
// this library is refused and left alone.
WORD rcLockHostList(HGLOBAL *variable, HandleList **header) {
    *header = pLockFontListHeader(*variable);
    return *header != nullptr ? MAI_OK : MAI_ERR_FAILED;
}

void vDiscardList(HGLOBAL *variable) {
    GlobalUnlock(*variable);
    vFreeFontList(*variable);
    *variable = nullptr;
}

// Reads the tag list of a pack call into a fresh record.
WORD rcReadPackTags(FontRecord *record, va_list args) {
    std::memset(record, 0, sizeof *record);
    record->panose[0] = PANOSE_NOT_GIVEN;
    DWORD tag = va_arg(args, unsigned int);
    if (tag == MAI_TAG_END) return MAI_ERR_NO_TAGS;
    for (; tag != MAI_TAG_END; tag = va_arg(args, unsigned int)) {
        const void *value = va_arg(args, void *);
        if (value == nullptr) return MAI_ERR_BAD_TAG;
        switch (tag) {
        case MAI_TAG_NAME:
            vCopyName(record->name, static_cast<const char *>(value), FONT_NAME_SIZE);
            break;
        case MAI_TAG_PANOSE:
            std::memcpy(record->panose, value, PANOSE_SIZE);
            break;
        case MAI_TAG_HOSTVALUE:
            std::memcpy(&record->hostValue, value, sizeof record->hostValue);
            break;
        default:
            return MAI_ERR_BAD_TAG;
        }
    }
    return MAI_OK;
}

// Writes one field of a record to the host's pointer; false for a tag that
// cannot be unpacked.
bool bUnpackField(const FontRecord *record, DWORD tag, void *out) {
    BYTE permanent = (record->flags & FR_PERMANENT) ? 1 : 0;
    switch (tag) {
    case MAI_TAG_NAME: vCopyName(static_cast<char *>(out), record->name, FONT_NAME_SIZE); return true;
    case MAI_TAG_PANOSE: std::memcpy(out, record->panose, PANOSE_SIZE); return true;
    case MAI_TAG_HOSTVALUE: std::memcpy(out, &record->hostValue, sizeof record->hostValue); return true;
    case MAI_TAG_PERMANENT: std::memcpy(out, &permanent, 1); return true;
    case MAI_TAG_DISTANCE: std::memcpy(out, &record->distance, sizeof record->distance); return true;
    case MAI_TAG_MATCHKIND: std::memcpy(out, &record->matchKind, 1); return true;
    case MAI_TAG_SUBSTVALUE:
        std::memcpy(out, &record->substituteHostValue, sizeof record->substituteHostValue);
        return true;
    default: return false;
    }
}

// Walks the tag list of an unpack call; false when a tag ends the call.
bool bUnpackTags(const FontRecord *record, DWORD firstTag, va_list args) {
    for (DWORD tag = firstTag; tag != MAI_TAG_END; tag = va_arg(args, unsigned int)) {
        void *out = va_arg(args, void *);
        if (out == nullptr || !bUnpackField(record, tag, out)) return false;
    }
    return true;
}

}  // namespace

extern "C" {

MAI_API WORD rcMAIPackList(HGLOBAL session, HGLOBAL *list, ...) {
    if (list == nullptr || !bIssuedHandle(session, HANDLE_SESSION)) return MAI_ERR_FAILED;
    HandleList *header = nullptr;
    WORD rc = *list == nullptr ? rcNewFontList(list, &header) : rcLockHostList(list, &header);
    if (rc != MAI_OK) return rc;

    FontRecord record;
    va_list args;
    va_start(args, list);
    rc = rcReadPackTags(&record, args);
    va_end(args);
    if (rc != MAI_OK) {
        vDiscardList(list);
        return rc;
    }
    vCompleteFontRecord(&record);
    // A full list drops the record quietly, as its limit says; a list that
    // cannot grow says so and stays as it was (a new one that cannot take
    // its first record is no list at all).
    WORD at = wListSortedIndex(header, &record, iCompareFontNames);
    rc = MAI_OK;
    if (at == NO_INDEX || (!bListInsertPassesLimit(header, at) && wListInsertAt(header, at, &record) != 0)) {
        rc = MAI_ERR_MEMORY;
        if (wListCount(header) == 0) {
            vDiscardList(list);
            return rc;
        }
    }
    vListUnlock(header);
    GlobalUnlock(*list);
    return rc;
}

// Every failure is the walk's end, so that a host's unpack loop stops.
MAI_API WORD wMAIUnpackList(HGLOBAL session, HGLOBAL list, WORD index, ...) {
    if (!bIssuedHandle(session, HANDLE_SESSION)) return NO_INDEX;
    HandleList *header = pLockFontListHeader(list);
    if (header == nullptr) return NO_INDEX;
    WORD next = NO_INDEX;
    vListLock(header);
    const auto *record = static_cast<const FontRecord *>(pListItem(header, index));
    if (record != nullptr) {
        va_list args;
        // The export's last fixed parameter is a WORD, which the language
        // leaves undefined for va_start.  Both ABIs we build pass it in a
        // full slot: on i686 the caller pushes 4 bytes and the variable
        // arguments start at the next 4-byte slot, which is what the
        // compiler's va_start computes; on x86-64 va_start does not use
        // the parameter at all (it counts the register arguments).  So
        // the warning is silenced here alone, on those two ABIs.
#if defined(__clang__) && (defined(__i386__) || defined(__x86_64__))
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
#endif
        va_start(args, index);
#if defined(__clang__) && (defined(__i386__) || defined(__x86_64__))
#pragma clang diagnostic pop
#endif
        DWORD first = va_arg(args, unsigned int);
        bool ok = first != MAI_TAG_END && bUnpackTags(record, first, args);
        va_end(args);
        if (ok && index + 1 < header->count) next = WORD(index + 1);
    }
    vListUnlock(header);
    GlobalUnlock(list);
    return next;
}

MAI_API WORD WINAPI rcMAIFreeList(HGLOBAL session, HGLOBAL list) {
    if (!bIssuedHandle(session, HANDLE_SESSION) || !bIssuedHandle(list, HANDLE_FONT_LIST)) return MAI_ERR_FAILED;
    vFreeFontList(list);
    return MAI_OK;
}

}  // extern "C"
