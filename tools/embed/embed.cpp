// Writes a file's bytes as a C++ array, so that the compiled resources
// become part of the library.  Usage: embed INPUT OUTPUT SYMBOL
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char **argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: embed INPUT OUTPUT SYMBOL\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "embed: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::FILE *out = std::fopen(argv[2], "w");
    if (!out) {
        std::fprintf(stderr, "embed: cannot write %s\n", argv[2]);
        return 1;
    }
    std::fprintf(out, "// Generated from %s; do not edit.\n#include <cstddef>\n", argv[1]);
    std::fprintf(out, "extern const unsigned char %s[];\nextern const std::size_t %sSize;\n", argv[3], argv[3]);
    std::fprintf(out, "alignas(4) const unsigned char %s[] = {", argv[3]);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        std::fprintf(out, "%s0x%02x,", i % 16 ? "" : "\n  ", bytes[i]);
    std::fprintf(out, "\n  0};\nconst std::size_t %sSize = %zu;\n", argv[3], bytes.size());
    return std::fclose(out) == 0 ? 0 : 1;
}
