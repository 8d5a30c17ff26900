// The substitution library's C API at its edges: handles that are no
// session are refused untouched, indexes out of range and bad arguments
// are result codes with a message, every method has its two names, and a
// face without a number is measured from its glyphs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "maihq7_substitute.h"
#include "support/letter_shapes.h"
#include "support/request_session.h"
#include "support/truetype_writer.h"
#include "width_compare.h"

namespace {

// Opens one session per test on a settings file in a scratch folder. The folder is a member, so it
// outlasts the closing of the session in TearDown.
class SubstituteApi : public ::testing::Test {
protected:
    void SetUp() override { session = OpenRequestSession(folder.file("settings.bin")); }
    void TearDown() override {
        if (session) rcMAICloseMappingSession(session, MAI_CLOSE_DISCARD);
    }
    ScratchFolder folder;
    HGLOBAL session = nullptr;
};

TEST_F(SubstituteApi, RefusesWhatIsNoSession) {
    ASSERT_NE(session, nullptr);
    HGLOBAL list = nullptr;
    // The arguments are tag and value pairs of no fixed number, so MAI_TAG_END has to close them.
    ASSERT_EQ(rcMAIPackList(session, &list, MAI_TAG_NAME, "A List", MAI_TAG_END), MAI_OK);
    int made_up = 0;
    // Three ways to be no session: null, a live handle of another kind, and the address of a local
    // variable that was never a handle.
    for (HGLOBAL notSession : {static_cast<HGLOBAL>(nullptr), list, static_cast<HGLOBAL>(&made_up)}) {
        size_t count = 0;
        EXPECT_EQ(MaiExceptionCount(notSession, &count), MAI_SUB_ERR_ARGUMENT);
        // The message belongs to the latest call, so it is read before the next one can replace
        // it.
        EXPECT_STREQ(MaiLastMessage(), "not an open mapping session");
        EXPECT_EQ(MaiAddSpelling(notSession, "A", "B"), MAI_SUB_ERR_ARGUMENT);
        // Starts as a non-null pointer, so the null found afterwards proves that the refused call
        // cleared its output.
        MaiSubstituter *substituter = reinterpret_cast<MaiSubstituter *>(&made_up);
        EXPECT_EQ(MaiOpenSubstituter(notSession, nullptr, &substituter), MAI_SUB_ERR_ARGUMENT);
        EXPECT_EQ(substituter, nullptr);
    }
    // Freeing the list needs its session, so it happens here, before TearDown closes that session.
    rcMAIFreeList(session, list);
}

TEST_F(SubstituteApi, TablesRefuseBadIndexesAndKeepTheirEntries) {
    ASSERT_EQ(MaiAddException(session, "Missing Face", MAI_SUBSTITUTE_NAMED, "Arial"), MAI_SUB_OK);
    // A call that succeeds leaves the message empty.
    EXPECT_STREQ(MaiLastMessage(), "");
    size_t count = 0;
    ASSERT_EQ(MaiExceptionCount(session, &count), MAI_SUB_OK);
    MaiException entry{};
    // Valid indexes end at count - 1, so the count itself is the first one refused. It is read
    // from the table and not assumed to be 1.
    EXPECT_EQ(MaiGetException(session, count, &entry), MAI_SUB_ERR_ARGUMENT);
    EXPECT_EQ(std::string(MaiLastMessage()), "no table entry at index " + std::to_string(count));
    EXPECT_EQ(MaiRemoveException(session, count), MAI_SUB_ERR_ARGUMENT);
    EXPECT_EQ(MaiChangeException(session, 0, 9, "Arial"), MAI_SUB_ERR_ARGUMENT) << "no such kind";
    // A named substitute needs its name, so null is refused here; the other two kinds are added
    // with null further down.
    EXPECT_EQ(MaiAddException(session, "Other Face", MAI_SUBSTITUTE_NAMED, nullptr), MAI_SUB_ERR_ARGUMENT);
    size_t after = 0;
    ASSERT_EQ(MaiExceptionCount(session, &after), MAI_SUB_OK);
    // None of the refused calls above may have added or removed an entry.
    EXPECT_EQ(after, count);
    size_t at = 0;
    // The search ignores case, while the entry keeps the spelling it was added with.
    ASSERT_EQ(MaiFindException(session, "MISSING FACE", &at), MAI_SUB_OK);
    ASSERT_EQ(MaiGetException(session, at, &entry), MAI_SUB_OK);
    EXPECT_STREQ(entry.missing, "Missing Face");
    EXPECT_STREQ(entry.substitute, "Arial");
    EXPECT_EQ(MaiFindException(session, "Never There", &at), MAI_SUB_ERR_NOT_FOUND);
}

TEST_F(SubstituteApi, OptionsOutOfRangeAreRefused) {
    MaiSubstituter *substituter = nullptr;
    ASSERT_EQ(MaiOpenSubstituter(session, nullptr, &substituter), MAI_SUB_OK);
    // The first name is good and the second blank: a single blank name refuses the whole list.
    const char *blank[] = {"Arial", ""};
    MaiRun *run = nullptr;
    // The calls run while this array is being initialised, in the order written, so the
    // substituter must already be open. The loop afterwards only compares the stored codes.
    struct Case {
        const char *what;
        int rc;
    } cases[] = {
        {"tolerance 101", MaiSetTolerance(substituter, 101)},
        {"tolerance -2", MaiSetTolerance(substituter, -2)},
        {"spelling 3", MaiSetSpelling(substituter, 3)},
        {"a blank available font", MaiSetAvailable(substituter, blank, 2)},
        {"a blank requested font", MaiSubstitute(substituter, blank, 2, &run)},
        {"no substituter", MaiSetExplain(nullptr, 1)},
    };
    for (const Case &c : cases) EXPECT_EQ(c.rc, MAI_SUB_ERR_ARGUMENT) << c.what;
    EXPECT_EQ(run, nullptr);
    // Shows that -1 is a valid setting, which makes -2 in the table above the first value refused
    // below the range.
    EXPECT_EQ(MaiSetTolerance(substituter, -1), MAI_SUB_OK) << "the preference's";
    MaiCloseSubstituter(substituter);
}

TEST(SubstituteMethods, EachHasATokenAndWords) {
    // Walks the methods as consecutive numbers, so a method added after the last one has to move
    // the end of this loop and the check one past it.
    for (int m = MAI_METHOD_NONE; m <= MAI_METHOD_CLONE_FAMILY; ++m) {
        ASSERT_NE(MaiMethodName(m, MAI_NAME_TOKEN), nullptr) << m;
        EXPECT_NE(std::string(MaiMethodName(m, MAI_NAME_WORDS)), "") << m;
    }
    EXPECT_STREQ(MaiMethodName(MAI_METHOD_METRIC_CLONE, MAI_NAME_TOKEN), "metric-clone");
    EXPECT_EQ(MaiMethodName(MAI_METHOD_CLONE_FAMILY + 1, MAI_NAME_TOKEN), nullptr);
    EXPECT_EQ(MaiMethodName(-1, MAI_NAME_WORDS), nullptr);
}

// The outputs over a folder of two test faces: a run's width comparison is
// the direct one of its face's file, the installed check sees the folder's
// fonts only, and each kind of exception becomes the rule a user expects.
class SubstituteOutputs : public ::testing::Test {
protected:
    // Each step needs the one before: the fonts have to be on disk before the folder is opened,
    // and the session is opened with the device context of that folder, which is how it comes to
    // see the test faces.
    void SetUp() override {
        std::filesystem::create_directory(folder.file("fonts"));
        ASSERT_TRUE(WriteSansAndSerifFonts(folder.file("fonts")));
        ASSERT_EQ(MaiOpenFontsFolder(folder.file("fonts").c_str(), &fonts), MAI_SUB_OK) << MaiLastMessage();
        session = OpenRequestSession(folder.file("settings.bin"), "Arial", MaiFontsFolderDC(fonts));
    }
    // Goes backwards through what was opened, with the fonts folder last because the session and
    // the substituter were opened with it. A test that never calls Substitute gets here with a
    // null run and a null substituter.
    void TearDown() override {
        MaiFreeRun(run);
        MaiCloseSubstituter(substituter);
        if (session) rcMAICloseMappingSession(session, MAI_CLOSE_DISCARD);
        MaiCloseFontsFolder(fonts);
    }
    // To be called once per test, since a second call would overwrite the substituter and the run
    // that TearDown frees. An assertion that fails in here only leaves this helper, so callers
    // wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void Substitute(std::initializer_list<const char *> names) {
        std::vector<const char *> given(names);
        ASSERT_EQ(MaiOpenSubstituter(session, fonts, &substituter), MAI_SUB_OK) << MaiLastMessage();
        ASSERT_EQ(MaiSubstitute(substituter, given.data(), given.size(), &run), MAI_SUB_OK) << MaiLastMessage();
    }
    ScratchFolder folder;
    MaiFontsFolder *fonts = nullptr;
    HGLOBAL session = nullptr;
    MaiSubstituter *substituter = nullptr;
    MaiRun *run = nullptr;
};

