// CFF data laid out by hand: header, Name, Top DICT, String and Global Subr
// INDEXes, the CharStrings INDEX and a Private DICT.  Offsets inside the
// Top DICT use the fixed five-byte integer form, so the layout can be
// worked out before the bytes are written.
#include "support/cff_writer.h"

#include <fstream>
#include <initializer_list>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int FIRST_CUSTOM_SID = 391;  // SIDs below are the standard strings

void int16(Bytes &b, int v) {
    b.push_back(28);
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
}

void int32(Bytes &b, std::uint32_t v) {
    b.push_back(29);
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
}

// An INDEX with one-byte offsets (every test INDEX is far below 255 bytes).
Bytes index(const std::vector<Bytes> &items) {
    Bytes b{static_cast<std::uint8_t>(items.size() >> 8), static_cast<std::uint8_t>(items.size())};
    if (items.empty()) return b;
    b.push_back(1);
    std::uint8_t offset = 1;
    b.push_back(offset);
    for (const Bytes &item : items) b.push_back(offset = static_cast<std::uint8_t>(offset + item.size()));
    for (const Bytes &item : items) b.insert(b.end(), item.begin(), item.end());
    return b;
}

Bytes text(const std::string &s) { return Bytes(s.begin(), s.end()); }

Bytes topDict(std::uint32_t charStrings, int privateSize, std::uint32_t privateOffset) {
    Bytes d;
    int16(d, FIRST_CUSTOM_SID);  // FamilyName
    d.push_back(3);
    int16(d, FIRST_CUSTOM_SID + 1);  // FullName
    d.push_back(2);
    int16(d, FIRST_CUSTOM_SID + 2);  // Weight
    d.push_back(4);
    int32(d, charStrings);
    d.push_back(17);
    int16(d, privateSize);
    int32(d, privateOffset);
    d.push_back(18);
    return d;
}

}  // namespace

std::vector<std::uint8_t> BuildCffData(const std::string &family, const std::string &style) {
    std::string postscript;
    for (char c : family + style)
        if (c != ' ') postscript += c;
    const Bytes header{1, 0, 4, 1};
    const Bytes names = index({text(postscript)});
    const Bytes strings = index({text(family), text(family + " " + style), text(style)});
    const Bytes globalSubrs = index({});
    const Bytes charStrings = index({{14}, {14}});  // endchar, endchar
    Bytes privateDict;
    int16(privateDict, 500);  // defaultWidthX
    privateDict.push_back(20);

    const std::size_t topSize = index({topDict(0, 0, 0)}).size();
    const std::size_t charStringsAt = header.size() + names.size() + topSize + strings.size() + globalSubrs.size();
    const std::size_t privateAt = charStringsAt + charStrings.size();
    const Bytes top = index({topDict(static_cast<std::uint32_t>(charStringsAt), static_cast<int>(privateDict.size()),
                                     static_cast<std::uint32_t>(privateAt))});
    Bytes cff;
    for (const Bytes *part : std::initializer_list<const Bytes *>{&header, &names, &top, &strings, &globalSubrs,
                                                                    &charStrings, &privateDict})
        cff.insert(cff.end(), part->begin(), part->end());
    return cff;
}

bool WriteBareCffFont(const std::string &path, const std::string &family) {
    Bytes font = BuildCffData(family, "Regular");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(font.data()), static_cast<std::streamsize>(font.size()));
    return static_cast<bool>(out);
}
