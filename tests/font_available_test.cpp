// The installed-font test: a face name is available when the bound
// session's device context (or, without one, the screen's) shows at least
// one font of it.
#include <gtest/gtest.h>

#include <string>

#include "fontinfo/font_available.h"
#include "session/registry.h"
#include "session/session.h"
#include "maihq7.h"
#include "platform/portable/portable.h"
#include "support/bitmap_font_writer.h"
#include "support/scratch_folder.h"
#include "support/truetype_writer.h"

namespace {

TrueTypeFontSpec face(const std::string &family, int weight = 400, bool italic = false) {
    TrueTypeFontSpec spec;
    spec.family = family;
    spec.weight = weight;
    spec.italic = italic;
    return spec;
}

// A session block of this process bound in the registry for the lifetime
// of the object, with the device context the host would have given.
class BoundSession {
public:
    // GHND gives zeroed memory, so every field not set here starts as 0. The process id and the
    // device context are stored before bind(), so the block is complete when the registry first
    // sees it. It stays locked for the object's lifetime because session_ points into it.
    explicit BoundSession(HDC dc) {
        handle_ = GlobalAlloc(GHND, sizeof(MappingSession));
        session_ = static_cast<MappingSession *>(GlobalLock(handle_));
        session_->processId = dwProcessIdentity();
        session_->deviceContext = dc;
        bind();
    }
    // The registry lets go of the block first, while it is still locked; unlocking or freeing it
    // earlier would leave the registry with a pointer to memory that is gone.
    ~BoundSession() {
        rcReleaseSession(session_);
        GlobalUnlock(handle_);
        GlobalFree(handle_);
    }
    // A copy would release and free the same block a second time.
    BoundSession(const BoundSession &) = delete;
    BoundSession &operator=(const BoundSession &) = delete;
    // Callable again on a session that is already bound: that makes it the latest one once more.
    void bind() { EXPECT_EQ(rcBindSession(session_), MAI_OK); }

private:
    HGLOBAL handle_;
    MappingSession *session_;
};

// A folder of fonts with a TrueType family of several styles and a bitmap
// family, seen through a folder device context.
class FontAvailable : public ::testing::Test {
protected:
    // The two counters are read after the font files are written but before the folder context is
    // created, so TearDown notices a context or block that outlives the test.
    void SetUp() override {
        ASSERT_TRUE(WriteTrueTypeFont(folder_.file("a.ttf"), face("Maihq Sans")));
        ASSERT_TRUE(WriteTrueTypeFont(folder_.file("b.ttf"), face("Maihq Sans", 700)));
        ASSERT_TRUE(WriteTrueTypeFont(folder_.file("c.ttf"), face("Maihq Sans", 400, true)));
        ASSERT_TRUE(WriteBdfFont(folder_.file("d.bdf"), {"Maihq Fixed", 8}));
        ASSERT_TRUE(WriteBdfFont(folder_.file("e.bdf"), {"Maihq Fixed", 16}));
        gdi_ = PortableLiveGdiObjects();
        blocks_ = PortableLiveBlocks();
        dc_ = PortableCreateFolderDC(folder_.path().c_str());
        ASSERT_NE(dc_, nullptr);
    }
    void TearDown() override {
        // A test that deletes the context itself sets dc_ to null, which keeps it from being
        // deleted twice.
        if (dc_) {
            EXPECT_TRUE(PortableDeleteDC(dc_));
        }
        EXPECT_EQ(PortableLiveGdiObjects(), gdi_) << "a device context was left behind";
        EXPECT_EQ(PortableLiveBlocks(), blocks_);
    }

    ScratchFolder folder_;
    HDC dc_ = nullptr;
    long gdi_ = 0, blocks_ = 0;
};

// data points to the caller's counter, so iAvailProc gets a local flag in its place. Its return
// value is passed on unchanged: iAvailProc still decides when the enumeration ends, and the
// counter shows how many faces it was given.
int CALLBACK countCalls(const LOGFONTA *lf, const TEXTMETRICA *tm, DWORD type, LPARAM data) {
    ++*reinterpret_cast<int *>(data);
    BOOL flag = FALSE;
    return iAvailProc(lf, tm, type, reinterpret_cast<LPARAM>(&flag));
}

}  // namespace