TEST_F(SubstituteOutputs, AWidthComparisonIsTheDirectOneOfTheResultsFace) {
    ASSERT_NO_FATAL_FAILURE(Substitute({"Maihq Serif"}));
    // Counting on from 'A', the widths belong to A, B, C, D and E. B has 0 and is left out, which
    // is why 4 characters are compared and not 5.
    const double widths[] = {600, 0, 450, 700, 520};  // from 'A', one code unused
    MaiWidthComparison c{};
    ASSERT_EQ(MaiCompareWidths(run, 0, 'A', widths, 5, &c), MAI_SUB_OK) << MaiLastMessage();
    // Takes the file and the face index from the result itself, so both comparisons measure the
    // same face.
    WidthComparison direct = CompareWidths({'A', {600, 0, 450, 700, 520}}, MaiResultText(run, 0, MAI_TEXT_FILE),
                                           static_cast<int>(MaiResultNumber(run, 0, MAI_NUMBER_FACE_INDEX)));
    ASSERT_TRUE(direct.measured);
    EXPECT_DOUBLE_EQ(c.ratio, direct.ratio);
    EXPECT_EQ(c.characters, 4);
    EXPECT_EQ(c.reflows, bReflows(direct) ? 1 : 0);

    // With every width 0 nothing is left to compare, which is reported as not found; a bad result
    // index or a null array is an argument error instead.
    const double unused[] = {0, 0};
    EXPECT_EQ(MaiCompareWidths(run, 0, 'A', unused, 2, &c), MAI_SUB_ERR_NOT_FOUND) << "no character compared";
    EXPECT_EQ(MaiCompareWidths(run, 1, 'A', widths, 5, &c), MAI_SUB_ERR_ARGUMENT) << "past the last result";
    EXPECT_EQ(MaiCompareWidths(run, 0, 'A', nullptr, 5, &c), MAI_SUB_ERR_ARGUMENT);
}

