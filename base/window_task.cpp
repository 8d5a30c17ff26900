// The window-enumeration callback a host hands to the platform to find a
// window of one thread.  The enumeration is never stopped, so after a full
// run the query holds the last matching window in enumeration order.
#include "base/window_task.h"

#include "maihq7.h"

extern "C" BOOL CALLBACK bCheckWindowTask(HWND window, LPARAM query) {
    auto *task = reinterpret_cast<WindowTaskQuery *>(query);
    if (task == nullptr || task->window == nullptr) return TRUE;
    if (GetWindowThreadProcessId(window, nullptr) == task->threadId) *task->window = window;
    return TRUE;
}