TEST(AvailProc, SetsTheFlagAndEndsTheEnumeration) {
    BOOL flag = FALSE;
    EXPECT_EQ(iAvailProc(nullptr, nullptr, TRUETYPE_FONTTYPE, reinterpret_cast<LPARAM>(&flag)), 0);
    EXPECT_EQ(flag, TRUE);
    EXPECT_EQ(iAvailProc(nullptr, nullptr, 0, 0), 0) << "no flag to set";
}

TEST_F(FontAvailable, EveryFontTypeCountsAndOneCallbackIsEnough) {
    BoundSession session(dc_);
    for (const char *name : {"Maihq Sans", "maihq sans", "Maihq Fixed"}) {
        EXPECT_EQ(bIsFontAvailable(name), TRUE) << name;
        int calls = 0;
        EnumFontFamiliesA(dc_, name, countCalls, reinterpret_cast<LPARAM>(&calls));
        EXPECT_EQ(calls, 1) << name << " has several faces, but the test stops at the first";
    }
}

TEST_F(FontAvailable, NamesNoFontHasAreNotAvailable) {
    BoundSession session(dc_);
    // 110 characters, while a LOGFONTA face name holds 32 with its terminator. Cut to fit and with
    // trailing spaces ignored, it would wrongly match "Maihq Sans".
    const std::string tooLong = "Maihq Sans" + std::string(100, ' ');
    // "Maihq" is only the start of a family name, and "DejaVu Sans" is a font of the screen, not
    // of the folder context bound here.
    for (const char *name : {"Maihq", "Maihq Sans Bold", "DejaVu Sans", "", tooLong.c_str()})
        EXPECT_EQ(bIsFontAvailable(name), FALSE) << '"' << name << '"';
    EXPECT_EQ(bIsFontAvailable(nullptr), FALSE) << "no name names no face";
}

TEST_F(FontAvailable, NothingIsAvailableWithoutASession) {
    EXPECT_EQ(bIsFontAvailable("Maihq Sans"), FALSE);
    {
        BoundSession session(dc_);
        EXPECT_EQ(bIsFontAvailable("Maihq Sans"), TRUE);
    }
    EXPECT_EQ(bIsFontAvailable("Maihq Sans"), FALSE) << "the session was released";
}

TEST_F(FontAvailable, AsksTheDeviceContextOfTheLatestBoundSession) {
    ScratchFolder other;
    ASSERT_TRUE(WriteTrueTypeFont(other.file("o.ttf"), face("Maihq Other")));
    HDC otherDC = PortableCreateFolderDC(other.path().c_str());
    {
        BoundSession a(dc_);
        BoundSession b(otherDC);
        EXPECT_EQ(bIsFontAvailable("Maihq Other"), TRUE);
        EXPECT_EQ(bIsFontAvailable("Maihq Sans"), FALSE);
        // Until now b, bound last, answered the queries. Both sessions stay registered; only their
        // order changes, so the two results swap.
        a.bind();
        EXPECT_EQ(bIsFontAvailable("Maihq Other"), FALSE);
        EXPECT_EQ(bIsFontAvailable("Maihq Sans"), TRUE);
    }
    // Both sessions have ended by now, so none of them still refers to otherDC. TearDown would
    // count it as left behind if it were not deleted here.
    EXPECT_TRUE(PortableDeleteDC(otherDC));
}

TEST_F(FontAvailable, AContextTheHostHasDeletedShowsNothing) {
    BoundSession session(dc_);
    ASSERT_TRUE(PortableDeleteDC(dc_));
    EXPECT_EQ(bIsFontAvailable("Maihq Sans"), FALSE);
    // The session kept the handle after its deletion; the fixture must not, or TearDown would
    // delete it again.
    dc_ = nullptr;
}

TEST_F(FontAvailable, WithoutADeviceContextAsksTheScreenAndGivesItBack) {
    // The null context is what sends the query to the screen. That the screen's context is given
    // back is checked by the GDI count in TearDown.
    BoundSession session(nullptr);
    EXPECT_EQ(bIsFontAvailable("DejaVu Sans"), TRUE) << "the test command installs fonts-dejavu-core";
    EXPECT_EQ(bIsFontAvailable("Maihq Sans"), FALSE) << "the folder's fonts are not the screen's";
}