TEST_F(SubstituteOutputs, OnlyTheSessionsFontsCountAsInstalled) {
    // The lookup ignores case, as "maihq sans" shows. "DejaVu Sans" is common on Linux systems, so
    // it could be found if the check looked beyond the session's own folder.
    struct {
        const char *family;
        int installed;
    } cases[] = {{"Maihq Serif", 1}, {"maihq sans", 1}, {"Not A Font", 0}, {"DejaVu Sans", 0}};
    for (const auto &c : cases) {
        // Starts at -1, which is neither answer, so a call that succeeds without setting it is
        // caught.
        int installed = -1;
        ASSERT_EQ(MaiFontInstalled(session, c.family, &installed), MAI_SUB_OK) << c.family;
        EXPECT_EQ(installed, c.installed) << c.family;
    }
    int installed = 0;
    EXPECT_EQ(MaiFontInstalled(nullptr, "Maihq Serif", &installed), MAI_SUB_ERR_ARGUMENT);
}

TEST_F(SubstituteOutputs, EachKindOfExceptionBecomesItsRuleAndARunAddsItsSubstitutes) {
    ASSERT_EQ(MaiAddException(session, "Bodoni", MAI_SUBSTITUTE_NAMED, "Maihq Serif"), MAI_SUB_OK);
    ASSERT_EQ(MaiAddException(session, "Futura", MAI_SUBSTITUTE_DEFAULT_FONT, nullptr), MAI_SUB_OK);
    ASSERT_EQ(MaiAddException(session, "Gill Sans", MAI_SUBSTITUTE_SYSTEM_DEFAULT, nullptr), MAI_SUB_OK);
    char defaultFont[MAI_NAME_SIZE] = {};
    // The "Futura" exception stands for whatever the default font is, so the expected name is read
    // from the session and not written into the test.
    ASSERT_EQ(rcMAIGetPreferences(session, MAI_PREF_DEFAULT_FONT, defaultFont, MAI_TAG_END), MAI_OK);
    // The font itself needs no rule, and an exception's family keeps its own.
    ASSERT_NO_FATAL_FAILURE(Substitute({"Maihq Sans", "BODONI", "Helvetica"}));
    MaiFontconfigRules *rules = nullptr;
    ASSERT_EQ(MaiMakeFontconfigRules(session, run, &rules), MAI_SUB_OK) << MaiLastMessage();
    std::vector<std::pair<std::string, std::string>> made;
    for (size_t i = 0; i < MaiFontconfigRuleCount(rules); ++i) {
        const char *requested = nullptr, *substitute = nullptr;
        ASSERT_EQ(MaiGetFontconfigRule(rules, i, &requested, &substitute, nullptr), MAI_SUB_OK);
        made.emplace_back(requested, substitute);
    }
    // Three exceptions and three requested fonts give four rules: "Maihq Sans" is present and adds
    // none, "BODONI" falls under the "Bodoni" exception whatever its case, and only "Helvetica"
    // adds one, from result 2. The exceptions come first, in the order they were added, and the
    // system default is written as "sans-serif".
    std::vector<std::pair<std::string, std::string>> expected{
        {"Bodoni", "Maihq Serif"}, {"Futura", defaultFont}, {"Gill Sans", "sans-serif"},
        {"Helvetica", MaiResultText(run, 2, MAI_TEXT_FAMILY)}};
    EXPECT_EQ(made, expected);
    EXPECT_NE(std::string(MaiFontconfigRulesText(rules)).find("<string>Gill Sans</string>"), std::string::npos);
    // The first index past the last rule is refused. Outputs that are not wanted may be null, as
    // the loop above does with the last one.
    EXPECT_EQ(MaiGetFontconfigRule(rules, made.size(), nullptr, nullptr, nullptr), MAI_SUB_ERR_ARGUMENT);
    EXPECT_EQ(MaiFontconfigAnswer(rules, 0, MAI_FACE_REGULAR, nullptr, nullptr, nullptr), MAI_SUB_ERR_ARGUMENT)
        << "fontconfig was not asked";
    MaiFreeFontconfigRules(rules);
}

