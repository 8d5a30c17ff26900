// The dialog plumbing, driven from a desktop of the test's own: it clicks
// the controls a test lists (with or without the menu key), answers every
// message box with OK and records message boxes and help calls.  A dialog
// with nothing left to do ends with Cancel, as the desktop interface says.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/plumbing.h"
#include "base/window_task.h"
#include "maihq7.h"
#include "maihq7_desktop.h"
#include "platform/winapi.h"
#include "platform/portable/portable.h"
#include "support/bitmap_font_writer.h"
#include "support/request_session.h"
#include "support/scratch_folder.h"
#include "support/session_peek.h"
#include "support/truetype_writer.h"

namespace {

// Puts a scripted desktop under the dialog code and checks how dialogs open, close in a chain, are
// centred, fill with fonts and show messages and help. A test queues clicks in its fixture's
// TestDesktop and puts a lambda in testProc; show opens a dialog whose procedure calls that
// lambda, while the desktop's callbacks hand out the clicks and record what the code asks for. The
// callbacks reach the fixture through the global desk, so SetUp sets it before a dialog runs.
// TearDown resets the globals and checks that no dialog, device context or refused click is left.
struct Click {
    int controlId;
    bool menu;
};

// The strings are copied, as the caller's text need not outlive the call that shows the box.
struct Box {
    HWND owner;
    std::string text, caption;
    UINT type;
};

// data is kept as the bare number. For HELP_KEY it is the address of the keyword, so a test
// compares the pointer and not the text.
struct HelpCall {
    HWND window;
    std::string file;
    UINT command;
    ULONG_PTR data;
};

// What one test scripts and what it gets back: clicks are used up from the front, helpResult is
// the answer given to each help call, and the other lists grow as calls come in.
struct TestDesktop {
    std::deque<Click> clicks;
    std::vector<Box> boxes;
    std::vector<HelpCall> helps;
    std::vector<std::string> refusals;
    BOOL helpResult = TRUE;
};

// Points into the running fixture and is null between tests, so dialogs may use this desktop only
// from SetUp to TearDown.
TestDesktop *desk = nullptr;

// Takes one click off the queue per call and aims it at the dialog passed in, so a single queue
// serves nested dialogs in the order in which they ask. False says that nothing is left to do.
bool nextAction(void *, HWND dialog, DesktopAction *action) {
    if (desk->clicks.empty()) return false;
    Click click = desk->clicks.front();
    desk->clicks.pop_front();
    action->kind = ACTION_CLICK;
    action->window = GetDlgItem(dialog, click.controlId);
    action->menu = click.menu;
    return true;
}

// Collected here and judged in TearDown, which fails the test if a click could not be carried out.
void refused(void *, const DesktopAction &, const char *why) { desk->refusals.push_back(why); }

int messageBox(void *, HWND owner, const char *text, const char *caption, UINT type) {
    desk->boxes.push_back({owner, text, caption, type});
    return IDOK;
}

BOOL help(void *, HWND window, const char *file, UINT command, ULONG_PTR data) {
    desk->helps.push_back({window, file, command, data});
    return desk->helpResult;
}

// The procedure of a test's dialog: whatever the test puts here.
std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> testProc;

// A plain function, because a dialog procedure cannot be a lambda with captures. While testProc is
// empty each message counts as unhandled.
INT_PTR CALLBACK iTestProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return testProc ? testProc(dialog, message, wParam, lParam) : FALSE;
}

// OK and Cancel end the dialog after the close-chain test, as the library's
// handlers do.
INT_PTR iChainEnds(HWND dialog, UINT message, WPARAM wParam) {
    if (message != WM_COMMAND) return FALSE;
    WORD id = LOWORD(wParam);
    if (id != IDOK && id != IDCANCEL) return FALSE;
    // With the menu key down this sets the flag from which rcShowDialog makes its answer once the
    // dialog has ended.
    vTestCloseChain();
    EndDialog(dialog, id);
    return TRUE;
}

