// Writes the seed corpora of the harnesses: maihq7_fuzz_seeds FOLDER makes
// FOLDER/<harness>/ with inputs the library itself produces (settings files,
// list images, font database files, its own compiled resources) and a few
// byte programs, so that no binary seed is kept in the repository.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "face_cache.h"
#include "fontinfo/font_db_writer.h"
#include "base/resource_data.h"
#include "maihq7.h"
#include "platform/portable/gdi_screen_image.h"
#include "platform/portable/portable.h"

// Each seed function builds its inputs in memory and hands them to Put, which writes one file
// under the global root, so main must set root before it calls them. Some seeds come from the
// library's own writers and resources; the sfnt files, byte programs and documents are laid out by
// hand. Only the settings seeds go through the disk first: sessions save into a scratch folder
// that main makes and removes. Hand-made encodings must keep step with the harness that reads
// them.
extern const unsigned char maihq7ResourceBytes[];
extern const std::size_t maihq7ResourceBytesSize;

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

fs::path root;

// Makes the harness's folder when needed and truncates an existing file, so a second run replaces
// the seeds; two seeds of one harness need different names or the later one wins.
void Put(const std::string &harness, const std::string &name, const Bytes &bytes) {
    fs::create_directories(root / harness);
    std::ofstream out(root / harness / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

// A file that cannot be opened gives an empty vector, which SettingsSeeds then drops by its size
// test.
Bytes ReadAll(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), {});
}

// Reads four bytes, lowest first: 34 12 00 00 gives 0x1234. The top byte is widened before its
// shift because a byte of 128 or more would not fit a signed int. There is no bounds check, so the
// caller must make sure that at + 4 is within the vector.
std::uint32_t Get32(const Bytes &b, std::size_t at) {
    return std::uint32_t(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24));
}

// A settings file saved by a session, with a few changes when asked.
Bytes SavedSettings(const fs::path &folder, bool changed) {
    const fs::path path = folder / (changed ? "changed.bin" : "defaults.bin");
    HGLOBAL s = nullptr;
    // A failed open returns no bytes, and the caller skips that seed.
    if (rcMAIOpenMappingSession(&s, path.c_str(), nullptr, "Arial", nullptr, 0) != MAI_OK) return {};
    if (changed) {
        WORD tolerance = 20, mapping = 0;
        // The arguments are pairs of tag and value, closed by MAI_TAG_END: the two numbers are
        // passed by address, the font name as a string.
        rcMAISetPreferences(s, MAI_PREF_TOLERANCE, &tolerance, MAI_PREF_MAPPING, &mapping, MAI_PREF_DEFAULT_FONT,
                            "Times New Roman", MAI_TAG_END);
    }
    // Closing with MAI_CLOSE_SAVE comes before the read, since the file is read back for what the
    // session saved.
    rcMAICloseMappingSession(s, MAI_CLOSE_SAVE);
    return ReadAll(path);
}

void SettingsSeeds(const fs::path &scratch) {
    for (bool changed : {false, true}) {
        Bytes file = SavedSettings(scratch, changed);
        // The offsets read below take up bytes 12 to 19, so a file under 20 bytes would be read
        // past its end.
        if (file.size() < 20) continue;
        Put("settings_reader", changed ? "changed" : "defaults", file);
        // The two list images, each cut out of the file.
        const std::uint32_t exceptions = Get32(file, 12), spellings = Get32(file, 16);
        // The first list runs from its offset to the second's, the second to the end of the file.
        // Both cuts are valid ranges only when the offsets are in this order and inside the file.
        if (exceptions < spellings && spellings <= file.size()) {
            Put("list_image", std::string(changed ? "changed" : "defaults") + "-exceptions",
                Bytes(file.begin() + exceptions, file.begin() + spellings));
            Put("list_image", std::string(changed ? "changed" : "defaults") + "-spellings",
                Bytes(file.begin() + spellings, file.end()));
        }
    }
}