// A folder of a face that carries no number ("Maihq Bare") and one that
// does (sans.ttf), both drawn with the same letters.
class MeasureApi : public SubstituteApi {
protected:
    // Replaces the base SetUp without calling it, because this session has to be opened with the
    // device context of the fonts folder, and that folder must be written first.
    void SetUp() override {
        TrueTypeFontSpec bare;
        bare.family = "Maihq Bare";
        // Ten zeros make this the face without a number. The second face leaves the field alone
        // and so gets the writer's default, the digits expected as stored further down.
        bare.panose = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        bare.glyphs = LetterGlyphs(LetterDesign{});
        ASSERT_TRUE(std::filesystem::create_directory(folder.file("fonts")));
        TrueTypeFontSpec numbered;
        numbered.family = "Maihq Numbered";
        // With the same outlines in both files, a difference in the results comes from the stored
        // number and not from the shapes.
        numbered.glyphs = bare.glyphs;
        ASSERT_TRUE(WriteTrueTypeFont(folder.file("fonts/bare.ttf"), bare));
        ASSERT_TRUE(WriteTrueTypeFont(folder.file("fonts/sans.ttf"), numbered));
        ASSERT_EQ(MaiOpenFontsFolder(folder.file("fonts").c_str(), &fonts), MAI_SUB_OK) << MaiLastMessage();
        session = OpenRequestSession(folder.file("settings.bin"), "Arial", MaiFontsFolderDC(fonts));
        ASSERT_EQ(MaiOpenSubstituter(session, fonts, &substituter), MAI_SUB_OK);
        // With no number database set, the bare face has only its glyphs to get a number from.
        ASSERT_EQ(MaiSetNumberDatabase(substituter, nullptr), MAI_SUB_OK);
    }
    // The base TearDown closes the session, so it runs between closing the substituter and closing
    // the fonts folder that both were opened with.
    void TearDown() override {
        MaiCloseSubstituter(substituter);
        SubstituteApi::TearDown();
        MaiCloseFontsFolder(fonts);
    }
    // Uses EXPECT because a fatal gtest assertion cannot be used in a function that returns a
    // value. If the call fails, the test goes on with whatever the zeroed array holds.
    std::vector<BYTE> Digits(const MaiMeasurement *m, int which) {
        BYTE digits[10] = {};
        EXPECT_EQ(MaiMeasurementDigits(m, which, digits), MAI_SUB_OK);
        return std::vector<BYTE>(digits, digits + 10);
    }
    MaiFontsFolder *fonts = nullptr;
    MaiSubstituter *substituter = nullptr;
};

