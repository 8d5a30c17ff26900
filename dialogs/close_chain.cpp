// The close-chain flag.  It belongs to the process, not to a session: the
// dialogs of one chain all run inside one exported call.
#include "dialogs/close_chain.h"

#include "platform/winapi.h"

namespace {
int closeChainFlag = 0;
}  // namespace

int iCloseChainFlag(void) { return closeChainFlag; }

void vSetCloseChainFlag(int value) { closeChainFlag = value ? 1 : 0; }

void vTestCloseChain(void) {
    // The high bit of the key state is set while the key is down.
    if (GetKeyState(VK_MENU) & 0x8000) closeChainFlag = 1;
}
