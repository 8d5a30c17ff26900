// The harnesses without libFuzzer: each argument is an input file, or a
// folder of them; a file whose name ends in ".hex" holds its bytes as hex
// digits (how found inputs are kept in the repository).  Every input is run
// once; a broken promise stops the program as it would stop the fuzzer.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);
// As libFuzzer does, the harness's set-up runs first when it has one.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace {

std::vector<std::uint8_t> Load(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    if (path.extension() != ".hex") return bytes;
    std::vector<std::uint8_t> decoded;
    int high = -1;
    for (std::uint8_t c : bytes) {
        if (!std::isxdigit(c)) continue;
        int v = std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10;
        if (high < 0) {
            high = v;
        } else {
            decoded.push_back(std::uint8_t(high * 16 + v));
            high = -1;
        }
    }
    return decoded;
}

}  // namespace

int main(int argc, char **argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    long inputs = 0;
    for (int i = 1; i < argc; ++i) {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        if (std::filesystem::is_directory(argv[i], error)) {
            for (const auto &entry : std::filesystem::directory_iterator(argv[i]))
                if (entry.is_regular_file()) files.push_back(entry.path());
        } else if (std::filesystem::exists(argv[i], error)) {
            files.push_back(argv[i]);
        }
        for (const auto &file : files) {
            std::vector<std::uint8_t> bytes = Load(file);
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++inputs;
        }
    }
    std::printf("%ld inputs replayed\n", inputs);
    return inputs > 0 ? 0 : 1;
}
