// Builds the built-in font table resource from its readable source.
// Usage: fonttable FONTS.tsv OUT.bin
//
// Each row is a name (at most 41 characters), a tab, ten PANOSE digits
// 0..255 separated by spaces, and optionally a tab and a note on where the
// digits come from.  Lines that are empty or begin with '#' are skipped.
// The records are written in ascending order of their normalised names (no
// spaces or hyphens, ASCII case folded) so the library can search them by
// halving; the names follow in the same order in the string pool.  Every
// field is written little-endian, one byte at a time.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMaxName = 41;
constexpr std::size_t kHeaderSize = 22;
constexpr std::size_t kRecordSize = 16;

struct Row {
    std::string name;
    std::string key;
    std::array<std::uint8_t, 10> panose{};
    int line = 0;
};

std::string normalise(const std::string &name) {
    std::string out;
    for (unsigned char c : name) {
        if (c == ' ' || c == '-')
            continue;
        out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return out;
}

// The library's name order: unsigned bytes, A-Z counted as a-z, a prefix first.
int compareNames(const std::string &a, const std::string &b) {
    auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        int d = fold(static_cast<unsigned char>(a[i])) - fold(static_cast<unsigned char>(b[i]));
        if (d != 0)
            return d;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool parseDigits(const std::string &text, std::array<std::uint8_t, 10> &out) {
    std::istringstream in(text);
    for (auto &digit : out) {
        long value = -1;
        if (!(in >> value) || value < 0 || value > 255)
            return false;
        digit = static_cast<std::uint8_t>(value);
    }
    std::string rest;
    return !(in >> rest);
}

bool fail(const char *file, int line, const char *what) {
    std::fprintf(stderr, "%s:%d: %s\n", file, line, what);
    return false;
}

bool readRows(const char *path, std::vector<Row> &rows) {
    std::ifstream in(path);
    if (!in)
        return fail(path, 0, "cannot read");
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (text.empty() || text[0] == '#')
            continue;
        std::size_t tab = text.find('\t');
        if (tab == std::string::npos)
            return fail(path, line, "expected a name, a tab and ten digits");
        std::size_t note = text.find('\t', tab + 1);
        Row row;
        row.name = text.substr(0, tab);
        row.key = normalise(row.name);
        row.line = line;
        if (row.name.size() > kMaxName)
            return fail(path, line, "name longer than 41 characters");
        if (row.key.empty())
            return fail(path, line, "empty name");
        if (row.name.find('\0') != std::string::npos)
            return fail(path, line, "name holds a zero byte");
        if (!parseDigits(text.substr(tab + 1, note == std::string::npos ? std::string::npos : note - tab - 1),
                         row.panose))
            return fail(path, line, "expected exactly ten digits from 0 to 255");
        rows.push_back(row);
    }
    if (rows.empty())
        return fail(path, 0, "no rows");
    return true;
}

bool sortRows(const char *path, std::vector<Row> &rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row &a, const Row &b) { return compareNames(a.key, b.key) < 0; });
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (compareNames(rows[i - 1].key, rows[i].key) == 0)
            return fail(path, rows[i].line, "same normalised name as another row");
    return true;
}

void put16(std::vector<std::uint8_t> &out, std::size_t at, std::size_t value) {
    out[at] = static_cast<std::uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

bool buildTable(const char *path, const std::vector<Row> &rows, std::vector<std::uint8_t> &out) {
    std::size_t poolStart = kHeaderSize + kRecordSize * rows.size();
    std::size_t poolSize = 0;
    for (const Row &row : rows)
        poolSize += row.name.size() + 1;
    if (poolStart + poolSize > 0xFFFF)
        return fail(path, 0, "table larger than 65535 bytes");
    out.assign(poolStart + poolSize, 0);
    put16(out, 0, 0x6512);
    put16(out, 2, 5);
    put16(out, 6, rows.size());
    put16(out, 20, poolStart);
    std::size_t nameOffset = 0;
    std::size_t highest = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::size_t record = kHeaderSize + kRecordSize * i;
        put16(out, record, nameOffset);
        std::copy(rows[i].panose.begin(), rows[i].panose.end(), out.begin() + record + 6);
        std::copy(rows[i].name.begin(), rows[i].name.end(), out.begin() + poolStart + nameOffset);
        highest = nameOffset;
        nameOffset += rows[i].name.size() + 1;
    }
    put16(out, 18, highest);
    return true;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fonttable FONTS.tsv OUT.bin\n");
        return 2;
    }
    std::vector<Row> rows;
    std::vector<std::uint8_t> table;
    if (!readRows(argv[1], rows) || !sortRows(argv[1], rows) || !buildTable(argv[1], rows, table))
        return 1;
    std::FILE *out = std::fopen(argv[2], "wb");
    if (!out) {
        std::fprintf(stderr, "fonttable: cannot write %s\n", argv[2]);
        return 1;
    }
    bool written = std::fwrite(table.data(), 1, table.size(), out) == table.size();
    if (std::fclose(out) != 0 || !written) {
        std::fprintf(stderr, "fonttable: cannot write %s\n", argv[2]);
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