class Plumbing : public ::testing::Test {
protected:
    void SetUp() override {
        desk = &desktop_;
        Desktop d{};
        d.nextAction = nextAction;
        d.refused = refused;
        d.messageBox = messageBox;
        d.help = help;
        d.screenWidth = 1024;
        d.screenHeight = 768;
        PortableSetDesktop(&d);
        vSetCloseChainFlag(0);
        // Counted before the test's own work, so that TearDown compares against what was there
        // already. A derived fixture creates its objects after this and has to free them before
        // Plumbing::TearDown.
        gdiBaseline_ = PortableLiveGdiObjects();
    }
    void TearDown() override {
        PortableSetDesktop(nullptr);
        // The lambda may refer to locals of the test body, which are gone by now.
        testProc = nullptr;
        vSetCloseChainFlag(0);
        desk = nullptr;
        EXPECT_EQ(PortableDialogCount(), 0) << "a dialog was left open";
        EXPECT_EQ(PortableLiveGdiObjects(), gdiBaseline_) << "a device context was left behind";
        // The text after << is evaluated only when the check fails, so front() is not reached with
        // an empty list.
        EXPECT_TRUE(desktop_.refusals.empty()) << desktop_.refusals.front();
    }
    // Starts from the current desktop, so the callbacks that SetUp installed stay in place and
    // only the size changes.
    void setScreen(int width, int height) {
        Desktop d = *PortableCurrentDesktop();
        d.screenWidth = width;
        d.screenHeight = height;
        PortableSetDesktop(&d);
    }
    WORD show(WORD templateId = IDD_EXCEPTION_ADD) { return rcShowDialog(templateId, nullptr, iTestProc); }

    TestDesktop desktop_;
    long gdiBaseline_ = 0;
};

// ---- rcShowDialog and the close chain ----

TEST(ShowDialogWithoutDesktop, CannotCreateADialog) {
    // This test uses no fixture, so no desktop is set; it relies on the fixtures' TearDown putting
    // the null desktop back.
    EXPECT_EQ(rcShowDialog(IDD_EXCEPTION_ADD, nullptr, iTestProc), MAI_ERR_FAILED);
    EXPECT_EQ(rcShowResultsDialog(nullptr), MAI_ERR_FAILED);
}

TEST_F(Plumbing, ShowDialogAnswersHowTheDialogEnded) {
    // Without the flag each way of ending answers 0. With it IDOK answers 1, and the other end
    // codes, 7 and 0 as well as IDCANCEL, answer 2.
    struct {
        INT_PTR ended;
        int flag;
        WORD shown;
    } const cases[] = {{IDOK, 0, 0}, {IDCANCEL, 0, 0}, {7, 0, 0}, {IDOK, 1, 1}, {IDCANCEL, 1, 2}, {7, 1, 2}, {0, 1, 2}};
    for (const auto &c : cases) {
        testProc = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
            // Ending during WM_INITDIALOG closes the dialog with the wanted code without any
            // click.
            if (message == WM_INITDIALOG) EndDialog(dialog, c.ended);
            return message == WM_INITDIALOG;
        };
        vSetCloseChainFlag(c.flag);
        EXPECT_EQ(show(), c.shown) << "ended with " << c.ended << ", flag " << c.flag;
    }
}

TEST_F(Plumbing, ShowDialogRefusesAMissingTemplate) { EXPECT_EQ(show(999), MAI_ERR_FAILED); }

TEST_F(Plumbing, ResultsOpenerTakesNoPartInTheChain) {
    // No click is queued, so the dialog ends with Cancel. Through rcShowDialog that would answer 2
    // with the flag set, but this opener answers MAI_OK.
    vSetCloseChainFlag(1);
    EXPECT_EQ(rcShowResultsDialog(nullptr), MAI_OK);
    EXPECT_EQ(iCloseChainFlag(), 1) << "neither set nor cleared";
}

