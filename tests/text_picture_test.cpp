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
        {CLASS_STATIC, SS_LEFT, 4, 0, 60, 8, 65535, "&Title"},
        {CLASS_STATIC, SS_BLACKFRAME, 4, 8, 60, 1, 65535, ""},
        {CLASS_LISTBOX, LBS_USETABSTOPS | WS_TABSTOP, 4, 16, 60, 24, 10, ""},
        {CLASS_COMBOBOX, CBS_DROPDOWNLIST | WS_TABSTOP, 68, 16, 48, 40, 11, ""},
        {CLASS_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 4, 40, 40, 8, 12, "&Check"},
        {CLASS_BUTTON, BS_AUTORADIOBUTTON, 48, 40, 32, 8, 13, "One"},
        {CLASS_BUTTON, BS_AUTORADIOBUTTON, 84, 40, 32, 8, 14, "Two"},
        {CLASS_EDIT, WS_BORDER | WS_TABSTOP, 4, 48, 40, 8, 15, ""},
        {CLASS_SCROLLBAR, SBS_HORZ, 48, 48, 44, 8, 16, ""},
        {CLASS_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 68, 0, 24, 8, 1, "OK"},
        {CLASS_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 92, 0, 28, 8, 2, "Cancel"},
        {CLASS_STATIC, SS_BLACKRECT, 68, 8, 48, 1, 117, ""},
    };
    std::vector<BYTE> bytes = BuildDialogTemplate(t);
    std::string picture;
    QueuedDesktop desktop;
    desktop.look([&](HWND d) {
        picture = PortableDialogPicture(d);
        EndDialog(d, 1);
    });
    PortableDialogBoxIndirectParam(nullptr, bytes.data(), bytes.size(), nullptr, FillProc, 0);
    // Tab stops every 40 units: ten columns; the list's rows start after
    // the selection mark.
    EXPECT_EQ(picture,
              "+------------------------------+\n"
              "| Title           < OK >[~Canc]|\n"
              "| --------------- ============ |\n"
              "|  Arial     Time [Times    v] |\n"
              "| >Courier   Mono              |\n"
              "|  Helv      Sans              |\n"
              "| [x] Check  ( ) One  (o) Two  |\n"
              "| [typed___] <====#====>       |\n"
              "|                              |\n"
              "+------------------------------+\n"
              "focus: 10 (ListBox)\n");
}

}  // namespace