// Three fonts share the name "Quill Pen" and differ only in weight or style, so a lookup has to
// use the codes to tell them apart.
std::vector<FontDbEntry> SomeFonts() {
    const struct {
        const char *name;
        WORD weight, style;
    } rows[] = {{"Quill Pen", 0, 0},   {"Quill Pen", 8, 0}, {"Quill Pen", 0, 1}, {"Arial", 5, 0},
                {"Times-New Roman", 0, 0xFFFF}, {"ABC", 3, 2}, {"Zapf Chancery", 0, 0}};
    std::vector<FontDbEntry> fonts;
    BYTE digit = 2;
    for (const auto &row : rows) {
        FontDbEntry e{};
        // The entry starts zeroed and the copy leaves its last byte alone, so the name stays
        // terminated; FontDatabaseSeeds relies on that when it takes strlen.
        std::strncpy(e.name, row.name, sizeof e.name - 1);
        e.weight = row.weight;
        e.style = row.style;
        // The counter runs on from font to font: the first gets 2 to 10 and then 0, the second
        // starts at 1. All seven fonts start with a different digit, so a record mistaken for
        // another shows up in its digits.
        for (BYTE &d : e.panose) d = digit++ % 11;
        fonts.push_back(e);
    }
    return fonts;
}

void FontDatabaseSeeds() {
    std::vector<FontDbEntry> fonts = SomeFonts();
    HGLOBAL image = nullptr;
    DWORD size = 0;
    if (rcBuildFontDatabaseImage(fonts, &image, &size) == MAI_OK) {
        const BYTE *bytes = static_cast<const BYTE *>(GlobalLock(image));
        Bytes file(1, 0);  // first byte even: the external file format
        // The copy is made while the block is locked, since the pointer is good only until the
        // unlock.
        file.insert(file.end(), bytes, bytes + size);
        Put("font_db_reader", "external", file);
        GlobalUnlock(image);
        GlobalFree(image);
    }
    DWORD tableSize = 0;
    const BYTE *table = pLoadDataResource(IDR_FONT_TABLE, RT_FONT_TABLE, &tableSize);
    if (table != nullptr) {
        Bytes file(1, 1);  // odd: the built-in table format
        file.insert(file.end(), table, table + tableSize);
        Put("font_db_reader", "built-in", file);
    }
    // The round trip's own encoding: name length, name, codes, ten digits.
    Bytes encoded;
    for (const FontDbEntry &e : fonts) {
        std::size_t n = std::strlen(e.name);
        encoded.push_back(std::uint8_t(n));
        encoded.insert(encoded.end(), e.name, e.name + n);
        // Each code goes out as a selector and a value. A selector of 1 is not divisible by 4, so
        // the harness takes the next byte modulo 12 as the weight, or modulo 3 as the style.
        // "Quill Pen" with weight 8 becomes 9, the nine letters, 1, 8, 1, 0 and ten digits, 24
        // bytes in all.
        encoded.push_back(1);
        encoded.push_back(std::uint8_t(e.weight));
        encoded.push_back(1);
        encoded.push_back(std::uint8_t(e.style));
        encoded.insert(encoded.end(), e.panose, e.panose + 10);
    }
    Put("font_db_roundtrip", "fonts", encoded);
}

void ResourceSeeds() {
    Bytes res(maihq7ResourceBytes, maihq7ResourceBytes + maihq7ResourceBytesSize);
    Put("resource_reader", "library", res);
    // The smaller of 1024 and the real size keeps the range inside the vector when the resources
    // are shorter.
    Put("resource_reader", "first-kilobyte", Bytes(res.begin(), res.begin() + std::min<std::size_t>(1024, res.size())));
}

