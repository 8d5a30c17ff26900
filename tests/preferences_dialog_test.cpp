// The preferences dialog, where the scenarios cannot look: the changed flag
// itself (not whether the settings count as changed, which the built-in
// spellings decide), and the PANOSE number stored with the default font.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include "platform/portable/portable.h"
#include "support/request_session.h"
#include "support/scripted_desktop.h"
#include "support/truetype_writer.h"

namespace {

// Runs the preferences dialog from small scripts and then reads the session's settings directly.
// Each case opens a session over a scratch folder holding two fonts, Arial and Times New Roman,
// forces a default font with a deliberately wrong number, and sets the tolerance to 50. The script
// then ends the dialog with button 1 or 2. What remains is compared with the case: tolerance, font
// name, label, PANOSE bytes and the raw changed flag.
constexpr Panose TIMES_NEW_ROMAN = {2, 2, 6, 3, 5, 4, 5, 2, 3, 4};
// Differs from the Times New Roman number from the second byte on, so finding it afterwards proves
// the number was left or put back, not looked up again.
constexpr Panose STALE = {2, 1, 1, 1, 1, 1, 1, 1, 1, 1};

struct Case {
    // Becomes the test's name, so it must be unique and hold only letters, digits and underscores.
    const char *what;
    const char *systemFont;
    const char *defaultFont;
    const char *script;
    WORD tolerance;
    const char *expectedFont;
    Panose expectedPanose;
    DWORD changed;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.what; }

std::string CaseName(const ::testing::TestParamInfo<Case> &param) { return param.param.what; }

class PreferencesDialog : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder.file("fonts"));
        ASSERT_TRUE(WriteTrueTypeFont(folder.file("fonts/arial.ttf"), TrueTypeFontSpec{"Arial"}));
        ASSERT_TRUE(WriteTrueTypeFont(folder.file("fonts/times.ttf"), TrueTypeFontSpec{"Times New Roman"}));
        dc = PortableCreateFolderDC(folder.file("fonts").c_str());
        ASSERT_NE(dc, nullptr);
        session = OpenRequestSession(folder.file("vomr10.bin"), GetParam().systemFont, dc);
        ASSERT_NE(session, nullptr);
        // Comes after the session is opened, so the forced pair is what the dialog starts from,
        // even for a font the folder lacks.
        ForceDefaultFont(session, GetParam().defaultFont, STALE);
        WORD tolerance = 50;
        ASSERT_EQ(rcMAISetPreferences(session, MAI_PREF_TOLERANCE, &tolerance, MAI_TAG_END), MAI_OK);
    }
    void TearDown() override {
        // The session was opened on this device context, so it is closed before the context goes.
        rcMAICloseMappingSession(session, MAI_CLOSE_DISCARD);
        PortableDeleteDC(dc);
    }

    ScratchFolder folder;
    HDC dc = nullptr;
    HGLOBAL session = nullptr;
};

TEST_P(PreferencesDialog, LeavesTheDefaultFontAndTheChangedFlag) {
    const Case &c = GetParam();
    ASSERT_EQ(iInstallScriptedDesktop(c.script), 0);
    EXPECT_EQ(rcMAIEditPreferences(session), 0);
    EXPECT_EQ(iRemoveScriptedDesktop(), 0);

    SessionPeek peek(session);
    SessionSettings *settings = peek.settings();
    EXPECT_EQ(wGetTolerance(settings), c.tolerance);
    EXPECT_STREQ(pGetDefaultFont(settings), c.expectedFont);
    EXPECT_EQ(std::string(pGetDefaultFontLabel(settings)), std::string(c.expectedFont) + " (PANOSE default)");
    EXPECT_EQ(std::memcmp(pGetDefaultPanose(settings), c.expectedPanose.data(), 10), 0);
    EXPECT_EQ(settings->changed, c.changed);
}

// Replacing a missing font is separate from the user's edits: with neither font present, Arial
// stays even after button 2, but only button 1 sets the flag.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferencesDialog,
    ::testing::Values(
        Case{"cancel_restores_tolerance_and_font", "Arial", "Arial",
             "scroll 601 thumb 20\nchoose 606 \"Times New Roman\"\nclick 2\n", 50, "Arial", STALE, 0},
        Case{"ok_keeps_the_chosen_font_with_its_number", "Arial", "Arial",
             "scroll 601 thumb 20\nchoose 606 \"Times New Roman\"\nclick 1\n", 20, "Times New Roman",
             TIMES_NEW_ROMAN, 1},
        // The system font comes with its own number, never the gone font's.
        Case{"a_gone_font_gives_way_to_the_system_font", "Times New Roman", "Gone Sans", "click 1\n", 50,
             "Times New Roman", TIMES_NEW_ROMAN, 0},
        Case{"first_family_when_nothing_matches", "Nowhere Sans", "Gone Sans", "click 1\n", 50, "Arial", ARIAL,
             1},
        Case{"the_first_family_survives_cancel", "Nowhere Sans", "Gone Sans", "click 2\n", 50, "Arial", ARIAL, 0}),
    CaseName);

}  // namespace
