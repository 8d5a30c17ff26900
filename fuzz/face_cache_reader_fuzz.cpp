// The face-cache reader over any bytes: it refuses or accepts whole, and a
// cache it accepts is exactly what the writer makes of the faces it gave.
// Each input is read twice: as it is, and with its closing hash made right,
// so that the fuzzer gets past the hash to the layout behind it.
#include <vector>

#include "face_cache.h"
#include "fuzz_bytes.h"

namespace {

const std::string KEY = "fuzz configuration";

void Check(const std::vector<std::uint8_t> &bytes) {
    std::vector<CachedNumber> faces(1);
    if (!bReadFaceCache(bytes, KEY, &faces)) {
        FUZZ_CHECK(faces.empty());
        return;
    }
    for (const CachedNumber &face : faces) FUZZ_CHECK(!face.stamp.path.empty() && face.stamp.path.size() <= FACE_CACHE_PATH_MOST);
    FUZZ_CHECK(FaceCacheBytes(KEY, faces) == bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size > (1u << 20)) return 0;
    CheckWithTheHashMended(data, size, Check);
    return 0;
}
