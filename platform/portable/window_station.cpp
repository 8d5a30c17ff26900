// The process's window station.  There is one, always; it is the visible,
// interactive station exactly while a desktop is installed, since only then
// is anyone at the screen to see a dialog.
#include "maihq7_desktop.h"
#include "platform/winapi.h"

namespace {

struct WindowStation {
    int unused;
};

WindowStation processStation;

HWINSTA hProcessStation(void) { return reinterpret_cast<HWINSTA>(&processStation); }

}  // namespace

extern "C" {

HWINSTA GetProcessWindowStation(void) { return hProcessStation(); }

BOOL GetUserObjectInformationA(HANDLE object, int index, LPVOID info, DWORD size, DWORD *needed) {
    if (needed != nullptr) *needed = sizeof(USEROBJECTFLAGS);
    if (object != static_cast<HANDLE>(hProcessStation()) || index != UOI_FLAGS || info == nullptr ||
        size < sizeof(USEROBJECTFLAGS))
        return FALSE;
    USEROBJECTFLAGS flags{};
    flags.dwFlags = PortableCurrentDesktop() != nullptr ? WSF_VISIBLE : 0;
    *static_cast<USEROBJECTFLAGS *>(info) = flags;
    return TRUE;
}

}  // extern "C"
