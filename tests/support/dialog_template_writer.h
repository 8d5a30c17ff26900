// Builds classic dialog templates in memory for tests, in the layout that
// resource compilers write for DIALOG statements.
#ifndef MAIHQ7_TESTS_SUPPORT_DIALOG_TEMPLATE_WRITER_H
#define MAIHQ7_TESTS_SUPPORT_DIALOG_TEMPLATE_WRITER_H

#include <string>
#include <vector>

#include "platform/portable/dialog_template.h"

struct TemplateControl {
    ControlKind controlClass;
    DWORD style;  // WS_CHILD | WS_VISIBLE are added
    short x, y, cx, cy;
    WORD id;
    std::string text;
};

struct TemplateDialog {
    DWORD style = WS_POPUP | WS_VISIBLE | DS_MODALFRAME | DS_SETFONT;
    short x = 10, y = 10, cx = 200, cy = 100;
    std::string title;
    std::vector<TemplateControl> controls;
};

std::vector<BYTE> BuildDialogTemplate(const TemplateDialog &dialog);

#endif
