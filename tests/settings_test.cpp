// The session's preferences through the preference exports and the
// settings operations: the defaults as reported, the tag-list rules, the
// clamping, and the default font's fallback to the system default font.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "session/registry.h"
#include "lists/exceptions.h"
#include "lists/spellings.h"
#include "maihq7.h"
#include "platform/portable/portable.h"
#include "settings/settings.h"
#include "support/scratch_folder.h"
#include "support/session_peek.h"
#include "support/truetype_writer.h"

namespace {

// Drives a session's preferences through the get and set exports and, where those cannot reach,
// through the settings record that SessionPeek exposes. The fixture gives each test a fresh
// session on a device context over a scratch folder holding a single font, so that this one name
// counts as installed. Tests set a value, then read it back with the small getters, because a set
// can succeed and still store something else. The system font and its digits are set without a
// session, and a default font that is not installed falls back to them.
const std::string INSTALLED = "Maihq Installed";

class Preferences : public ::testing::Test {
protected:
    // The order matters: the font file is in the folder before the device context is made over it,
    // and the context exists before the session opened on it.
    void SetUp() override {
        fonts = folder.file("fonts");
        ASSERT_TRUE(std::filesystem::create_directory(fonts));
        TrueTypeFontSpec spec;
        spec.family = INSTALLED;
        ASSERT_TRUE(WriteTrueTypeFont(fonts + "/installed.ttf", spec));
        dc = PortableCreateFolderDC(fonts.c_str());
        ASSERT_NE(dc, nullptr);
        session = Open(folder.file("vomr10.bin"));
        ASSERT_NE(session, nullptr);
    }
    // The session goes before the device context it was opened on. The handle is null when SetUp
    // stopped early or when a test has closed the session itself.
    void TearDown() override {
        if (session) rcMAICloseMappingSession(session, MAI_CLOSE_DISCARD);
        PortableDeleteDC(dc);
    }
    // A refused open is recorded without stopping the test, so the caller has to check the
    // returned handle for null.
    HGLOBAL Open(const std::string &path) {
        HGLOBAL s = nullptr;
        EXPECT_EQ(rcMAIOpenMappingSession(&s, path.c_str(), dc, "Test System", nullptr, 0), MAI_OK);
        return s;
    }
    // 0xEEEE lies outside the 0 to 100 a tolerance can hold, so an output the export left
    // unwritten cannot pass for a stored value.
    WORD Tolerance() {
        WORD t = 0xEEEE;
        EXPECT_EQ(rcMAIGetPreferences(session, MAI_PREF_TOLERANCE, &t, MAI_TAG_END), MAI_OK);
        return t;
    }
    WORD Mapping() {
        WORD m = 0xEEEE;
        EXPECT_EQ(rcMAIGetPreferences(session, MAI_PREF_MAPPING, &m, MAI_TAG_END), MAI_OK);
        return m;
    }
    // The buffer holds no zero beforehand, so the end of the name has to come from the export.
    std::string DefaultFont() {
        char name[64];
        std::memset(name, '#', sizeof name);
        EXPECT_EQ(rcMAIGetPreferences(session, MAI_PREF_DEFAULT_FONT, name, MAI_TAG_END), MAI_OK);
        return name;
    }

