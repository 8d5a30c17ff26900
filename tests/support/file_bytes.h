// Whole-file reads and writes for tests that build or inspect stored files.
#ifndef MAIHQ7_TESTS_SUPPORT_FILE_BYTES_H
#define MAIHQ7_TESTS_SUPPORT_FILE_BYTES_H

#include <cstdint>
#include <string>
#include <vector>

// The file's bytes; empty when it cannot be read.
std::vector<std::uint8_t> ReadFileBytes(const std::string &path);
bool WriteFileBytes(const std::string &path, const std::vector<std::uint8_t> &bytes);
bool FileExists(const std::string &path);

// Little-endian fields inside a byte image.
std::uint16_t Get16(const std::vector<std::uint8_t> &b, std::size_t at);
std::uint32_t Get32(const std::vector<std::uint8_t> &b, std::size_t at);
void Put16(std::vector<std::uint8_t> &b, std::size_t at, std::uint16_t v);
void Put32(std::vector<std::uint8_t> &b, std::size_t at, std::uint32_t v);

#endif
