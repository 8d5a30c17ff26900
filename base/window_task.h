/*
 * The record whose address a host passes to bCheckWindowTask (maihq7.h) as
 * the enumeration's application value.
 */
#ifndef MAIHQ7_BASE_WINDOW_TASK_H
#define MAIHQ7_BASE_WINDOW_TASK_H

#include "platform/winapi.h"

struct WindowTaskQuery {
    DWORD threadId;  /* the thread whose window is sought */
    HWND *window;    /* receives each window created by that thread */
};

#endif