// The library's own dialog templates, and one cut short.
void DialogTemplateSeeds() {
    for (WORD id = 105; id <= 112; ++id) {
        HRSRC found = FindResourceA(PortableSelfModule(), MAKEINTRESOURCEA(id), RT_DIALOG);
        const auto *bytes = static_cast<const std::uint8_t *>(LockResource(LoadResource(PortableSelfModule(), found)));
        // An id that gives no bytes is passed over, so gaps in the range of ids do no harm.
        if (bytes == nullptr) continue;
        Bytes dialog(bytes, bytes + SizeofResource(PortableSelfModule(), found));
        Put("dialog_template", std::to_string(id), dialog);
        if (id == 105) Put("dialog_template", "105-cut", Bytes(dialog.begin(), dialog.begin() + long(dialog.size() / 2)));
    }
}

// Byte programs: open, pack, map, unpack, free and close, in the harness's
// encoding (opcode, then its arguments).
void ProgramSeeds() {
    const Bytes open = {0xA7, 1, 0, 1, 1, 0, 0};
    const Bytes pack = {2, 6, 0, 1, 6, 0, 2, 0, 0, 0, 3, 0, 1, 0, 14, 0, 1, 0, 1};
    const Bytes map = {6, 6, 0, 6, 0, 6, 0, 2, 0, 1, 0, 0, 0};
    const Bytes unpack = {4, 6, 0, 6, 0, 0, 4, 0, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1};
    const Bytes close = {0x5C, 6, 0, 0};
    Bytes program;
    // The parts are listed by address, which lets pack stand twice without a copy; the second run
    // of it follows the first directly.
    for (const Bytes *part : {&open, &pack, &pack, &map, &unpack, &close}) program.insert(program.end(), part->begin(), part->end());
    Put("exports", "open-pack-map-close", program);
    Put("exports", "open-close", [&] {
        Bytes b = open;
        b.insert(b.end(), close.begin(), close.end());
        return b;
    }());
    Bytes everything;
    for (std::uint8_t op : {0xA7, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0x5C}) {
        everything.push_back(op);
        // Eight equal bytes follow each opcode, their value cut to one byte: opcode 2 is followed
        // by 75s, and 0xA7 by 36s, from 6180 modulo 256.
        everything.insert(everything.end(), 8, std::uint8_t(op * 37 + 1));
    }
    Put("exports", "every-opcode", everything);
}

// Writes the highest byte first, the order sfnt files use: the value 4 in two bytes gives 00 04.
// The width may be at most 8, as a wider one would shift a 64-bit value by 64 or more.
void PutBig(Bytes *b, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) b->push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A small sfnt file: the offset table, a directory of the given tables and
// their bytes, each four-byte aligned.
Bytes Sfnt(const std::vector<std::pair<std::uint32_t, std::size_t>> &tables, std::uint32_t start = 0) {
    Bytes b;
    PutBig(&b, 0x00010000, 4);
    PutBig(&b, static_cast<std::uint32_t>(tables.size()), 2);
    PutBig(&b, 0, 6);
    // Table offsets count from the start of the whole file, so start is where this face will lie
    // in it. The tables follow 12 bytes of header and 16 for each directory entry: four tables
    // from 0 put the first at 76.
    std::uint32_t at = start + 12 + 16 * static_cast<std::uint32_t>(tables.size());
    for (const auto &[tag, length] : tables) {
        PutBig(&b, tag, 4);
        PutBig(&b, 0, 4);
        PutBig(&b, at, 4);
        PutBig(&b, static_cast<std::uint32_t>(length), 4);
        // The directory keeps the true length while the next offset is rounded up to four: 54
        // bytes at 172 put the next table at 228.
        at += (static_cast<std::uint32_t>(length) + 3) & ~3u;
    }
    for (const auto &[tag, length] : tables)
        for (std::size_t i = 0; i < ((length + 3) & ~std::size_t{3}); ++i) b.push_back(static_cast<std::uint8_t>(tag + i));
    return b;
}

