// The eight dialog templates, read back from the library's resources as
// the dialog manager reads them, against the dialogs' own descriptions:
// frame, then every control in template (tab) order with its id, class,
// style, rectangle and text.
#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "platform/portable/dialog_template.h"
#include "platform/portable/portable.h"

namespace {

// Compares the dialog templates stored in the module's resources with a table of expected values
// kept in code. Templates() supplies the table and the parameterised suite runs one test per
// entry. Each test passes its entry's id to LoadTemplate, which finds, locks and parses the
// resource into a DialogTemplate. The test then checks the frame, the number of controls and each
// control by position, so the order of rows in the table is itself part of the check. Styles are
// compared whole: an extra bit fails just as a missing one does.
struct Rect {
    short x, y, cx, cy;
};

// The members are filled by position in brace lists, so adding or moving a field means changing
// the rows as well. Controls are matched by index and not by id, because ids can repeat: 65535 (-1
// in 16 bits) occurs at least twice in every template.
struct ExpectedControl {
    WORD id;
    ControlKind controlClass;
    DWORD style;  // without WS_CHILD | WS_VISIBLE, which every control has
    Rect rect;
    // Must not be null, since Describe appends it to a std::string; a control without text holds
    // "". The ampersand that marks the Alt key letter is part of the text and is compared too.
    const char *text;
};

// Serves as the test parameter, so it gets copied. The copies stay valid because the name and text
// pointers refer to string literals, not to storage owned by the table.
struct ExpectedTemplate {
    WORD id;
    // Used only in the text that Describe builds. It is not compared with the frame's title, which
    // has to be empty.
    const char *name;
    // In dialog units, as the template stores them, so the numbers do not depend on the screen or
    // on the size of the font.
    Rect rect;
    std::vector<ExpectedControl> controls;
};

constexpr ControlKind BUTTON = CONTROL_BUTTON;
constexpr ControlKind EDIT = CONTROL_EDIT;
constexpr ControlKind STATIC = CONTROL_STATIC;
constexpr ControlKind LISTBOX = CONTROL_LISTBOX;
constexpr ControlKind SCROLLBAR = CONTROL_SCROLLBAR;
constexpr ControlKind COMBOBOX = CONTROL_COMBOBOX;

// Notify, tab stops, no integral height, vertical scroll bar, border; not sorted.
constexpr DWORD LIST_STYLE = LBS_NOTIFY | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER;
// Single line, border, group, tab stop; automatic vertical scroll, no automatic horizontal scroll.
constexpr DWORD NAME_FIELD_STYLE = ES_LEFT | ES_AUTOVSCROLL | WS_BORDER | WS_GROUP | WS_TABSTOP;
// Drop-down with edit field, automatic horizontal scroll, sorted, vertical scroll bar, group, tab stop.
constexpr DWORD FONT_FIELD_STYLE = CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_SORT | WS_VSCROLL | WS_GROUP | WS_TABSTOP;

// The shared frame: popup, visible, modal frame, a font of its own; no
// title bar, no system menu.
constexpr DWORD FRAME_STYLE = WS_POPUP | WS_VISIBLE | DS_MODALFRAME | DS_SETFONT;

// Builds the entry for templates 107 and 108, which differ only in id and title, so an edit here
// changes what is expected of both. The title is stored twice, as the entry's name and as the text
// of the seventh control. Only the pointer is kept, so callers must pass a string that outlives
// the table. Templates 110 and 111 cannot share a builder this way: their third and fourth
// controls sit one unit apart (y 42 and 40 against 43 and 41) and their title widths are 187 and
// 183.
ExpectedTemplate SpellingEntryTemplate(WORD id, const char *title) {
    return {id, title, {95, 44, 250, 60}, {
        {65535, STATIC, SS_LEFT | WS_GROUP, {6, 25, 53, 8}, "&Windows name:"},
        {801, COMBOBOX, FONT_FIELD_STYLE, {64, 23, 128, 64}, ""},
        {65535, STATIC, SS_LEFT | WS_GROUP, {6, 42, 57, 8}, "&Macintosh name:"},
        {802, EDIT, NAME_FIELD_STYLE, {64, 40, 128, 12}, ""},
        {1, BUTTON, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, {202, 6, 40, 14}, "OK"},
        {2, BUTTON, BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, {202, 24, 40, 14}, "Cancel"},
        {65535, STATIC, SS_LEFT | WS_GROUP, {6, 6, 187, 8}, title},
        {65535, STATIC, SS_BLACKFRAME, {6, 16, 186, 1}, ""},
    }};
}

// The eight templates as the dialogs' descriptions give them: frame
// rectangle, then the controls in template order.  Every control is also a
// visible child, which the table leaves to Check.
const std::vector<ExpectedTemplate> &Templates() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and does not depend on the order in which global objects are set up. WS_GROUP in the
    // rows is not decoration: in template 112 radio button 706 has it and 707 does not, which puts
    // the two in one group, and OK, which has it again, ends that group.
    static const std::vector<ExpectedTemplate> templates = {
        {105, "Font Matching Preferences", {65, 18, 225, 118}, {
            {602, BUTTON, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, {6, 24, 85, 10}, "Allow &font matching"},
            {605, BUTTON, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, {6, 36, 99, 10}, "Show &mapping results"},
            {609, STATIC, SS_LEFT | WS_GROUP, {6, 62, 75, 10}, "Substitution &tolerance:"},
            {601, SCROLLBAR, SBS_HORZ | WS_GROUP | WS_TABSTOP, {6, 72, 132, 10}, ""},
            {608, STATIC, SS_LEFT | WS_GROUP, {6, 101, 42, 8}, "&Default font:"},
            {606, COMBOBOX, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_GROUP | WS_TABSTOP, {49, 99, 108, 64}, ""},
            {607, STATIC, SS_LEFT | WS_GROUP, {81, 62, 23, 8}, "15"},
            {610, STATIC, SS_LEFT | WS_GROUP, {6, 83, 20, 8}, "Exact"},
            {611, STATIC, SS_LEFT | WS_GROUP, {62, 83, 24, 8}, "Normal"},
            {612, STATIC, SS_LEFT | WS_GROUP, {118, 83, 22, 8}, "Loose"},
            {117, STATIC, SS_BLACKRECT, {165, 42, 52, 1}, ""},
            {1, BUTTON, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, {165, 6, 52, 14}, "OK"},
            {2, BUTTON, BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, {165, 24, 52, 14}, "Cancel"},
            {603, BUTTON, BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, {165, 46, 52, 14}, "&Spellings..."},
            {604, BUTTON, BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, {165, 64, 52, 14}, "&Exceptions..."},
            {303, BUTTON, BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, {165, 82, 52, 14}, "&Help..."},
            {65535, STATIC, SS_LEFT | WS_GROUP, {6, 6, 153, 8}, "Font Matching Preferences"},
            {65535, STATIC, SS_BLACKFRAME, {6, 16, 152, 1}, ""},
        }},
        {106, "Alternate Spellings", {50, 30, 275, 124}, {
            {501, LISTBOX, LIST_STYLE | WS_TABSTOP, {6, 34, 208, 82}, ""},
            {117, STATIC, SS_BLACKRECT, {224, 41, 44, 1}, ""},
            {1, BUTTON, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, {224, 6, 44, 14}, "OK"},
            {2, BUTTON, BS_PUSHBUTTON | WS_TABSTOP, {224, 24, 44, 14}, "Cancel"},
            {502, BUTTON, BS_PUSHBUTTON | WS_TABSTOP, {224, 46, 44, 14}, "&Add..."},
            {504, BUTTON, BS_PUSHBUTTON | WS_TABSTOP, {224, 64, 44, 14}, "&Edit..."},
            {503, BUTTON, BS_PUSHBUTTON | WS_TABSTOP, {224, 82, 44, 14}, "&Remove"},
            {508, STATIC, SS_LEFT | WS_GROUP, {6, 25, 54, 8}, "Windows name:"},
            {507, STATIC, SS_LEFT | WS_GROUP, {112, 25, 58, 8}, "Macintosh name:"},
            {65535, STATIC, SS_LEFT | WS_GROUP, {6, 6, 187, 8}, "Alternate Spellings"},
            {65535, STATIC, SS_BLACKFRAME, {6, 16, 207, 1}, ""},
        }},
        SpellingEntryTemplate(107, "Add Alternate Spelling"),
        SpellingEntryTemplate(108, "Edit Alternate Spelling"),
        {109, "Font Matching Exceptions", {50, 30, 275, 124}, {
            {501, LISTBOX, LIST_STYLE | WS_TABSTOP, {6, 35, 208, 82}, ""},
            {117, STATIC, SS_BLACKRECT, {224, 41, 44, 1}, ""},
            {1, BUTTON, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, {224, 6, 44, 14}, "OK"},
            {2, BUTTON, BS_PUSHBUTTON | WS_TABSTOP, {224, 24, 44, 14}, "Cancel"},
            {502, BUTTON, BS_PUSHBUTTON | WS_TABSTOP, {224, 46, 44, 14}, "&Add..."},
            {504, BUTTON, BS_PUSHBUTTON | WS_TABSTOP, {224, 64, 44, 14}, "&Edit..."},
            {503, BUTTON, BS_PUSHBUTTON | WS_TABSTOP, {224, 82, 44, 14}, "&Remove"},
            {505, STATIC, SS_LEFT | WS_GROUP, {6, 25, 54, 8}, "Missing font:"},
            {506, STATIC, SS_LEFT | WS_GROUP, {112, 25, 58, 8}, "Substituted font:"},
            {65535, STATIC, SS_LEFT | WS_GROUP, {6, 6, 187, 8}, "Font Matching Exceptions"},
            {65535, STATIC, SS_BLACKFRAME, {6, 16, 209, 1}, ""},
        }},
        {110, "Add Matching Exception", {95, 44, 250, 60}, {
            {65535, STATIC, SS_LEFT | WS_GROUP, {6, 25, 53, 8}, "&Missing font:"},
            {401, EDIT, NAME_FIELD_STYLE, {64, 23, 128, 12}, ""},
            {65535, STATIC, SS_LEFT | WS_GROUP, {6, 42, 57, 8}, "&Substituted font:"},
            {402, COMBOBOX, FONT_FIELD_STYLE, {64, 40, 128, 64}, ""},
            {1, BUTTON, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, {202, 6, 40, 14}, "OK"},
            {2, BUTTON, BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, {202, 24, 40, 14}, "Cancel"},
            {65535, STATIC, SS_LEFT | WS_GROUP, {6, 6, 187, 8}, "Add Matching Exception"},
            {65535, STATIC, SS_BLACKFRAME, {6, 16, 186, 1}, ""},
        }},
        {111, "Edit Matching Exception", {95, 44, 250, 60}, {
            {65535, STATIC, SS_LEFT | WS_GROUP, {6, 25, 53, 8}, "&Missing font:"},
            {401, EDIT, NAME_FIELD_STYLE, {64, 23, 128, 12}, ""},
            {65535, STATIC, SS_LEFT | WS_GROUP, {6, 43, 57, 8}, "&Substituted font:"},
            {402, COMBOBOX, FONT_FIELD_STYLE, {64, 41, 128, 64}, ""},
            {1, BUTTON, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, {202, 6, 40, 14}, "OK"},
            {2, BUTTON, BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, {202, 24, 40, 14}, "Cancel"},
            {65535, STATIC, SS_LEFT | WS_GROUP, {6, 6, 183, 8}, "Edit Matching Exception"},
            {65535, STATIC, SS_BLACKFRAME, {6, 16, 186, 1}, ""},
        }},
        {112, "Font Matching Results", {30, 34, 301, 142}, {
            {505, STATIC, SS_LEFT | WS_GROUP, {6, 25, 54, 8}, "&Missing font:"},
            {703, LISTBOX, LIST_STYLE | WS_GROUP | WS_TABSTOP, {6, 35, 238, 83}, ""},
            {272, STATIC, SS_LEFT | WS_GROUP, {6, 125, 60, 8}, "&Substituted font:"},
            {702, COMBOBOX, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_GROUP | WS_TABSTOP, {66, 123, 114, 64}, ""},
            {706, BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, {188, 123, 48, 10}, "&Temporary"},
            {707, BUTTON, BS_AUTORADIOBUTTON | WS_TABSTOP, {238, 123, 48, 10}, "&Permanent"},
            {1, BUTTON, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, {254, 6, 40, 14}, "OK"},
            {303, BUTTON, BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, {254, 24, 40, 14}, "&Help..."},
            {506, STATIC, SS_LEFT | WS_GROUP, {110, 25, 58, 8}, "Substituted font:"},
            {704, STATIC, SS_LEFT | WS_GROUP, {202, 25, 24, 8}, "Status:"},
            {65535, STATIC, SS_LEFT | WS_GROUP, {6, 6, 187, 8}, "Font Matching Results"},
            {65535, STATIC, SS_BLACKFRAME, {6, 16, 238, 1}, ""},
        }},
    };
    return templates;
}