TEST_F(MeasureApi, AFaceOrAFileIsMeasuredBesideItsStoredNumber) {
    struct Case {
        std::string asked, file, face, storedSource;
        std::vector<BYTE> stored;
    };
    const std::string sans = folder.file("fonts/sans.ttf");
    // A face asked for by name reports its file and its face name; a file asked for by path leaves
    // the face name empty. An empty source goes with ten zero digits and means that no number is
    // stored.
    const Case cases[] = {
        {"Maihq Bare", folder.file("fonts/bare.ttf"), "Maihq Bare Regular", "", std::vector<BYTE>(10, 0)},
        {sans, sans, "", "font file " + sans, {2, 11, 6, 4, 2, 2, 2, 2, 2, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.asked);
        MaiMeasurement *m = nullptr;
        ASSERT_EQ(MaiMeasure(substituter, c.asked.c_str(), &m), MAI_SUB_OK) << MaiLastMessage();
        EXPECT_EQ(std::string(MaiMeasurementText(m, MAI_MEASURE_TEXT_NAME)), c.asked);
        EXPECT_EQ(std::string(MaiMeasurementText(m, MAI_MEASURE_TEXT_FILE)), c.file);
        EXPECT_EQ(std::string(MaiMeasurementText(m, MAI_MEASURE_TEXT_FACE)), c.face);
        EXPECT_EQ(std::string(MaiMeasurementText(m, MAI_MEASURE_TEXT_STORED_SOURCE)), c.storedSource);
        // The expected flag follows from the source text: 0 for the bare face, 1 for the numbered
        // one.
        EXPECT_EQ(MaiMeasurementNumber(m, MAI_MEASURE_NUMBER_STORED), c.storedSource.empty() ? 0 : 1);
        EXPECT_EQ(Digits(m, MAI_DIGITS_STORED), c.stored);
        EXPECT_EQ(MaiMeasurementNumber(m, MAI_MEASURE_NUMBER_LATIN), 1);
        EXPECT_EQ(MaiMeasurementNumber(m, MAI_MEASURE_NUMBER_FACE_INDEX), 0);
        const std::vector<BYTE> measured = Digits(m, MAI_DIGITS_MEASURED);
        // The same two digits are expected for both faces, since they share their glyphs; whether
        // a number is stored makes no difference to what is measured.
        EXPECT_EQ(measured[0], 2);
        EXPECT_EQ(measured[1], 11) << "a sans";
        for (BYTE confidence : Digits(m, MAI_DIGITS_CONFIDENCE)) EXPECT_LE(confidence, 100);

        // Must be above zero because measure 0 is read next. The count itself is then the first
        // index past the end, which here gives the not found code, unlike an exception index out
        // of range.
        const long count = MaiMeasurementNumber(m, MAI_MEASURE_NUMBER_MEASURES);
        ASSERT_GT(count, 0);
        const char *name = nullptr, *meaning = nullptr;
        double value = 0;
        ASSERT_EQ(MaiMeasurementMeasure(m, 0, &name, &value, &meaning), MAI_SUB_OK);
        EXPECT_STREQ(name, "weight");
        // 700 / 80 is 8.75, so values from about 8.55 to 8.95 pass.
        EXPECT_NEAR(value, 700.0 / 80, 0.2) << "cap height over stem";
        EXPECT_STREQ(meaning, "cap height / H stem");
        EXPECT_EQ(MaiMeasurementMeasure(m, static_cast<size_t>(count), &name, &value, &meaning), MAI_SUB_ERR_NOT_FOUND);
        MaiFreeMeasurement(m);
    }
}

// The measured number is the bare face's in a run, with its source saying
// so, for the face asked for and for the face standing in.
TEST_F(MeasureApi, ARunTakesTheMeasuredNumberAndSaysWhereItCameFrom) {
    const char *names[] = {"Maihq Bare"};
    MaiRun *run = nullptr;
    ASSERT_EQ(MaiSubstitute(substituter, names, 1, &run), MAI_SUB_OK) << MaiLastMessage();
    // The whole text is compared, path included, so it has to be built from the scratch folder of
    // this run.
    const std::string source = "measured from the glyphs of " + folder.file("fonts/bare.ttf");
    // The face asked for is in the folder and stands in for itself, so both sources name the same
    // file.
    EXPECT_EQ(std::string(MaiResultText(run, 0, MAI_TEXT_FAMILY)), "Maihq Bare");
    EXPECT_EQ(std::string(MaiResultText(run, 0, MAI_TEXT_SUBSTITUTE_SOURCE)), source);
    EXPECT_EQ(std::string(MaiResultText(run, 0, MAI_TEXT_REQUESTED_SOURCE)), source);
    MaiMeasurement *m = nullptr;
    ASSERT_EQ(MaiMeasure(substituter, "Maihq Bare", &m), MAI_SUB_OK);
    // Compares two routes to the same digits: the number the run used for the requested face, and
    // a separate measurement of that face by name.
    BYTE requested[10] = {};
    ASSERT_EQ(MaiResultPanose(run, 0, MAI_PANOSE_REQUESTED, requested), MAI_SUB_OK);
    EXPECT_EQ(std::vector<BYTE>(requested, requested + 10), Digits(m, MAI_DIGITS_MEASURED));
    MaiFreeMeasurement(m);
    MaiFreeRun(run);
}

TEST_F(MeasureApi, WhatCannotBeMeasuredIsACodeWithAMessage) {
    const std::string junk = folder.file("junk.ttf"), fontsFolder = folder.file("fonts");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before anything tries to measure it. The file lies beside the fonts folder, not in it, and
    // is reached by its path alone.
    std::ofstream(junk) << "not a font";
    struct Case {
        const char *what;
        MaiSubstituter *substituter;
        const char *asked;
        int rc;
        std::string message;
    };
    // Tells two failures apart: a folder is not a font file at all and gives not found, while a
    // file that exists but holds no outlines gives the font error. The rows keep pointers into the
    // two path strings, which therefore have to outlive them.
    const Case cases[] = {
        {"no substituter", nullptr, "Maihq Bare", MAI_SUB_ERR_ARGUMENT, "no substituter or measurement"},
        {"no name", substituter, nullptr, MAI_SUB_ERR_ARGUMENT, "a font without a name"},
        {"an empty name", substituter, "", MAI_SUB_ERR_ARGUMENT, "a font without a name"},
        {"no such face", substituter, "Nothing Like It", MAI_SUB_ERR_NOT_FOUND,
         "no installed face or font file named Nothing Like It"},
        {"a folder", substituter, fontsFolder.c_str(), MAI_SUB_ERR_NOT_FOUND,
         "no installed face or font file named " + fontsFolder},
        {"no font", substituter, junk.c_str(), MAI_SUB_ERR_FONT,
         "not a font file with outlines the library can measure: " + junk},
    };
    int madeUp = 0;
    for (const Case &c : cases) {
        // Set to a non-null address before each call, so that the null check below proves the
        // output was cleared on every kind of failure.
        MaiMeasurement *m = reinterpret_cast<MaiMeasurement *>(&madeUp);
        EXPECT_EQ(MaiMeasure(c.substituter, c.asked, &m), c.rc) << c.what;
        EXPECT_EQ(std::string(MaiLastMessage()), c.message) << c.what;
        EXPECT_EQ(m, nullptr) << c.what;
    }
    BYTE digits[10] = {};
    // Each reader answers a null measurement in its own way: an error code, -1 or an empty string.
    // Freeing null is allowed.
    EXPECT_EQ(MaiMeasurementDigits(nullptr, MAI_DIGITS_MEASURED, digits), MAI_SUB_ERR_ARGUMENT);
    EXPECT_EQ(MaiMeasurementNumber(nullptr, MAI_MEASURE_NUMBER_LATIN), -1);
    EXPECT_STREQ(MaiMeasurementText(nullptr, MAI_MEASURE_TEXT_FILE), "");
    MaiFreeMeasurement(nullptr);
}

TEST(SubstituteDigits, EachDigitOfEachKindHasAName) {
    // What a digit means depends on the kind: digit 1 is "serif style" for kind 2 but "tool kind"
    // for kind 3. Digits run from 0 to 9, so -1 and 10 have no name and give null.
    const struct {
        int kind, digit;
        const char *name;
    } cases[] = {
        {2, 0, "family kind"}, {2, 1, "serif style"}, {2, 9, "x-height"},
        {3, 1, "tool kind"},   {5, 4, "aspect ratio and contrast"}, {0, 2, "weight"},
        {2, -1, nullptr},      {2, 10, nullptr},
    };
    for (const auto &c : cases) {
        const char *name = MaiDigitName(c.kind, c.digit);
        if (c.name == nullptr) EXPECT_EQ(name, nullptr) << c.kind << " " << c.digit;
        else EXPECT_STREQ(name, c.name) << c.kind << " " << c.digit;
    }
}

}  // namespace
