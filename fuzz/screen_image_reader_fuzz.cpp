// The reader of the screen's font set image over any bytes: it refuses or
// accepts whole; every match it accepts names a face; and what the writer
// makes of an accepted image reads back to the same bytes.  Each input is
// read twice: as it is, and with its closing hash made right, so that the
// fuzzer gets past the hash to the layout behind it.
#include <vector>

#include "fuzz_bytes.h"
#include "platform/portable/gdi_screen_image.h"

namespace {

void Check(const std::vector<std::uint8_t> &bytes) {
    ScreenImage image;
    if (!bReadScreenImage(bytes, &image)) return;
    for (const auto &[key, face] : image.matches) FUZZ_CHECK(face >= -1 && face < static_cast<int>(image.faces.size()));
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