TEST_F(Plumbing, CloseChainTestSetsTheFlagOnlyWithTheMenuKeyDown) {
    struct {
        int button;
        bool menu;
        int flagBefore;
        WORD shown;
        int flagAfter;
    } const cases[] = {
        {IDOK, false, 0, 0, 0}, {IDCANCEL, false, 0, 0, 0},  // plain: each dialog closes alone
        {IDOK, true, 0, 1, 1},  {IDCANCEL, true, 0, 2, 1},   // Alt+OK, Alt+Cancel
        {IDOK, false, 1, 1, 1},                              // the test never clears the flag
    };
    for (const auto &c : cases) {
        testProc = [](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
            return message == WM_INITDIALOG ? TRUE : iChainEnds(dialog, message, wParam);
        };
        vSetCloseChainFlag(c.flagBefore);
        // One click is enough: iChainEnds tests the chain and ends the dialog on it. The flag
        // after show is checked as well, because rcShowDialog leaves it set for the dialogs
        // further up.
        desktop_.clicks = {{c.button, c.menu}};
        EXPECT_EQ(show(), c.shown) << "button " << c.button << (c.menu ? " with alt" : "");
        EXPECT_EQ(iCloseChainFlag(), c.flagAfter) << "button " << c.button << (c.menu ? " with alt" : "");
    }
}

// ---- bRunSubDialog ----

WORD openerAnswer = 0;
HWND openerParent = nullptr;
// Takes the place of a function that opens a dialog: it opens none, notes the parent it was given
// and answers what the case asks for.
WORD fakeOpener(HWND parent) {
    openerParent = parent;
    return openerAnswer;
}

TEST_F(Plumbing, RunSubDialogPassesAChainedCloseToTheParent) {
    // 0 and 1 count as success; 2, a failure and the unknown 3 do not. Only 1 and 2 are chained
    // closes, and they reach the parent as IDOK and IDCANCEL.
    struct {
        WORD answer;
        BOOL result;
        int command;  // the command the parent receives afterwards, 0 for none
    } const cases[] = {{0, TRUE, 0}, {1, TRUE, IDOK}, {2, FALSE, IDCANCEL}, {MAI_ERR_FAILED, FALSE, 0}, {3, FALSE, 0}};
    for (const auto &c : cases) {
        // Neither TRUE nor FALSE, so a call that never took place cannot pass for an answer.
        BOOL result = -1;
        int received = 0;
        bool duringInit = false;
        HWND self = nullptr;
        testProc = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
            if (message == WM_INITDIALOG) {
                self = dialog;
                openerAnswer = c.answer;
                result = bRunSubDialog(dialog, fakeOpener);
                // A command sent directly would have run this procedure again before bRunSubDialog
                // returned, and received would be set by now. A posted one arrives only after this
                // message is done.
                duringInit = received != 0;
                return TRUE;
            }
            // Only the first command counts, and a high word other than 0 is a control's
            // notification, not a click. In the rows without a command the dialog ends because no
            // clicks are left, and received has to stay 0.
            if (message == WM_COMMAND && HIWORD(wParam) == 0 && received == 0) {
                received = LOWORD(wParam);
                EndDialog(dialog, LOWORD(wParam));
                return TRUE;
            }
            return FALSE;
        };
        show();
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(openerParent, self);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(received, c.command);
        EXPECT_FALSE(duringInit) << "the command comes after the current message";
    }
}

// A chain of two: the child's Alt+OK or Alt+Cancel closes the parent too.
INT_PTR CALLBACK iChildProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : iChainEnds(dialog, message, wParam);
}
// Has the form of opener that bRunSubDialog takes, and passes the parent on so that the child is
// opened over it.
WORD openChild(HWND parent) { return rcShowDialog(IDD_EXCEPTION_ADD, parent, iChildProc); }

