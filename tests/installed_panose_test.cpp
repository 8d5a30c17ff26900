// PANOSE numbers of font names: the font database first, then the installed
// TrueType font's own OS/2 table, else ten 1s; and the host's two lookups.
//
// The screen of this test program sees only fonts it writes itself, plus the
// real DejaVu fonts of the system, so every case knows which faces exist.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "fontinfo/font_database.h"
#include "fontinfo/installed_panose.h"
#include "base/issued_handles.h"
#include "session/registry.h"
#include "session/session.h"
#include "maihq7.h"
#include "platform/portable/portable.h"
#include "settings/settings.h"
#include "support/bitmap_font_writer.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"
#include "support/screen_fonts.h"
#include "support/sfnt_tables.h"
#include "support/truetype_writer.h"

namespace {

using Panose = std::array<BYTE, 10>;

// Tests how a font name becomes a PANOSE number, from the OS/2 reader up through pGetFontPanose to
// the host's exports. A global environment writes fonts with known numbers and loads the font
// database before the first test, so a returned number tells which face or source it came from.
// The fixture compares counts of live GDI objects and memory blocks around each test. Tests that
// need a session build an OwnSession, and those using the scratch buffer or system font also bind
// it and release it again.
const Panose NO_FIT{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
// The three faces of one family differ in the third digit (6, 8 and 5), and the italic also has 9
// as its eighth, so the number shows which face was chosen.
const Panose SERIF_REGULAR{2, 2, 6, 3, 5, 4, 5, 2, 3, 4};
const Panose SERIF_BOLD{2, 2, 8, 3, 5, 4, 5, 2, 3, 4};
const Panose SERIF_ITALIC{2, 2, 5, 3, 5, 4, 5, 9, 3, 4};
// Given to fonts where only the source or the readability matters; it differs from
// ARIAL_IN_DATABASE so that the two origins of Arial can be told apart.
const Panose OTHER{2, 4, 5, 2, 5, 3, 5, 10, 3, 4};
const Panose ARIAL_IN_DATABASE{2, 11, 6, 4, 2, 2, 2, 2, 2, 4};
const std::string DEJAVU = "/usr/share/fonts/truetype/dejavu";
// A face name holds 31 characters; a family of 32 shows as its first 31.
constexpr const char *LONGEST_FACE = "Maihq Sans Inscriptional Pahlav";
constexpr const char *TOO_LONG_FACE = "Maihq Sans Inscriptional Pahlavi";
static_assert(std::char_traits<char>::length(LONGEST_FACE) == 31);

// The defaults describe an upright face of weight 400 with a version 1 table, so a call spells out
// only what its case is about.
TrueTypeFontSpec face(const std::string &family, const Panose &panose, int os2Version = 1, int weight = 400,
                      bool italic = false) {
    TrueTypeFontSpec spec;
    spec.family = family;
    spec.panose = panose;
    spec.os2Version = os2Version;
    spec.weight = weight;
    spec.italic = italic;
    return spec;
}

// The screen's fonts for the whole program: written once, before any test
// makes a screen context.
class ScreenFonts : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_FALSE(folder_.path().empty());
        const std::vector<std::pair<std::string, TrueTypeFontSpec>> fonts{
            {"serif.ttf", face("Maihq Serif", SERIF_REGULAR)},
            {"serif-bold.ttf", face("Maihq Serif", SERIF_BOLD, 1, 700)},
            {"serif-italic.ttf", face("Maihq Serif", SERIF_ITALIC, 1, 400, true)},
            {"v0.ttf", face("Maihq Zero", OTHER, 0)},
            {"v4.ttf", face("Maihq Four", OTHER, 4)},
            {"v5.ttf", face("Maihq Five", OTHER, 5)},
            {"v6.ttf", face("Maihq Six", OTHER, 6)},
            {"arial.ttf", face("Arial", OTHER, 3)},
            {"long31.ttf", face(LONGEST_FACE, SERIF_BOLD)},
            {"long32.ttf", face(TOO_LONG_FACE, SERIF_ITALIC)},
        };
        for (const auto &[file, spec] : fonts) ASSERT_TRUE(WriteTrueTypeFont(folder_.file(file), spec));
        TrueTypeFontSpec cut = face("Maihq Short", OTHER);
        cut.os2Length = 36;  // the PANOSE field starts at 32 and is cut after 4 bytes
        ASSERT_TRUE(WriteTrueTypeFont(folder_.file("short.ttf"), cut));
        TrueTypeFontSpec bare = face("Maihq Bare", OTHER);
        bare.withOs2 = false;
        ASSERT_TRUE(WriteTrueTypeFont(folder_.file("bare.ttf"), bare));
        ASSERT_TRUE(WriteBdfFont(folder_.file("fixed.bdf"), {"Maihq Fixed", 16}));
        // The folders are named only after the fonts are written, because the screen reads them
        // once and would miss a later file.
        ASSERT_TRUE(UseScreenFontFolders({folder_.path(), DEJAVU}, folder_.path()));
        ASSERT_EQ(rcLoadFontDatabase(), MAI_OK);
    }
    void TearDown() override { FreeFontDatabase(); }
    const ScratchFolder &folder() const { return folder_; }

private:
    ScratchFolder folder_;
};

