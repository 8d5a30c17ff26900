// The dialog-template reader on any bytes: a template is read whole or
// refused, what it reads fits the bytes, and an accepted template becomes a
// dialog that opens and closes again without leaving a window behind.
#include <cstdint>

#include "fuzz/fuzz_bytes.h"
#include "maihq7_desktop.h"
#include "platform/winapi.h"
#include "platform/portable/dialog_template.h"
#include "platform/portable/portable.h"

namespace {

// Nobody at the screen acts: the dialog ends as soon as it waits.
bool noAction(void *, HWND, DesktopAction *) { return false; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    DialogTemplate t;
    if (!bReadDialogTemplate(std::span<const BYTE>(data, size), t)) return 0;
    std::size_t texts = t.title.size() + t.font.size();
    for (const DialogItemTemplate &item : t.items) {
        FUZZ_CHECK(item.controlClass >= CONTROL_BUTTON && item.controlClass <= CONTROL_COMBOBOX);
        texts += item.text.size();
    }
    FUZZ_CHECK(18 + 26 * (t.items.empty() ? 0 : t.items.size() - 1) + 2 * texts <= size);  // each character took two bytes
    Desktop desktop{};
    desktop.nextAction = noAction;
    PortableSetDesktop(&desktop);
    INT_PTR ended = PortableDialogBoxIndirectParam(nullptr, data, size, nullptr, nullptr, 0);
    PortableSetDesktop(nullptr);
    FUZZ_CHECK(ended == IDCANCEL);
    FUZZ_CHECK(PortableLiveWindows() == 0);
    return 0;
}