// The template as the platform gives it: found, loaded and locked through
// the resource calls, then read by the dialog manager's reader.
bool LoadTemplate(WORD id, DialogTemplate &out) {
    HMODULE module = PortableSelfModule();
    // The id is packed into the pointer argument, so the lookup goes by number and there is no
    // string at that address.
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), RT_DIALOG);
    // False covers three cases: no such resource, no bytes in it, or bytes the reader rejects. The
    // caller cannot tell them apart, hence its wording "missing or unreadable".
    if (found == nullptr) return false;
    HGLOBAL loaded = LoadResource(module, found);
    const auto *bytes = static_cast<const BYTE *>(LockResource(loaded));
    // The size is asked of the handle from FindResourceA, not of the loaded one. It is the only
    // bound the reader gets on how far it may read.
    DWORD size = SizeofResource(module, found);
    // Tested before the span is made, because a span over a null pointer with a length would be
    // invalid.
    if (bytes == nullptr || size == 0) return false;
    return bReadDialogTemplate(std::span<const BYTE>(bytes, size), out);
}

// Names one control in a failure trace, for example: template 105 (Font Matching Preferences),
// control 0 (id 602, "Allow &font matching"). The index is not checked, so i must be below
// t.controls.size(); the test's loop keeps to that.
std::string Describe(const ExpectedTemplate &t, size_t i) {
    return "template " + std::to_string(t.id) + " (" + t.name + "), control " + std::to_string(i) + " (id " +
           std::to_string(t.controls[i].id) + ", \"" + t.controls[i].text + "\")";
}