TEST_F(Plumbing, AChainedCloseEndsEveryDialogUpTheChain) {
    struct {
        Click childClick;
        std::deque<Click> parentAfter;  // what the user does in the parent once the child is gone
        WORD shown;
        int parentEnded;
    } const cases[] = {
        {{IDOK, false}, {{IDCANCEL, false}}, 0, IDCANCEL},  // plain: the parent stays open
        {{IDOK, true}, {}, 1, IDOK},
        {{IDCANCEL, true}, {}, 2, IDCANCEL},
    };
    for (const auto &c : cases) {
        int parentEnded = 0;
        testProc = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
            if (message == WM_COMMAND && LOWORD(wParam) == IDC_ADD) {
                bRunSubDialog(dialog, openChild);
                return TRUE;
            }
            // Only notes how the parent is closed; the message then goes on to iChainEnds, which
            // ends the dialog. The id comes from a click in the plain case and from bRunSubDialog
            // in the chained ones.
            if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
                parentEnded = LOWORD(wParam);
            }
            return message == WM_INITDIALOG ? TRUE : iChainEnds(dialog, message, wParam);
        };
        // The first click opens the child from the parent, the second goes to the child, and what
        // follows is for the parent once the child is gone.
        desktop_.clicks = {{IDC_ADD, false}, c.childClick};
        desktop_.clicks.insert(desktop_.clicks.end(), c.parentAfter.begin(), c.parentAfter.end());
        vSetCloseChainFlag(0);
        EXPECT_EQ(show(IDD_EXCEPTIONS), c.shown);
        EXPECT_EQ(parentEnded, c.parentEnded);
        // A click left over would mean that a dialog closed before its turn.
        EXPECT_TRUE(desktop_.clicks.empty());
    }
}

// ---- CenterDialog ----

TEST_F(Plumbing, CenterDialogUsesTheWholeScreen) {
    // Screen and window are halved separately, each rounded down: 1024 / 2 - 301 / 2 = 512 - 150 =
    // 362, where half the difference would give 361. The offset moves only the top: 384 - 100 + 10
    // = 294.
    struct {
        int screenW, screenH, w, h, offset;
        RECT placed;
    } const cases[] = {
        {1024, 768, 301, 201, 0, {362, 284, 663, 485}},
        {1024, 768, 301, 201, 10, {362, 294, 663, 495}},
        {1024, 768, 301, 201, -4, {362, 280, 663, 481}},
        {800, 600, 300, 200, 0, {250, 200, 550, 400}},
        {1023, 767, 1, 1, 0, {511, 383, 512, 384}},
    };
    for (const auto &c : cases) {
        setScreen(c.screenW, c.screenH);
        RECT placed{};
        testProc = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
            if (message != WM_INITDIALOG) return FALSE;
            // Moved off to an odd place first, so that the result can come only from the size, the
            // screen and the offset.
            MoveWindow(dialog, 7, 9, c.w, c.h, FALSE);
            CenterDialog(dialog, c.offset);
            GetWindowRect(dialog, &placed);
            EndDialog(dialog, IDOK);
            return TRUE;
        };
        show();
        EXPECT_EQ(placed.left, c.placed.left) << c.w << " x " << c.h << " on " << c.screenW << " x " << c.screenH;
        EXPECT_EQ(placed.top, c.placed.top) << "offset " << c.offset;
        EXPECT_EQ(placed.right, c.placed.right);
        EXPECT_EQ(placed.bottom, c.placed.bottom);
    }
}

// ---- FillFontComboBox ----

