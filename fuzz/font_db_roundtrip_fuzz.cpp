// The font database writer and reader together: fonts made from the input
// are written as a file image, which the reader must accept, and every
// font must be found again as a simple model of the lookup says: the first
// font, in the order given, of the same normalised name whose codes the
// query accepts.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fontinfo/font_db_format.h"
#include "fontinfo/font_db_writer.h"
#include "fuzz/fuzz_bytes.h"
#include "maihq7.h"
#include "platform/portable/portable.h"

namespace {

// Decodes the input into at most 64 fonts, has the writer build an image of them, then asks the
// image for each font by its own name and codes. Find takes the reader's two steps: the normalised
// key gives a block offset through the index, and that block, cut at the file's end, is scanned
// with the caller's buffer. Answers are compared with a linear search over the fonts, and the live
// block count must return to its start on both ways out.
const FontDatabaseRecord *Find(const BYTE *file, DWORD size, const FontDbHeader &h, const char *key, WORD weight,
                               WORD style, FontDatabaseRecord *buffer) {
    DWORD offset = dwFontDbBlockOffset(file + h.indexOffset, h.entries, key);
    if (offset == 0) return nullptr;
    FUZZ_CHECK(offset < size);
    DWORD got = size - offset < h.blockSize ? size - offset : h.blockSize;
    return pScanFontDbBlock(file + offset, got, key, weight, style, buffer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    FuzzBytes in{data, size};
    std::vector<FontDbEntry> fonts;
    while (!in.done() && fonts.size() < 64) {
        FontDbEntry e{};
        std::span<const std::uint8_t> name = in.take(in.u8() % 44);
        std::memcpy(e.name, name.data(), name.size() < sizeof e.name ? name.size() : sizeof e.name);
        // A selector byte divisible by 4 gives any 16-bit weight; otherwise the weight is 0 to 11,
        // so fonts often share codes.
        e.weight = in.u8() % 4 == 0 ? in.u16() : in.u8() % 12;
        e.style = in.u8() % 4 == 0 ? 0xFFFF : in.u8() % 3;
        for (BYTE &digit : e.panose) digit = in.u8();
        fonts.push_back(e);
    }
    const long live = PortableLiveBlocks();
    HGLOBAL image = nullptr;
    DWORD imageSize = 0;
    WORD bad = 0;
    WORD rc = rcBuildFontDatabaseImage(fonts, &image, &imageSize, &bad);
    if (rc != MAI_OK) {
        // A refusal must leave no image behind, so this path has nothing to unlock or free.
        FUZZ_CHECK(rc == MAI_ERR_FAILED && image == nullptr);
        FUZZ_CHECK(PortableLiveBlocks() == live);
        return 0;
    }
    const BYTE *file = static_cast<const BYTE *>(GlobalLock(image));
    FontDbHeader h{};
    FUZZ_CHECK(bReadFontDbHeader(file, imageSize, &h) && bFontDbIndexInside(&h, imageSize));
    FUZZ_CHECK(h.records == fonts.size());
    std::vector<std::array<char, FONTDB_QUERY_SIZE>> keys(fonts.size());
    for (std::size_t i = 0; i < fonts.size(); ++i) NormalizeFontName(fonts[i].name, keys[i].data(), FONTDB_QUERY_SIZE);
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        const FontDbEntry &q = fonts[i];
        const FontDbEntry *expected = nullptr;
        // Stops at the first match, so a font with an earlier twin expects the twin: with fonts 0
        // and 1 both "A", 5, 0, query 1 expects font 0.
        for (std::size_t j = 0; j < fonts.size() && expected == nullptr; ++j)
            if (std::strcmp(keys[j].data(), keys[i].data()) == 0 && bCodesMatch(fonts[j].weight, fonts[j].style, q.weight, q.style))
                expected = &fonts[j];
        FontDatabaseRecord buffer{};
        const FontDatabaseRecord *found = Find(file, imageSize, h, keys[i].data(), q.weight, q.style, &buffer);
        FUZZ_CHECK(found != nullptr && expected != nullptr);
        FUZZ_CHECK(found->weight == expected->weight && found->style == expected->style);
        FUZZ_CHECK(std::memcmp(found->panose, expected->panose, 10) == 0);
    }
    GlobalUnlock(image);
    GlobalFree(image);
    FUZZ_CHECK(PortableLiveBlocks() == live);
    return 0;
}
