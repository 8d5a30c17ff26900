// List images: the exact bytes written, the round trip, and images that
// the reader refuses or cannot finish, which leave no block and no leak.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "session/datafiles.h"
#include "lists/exceptions.h"
#include "lists/handle_list.h"
#include "maihq7.h"
#include "platform/portable/portable.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<BYTE>;

// Sends lists through one temporary file: a test either saves a list with wListWrite or puts
// hand-made bytes in the file, then checks those bytes or what wListRead makes of them. The file
// name holds the process id, so test programs running at the same time don't share it. SetUp notes
// the count of live blocks and TearDown compares against it, so a test has to free each list it
// created or read before it ends. Failures armed through the portable layer are global state,
// which TearDown disarms.
struct ListImageTest : ::testing::Test {
    fs::path path;
    long liveAtStart = 0;

    void SetUp() override {
        path = fs::temp_directory_path() / ("maihq7_list_image_" + std::to_string(::getpid()) + ".bin");
        liveAtStart = PortableLiveBlocks();
    }
    void TearDown() override {
        PortableFailAllocationAt(0);
        PortableFailWriteAt(0);
        fs::remove(path);
        EXPECT_EQ(PortableLiveBlocks(), liveAtStart);
    }
    DWORD write(HandleList *list) {
        HFILE f = hOpenFileMode(path.c_str(), OF_CREATE);
        // An EXPECT, since gtest's ASSERT macros return without a value and so don't compile in a
        // function that returns one.
        EXPECT_NE(f, 0);
        DWORD n = wListWrite(list, f);
        wCloseFile(f);
        return n;
    }
    // The return value is the number of bytes consumed, header included, or 0 when no list was
    // made; noMemory then tells a failed allocation from a bad image.
    DWORD read(HandleList *list, BOOL *noMemory = nullptr) {
        Bytes image = fileBytes();
        return wListRead(list, image.data(), DWORD(image.size()), noMemory);
    }
    Bytes fileBytes() {
        // A file that can't be opened gives an empty vector, which the reader sees as an empty
        // image.
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    void putFile(const Bytes &b) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(b.data()), std::streamsize(b.size()));
    }
};

// The value-initialised entry leaves zeros behind both names, so a test can compare whole slots
// byte for byte.
ExceptionEntry entry(const char *missing, const char *substitute) {
    ExceptionEntry e{};
    vCopyName(e.missingName, missing, FONT_NAME_SIZE);
    vCopyName(e.substituteName, substitute, FONT_NAME_SIZE);
    e.substituteKind = SUBST_NAMED;
    return e;
}

// The 32-byte header of an image, from its fields.
Bytes header(WORD kind, DWORD modified, WORD elementSize, WORD count, WORD capacity, WORD snapCount = 0,
             WORD snapCapacity = 0) {
    Bytes h(LIST_IMAGE_HEADER_SIZE, 0);
    // Words are stored low byte first: 85 becomes 55 00 in hex.
    auto word = [&](int at, WORD v) {
        h[at] = BYTE(v);
        h[at + 1] = BYTE(v >> 8);
    };
    word(0, kind);
    // The modified value takes four bytes from offset 4, also low byte first. Bytes 2 to 3 and 14
    // to 27 are never set here and stay zero.
    for (int i = 0; i < 4; ++i) h[4 + i] = BYTE(modified >> (8 * i));
    word(8, elementSize);
    word(10, count);
    word(12, capacity);
    word(28, snapCount);
    word(30, snapCapacity);
    return h;
}

// Slots past the count carry nothing: not what the heap held before a
// growth, nor an entry that was deleted.
TEST_F(ListImageTest, UnusedSlotsAreWrittenAsZeros) {
    HandleList list{};
    ASSERT_EQ(wListCreate(&list, LIST_EXCEPTIONS, 85, 1), 1);
    BYTE entry[85];
    std::memset(entry, 'x', sizeof entry);
    for (int i = 0; i < 4; ++i) EXPECT_NE(wListAppend(&list, entry), NO_INDEX);  // capacities 1, 3, 5
    // Leaves three entries in five slots: slot 3 held an entry until now and slot 4 was never
    // filled, so the check from byte 287 on covers both kinds of unused slot.
    vListDelete(&list, 0);
    EXPECT_EQ(write(&list), 32u + 5 * 85);
    vListFree(&list);
    Bytes image = fileBytes();
    ASSERT_EQ(image.size(), 32u + 5 * 85);
    EXPECT_EQ(image[32 + 2 * 85], 'x');
    for (size_t at = 32 + 3 * 85; at < image.size(); ++at) ASSERT_EQ(image[at], 0) << at;
}