class FontFill : public Plumbing {
protected:
    void SetUp() override {
        Plumbing::SetUp();
        TrueTypeFontSpec sans;
        sans.family = "Maihq Sans";
        ASSERT_TRUE(WriteTrueTypeFont(folder_.file("sans.ttf"), sans));
        TrueTypeFontSpec shout = sans;
        shout.family = "MAIHQ SANS";  // the same family in another letter case
        shout.weight = 700;
        ASSERT_TRUE(WriteTrueTypeFont(folder_.file("shout.ttf"), shout));
        TrueTypeFontSpec open;
        open.family = "Maihq Open";
        open.cffOutlines = true;
        ASSERT_TRUE(WriteTrueTypeFont(folder_.file("open.otf"), open));
        TrueTypeFontSpec serif;
        serif.family = "Maihq Serif";
        ASSERT_TRUE(WriteTrueTypeFont(folder_.file("serif.ttf"), serif));
        // A bitmap font, to give the folder a raster family that the fill has to leave out.
        ASSERT_TRUE(WriteBdfFont(folder_.file("fixed.bdf"), {"Maihq Fixed", 8}));
        // Created after the fonts are written, so that the folder is complete whenever the device
        // context reads it.
        dc_ = PortableCreateFolderDC(folder_.path().c_str());
        ASSERT_NE(dc_, nullptr);
    }
    void TearDown() override {
        // Has to come before Plumbing::TearDown, which would count this device context as left
        // behind.
        if (dc_) {
            EXPECT_TRUE(PortableDeleteDC(dc_));
        }
        Plumbing::TearDown();
    }

    struct Item {
        std::string text;
        LRESULT data;
        bool operator==(const Item &) const = default;
    };
    // Fills 402 of the add-exception template after the items given, and
    // returns the items as they stand; the user data word before and after.
    std::vector<Item> fill(const std::vector<Item> &before, HDC dc, LONG *userDataAfter = nullptr) {
        std::vector<Item> items;
        testProc = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
            if (message != WM_INITDIALOG) return FALSE;
            for (const Item &item : before) {
                // The combo box sorts, so the data goes to the index that CB_ADDSTRING answers and
                // not to a running count.
                LRESULT at = SendDlgItemMessageA(dialog, IDC_SUBSTITUTE, CB_ADDSTRING, 0,
                                                 reinterpret_cast<LPARAM>(item.text.c_str()));
                SendDlgItemMessageA(dialog, IDC_SUBSTITUTE, CB_SETITEMDATA, at, item.data);
            }
            // iStuffComboBox finds the combo box's id in this word, so the fill needs it for a
            // while; an unlikely value shows whether the old one is put back.
            SetWindowLongA(dialog, DWL_USER, 4711);
            FillFontComboBox(dialog, IDC_SUBSTITUTE, dc);
            if (userDataAfter) *userDataAfter = GetWindowLongA(dialog, DWL_USER);
            LRESULT count = SendDlgItemMessageA(dialog, IDC_SUBSTITUTE, CB_GETCOUNT, 0, 0);
            for (LRESULT i = 0; i < count; i++) {
                char text[64] = {};
                SendDlgItemMessageA(dialog, IDC_SUBSTITUTE, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
                items.push_back({text, SendDlgItemMessageA(dialog, IDC_SUBSTITUTE, CB_GETITEMDATA, i, 0)});
            }
            EndDialog(dialog, IDOK);
            return TRUE;
        };
        show();
        return items;
    }

    ScratchFolder folder_;
    HDC dc_ = nullptr;
};

TEST_F(FontFill, AddsEachNonRasterFamilyOnceAfterTheItemsAlreadyThere) {
    LONG userData = 0;
    std::vector<Item> items = fill({{"Maihq Sans (PANOSE default)", 0}, {"maihq serif", 1}}, dc_, &userData);
    // Sorted without regard to case. The added families carry the item data 2 and the earlier
    // items keep 0 and 1; "Maihq Fixed" is missing because it is a raster font.
    std::vector<Item> expected = {
        {"Maihq Open", 2},                   // an OpenType outline family
        {"Maihq Sans", 2},                   // once, whatever the case it came in; the label does not stop it
        {"Maihq Sans (PANOSE default)", 0},  // items put in before stay
        {"maihq serif", 1},                  // already there in another case: not added again
    };
    EXPECT_EQ(items, expected);
    EXPECT_EQ(userData, 4711) << "the dialog's user data word is given back";
}

