// The settings reader on any bytes: it either refuses them or gives a
// record whose tables keep every invariant the rest of the library relies
// on, and it never keeps a block or a lock of a refused file.
#include <cstdint>
#include <cstring>

#include "base/names.h"
#include "fuzz/fuzz_bytes.h"
#include "lists/table_names.h"
#include "maihq7.h"
#include "platform/portable/portable.h"
#include "settings/settings_file.h"

namespace {

void CheckTable(HandleList *list, WORD kind) {
    FUZZ_CHECK(list->kind == kind);
    FUZZ_CHECK(list->elementSize == TABLE_ENTRY_SIZE);
    FUZZ_CHECK(list->count <= list->capacity && list->capacity <= MAX_LIST_ITEMS && list->capacity > 0);
    FUZZ_CHECK(GlobalSize(list->block) >= SIZE_T(list->capacity) * list->elementSize);
    vListLock(list);
    for (WORD i = 0; i < list->count; ++i) {
        const BYTE *entry = static_cast<const BYTE *>(pListItem(list, i));
        FUZZ_CHECK(entry != nullptr);
        FUZZ_CHECK(std::memchr(entry, 0, FONT_NAME_SIZE) != nullptr &&
                   std::memchr(entry + FONT_NAME_SIZE, 0, FONT_NAME_SIZE) != nullptr);
    }
    vListUnlock(list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const long live = PortableLiveBlocks();
    WORD failure = 0;
    HGLOBAL h = hParseSettings(SettingsBytes{data, DWORD(size)}, "fuzz.bin", &failure);
    if (h != nullptr) {
        FUZZ_CHECK(failure == MAI_OK);
        auto *s = static_cast<SessionSettings *>(GlobalLock(h));
        FUZZ_CHECK(s != nullptr);
        FUZZ_CHECK(std::memchr(s->preferences.defaultFont.name, 0, FONT_NAME_SIZE) != nullptr);
        FUZZ_CHECK(std::memchr(s->preferences.defaultFont.label, 0, FONT_LABEL_SIZE) != nullptr);
        FUZZ_CHECK(std::strcmp(s->path, "fuzz.bin") == 0);
        CheckTable(&s->exceptions, LIST_EXCEPTIONS);
        CheckTable(&s->spellings, LIST_SPELLINGS);
        GlobalUnlock(h);
        FreeSettings(h);
    } else {
        FUZZ_CHECK(failure == MAI_ERR_FAILED);
    }
    FUZZ_CHECK(PortableLiveBlocks() == live);
    FUZZ_CHECK(PortableLockedBlocks() == 0);
    return 0;
}