// GoogleTest takes ownership and deletes the environment, so this pointer must not be deleted. It
// is kept only so that a test can reach the font folder.
ScreenFonts *const screenFonts = static_cast<ScreenFonts *>(::testing::AddGlobalTestEnvironment(new ScreenFonts));

// The 0xEE filler keeps an unwritten buffer from passing as a number. The function must also
// return the caller's own buffer, and with the default arguments it prefers an italic face.
Panose lookup(const char *name, WORD weight = WEIGHT_ANY, WORD style = STYLE_ANY) {
    Panose p{};
    p.fill(0xEE);
    EXPECT_EQ(pGetFontPanose(name, weight, style, p.data()), p.data());
    return p;
}

// Takes the expected number from the font file itself, so no digits of a system font are fixed
// here. A file without a readable table fails the test and yields ten zeros.
Panose os2PanoseOf(const std::string &file) {
    auto p = Os2Panose(ReadFileBytes(file));
    EXPECT_TRUE(p.has_value()) << file;
    Panose out{};
    if (p) std::copy(p->begin(), p->end(), out.begin());
    return out;
}

// A session block of this process, made here rather than opened, so that
// the lookups are tested apart from everything a session open does.
class OwnSession {
public:
    // GHND zeroes the block, so the process id is the only field that needs a value. The handle
    // must also be issued as a session, since the exports are tested with handles that were not
    // and must refuse them.
    OwnSession() {
        handle_ = GlobalAlloc(GHND, sizeof(MappingSession));
        rcIssueHandle(handle_, HANDLE_SESSION);
        auto *s = static_cast<MappingSession *>(GlobalLock(handle_));
        s->processId = dwProcessIdentity();
        GlobalUnlock(handle_);
    }
    ~OwnSession() {
        // Retired before it is freed, so that the registry never lists a handle whose block is
        // gone.
        vRetireHandle(handle_);
        GlobalFree(handle_);
    }
    OwnSession(const OwnSession &) = delete;
    OwnSession &operator=(const OwnSession &) = delete;
    HGLOBAL handle() const { return handle_; }

private:
    HGLOBAL handle_;
};

// No lookup may leave a font, a device context or a block behind.
class PanoseLookup : public ::testing::Test {
protected:
    void SetUp() override {
        gdi_ = PortableLiveGdiObjects();
        blocks_ = PortableLiveBlocks();
    }
    // Runs after the test body has ended, so an OwnSession local to the test has already freed its
    // block when the counts are compared.
    void TearDown() override {
        EXPECT_EQ(PortableLiveGdiObjects(), gdi_);
        EXPECT_EQ(PortableLiveBlocks(), blocks_);
    }
    long gdi_ = 0, blocks_ = 0;
};

}  // namespace

TEST_F(PanoseLookup, ReadsTheInstalledFontsOwnTable) {
    // Style 0 is passed because the default, any style, would choose the italic face and return
    // SERIF_ITALIC.
    EXPECT_EQ(lookup("Maihq Serif", WEIGHT_ANY, 0), SERIF_REGULAR);
    EXPECT_EQ(lookup("maihq SERIF", WEIGHT_ANY, 0), SERIF_REGULAR) << "names compare without case";
    Panose direct{};
    EXPECT_TRUE(bReadInstalledPanose("Maihq Serif", WEIGHT_ANY, 0, direct.data()));
    EXPECT_EQ(direct, SERIF_REGULAR);
}