// GoogleTest finds this through the parameter's type, so it has to stay in the same namespace as
// ExpectedTemplate. Without it the parameter would be printed as raw bytes.
void PrintTo(const ExpectedTemplate &t, std::ostream *os) { *os << "template " << t.id; }

class DialogTemplates : public ::testing::TestWithParam<ExpectedTemplate> {};

// EXPECT is used for the single fields, so one run reports all differences in a template. ASSERT
// is used only where the lines after it could not work on a failed result.
TEST_P(DialogTemplates, MatchTheirDescription) {
    const ExpectedTemplate &want = GetParam();
    DialogTemplate got;
    ASSERT_TRUE(LoadTemplate(want.id, got)) << "template " << want.id << " is missing or unreadable";

    EXPECT_EQ(got.style, static_cast<DWORD>(FRAME_STYLE)) << "frame style of " << want.id;
    // Already implied by the equality above, but it says what is wrong when a title bar appears.
    // WS_CAPTION consists of WS_BORDER and WS_DLGFRAME, so either of them alone fails here too.
    EXPECT_EQ(got.style & (WS_CAPTION | WS_SYSMENU), 0u) << "no title bar, no system menu";
    EXPECT_EQ(got.exStyle, 0u);
    EXPECT_EQ(got.x, want.rect.x);
    EXPECT_EQ(got.y, want.rect.y);
    EXPECT_EQ(got.cx, want.rect.cx);
    EXPECT_EQ(got.cy, want.rect.cy);
    EXPECT_EQ(got.title, "") << "the title is a static text, not a caption";
    // A template carries a point size and a font name only when DS_SETFONT is set, so these two
    // checks go together with the frame style.
    EXPECT_EQ(got.pointSize, 8);
    EXPECT_EQ(got.font, "Helv");

    // Has to stop the test on a mismatch: the loop below indexes got.items by the expected count
    // and would run past the end of a shorter list.
    ASSERT_EQ(got.items.size(), want.controls.size()) << "controls of template " << want.id;
    for (size_t i = 0; i < want.controls.size(); i++) {
        const ExpectedControl &c = want.controls[i];
        const DialogItemTemplate &item = got.items[i];
        // Lasts until the end of this pass through the loop and is added to each failure inside
        // it. The checks below carry no message, so this is what tells which control failed.
        SCOPED_TRACE(Describe(want, i));
        EXPECT_EQ(item.id, c.id);
        // Compares the characters of the class names, so a failure shows two names instead of two
        // enumeration values.
        EXPECT_STREQ(pControlClassName(item.controlClass), pControlClassName(c.controlClass));
        // Puts back the two bits that the table leaves out. For a rule with SS_BLACKFRAME (7) the
        // full style is 0x40000000 + 0x10000000 + 7 = 0x50000007.
        EXPECT_EQ(item.style, static_cast<DWORD>(WS_CHILD | WS_VISIBLE | c.style));
        EXPECT_EQ(item.exStyle, 0u);
        EXPECT_EQ(item.x, c.rect.x);
        EXPECT_EQ(item.y, c.rect.y);
        EXPECT_EQ(item.cx, c.rect.cx);
        EXPECT_EQ(item.cy, c.rect.cy);
        EXPECT_EQ(item.text, c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(All, DialogTemplates, ::testing::ValuesIn(Templates()),
                         [](const ::testing::TestParamInfo<ExpectedTemplate> &param) {
                             // Test names must be unique and may hold only letters, digits and
                             // underscores. The ids are distinct, so they give names from
                             // Template105 to Template112; a second entry with the same id would
                             // clash.
                             return "Template" + std::to_string(param.param.id);
                         });

}  // namespace
