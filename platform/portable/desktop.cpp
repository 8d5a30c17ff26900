// The desktop that is installed, the keys it holds down, and the screen it
// gives the dialogs.
#include "platform/portable/window_system.h"

#include <optional>

namespace {

std::optional<Desktop> &installed() {
    static std::optional<Desktop> desktop;
    return desktop;
}

bool menuHeld = false;
bool shiftHeld = false;

constexpr SHORT KEY_DOWN = static_cast<SHORT>(0x8000);

}  // namespace

void PortableSetDesktop(const Desktop *desktop) {
    if (desktop) installed() = *desktop;
    else installed().reset();
}

const Desktop *PortableCurrentDesktop(void) { return installed() ? &*installed() : nullptr; }

void vSetKeysHeld(bool menu, bool shift) {
    menuHeld = menu;
    shiftHeld = shift;
}

extern "C" {

// The high bit says the key is down while the current action is handled.
SHORT GetKeyState(int key) {
    if (key == VK_MENU) return menuHeld ? KEY_DOWN : 0;
    if (key == VK_SHIFT) return shiftHeld ? KEY_DOWN : 0;
    return 0;
}

int GetSystemMetrics(int index) {
    const Desktop *d = PortableCurrentDesktop();
    if (index == SM_CXSCREEN) return d && d->screenWidth > 0 ? d->screenWidth : DEFAULT_SCREEN_WIDTH;
    if (index == SM_CYSCREEN) return d && d->screenHeight > 0 ? d->screenHeight : DEFAULT_SCREEN_HEIGHT;
    return 0;
}

}  // extern "C"