TEST_F(PanoseLookup, WeightAndStyleCodesChooseTheFace) {
    struct Case {
        WORD weight, style;
        Panose expected;
    };
    const Case cases[] = {
        {8, 0, SERIF_BOLD},           // weight code 8 asks for weight 700
        {5, 0, SERIF_REGULAR},        // 400
        {12, 0, SERIF_REGULAR},       // outside the table: any weight
        {0, 0xFFFF, SERIF_ITALIC},    // any style asks for the italic face
        {0, 1, SERIF_ITALIC},
        {0, 2, SERIF_REGULAR},        // only bit 0 means italic
    };
    for (const Case &c : cases)
        EXPECT_EQ(lookup("Maihq Serif", c.weight, c.style), c.expected)
            << "weight code " << c.weight << ", style " << c.style;
}

TEST_F(PanoseLookup, AcceptsEveryPublishedOs2Version) {
    for (const char *name : {"Maihq Zero", "Maihq Four", "Maihq Five"}) EXPECT_EQ(lookup(name), OTHER) << name;
}

TEST_F(PanoseLookup, FontsItCannotReadGiveNoFit) {
    const char *cases[] = {
        "Maihq Six",      // an OS/2 version after the last one we know
        "Maihq Short",    // the PANOSE field is cut short
        "Maihq Bare",     // no OS/2 table at all
        "Maihq Fixed",    // a bitmap font
        "Maihq Missing",  // the screen chooses another face for it
        "Maihq",          // a prefix of a family is no family
        "",
    };
    for (const char *name : cases) {
        // The two functions fail differently: pGetFontPanose still fills the buffer, with ten 1s,
        // while bReadInstalledPanose returns false and leaves it alone.
        EXPECT_EQ(lookup(name), NO_FIT) << '"' << name << '"';
        Panose untouched{};
        EXPECT_FALSE(bReadInstalledPanose(name, WEIGHT_ANY, STYLE_ANY, untouched.data())) << name;
        EXPECT_EQ(untouched, Panose{}) << "a failed read writes nothing: " << name;
    }
    EXPECT_EQ(lookup(nullptr), NO_FIT);
    EXPECT_FALSE(bReadInstalledPanose("Maihq Serif", WEIGHT_ANY, 0, nullptr));
}

TEST_F(PanoseLookup, AFaceNameOfThirtyOneCharactersIsReadWhole) {
    // Both long-named fonts are upright with weight 400 and show the same 31 characters;
    // SERIF_BOLD and SERIF_ITALIC serve only as marks, and the result must come from long31.ttf.
    EXPECT_EQ(lookup(LONGEST_FACE, WEIGHT_ANY, 0), SERIF_BOLD);
    EXPECT_EQ(lookup(TOO_LONG_FACE, WEIGHT_ANY, 0), NO_FIT) << "no face name holds 32 characters";
}

TEST_F(PanoseLookup, TheDatabaseWinsOverTheInstalledFont) {
    EXPECT_EQ(lookup("Arial"), ARIAL_IN_DATABASE) << "the installed Arial has another number";
    Panose own{};
    // Reading the installed font directly bypasses the database, which proves that the other
    // number is there to be found.
    EXPECT_TRUE(bReadInstalledPanose("Arial", WEIGHT_ANY, STYLE_ANY, own.data()));
    EXPECT_EQ(own, OTHER);
    // Code 8 asks for weight 700, but the Arial written here has only 400; the nearest face the
    // screen offers still answers.
    EXPECT_EQ(lookup("Arial", 8, 0), OTHER) << "a weight code skips the built-in table";
}

TEST_F(PanoseLookup, ReadsARealInstalledFont) {
    EXPECT_EQ(lookup("DejaVu Sans", WEIGHT_ANY, 0), os2PanoseOf(DEJAVU + "/DejaVuSans.ttf"));
    EXPECT_EQ(lookup("DejaVu Sans", 8, 0), os2PanoseOf(DEJAVU + "/DejaVuSans-Bold.ttf"));
    // The oblique face comes with fonts-dejavu-extra; without it the screen
    // falls back to the upright face, which still bears the name.
    const std::string oblique = DEJAVU + "/DejaVuSans-Oblique.ttf";
    EXPECT_EQ(lookup("DejaVu Sans"), os2PanoseOf(FileExists(oblique) ? oblique : DEJAVU + "/DejaVuSans.ttf"));
}