TEST_F(ListImageTest, ImageIsTheHeaderThenEverySlot) {
    HandleList list{};
    ASSERT_EQ(wListCreate(&list, LIST_EXCEPTIONS, TABLE_ENTRY_SIZE, 3), 3);
    ExceptionEntry e = entry("Helvetica", "Arial");
    ASSERT_EQ(wListAppend(&list, &e), 0);
    vListSetModified(&list, 0x01020304);
    ASSERT_EQ(rcListSnapshot(&list), MAI_OK);  // its counts are part of the header, its handle is not

    // 32 header bytes and three slots of 85 make 287, although only one slot is in use.
    ASSERT_EQ(write(&list), 287u);
    Bytes got = fileBytes();
    ASSERT_EQ(got.size(), 287u);
    Bytes expected = header(LIST_EXCEPTIONS, 0x01020304, 85, 1, 3, 1, 3);
    EXPECT_EQ(Bytes(got.begin(), got.begin() + 32), expected);
    Bytes slots(3 * 85, 0);
    std::memcpy(slots.data(), "Helvetica", 9);
    // A slot is two name fields of 42 bytes and one kind byte, so the substitute starts at 42 and
    // the kind is byte 84.
    std::memcpy(slots.data() + 42, "Arial", 5);
    slots[84] = SUBST_NAMED;
    EXPECT_EQ(Bytes(got.begin() + 32, got.end()), slots);
    // The writer must leave the storage unlocked.
    EXPECT_EQ(list.lockedData, nullptr);
    vListFree(&list);
}

TEST_F(ListImageTest, ReadBringsBackTheStoredFieldsAndFreshRunTimeFields) {
    HandleList list{};
    ASSERT_EQ(wListCreate(&list, LIST_SPELLINGS, TABLE_ENTRY_SIZE, 1), 1);
    // The second append grows the capacity from 1 to 3, so the third entry fills the list exactly.
    for (const char *n : {"a", "b", "c"}) {
        ExceptionEntry e = entry(n, "x");
        ASSERT_NE(wListAppend(&list, &e), NO_INDEX);
    }
    ASSERT_EQ(write(&list), 32u + 3 * 85);

    HandleList back{};
    back.lockedData = reinterpret_cast<BYTE *>(&back);  // stale run-time values are replaced
    back.snapshotBlock = reinterpret_cast<HGLOBAL>(&back);
    ASSERT_EQ(read(&back), 32u + 3 * 85);
    EXPECT_EQ(back.kind, LIST_SPELLINGS);
    EXPECT_EQ(back.modified, 1u) << "saved while modified, back as modified";
    EXPECT_EQ(back.elementSize, 85);
    EXPECT_EQ(back.count, 3);
    EXPECT_EQ(back.capacity, 3);
    EXPECT_EQ(back.lockedData, nullptr);
    EXPECT_EQ(back.snapshotBlock, nullptr);
    EXPECT_EQ(back.snapshotCount, 0);
    // The copy has storage of its own, which is why both lists are freed below.
    EXPECT_NE(back.block, list.block);
    ExceptionEntry last{};
    vListGetCopy(&back, 2, &last);
    EXPECT_STREQ(last.missingName, "c");
    vListFree(&list);
    vListFree(&back);
}

TEST_F(ListImageTest, NamesReadFromAFileEndWithinTheirFields) {
    Bytes image = header(LIST_EXCEPTIONS, 0, 85, 1, 1);
    image.resize(32 + 85, 'N');  // no terminator anywhere
    putFile(image);
    HandleList list{};
    ASSERT_EQ(read(&list), 117u);
    ExceptionEntry e{};
    vListGetCopy(&list, 0, &e);
    // The reader ends each 42-byte field itself, leaving 41 letters; without that the first name
    // would run on into the second.
    EXPECT_EQ(std::string(e.missingName), std::string(41, 'N'));
    EXPECT_EQ(std::string(e.substituteName), std::string(41, 'N'));
    vListFree(&list);
}

