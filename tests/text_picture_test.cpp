// The text picture of a dialog: controls on a grid of four dialog units a
// column and eight a row, with their state.
#include <gtest/gtest.h>

#include "platform/portable/portable.h"
#include "support/dialog_template_writer.h"
#include "support/queued_desktop.h"

namespace {

INT_PTR CALLBACK FillProc(HWND d, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return FALSE;
    for (const char *item : {"Arial\tTimes", "Courier\tMono", "Helv\tSans"})
        SendDlgItemMessageA(d, 10, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    int stop = 40;
    SendDlgItemMessageA(d, 10, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
    SendDlgItemMessageA(d, 10, LB_SETCURSEL, 1, 0);
    SendDlgItemMessageA(d, 11, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Times"));
    SendDlgItemMessageA(d, 11, CB_SETCURSEL, 0, 0);
    CheckDlgButton(d, 12, BST_CHECKED);
    CheckDlgButton(d, 14, BST_CHECKED);
    SetScrollRange(GetDlgItem(d, 16), SB_CTL, 0, 100, TRUE);
    SetScrollPos(GetDlgItem(d, 16), SB_CTL, 50, TRUE);
    EnableWindow(GetDlgItem(d, 2), FALSE);
    SetDlgItemTextA(d, 15, "typed");
    return TRUE;
}

TEST(TextPicture, EachControlAsItStands) {
    TemplateDialog t;
    t.cx = 120;
    t.cy = 64;
    t.controls = {
        {CONTROL_STATIC, SS_LEFT, 4, 0, 60, 8, 65535, "&Title"},
        {CONTROL_STATIC, SS_BLACKFRAME, 4, 8, 60, 1, 65535, ""},
        {CONTROL_LISTBOX, LBS_USETABSTOPS | WS_TABSTOP, 4, 16, 60, 24, 10, ""},
        {CONTROL_COMBOBOX, CBS_DROPDOWNLIST | WS_TABSTOP, 68, 16, 48, 40, 11, ""},
        {CONTROL_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 4, 40, 40, 8, 12, "&Check"},
        {CONTROL_BUTTON, BS_AUTORADIOBUTTON, 48, 40, 32, 8, 13, "One"},
        {CONTROL_BUTTON, BS_AUTORADIOBUTTON, 84, 40, 32, 8, 14, "Two"},
        {CONTROL_EDIT, WS_BORDER | WS_TABSTOP, 4, 48, 40, 8, 15, ""},
        {CONTROL_SCROLLBAR, SBS_HORZ, 48, 48, 44, 8, 16, ""},
        {CONTROL_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 68, 0, 24, 8, 1, "OK"},
        {CONTROL_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 92, 0, 28, 8, 2, "Cancel"},
        {CONTROL_STATIC, SS_BLACKRECT, 68, 8, 48, 1, 117, ""},
    };
    std::vector<BYTE> bytes = BuildDialogTemplate(t);
    std::string picture;
    DialogCells cells;
    QueuedDesktop desktop;
    desktop.look([&](HWND d) {
        picture = PortableDialogPicture(d);
        DialogView view;
        PortableInspectDialog(d, &view);
        cells = PortableDialogCellsOf(view);
        EndDialog(d, 1);
    });
    PortableDialogBoxIndirectParam(nullptr, bytes.data(), bytes.size(), nullptr, FillProc, 0);
    // Tab stops every 40 units: ten columns; the list's rows start after
    // the selection mark.  The disabled Cancel needs more cells than its
    // rectangle gives: it takes them, and the frame widens.
    EXPECT_EQ(picture,
              "+--------------------------------+\n"
              "| Title           < OK >[~Cancel]|\n"
              "| --------------- ============   |\n"
              "|  Arial     Time [Times    v]   |\n"
              "| >Courier   Mono                |\n"
              "|  Helv      Sans                |\n"
              "| [x] Check  ( ) One  (o) Two    |\n"
              "| [typed___] <====#====>         |\n"
              "|                                |\n"
              "+--------------------------------+\n"
              "focus: 10 (ListBox)\n");
    // The underlined letters, where the picture draws them.
    ASSERT_EQ(cells.mnemonics.size(), 2u);
    for (const PictureCell &at : cells.mnemonics) {
        SCOPED_TRACE(at.column);
        char drawn = cells.lines[static_cast<std::size_t>(at.row)][static_cast<std::size_t>(at.column)];
        EXPECT_TRUE(drawn == 'T' || drawn == 'C') << drawn;
    }
    EXPECT_EQ(cells.mnemonics[0].row, 1);
    EXPECT_EQ(cells.mnemonics[0].column, 2);
    EXPECT_EQ(cells.mnemonics[1].row, 6);
    EXPECT_EQ(cells.mnemonics[1].column, 6);
}

// Labels that need more cells than their rectangles give push what
// follows them on their rows, a blank cell clear; a field in the same
// column as a pushed one moves with it.
TEST(TextPicture, LabelsAreNeverCut) {
    TemplateDialog t;
    t.cx = 100;
    t.cy = 24;
    t.controls = {
        {CONTROL_STATIC, SS_LEFT, 4, 0, 24, 8, 20, "&Substituted:"},
        {CONTROL_EDIT, WS_BORDER | WS_TABSTOP, 28, 0, 40, 8, 21, ""},
        {CONTROL_STATIC, SS_LEFT, 4, 8, 24, 8, 22, "Short:"},
        {CONTROL_EDIT, WS_BORDER | WS_TABSTOP, 28, 8, 40, 8, 23, ""},
        {CONTROL_BUTTON, BS_AUTORADIOBUTTON, 4, 16, 28, 8, 24, "&Temporary"},
        {CONTROL_BUTTON, BS_AUTORADIOBUTTON, 32, 16, 28, 8, 25, "&Permanent"},
    };
    std::vector<BYTE> bytes = BuildDialogTemplate(t);
    std::string picture;
    QueuedDesktop desktop;
    desktop.look([&](HWND d) {
        picture = PortableDialogPicture(d);
        EndDialog(d, 1);
    });
    PortableDialogBoxIndirectParam(nullptr, bytes.data(), bytes.size(), nullptr, nullptr, 0);
    EXPECT_EQ(picture,
              "+----------------------------+\n"
              "| Substituted: [________]    |\n"
              "| Short:       [________]    |\n"
              "| ( ) Temporary ( ) Permanent|\n"
              "+----------------------------+\n"
              "focus: 21 (Edit)\n")
        << picture;
}

}  // namespace