TEST_F(PanoseLookup, WithoutABufferFillsTheBoundSessionsScratch) {
    // Must run before a session is bound: with neither a buffer nor a scratch area there is
    // nowhere to put the number, so the result is null.
    EXPECT_EQ(pGetFontPanose("Maihq Serif", WEIGHT_ANY, 0, nullptr), nullptr) << "no session, no scratch";
    OwnSession own;
    auto *s = static_cast<MappingSession *>(GlobalLock(own.handle()));
    ASSERT_EQ(rcBindSession(s), MAI_OK);
    // The returned pointer is the session's own field, so it is usable only while the block stays
    // locked, and a caller who wants to keep the number must copy it before the next call.
    EXPECT_EQ(pGetFontPanose("Maihq Serif", WEIGHT_ANY, 0, nullptr), s->panoseScratch);
    EXPECT_EQ(0, std::memcmp(s->panoseScratch, SERIF_REGULAR.data(), 10));
    EXPECT_EQ(pGetFontPanose("Nothing Known", WEIGHT_ANY, 0, nullptr), s->panoseScratch);
    EXPECT_EQ(0, std::memcmp(s->panoseScratch, NO_FIT.data(), 10)) << "each call overwrites the scratch";
    // Release comes before the unlock and before own is destroyed, so no freed block stays bound
    // for later tests.
    EXPECT_EQ(rcReleaseSession(s), MAI_OK);
    GlobalUnlock(own.handle());
}

TEST_F(PanoseLookup, TheExportsAnswerForTheirOwnSessionOnly) {
    OwnSession own;
    Panose p{};
    // No font on this screen bears this name, so the number can only come from the database, which
    // accepts the hyphen in place of a space.
    EXPECT_EQ(wMAIGetPANOSENumber(own.handle(), MAI_PANOSE_FORMAT, "Times-New Roman", p.data()), 10);
    EXPECT_EQ(p, (Panose{2, 2, 6, 3, 5, 4, 5, 2, 3, 4}));
    EXPECT_EQ(wMAIGetPANOSENumber(own.handle(), MAI_PANOSE_FORMAT, "Maihq Serif", p.data()), 10);
    EXPECT_EQ(p, SERIF_ITALIC) << "the plain lookup asks for any style, so the italic face";
    EXPECT_EQ(wMAIExGetPANOSENumber(own.handle(), MAI_PANOSE_FORMAT, 8, 0, "Maihq Serif", p.data()), 10);
    EXPECT_EQ(p, SERIF_BOLD);
    EXPECT_EQ(wMAIExGetPANOSENumber(own.handle(), MAI_PANOSE_FORMAT, 0, 0, nullptr, p.data()), 10);
    EXPECT_EQ(p, NO_FIT) << "a null name has no number";
    EXPECT_EQ(wMAIExGetPANOSENumber(own.handle(), MAI_PANOSE_FORMAT, 0, 0, "Maihq Serif", nullptr), 10)
        << "no buffer: the size it needs";
    // The format is checked before the missing buffer is: an unknown format gives 0 here, not the
    // size 10.
    EXPECT_EQ(wMAIExGetPANOSENumber(own.handle(), 3, 0, 0, "Maihq Serif", nullptr), 0);

    GlobalLock(own.handle());
    // GlobalUnlock returns FALSE once the lock count reaches zero. After one lock and one unlock,
    // a TRUE here would mean that an export had kept a lock of its own.
    EXPECT_FALSE(GlobalUnlock(own.handle())) << "the exports leave the session unlocked";

    // Far more than the 31 characters a face name holds; the call still succeeds and reports ten
    // 1s.
    const std::string longName(300, 'x');
    EXPECT_EQ(wMAIGetPANOSENumber(own.handle(), MAI_PANOSE_FORMAT, longName.c_str(), p.data()), 10);
    EXPECT_EQ(p, NO_FIT);
}

TEST_F(PanoseLookup, RefusedCallsWriteNothing) {
    OwnSession foreign;
    // OwnSession issued this handle properly, so the process id alone is what must make the
    // exports refuse it.
    static_cast<MappingSession *>(GlobalLock(foreign.handle()))->processId = dwProcessIdentity() + 1;
    GlobalUnlock(foreign.handle());
    HGLOBAL freed = GlobalAlloc(GHND, sizeof(MappingSession));
    GlobalFree(freed);
    HGLOBAL small = GlobalAlloc(GHND, 8);  // a block of this process, but no session
    OwnSession own;

    struct Case {
        const char *what;
        HGLOBAL session;
        BYTE format;
    };
    const Case cases[] = {
        {"null session", nullptr, MAI_PANOSE_FORMAT},
        {"freed session", freed, MAI_PANOSE_FORMAT},
        {"session of another process", foreign.handle(), MAI_PANOSE_FORMAT},
        {"block too small for a session", small, MAI_PANOSE_FORMAT},
        {"unknown number format", own.handle(), 3},
        {"number format 0", own.handle(), 0},
    };
    Panose untouched{};
    untouched.fill(0xEE);
    for (const Case &c : cases) {
        Panose p = untouched;
        // The two names cover both sources, an installed font here and the database in the next
        // call, so neither path may answer before the session and format are checked.
        EXPECT_EQ(wMAIExGetPANOSENumber(c.session, c.format, 0, 0, "Maihq Serif", p.data()), 0) << c.what;
        EXPECT_EQ(wMAIGetPANOSENumber(c.session, c.format, "Arial", p.data()), 0) << c.what;
        EXPECT_EQ(p, untouched) << c.what;
    }
    // Without a buffer a valid session would get the size 10, so 0 shows that the session is
    // checked first.
    EXPECT_EQ(wMAIGetPANOSENumber(nullptr, MAI_PANOSE_FORMAT, "Arial", nullptr), 0) << "null session first";
    // Freed by hand because the fixture counts live blocks; foreign and own free theirs in their
    // destructors.
    GlobalFree(small);
}