TEST_F(ListImageTest, RefusedImagesLeaveAnEmptyHeader) {
    struct Case {
        const char *why;
        Bytes image;
    };
    auto withSlots = [](Bytes h, size_t slotBytes) {
        h.resize(h.size() + slotBytes, 0);
        return h;
    };
    // Each image breaks one rule and keeps the others where it can, so that rule alone causes the
    // refusal. 621 slots of 4 bytes are only 2484 bytes, far below 64K, while 400 slots of 200
    // bytes make 80000 with a capacity still under 620.
    const Case cases[] = {
        {"count above capacity", withSlots(header(LIST_EXCEPTIONS, 0, 85, 4, 3), 3 * 85)},
        {"capacity above 620", withSlots(header(LIST_FONTS, 0, 4, 0, 621), 621 * 4)},
        {"element size 0", withSlots(header(LIST_FONTS, 0, 0, 0, 3), 0)},
        {"capacity 0", header(LIST_FONTS, 0, 4, 0, 0)},
        {"table slots not 85 bytes", withSlots(header(LIST_SPELLINGS, 0, 40, 1, 2), 80)},
        {"block above 64K", withSlots(header(LIST_FONTS, 0, 200, 0, 400), 200 * 400)},
        {"slots cut short", withSlots(header(LIST_EXCEPTIONS, 0, 85, 1, 3), 3 * 85 - 1)},
        {"header cut short", Bytes(31, 0)},
        {"empty file", Bytes()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        putFile(c.image);
        HandleList list{};
        // The reader has to overwrite these values even when it refuses, and must not treat the
        // old block as one to free.
        list.count = 5;
        list.capacity = 5;
        list.block = reinterpret_cast<HGLOBAL>(0x1);  // garbage the caller left there
        long live = PortableLiveBlocks();
        // Starts as TRUE so that the check below proves the reader cleared it.
        BOOL noMemory = TRUE;
        EXPECT_EQ(read(&list, &noMemory), 0u);
        EXPECT_FALSE(noMemory);
        EXPECT_EQ(list.block, nullptr);
        EXPECT_EQ(list.count, 0);
        EXPECT_EQ(list.capacity, 0);
        EXPECT_EQ(list.snapshotBlock, nullptr);
        EXPECT_EQ(PortableLiveBlocks(), live);
        EXPECT_EQ(pListItem(&list, 0), nullptr);
        EXPECT_EQ(wListAppend(&list, "x"), NO_INDEX) << "an empty header takes nothing";
    }
}

TEST_F(ListImageTest, FailedAllocationWhileReading) {
    // A valid image with one empty slot: nothing in it can be refused, so the read gets as far as
    // allocating storage.
    putFile([] {
        Bytes b = header(LIST_EXCEPTIONS, 0, 85, 0, 1);
        b.resize(32 + 85, 0);
        return b;
    }());
    HandleList list{};
    BOOL noMemory = FALSE;
    // Makes the next allocation fail; it is armed only after the file is in place.
    PortableFailAllocationAt(1);
    EXPECT_EQ(read(&list, &noMemory), 0u);
    EXPECT_TRUE(noMemory) << "the image was sound: the memory failed";
    EXPECT_EQ(list.block, nullptr);
    EXPECT_EQ(list.capacity, 0);
}

TEST_F(ListImageTest, FailedWritesReportZero) {
    HandleList list{};
    ASSERT_EQ(wListCreate(&list, LIST_EXCEPTIONS, TABLE_ENTRY_SIZE, 1), 1);
    // Failing the first and then the second write covers both steps of saving, and the same list
    // is reused to show that a failed save leaves it unlocked and fit for another try.
    for (long failAt : {1L, 2L}) {
        SCOPED_TRACE(failAt);
        PortableFailWriteAt(failAt);
        EXPECT_EQ(write(&list), 0u);
        EXPECT_EQ(list.lockedData, nullptr);
    }
    PortableFailWriteAt(0);
    vListFree(&list);

    HandleList empty{};
    // A capacity of 0 is accepted when creating a list, but its image would be one the reader
    // refuses, so the writer reports 0 here with no failure armed.
    ASSERT_EQ(wListCreate(&empty, LIST_EXCEPTIONS, TABLE_ENTRY_SIZE, 0), 0);
    EXPECT_EQ(write(&empty), 0u) << "no slot bytes, no image";
    vListFree(&empty);
}

}  // namespace