// The callback on its own, as an enumeration may call it: the same family
// twice in two letter cases, and every font type.
TEST_F(Plumbing, StuffComboBoxListsEveryTypeButRasterOnce) {
    // The type is a set of bits, so a raster font of a device is 1 | 2 = 3 and not equal to the
    // raster type 1; a vector font has no bit set.
    struct {
        const char *face;
        DWORD type;
    } const calls[] = {{"Maihq Sans", TRUETYPE_FONTTYPE}, {"MAIHQ SANS", TRUETYPE_FONTTYPE},
                       {"Maihq Fixed", RASTER_FONTTYPE},  {"Maihq Device", DEVICE_FONTTYPE},
                       {"Maihq Vector", 0},               {"Maihq Raster Device", RASTER_FONTTYPE | DEVICE_FONTTYPE}};
    std::vector<std::string> items;
    testProc = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
        if (message != WM_INITDIALOG) return FALSE;
        // lParam carries only the dialog, so the callback has to take the id of the combo box from
        // here.
        SetWindowLongA(dialog, DWL_USER, IDC_SUBSTITUTE);
        for (const auto &call : calls) {
            LOGFONTA font{};
            // Copies one character less than the field holds; the zeroed structure supplies the
            // terminator.
            std::strncpy(font.lfFaceName, call.face, LF_FACESIZE - 1);
            // The answer 1 keeps an enumeration going, for a font that is left out as well as for
            // one that is added.
            EXPECT_EQ(iStuffComboBox(&font, nullptr, call.type, reinterpret_cast<LPARAM>(dialog)), 1) << call.face;
        }
        LRESULT count = SendDlgItemMessageA(dialog, IDC_SUBSTITUTE, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; i++) {
            char text[64] = {};
            SendDlgItemMessageA(dialog, IDC_SUBSTITUTE, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            items.push_back(text);
        }
        EndDialog(dialog, IDOK);
        return TRUE;
    };
    show();
    // Only the exact raster type is left out.
    EXPECT_EQ(items, (std::vector<std::string>{"Maihq Device", "Maihq Raster Device", "Maihq Sans", "Maihq Vector"}));
}

TEST_F(FontFill, WithoutADeviceContextUsesTheDialogsOwnAndReleasesIt) {
    fill({}, nullptr);
    // TearDown checks that no device context was left behind.
}

// ---- The pending message and help, with a session bound ----

class WithSession : public Plumbing {
protected:
    void SetUp() override {
        Plumbing::SetUp();
        session_ = OpenRequestSession(folder_.file("vomr10.bin"));
        ASSERT_NE(session_, nullptr);
    }
    void TearDown() override {
        // Runs before the base class drops the desktop. A test that closes the session itself sets
        // session_ to null, so that it is not closed twice.
        if (session_) rcMAICloseMappingSession(session_, MAI_CLOSE_DISCARD);
        Plumbing::TearDown();
    }
    // Writes the field directly, so a test can have any number pending without first causing the
    // error behind it.
    void setPending(WORD n) { SessionPeek(session_).session()->pendingMessage = n; }
    WORD pending() { return SessionPeek(session_).session()->pendingMessage; }

    ScratchFolder folder_;
    HGLOBAL session_ = nullptr;
};