TEST_F(PanoseLookup, TheScreenReadsItsFontsOnce) {
    HDC dc = GetDC(nullptr);  // the screen's fonts are read by now, whatever ran before
    ASSERT_NE(dc, nullptr);
    ReleaseDC(nullptr, dc);
    ASSERT_TRUE(WriteTrueTypeFont(screenFonts->folder().file("late.ttf"), face("Maihq Late", OTHER)));
    EXPECT_EQ(lookup("Maihq Late"), NO_FIT) << "a font installed after the first look is not seen";
    // Fonts read at the first look must stay available even though the folder has changed since.
    EXPECT_EQ(lookup("Maihq Serif", WEIGHT_ANY, 0), SERIF_REGULAR);
}

TEST_F(PanoseLookup, TheOs2ReaderKnowsVersionsZeroToFive) {
    const Panose digits{2, 4, 5, 2, 5, 3, 5, 10, 3, 4};
    // Builds the shortest acceptable table: the version in the first two bytes, high byte first,
    // and the ten digits at offset 32, which ends at byte 42.
    auto table = [&](unsigned version) {
        std::vector<BYTE> t(OS2_PANOSE_END, 0);
        t[0] = static_cast<BYTE>(version >> 8);
        t[1] = static_cast<BYTE>(version);
        std::copy(digits.begin(), digits.end(), t.begin() + 32);
        return t;
    };
    const struct {
        unsigned version;
        DWORD size;
        // Version 0x100 has a low byte of 0, so a reader that looked at one byte alone would take
        // it for version 0. Size 41 cuts off just the last digit, and a table longer than 42 bytes
        // is still read.
        bool read;
    } cases[] = {{0, 42, true}, {1, 42, true}, {4, 42, true}, {5, 42, true}, {5, 100, true},
                 {6, 42, false}, {0xFFFF, 42, false}, {0x100, 42, false}, {3, 41, false}, {3, 2, false}};
    for (const auto &c : cases) {
        std::vector<BYTE> t = table(c.version);
        // The buffer grows to the stated size but never shrinks below 42 bytes, so in the short
        // cases only the length passed in tells the reader to stop.
        t.resize(std::max<size_t>(t.size(), c.size));
        Panose out{};
        EXPECT_EQ(bPanoseFromOs2(t.data(), c.size, out.data()) != 0, c.read) << c.version << ", " << c.size;
        EXPECT_EQ(out, c.read ? digits : Panose{}) << "a refused table writes nothing: " << c.version;
    }
    Panose out{};
    EXPECT_FALSE(bPanoseFromOs2(nullptr, 42, out.data()));
    // The temporary table lives until the end of the full expression, so its data pointer is valid
    // during the call.
    EXPECT_FALSE(bPanoseFromOs2(table(1).data(), 42, nullptr));
}

TEST_F(PanoseLookup, TheSystemFontIsReadFromItsUprightFace) {
    OwnSession own;
    auto *s = static_cast<MappingSession *>(GlobalLock(own.handle()));
    // pGetSystemPanose takes no session argument, so one is bound before the call and released
    // after it.
    ASSERT_EQ(rcBindSession(s), MAI_OK);
    SetSystemDefaultFont("Maihq Serif");
    // The family also has an italic face, which an any-style lookup would choose; the third digit
    // must be 6 and the eighth 2, not 5 and 9.
    EXPECT_EQ(0, std::memcmp(pGetSystemPanose(), SERIF_REGULAR.data(), 10)) << "not the italic's digits";
    EXPECT_EQ(rcReleaseSession(s), MAI_OK);
    GlobalUnlock(own.handle());
}