// The first six bytes of an sfnt input choose the face, offset, size and a
// tag of the reader's call.
void SfntSeeds() {
    const Bytes choice = {0, 0, 100, 0, 'g', 'l'};
    const Bytes font = Sfnt({{0x4F532F32, 96}, {0x68656164, 54}, {0x6E616D65, 40}, {0x676C7966, 12}});
    Bytes plain = choice;
    plain.insert(plain.end(), font.begin(), font.end());
    Put("sfnt_reader", "truetype", plain);
    // A collection of two faces, the second a copy of the first.
    Bytes ttc = {1, 4, 80, 0, 'h', 'e'};
    // The collection header below is 20 bytes long, so the face is built with its offsets starting
    // there; the six choice bytes in front do not count.
    const Bytes face = Sfnt({{0x4F532F32, 96}, {0x68656164, 54}}, 20);
    PutBig(&ttc, 0x74746366, 4);
    PutBig(&ttc, 0x00010000, 4);
    PutBig(&ttc, 2, 4);
    // Both entries of the offset list hold 20, so the two faces share one directory and its
    // tables.
    PutBig(&ttc, 20, 4);
    PutBig(&ttc, 20, 4);
    ttc.insert(ttc.end(), face.begin(), face.end());
    Put("sfnt_reader", "collection", ttc);
    Bytes woff = choice;
    for (char c : std::string("wOFF")) woff.push_back(static_cast<std::uint8_t>(c));
    // Skips the font's first four bytes, which the new signature replaces; the rest keeps the
    // plain sfnt layout.
    woff.insert(woff.end(), font.begin() + 4, font.end());
    Put("sfnt_reader", "wrapped", woff);
}

void FaceCacheSeeds() {
    std::vector<CachedNumber> faces(3);
    for (std::size_t i = 0; i < faces.size(); ++i) {
        faces[i].stamp.path = "/usr/share/fonts/face" + std::to_string(i) + ".ttf";
        faces[i].stamp.index = static_cast<int>(i);
        faces[i].stamp.size = 1000 * (i + 1);
        faces[i].stamp.mtime = 1700000000000000000 + static_cast<std::int64_t>(i);
        faces[i].stamp.inode = 77 + i;
        faces[i].stamp.ctime = 1700000000000000001 + static_cast<std::int64_t>(i);
        // Only the middle face is marked as not read, so the cache holds both states.
        faces[i].read = i != 1;
        faces[i].panose[0] = static_cast<BYTE>(2 + i);
    }
    // This key must stay equal to KEY in the face cache harness, which compares an accepted input
    // with the bytes written under its own key.
    Put("face_cache_reader", "three-faces", FaceCacheBytes("fuzz configuration", faces));
    Put("face_cache_reader", "empty", FaceCacheBytes("fuzz configuration", {}));
}

// An image of two faces, a match of each kind and one substitution.
void ScreenImageSeeds() {
    ScreenImage image;
    image.environment = FontEnvironment(0);
    image.stamps = {StampPath("/nonexistent/fonts.conf")};
    for (int i = 0; i < 2; ++i) {
        FaceInfo face;
        face.families = {"Face " + std::to_string(i), "Other " + std::to_string(i)};
        face.file = "/usr/share/fonts/face" + std::to_string(i) + ".ttf";
        face.style = i ? "Bold" : "Regular";
        face.weight = i ? 700 : 400;
        face.kind = i ? FaceKind::cff : FaceKind::truetype;
        face.coversLatin = true;
        face.latinCoverage = 95;
        face.languages = "|de|en|";
        image.faces.push_back(face);
    }
    image.matches = {{"Face 0\n400 r p 0", 0}, {"Nothing\n0 r p 0", -1}};
    image.substitutions = {{"Helvetica", {{"Helvetica", 2}, {"Face 0", 1}, {"sans-serif", 0}}}};
    // Written before the tables grow, so this seed stays the small one; the same image is then
    // extended for the next seed.
    Put("screen_image_reader", "two-faces", ScreenImageBytes(image));
    // Tables of several entries, for the lookup's halving to walk.
    for (int i = 0; i < 9; ++i) image.matches["Name " + std::to_string(i) + "\n400 r p 0"] = i % 3 - 1;
    image.substitutions["Times"] = {};
    image.metrics = {{"/usr/share/fonts/face0.ttf\n0\n16", {13, 3, 0, 1, 20, 7}},
                     {"/usr/share/fonts/face1.ttf\n0\n12", {10, 2, 1, 0, 15, 6}}};
    Put("screen_image_reader", "tables", ScreenImageBytes(image));
}

}  // namespace