TEST_F(WithSession, PendingShowsCaptionAndTextOfTheMessageAndClearsIt) {
    // Message n takes its caption from string 300 + n and its text from the string after it, as 8
    // does with 308 and 309 below. The messages therefore use odd numbers only.
    struct {
        WORD n;
        const char *caption, *text;
    } const cases[] = {
        {1, "Blank Font Name", "Font names may not be left blank."},
        {3, "Exception Conflict", "A matching exception already exists for this font."},
        {5, "Duplicate Macintosh Name", "An alternate spelling rule for this Macintosh font name already exists."},
        {7, "Duplicate Windows Name", "An alternate spelling rule for this Windows font name already exists."},
    };
    for (const auto &c : cases) {
        // Emptied for each case, so that the count of one below means this case's box.
        desktop_.boxes.clear();
        setPending(c.n);
        EXPECT_EQ(rcShowPendingMessage(1), MAI_OK);
        ASSERT_EQ(desktop_.boxes.size(), 1u) << c.n;
        EXPECT_EQ(desktop_.boxes[0].caption, c.caption);
        EXPECT_EQ(desktop_.boxes[0].text, c.text);
        EXPECT_EQ(desktop_.boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
        EXPECT_EQ(desktop_.boxes[0].owner, GetActiveWindow());
        EXPECT_EQ(pending(), 0) << c.n;
    }
}

TEST_F(WithSession, PendingStaysWithoutClear) {
    setPending(3);
    // The argument 0 shows the message but leaves the number, so a later call would show it again.
    EXPECT_EQ(rcShowPendingMessage(0), MAI_OK);
    EXPECT_EQ(desktop_.boxes.size(), 1u);
    EXPECT_EQ(pending(), 3);
}

TEST_F(WithSession, PendingNoneShowsNothing) {
    setPending(0);
    EXPECT_EQ(rcShowPendingMessage(1), MAI_OK);
    EXPECT_TRUE(desktop_.boxes.empty());
}

TEST_F(WithSession, PendingWithMissingStringsFailsAndStays) {
    // 9 would take its caption from 309, which is missing too. In each case the failure comes
    // before a box is shown, and the number is kept even though clearing was asked for.
    for (WORD n : {9, 8, 299}) {  // 8: its caption (308) exists, its text (309) does not
        setPending(n);
        EXPECT_EQ(rcShowPendingMessage(1), MAI_ERR_FAILED) << n;
        EXPECT_TRUE(desktop_.boxes.empty()) << n;
        EXPECT_EQ(pending(), n);
    }
}

TEST_F(WithSession, PendingFailsWithoutASession) {
    setPending(1);
    ASSERT_EQ(rcMAICloseMappingSession(session_, MAI_CLOSE_DISCARD), MAI_OK);
    // Tells TearDown that there is nothing left to close.
    session_ = nullptr;
    EXPECT_EQ(rcShowPendingMessage(1), MAI_ERR_FAILED);
    EXPECT_TRUE(desktop_.boxes.empty());
}

// ---- Help ----

TEST_F(WithSession, HelpOpensTheSessionsHelpFile) {
    ASSERT_EQ(rcMAISetHelpFile(session_, "C:\\HOST\\HOST.HLP"), MAI_OK);
    HWND window = nullptr;
    desktop_.helpResult = TRUE;
    const char *key = MAI_HELP_KEY_PREFERENCES;
    EXPECT_EQ(bShowHelp(window, 0x10000 | HELP_KEY, reinterpret_cast<ULONG_PTR>(key)), TRUE);
    ASSERT_EQ(desktop_.helps.size(), 1u);
    EXPECT_EQ(desktop_.helps[0].file, "C:\\HOST\\HOST.HLP");
    EXPECT_EQ(desktop_.helps[0].command, static_cast<UINT>(HELP_KEY)) << "the low 16 bits of the command";
    EXPECT_EQ(desktop_.helps[0].data, reinterpret_cast<ULONG_PTR>(key));
    desktop_.helpResult = FALSE;
    // FALSE from the help engine is handed back without a message box; the box is for the case
    // where no help file is set.
    EXPECT_EQ(bShowHelp(window, HELP_CONTEXT, MAI_HELP_CONTEXT_RESULTS), FALSE) << "the help engine's answer";
    EXPECT_TRUE(desktop_.boxes.empty());
}

TEST_F(WithSession, HelpWithoutAHelpFileSaysSo) {
    // No help file has been set in this session, so the help engine is not called at all.
    EXPECT_EQ(bShowHelp(nullptr, HELP_KEY, reinterpret_cast<ULONG_PTR>(MAI_HELP_KEY_PREFERENCES)), FALSE);
    ASSERT_EQ(desktop_.boxes.size(), 1u);
    EXPECT_EQ(desktop_.boxes[0].caption, "Help");
    EXPECT_EQ(desktop_.boxes[0].text, "Help file not found.");
    // MB_TASKMODAL goes with the null owner: there is no owner window for the box to disable.
    EXPECT_EQ(desktop_.boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL));
    EXPECT_EQ(desktop_.boxes[0].owner, nullptr);
    EXPECT_TRUE(desktop_.helps.empty());
}