    ScratchFolder folder;
    std::string fonts;
    HDC dc = nullptr;
    HGLOBAL session = nullptr;
};

TEST_F(Preferences, DefaultsAsTheExportsReportThem) {
    // A newly opened session answers 0x10000, while after setting 8 or 9 the answer is 1. Callers
    // must test for nonzero, not compare with TRUE.
    EXPECT_EQ(bMAIMappingEnabled(session), 0x10000);
    DWORD show = 0;
    WORD mapping = 0, tolerance = 0;
    char name[42] = {};
    // One call takes several tag and pointer pairs. The compiler cannot check the pointers, so
    // each must fit its tag: a DWORD for show results, a WORD for mapping and tolerance, a
    // character buffer for the font.
    EXPECT_EQ(rcMAIGetPreferences(session, MAI_PREF_SHOW_RESULTS, &show, MAI_PREF_MAPPING, &mapping,
                                  MAI_PREF_TOLERANCE, &tolerance, MAI_PREF_DEFAULT_FONT, name, MAI_TAG_END),
              MAI_OK);
    EXPECT_EQ(show, 0x10000u);
    EXPECT_EQ(mapping, 8);
    EXPECT_EQ(tolerance, 50);
    // The open tests the default font against the screen's fonts.
    EXPECT_TRUE(std::string(name) == "Courier" || std::string(name) == "Test System") << name;
    SessionPeek peek(session);
    EXPECT_EQ(std::string(pGetDefaultFontLabel(peek.settings())), std::string(name) + " (PANOSE default)");
}

// A list without a single preference is an error for both exports, and the refused set leaves
// tolerance and mapping at their defaults.
TEST_F(Preferences, OnlyTheEndTagIsRefused) {
    EXPECT_EQ(rcMAIGetPreferences(session, MAI_TAG_END), MAI_ERR_NO_TAGS);
    EXPECT_EQ(rcMAISetPreferences(session, MAI_TAG_END), MAI_ERR_NO_TAGS);
    EXPECT_EQ(Tolerance(), 50);
    EXPECT_EQ(Mapping(), 8);
}

TEST_F(Preferences, BadTagStopsAfterTheEarlierTagsTookEffect) {
    WORD forty = 40, forbid = 1;
    // Tags are applied one at a time with no rollback: 40 is stored, 99 ends the call, and the
    // mapping pair behind it is never reached. Had it been, the value 1 would read back as 0
    // instead of 8.
    EXPECT_EQ(rcMAISetPreferences(session, MAI_PREF_TOLERANCE, &forty, 99u, &forbid, MAI_PREF_MAPPING, &forbid,
                                  MAI_TAG_END),
              MAI_ERR_BAD_TAG);
    EXPECT_EQ(Tolerance(), 40);
    EXPECT_EQ(Mapping(), 8);

    // The sentinel shows that a refused tag leaves the caller's variable unwritten.
    for (unsigned bad : {0u, 1u, 7u, 12u, 253u, 0x10008u}) {
        WORD out = 0xEEEE;
        EXPECT_EQ(rcMAIGetPreferences(session, bad, &out, MAI_TAG_END), MAI_ERR_BAD_TAG) << bad;
        EXPECT_EQ(out, 0xEEEE) << bad;
    }
}

// The value travels as a WORD but is clamped as a signed number: -5 is passed as 0xFFFB and stored
// as 0, whereas an unsigned reading, 65531, would have given 100.
TEST_F(Preferences, ToleranceIsClamped) {
    const struct {
        int given;
        WORD stored;
    } cases[] = {{150, 100}, {-5, 0}, {0, 0}, {100, 100}, {101, 100}, {37, 37}, {-32768, 0}, {32767, 100}};
    for (auto c : cases) {
        WORD value = static_cast<WORD>(c.given);
        EXPECT_EQ(rcMAISetPreferences(session, MAI_PREF_TOLERANCE, &value, MAI_TAG_END), MAI_OK);
        EXPECT_EQ(Tolerance(), c.stored) << c.given;
    }
}

// Setting 9 enables matching but reads back as 8, and other values read back as 0. The whole word
// counts: 0x0108 has 8 in its low byte and still disables.
TEST_F(Preferences, OnlyEightAndNineAllowMatching) {
    const struct {
        WORD given;
        WORD reported;
        BOOL enabled;
    } cases[] = {{8, 8, 1}, {1, 0, 0}, {9, 8, 1}, {0, 0, 0}, {10, 0, 0}, {0xFFFF, 0, 0}, {0x0108, 0, 0}};
    for (auto c : cases) {
        // The set returns MAI_OK even for a value that ends up as 0, so only reading back tells
        // what was stored.
        EXPECT_EQ(rcMAISetPreferences(session, MAI_PREF_MAPPING, &c.given, MAI_TAG_END), MAI_OK);
        EXPECT_EQ(Mapping(), c.reported) << c.given;
        EXPECT_EQ(bMAIMappingEnabled(session), c.enabled) << c.given;
    }
}

// Unlike tolerance and mapping, the full 32 bits survive. The output starts at 7, which is none of
// the tested values.
TEST_F(Preferences, ShowResultsIsStoredUnchanged) {
    for (DWORD value : {0u, 1u, 0x10000u, 0xDEADBEEFu}) {
        DWORD back = 7;
        EXPECT_EQ(rcMAISetPreferences(session, MAI_PREF_SHOW_RESULTS, &value, MAI_TAG_END), MAI_OK);
        EXPECT_EQ(rcMAIGetPreferences(session, MAI_PREF_SHOW_RESULTS, &back, MAI_TAG_END), MAI_OK);
        EXPECT_EQ(back, value);
    }
}

// Moving the tolerance from 50 to 10 is a real change, so the zero flag is not owed to an
// unchanged value.
TEST_F(Preferences, ExportsNeverTouchTheChangedFlag) {
    WORD tolerance = 10;
    EXPECT_EQ(rcMAISetPreferences(session, MAI_PREF_TOLERANCE, &tolerance, MAI_TAG_END), MAI_OK);
    SessionPeek peek(session);
    EXPECT_EQ(peek.settings()->changed, 0u);
}

TEST_F(Preferences, UnusableHandles) {
    WORD out = 0;
    EXPECT_EQ(rcMAIGetPreferences(nullptr, MAI_PREF_TOLERANCE, &out, MAI_TAG_END), MAI_ERR_FAILED);
    EXPECT_EQ(rcMAISetPreferences(nullptr, MAI_PREF_TOLERANCE, &out, MAI_TAG_END), MAI_ERR_FAILED);
    EXPECT_EQ(bMAIMappingEnabled(nullptr), 0);

    // The settings handle is taken out of the session and kept here, so that it can be put back
    // before the session is closed.
    HGLOBAL settings;
    {
        SessionPeek peek(session);
        settings = peek.session()->hSettings;
        peek.session()->hSettings = nullptr;
    }
    EXPECT_EQ(rcMAIGetPreferences(session, MAI_PREF_TOLERANCE, &out, MAI_TAG_END), MAI_ERR_SETTINGS);
    // The settings are looked at before the tag list: with only the end tag this would otherwise
    // be MAI_ERR_NO_TAGS.
    EXPECT_EQ(rcMAISetPreferences(session, MAI_TAG_END), MAI_ERR_SETTINGS);
    EXPECT_EQ(bMAIMappingEnabled(session), 0);
    {
        SessionPeek peek(session);
        peek.session()->hSettings = settings;
    }
    // Nothing was left locked by the refused calls.
    EXPECT_FALSE(GlobalUnlock(session));
    EXPECT_FALSE(GlobalUnlock(settings));

    // The member is cleared first so that TearDown does not close the session a second time; the
    // local copy serves to try the stale handle.
    HGLOBAL closed = session;
    session = nullptr;
    ASSERT_EQ(rcMAICloseMappingSession(closed, MAI_CLOSE_DISCARD), MAI_OK);
    EXPECT_EQ(rcMAIGetPreferences(closed, MAI_PREF_TOLERANCE, &out, MAI_TAG_END), MAI_ERR_FAILED);
    EXPECT_EQ(bMAIMappingEnabled(closed), 0);
}

// As with a bad tag, pairs ahead of the null pointer keep their effect and the rest is dropped.
TEST_F(Preferences, NullPointerStopsTheList) {
    WORD tolerance = 20;
    EXPECT_EQ(rcMAISetPreferences(session, MAI_PREF_TOLERANCE, &tolerance, MAI_PREF_MAPPING, nullptr, MAI_TAG_END),
              MAI_ERR_FAILED);
    EXPECT_EQ(Tolerance(), 20);
    EXPECT_EQ(Mapping(), 8);
    EXPECT_EQ(rcMAIGetPreferences(session, MAI_PREF_DEFAULT_FONT, nullptr, MAI_TAG_END), MAI_ERR_FAILED);
}

TEST_F(Preferences, DefaultFontMustBeInstalled) {
    const BYTE digits[10] = {2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
    {
        // Distinct digits are planted so that keeping them and replacing them can be told apart.
        SessionPeek peek(session);
        SetDefaultPanose(peek.settings(), digits);
    }
    // The installed name has to come first: a fallback replaces the planted digits with the system
    // font's, and a later installed name would keep those.
    const struct {
        std::string given;
        std::string stored;
    } cases[] = {
        {INSTALLED, INSTALLED},
        {"Not Installed Anywhere", "Test System"},
        {"", "Test System"},
        {std::string(60, 'Z'), "Test System"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(rcMAISetPreferences(session, MAI_PREF_DEFAULT_FONT, c.given.c_str(), MAI_TAG_END), MAI_OK);
        EXPECT_EQ(DefaultFont(), c.stored) << c.given;
        SessionPeek peek(session);
        EXPECT_EQ(std::string(pGetDefaultFontLabel(peek.settings())), c.stored + " (PANOSE default)");
        // An installed font keeps the digits it had; the system font brings its own.
        const BYTE *expected = c.stored == INSTALLED ? digits : pGetSystemPanose();
        EXPECT_EQ(std::memcmp(pGetDefaultPanose(peek.settings()), expected, 10), 0) << c.given;
    }
}

// The installed-font test of a default font runs on the session the call
// names, whichever session the process has bound, or none.
TEST_F(Preferences, TheNamedSessionDecidesWhetherTheDefaultFontIsInstalled) {
    ScratchFolder elsewhere;  // a device context without the font
    HDC bare = PortableCreateFolderDC(elsewhere.path().c_str());
    ASSERT_NE(bare, nullptr);
    HGLOBAL other = nullptr;
    ASSERT_EQ(rcMAIOpenMappingSession(&other, folder.file("other.bin").c_str(), bare, "Test System", nullptr, 0),
              MAI_OK);
    struct Case {
        const char *why;
        void (*arrange)(HGLOBAL other);
    };
    // The first case arranges nothing, since the other session was opened after the fixture's own.
    const Case cases[] = {
        {"another session is bound", [](HGLOBAL) {}},
        {"a failed map request left no session bound",
         [](HGLOBAL o) {
             // The list is packed before the failure is armed, because packing needs memory too;
             // passing 0 afterwards disarms it. The casts give the variadic tags a definite width.
             HGLOBAL one = nullptr;
             rcMAIPackList(o, &one, unsigned(MAI_TAG_NAME), "Only", unsigned(MAI_TAG_END));
             PortableFailAllocationAt(1);  // the result list
             EXPECT_EQ(hMAIMapRequest(o, one, one, 2, 2, 1), nullptr);
             PortableFailAllocationAt(0);
             rcMAIFreeList(o, one);
             EXPECT_EQ(pCurrentSession(), nullptr);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        c.arrange(other);
        EXPECT_EQ(rcMAISetPreferences(session, MAI_PREF_DEFAULT_FONT, INSTALLED.c_str(), MAI_TAG_END), MAI_OK);
        EXPECT_EQ(DefaultFont(), INSTALLED);
        // The same name on the session without the font must fall back, which shows that the
        // handle passed decides and not the last session used.
        EXPECT_EQ(rcMAISetPreferences(other, MAI_PREF_DEFAULT_FONT, INSTALLED.c_str(), MAI_TAG_END), MAI_OK);
        char name[64] = "";
        EXPECT_EQ(rcMAIGetPreferences(other, MAI_PREF_DEFAULT_FONT, name, MAI_TAG_END), MAI_OK);
        EXPECT_STREQ(name, "Test System") << "not on the other session's device context";
    }
    ASSERT_EQ(rcMAICloseMappingSession(other, MAI_CLOSE_DISCARD), MAI_OK);
    PortableDeleteDC(bare);
}

TEST_F(Preferences, OperationsOnTheRecord) {
    SessionPeek peek(session);
    SessionSettings *s = peek.settings();
    EXPECT_EQ(wSetMappingPreference(s, 0), 8);  // returns the previous value
    EXPECT_EQ(wSetMappingPreference(s, 9), 0);
    EXPECT_EQ(GetMappingAllowed(s), 1u);
    // Unlike the mapping setter, this one returns the value as stored: 250 becomes 100, while the
    // previous value was 50.
    EXPECT_EQ(wSetTolerance(s, 250), 100);

    // The copy is taken with tolerance 100, show results 0x10000 and the changed flag 0. Restoring
    // brings back all three, so the flag set in between is lost as well.
    SavePreferencesCopy(s);
    wSetTolerance(s, 3);
    SetShowResults(s, 0);
    SetSettingsChanged(s, 1);
    RestorePreferencesCopy(s);
    EXPECT_EQ(wGetTolerance(s), 100);
    EXPECT_EQ(GetShowResults(s), 0x10000u);
    EXPECT_EQ(s->changed, 0u);

    SetDefaultPanose(s, nullptr);  // none: nothing happens
    SetSystemPanose(nullptr);

    // Any one of the three flags is enough. Both sides are compared with 0 because the result need
    // only be nonzero.
    const struct {
        DWORD changed, exceptions, spellings;
        BOOL expected;
    } cases[] = {{0, 0, 0, FALSE}, {1, 0, 0, TRUE}, {0, 1, 0, TRUE}, {0, 0, 1, TRUE}, {0x100, 1, 1, TRUE}};
    for (auto c : cases) {
        SetSettingsChanged(s, c.changed);
        vSetExceptionsModified(s, c.exceptions);
        vSetSpellingsModified(s, c.spellings);
        EXPECT_EQ(bSettingsChanged(s) != 0, c.expected != 0);
    }
}

TEST(SystemFont, NameIsStoredUncheckedAndLabelled) {
    SetSystemFont("Nowhere Sans");
    EXPECT_STREQ(pGetSystemFont(), "Nowhere Sans");
    EXPECT_STREQ(pGetSystemFontLabel(), "Nowhere Sans (system default)");
    // Eighty characters are cut to 41, and the label is built from the cut name.
    SetSystemFont(std::string(80, 'k').c_str());
    EXPECT_EQ(std::string(pGetSystemFont()), std::string(41, 'k'));
    EXPECT_EQ(std::string(pGetSystemFontLabel()), std::string(41, 'k') + " (system default)");
    const BYTE digits[10] = {2, 11, 6, 4, 2, 2, 2, 2, 2, 4};
    SetSystemPanose(digits);
    EXPECT_EQ(std::memcmp(pGetSystemPanose(), digits, 10), 0);
}

}  // namespace