// Documents as their writers make them, small.
void DocumentSeeds() {
    auto text = [](const std::string &harness, const std::string &name, const std::string &t) {
        Put(harness, name, Bytes(t.begin(), t.end()));
    };
    // The header puts its font list off to the trailer with (atend), lists run on over %%+ lines,
    // and one line ends in \r\n among plain \n.
    text("dsc_fonts", "header", "%!PS-Adobe-3.0\n%%DocumentNeededResources: font Times-Roman\n%%+ procset P 1 0\n"
                                "%%+ font Courier\n%%DocumentSuppliedResources: font Own\n%%DocumentFonts: (atend)\n"
                                "%%BeginResource: font Own\n/FontName /Own def\n%%EndResource\n%%Trailer\n"
                                "%%DocumentFonts: Times-Roman\r\n%%+ Symbol\n");
    // Family names come quoted, unquoted with spaces, inside the font shorthand, beside a var()
    // and before !important.
    text("css_fonts", "sheet", "@font-face { font-family: 'Web'; font-weight: bold } /* c */\n"
                               "@media print { h1 { font: italic 700 12px/1.2 \"Helvetica Neue\", Arial, sans-serif } }\n"
                               "p { font-family: Web, var(--x), Times New Roman, serif !important; font-style: italic }");
    text("xml_walks", "svg", "\x00<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY ns \"http://www.w3.org/2000/svg\">]>"
                             "<svg xmlns=\"&ns;\"><style>.a{font-family:Futura}</style><font><font-face font-family=\"O\"/>"
                             "</font><text font-family=\"Gill Sans, serif\" style=\"font: 9pt Optima\">a</text></svg>");
    text("xml_walks", "html", "\x01<!DOCTYPE html><html><head><style>h2{font-family:Verdana}</style></head>"
                              "<body style=\"font-family:'Open Sans'\"><font face=\"Comic Sans MS\">x</font></body></html>");
    // The text names its font only as S, and the real family stands in the declaration, in quotes
    // of its own within the attribute.
    text("xml_walks", "odf", "\x02<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                             "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
                             "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\">"
                             "<office:font-face-decls><style:font-face style:name=\"S\" svg:font-family=\"'Liberation Serif'\"/>"
                             "</office:font-face-decls><style:text-properties style:font-name=\"S\"/></office:document>");
}

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: maihq7_fuzz_seeds FOLDER\n");
        return 2;
    }
    root = argv[1];
    // mkdtemp writes the folder's name over the X's, so this must be a writable array; scratch
    // points into it.
    char pattern[] = "/tmp/maihq7-seeds-XXXXXX";
    const char *scratch = mkdtemp(pattern);
    if (scratch == nullptr) return 1;
    SettingsSeeds(scratch);
    FontDatabaseSeeds();
    ResourceSeeds();
    DialogTemplateSeeds();
    ProgramSeeds();
    SfntSeeds();
    FaceCacheSeeds();
    ScreenImageSeeds();
    DocumentSeeds();
    std::error_code ignored;
    // The overload with an error code does not throw on a file system error, so a scratch folder
    // that cannot be removed does not fail the run.
    fs::remove_all(scratch, ignored);
    return 0;
}