TEST_F(Plumbing, HelpWithoutASessionSaysThereIsNoHelpFile) {
    EXPECT_EQ(bShowHelp(nullptr, HELP_CONTEXT, MAI_HELP_CONTEXT_RESULTS), FALSE);
    ASSERT_EQ(desktop_.boxes.size(), 1u);
    EXPECT_EQ(desktop_.boxes[0].text, "Help file not found.");
}

// ---- bCheckWindowTask ----

struct WindowTaskSeen {
    std::vector<HWND> enumerated;
    HWND found = nullptr;
    HWND foundForOther = nullptr;
};
// Shared by plain callbacks, which cannot capture, so the test resets it before it opens a dialog.
WindowTaskSeen seen;
// Neither null nor a window of the test, so a result left alone can be told from one set to null.
HWND const SENTINEL = reinterpret_cast<HWND>(0x5a5a);

BOOL CALLBACK bRecordWindow(HWND window, LPARAM) {
    seen.enumerated.push_back(window);
    // TRUE carries the enumeration on, so the record holds the windows in the order in which they
    // come.
    return TRUE;
}

// The second of two dialogs of this thread looks for the thread's windows.
INT_PTR CALLBACK iWindowTaskChild(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return FALSE;
    EnumWindows(bRecordWindow, 0);
    // The query names a thread and the place for the window found. Each match overwrites the one
    // before and the enumeration goes on, so the last match stays.
    WindowTaskQuery query{GetCurrentThreadId(), &seen.found};
    EXPECT_TRUE(EnumWindows(bCheckWindowTask, reinterpret_cast<LPARAM>(&query)));
    seen.foundForOther = SENTINEL;
    // Another thread's id, chosen so that no window here matches and the sentinel stays.
    WindowTaskQuery other{GetCurrentThreadId() + 1, &seen.foundForOther};
    EnumWindows(bCheckWindowTask, reinterpret_cast<LPARAM>(&other));
    EndDialog(dialog, IDOK);
    return TRUE;
}

TEST_F(Plumbing, WindowTaskQueryReceivesTheLastWindowOfItsThread) {
    seen = {};
    testProc = [](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
        if (message != WM_INITDIALOG) return FALSE;
        // Opened while the parent handles its own WM_INITDIALOG, so both dialogs exist when the
        // child enumerates the windows.
        rcShowDialog(IDD_EXCEPTION_ADD, dialog, iWindowTaskChild);
        EndDialog(dialog, IDOK);
        return TRUE;
    };
    show(IDD_EXCEPTIONS);
    ASSERT_GE(seen.enumerated.size(), 2u) << "both dialogs are top-level windows";
    EXPECT_EQ(seen.found, seen.enumerated.back());
    EXPECT_EQ(seen.foundForOther, SENTINEL) << "no window of that thread: the query keeps its value";
    EXPECT_TRUE(bCheckWindowTask(nullptr, 0)) << "a null query is ignored";
}

}  // namespace
