// A map request with the results dialog: what the host gets back after the
// user overrode a substitute, what a later request makes of the exception
// kept from it, and when a request shows the dialog at all.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "session/registry.h"
#include "lists/font_list.h"
#include "maihq7_desktop.h"
#include "platform/winapi.h"
#include "support/request_session.h"
#include "support/scripted_desktop.h"

namespace {

constexpr Panose COURIER = {2, 7, 5, 9, 2, 2, 5, 2, 4, 4};
constexpr DWORD NONE = 0xFFFFFFFFu;

class ResultsRequest : public ::testing::Test {
protected:
    void SetUp() override {
        session = OpenRequestSession(folder.file("vomr10.bin"), "Arial");
        ASSERT_NE(session, nullptr);
        ForceDefaultFont(session, "Courier", COURIER);
        WORD tolerance = 50;
        ASSERT_EQ(rcMAISetPreferences(session, MAI_PREF_TOLERANCE, &tolerance, MAI_TAG_END), MAI_OK);
    }
    void TearDown() override {
        for (HGLOBAL list : lists) rcMAIFreeList(session, list);
        rcMAICloseMappingSession(session, MAI_CLOSE_DISCARD);
    }
    // Makes the request with a user at the screen who does `script`;
    // *failures counts the script's steps that did not go as written.
    HGLOBAL mapSeated(HGLOBAL available, HGLOBAL requested, UINT results, const char *script, int *failures) {
        EXPECT_EQ(iInstallScriptedDesktop(script), 0);
        HGLOBAL result = map(available, requested, results);
        *failures = iRemoveScriptedDesktop();
        return result;
    }
    HGLOBAL keep(HGLOBAL list) {
        if (list) lists.push_back(list);
        return list;
    }
    HGLOBAL pack(const std::vector<TestFont> &fonts) { return keep(PackFonts(session, fonts)); }
    HGLOBAL map(HGLOBAL available, HGLOBAL requested, UINT results) {
        return keep(hMAIMapRequest(session, available, requested, 2, results, 1));
    }

    ScratchFolder folder;
    HGLOBAL session = nullptr;
    std::vector<HGLOBAL> lists;
};

// The host's example request: "Arial" and "Palatino" requested, "Arial" and
// "Times New Roman" available.  The user gives "Palatino" to "Arial" and
// keeps that as an exception.
TEST_F(ResultsRequest, AnOverrideReachesTheHostAndTheNextRequest) {
    HGLOBAL available = pack({{"Arial", std::nullopt, 1}, {"Times New Roman", std::nullopt, 2}});
    HGLOBAL requested = pack({{"Arial", std::nullopt, 8}, {"Palatino", std::nullopt, 7}});

    int failures = 0;
    HGLOBAL result = mapSeated(available, requested, MAI_RESULTS_SHOW,
                               "choose 703 row 1\n"
                               "choose 702 \"Arial\"\n"
                               "click 1\n"
                               "message \"Save Changes\" \"Save changes to your font matching exceptions file?\" answer Yes\n",
                               &failures);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(failures, 0);

    std::vector<ResultRow> rows = UnpackAll(session, result);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Arial");
    EXPECT_EQ(rows[0].hostValue, 8u);
    EXPECT_EQ(rows[0].matchKind, MATCH_BY_NAME);
    EXPECT_EQ(rows[0].substituteHostValue, 1u);
    EXPECT_EQ(FlagsOf(result, 0), 0u);
    // Palatino now stands on the font the user chose, whose host value it
    // carries; the request's own choice was Times New Roman by PANOSE.
    EXPECT_EQ(rows[1].name, "Arial");
    EXPECT_EQ(rows[1].hostValue, 7u);
    EXPECT_EQ(rows[1].matchKind, MATCH_BY_PANOSE);
    EXPECT_EQ(rows[1].substituteHostValue, 1u);
    EXPECT_EQ(rows[1].permanent, 0);
    EXPECT_EQ(FlagsOf(result, 1), FR_CHANGED);

    // A later request, without the dialog, repeats the choice by exception.
    HGLOBAL again = map(available, requested, 2);
    ASSERT_NE(again, nullptr);
    rows = UnpackAll(session, again);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].name, "Arial");
    EXPECT_EQ(rows[1].hostValue, 7u);
    EXPECT_EQ(rows[1].matchKind, MATCH_BY_NAME);
    EXPECT_EQ(rows[1].substituteHostValue, 1u);
    EXPECT_EQ(FlagsOf(again, 1), 0u);
}

// A default font chosen in the dialog is no available record: the host
// value of the substitute says so.
TEST_F(ResultsRequest, ADefaultFontChosenCarriesNoSubstituteHostValue) {
    HGLOBAL available = pack({{"Arial", std::nullopt, 1}, {"Times New Roman", std::nullopt, 2}});
    HGLOBAL requested = pack({{"Palatino", std::nullopt, 7}});
    int failures = 0;
    HGLOBAL result = mapSeated(available, requested, MAI_RESULTS_SHOW,
                               "choose 702 \"Arial (system default)\"\n"
                               "click 1\n"
                               "message \"Save Changes\" \"Save changes to your font matching exceptions file?\" answer No\n",
                               &failures);
    EXPECT_EQ(failures, 0);
    ASSERT_NE(result, nullptr);
    std::vector<ResultRow> rows = UnpackAll(session, result);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "Arial");
    EXPECT_EQ(rows[0].substituteHostValue, NONE);
    EXPECT_EQ(FlagsOf(result, 0), FR_SYSTEM_DEFAULT | FR_CHANGED);
}

// Whether a request shows the dialog: "show" always (failing when nobody
// can see it), "by preference" when the preference is on and someone is
// at the screen, any other mode never.
TEST_F(ResultsRequest, ShowsTheDialogOnlyWhenAskedAndSomeoneCanSeeIt) {
    struct {
        UINT mode;
        DWORD showResults;
        bool seated;
        bool shown;
        bool fails;
    } cases[] = {
        {MAI_RESULTS_SHOW, 0, true, true, false},
        {MAI_RESULTS_SHOW, 0, false, false, true},
        {MAI_RESULTS_BY_PREFERENCE, 65536, true, true, false},
        {MAI_RESULTS_BY_PREFERENCE, 1, false, false, false},
        {MAI_RESULTS_BY_PREFERENCE, 0, true, false, false},
        {0x101, 65536, true, true, false},
        {2, 65536, true, false, false},
    };
    HGLOBAL available = pack({{"Arial", std::nullopt, 1}});
    HGLOBAL requested = pack({{"Helvetica", std::nullopt, 2}});
    for (const auto &c : cases) {
        ASSERT_EQ(rcMAISetPreferences(session, MAI_PREF_SHOW_RESULTS, &c.showResults, MAI_TAG_END), MAI_OK);
        // A user who closes the dialog with OK; a script left unplayed
        // means nobody saw a dialog.
        int unplayed = 0;
        HGLOBAL result = nullptr;
        if (c.seated)
            result = mapSeated(available, requested, c.mode, "click 1\n", &unplayed);
        else
            result = map(available, requested, c.mode);
        EXPECT_EQ(result == nullptr, c.fails) << c.mode << " " << c.showResults << " " << c.seated;
        EXPECT_EQ(c.seated && unplayed == 0, c.shown) << c.mode << " " << c.showResults << " " << c.seated;
        EXPECT_EQ(pCurrentSession() == nullptr, c.fails);
        EXPECT_EQ(PortableDialogCount(), 0);
    }
}

}  // namespace
