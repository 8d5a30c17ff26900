// Whole-file reads and writes, and little-endian fields, for tests.
#include "support/file_bytes.h"

#include <filesystem>
#include <fstream>
#include <iterator>

std::vector<std::uint8_t> ReadFileBytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    // An unreadable file and an empty one look the same to the caller.
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool WriteFileBytes(const std::string &path, const std::vector<std::uint8_t> &bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool FileExists(const std::string &path) {
    // Passing an error code selects the overload that reports failure as false instead of
    // throwing.
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

// Bytes 34 12 read as 0x1234. at() throws std::out_of_range when either byte lies past the end.
std::uint16_t Get16(const std::vector<std::uint8_t> &b, std::size_t at) {
    return static_cast<std::uint16_t>(b.at(at) | b.at(at + 1) << 8);
}

std::uint32_t Get32(const std::vector<std::uint8_t> &b, std::size_t at) {
    // The high half is widened before the shift; as a promoted int, a value from 0x8000 up would
    // not fit.
    return Get16(b, at) | static_cast<std::uint32_t>(Get16(b, at + 2)) << 16;
}

void Put16(std::vector<std::uint8_t> &b, std::size_t at, std::uint16_t v) {
    b.at(at) = static_cast<std::uint8_t>(v);
    b.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
}

// Overwrites four existing bytes, low half first, and never grows the vector.
void Put32(std::vector<std::uint8_t> &b, std::size_t at, std::uint32_t v) {
    Put16(b, at, static_cast<std::uint16_t>(v));
    Put16(b, at + 2, static_cast<std::uint16_t>(v >> 16));
}
