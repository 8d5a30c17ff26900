// The reader of the screen's font set image over any bytes: it refuses or
// accepts whole; a lookup in an accepted image stays within its bytes;
// every match it answers names a face; and what the writer makes of an
// accepted image reads back to the same bytes.  Each input is
// read twice: as it is, and with its closing hash made right, so that the
// fuzzer gets past the hash to the layout behind it.
#include <vector>

#include "fuzz_bytes.h"
#include "platform/portable/gdi_screen_image.h"

namespace {

void Check(const std::vector<std::uint8_t> &bytes) {
    ScreenImage image;
    if (!bReadScreenImage(bytes, &image)) return;
    ScreenImage whole = image;
    vReadKeptAnswers(&whole);
    for (const auto &[key, face] : whole.matches) {
        int found = -2;
        if (bImageMatch(image, key, &found)) FUZZ_CHECK(found >= -1 && found < static_cast<int>(image.faces.size()));
        FUZZ_CHECK(face >= -1 && face < static_cast<int>(image.faces.size()));
    }
    BoundFamilies families;
    for (const auto &[name, kept] : whole.substitutions) bImageSubstitution(image, name, &families);
    MeasuredMetrics measured;
    for (const auto &[key, kept] : whole.metrics) bImageMetrics(image, key, &measured);
    for (const FaceInfo &face : image.faces) FUZZ_CHECK(!face.families.empty() && !face.file.empty());
    const std::vector<std::uint8_t> written = ScreenImageBytes(image);
    ScreenImage again;
    FUZZ_CHECK(bReadScreenImage(written, &again));
    FUZZ_CHECK(ScreenImageBytes(again) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size > (1u << 20)) return 0;
    CheckWithTheHashMended(data, size, Check);
    return 0;
}
