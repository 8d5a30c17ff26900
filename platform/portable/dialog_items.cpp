// The dialog's controls by id: finding them, their texts, numbers and checks.
#include "platform/portable/window_system.h"

#include <cstdio>

extern "C" {

// The first control with the id, in template order.
HWND GetDlgItem(HWND dialog, int id) {
    Window *d = pFindWindow(dialog);
    if (d == nullptr || d->kind != CONTROL_DIALOG) return nullptr;
    for (HWND child : d->children) {
        Window *c = pFindWindow(child);
        if (c && c->id == id) return child;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND control) {
    Window *c = pFindWindow(control);
    return c && c->kind != CONTROL_DIALOG ? c->id : 0;
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND control = GetDlgItem(dialog, id);
    return control ? SendMessageA(control, message, wParam, lParam) : 0;
}

// At most size - 1 characters and a terminator; the buffer is emptied when
// there is no such control.
UINT GetDlgItemTextA(HWND dialog, int id, LPSTR text, int size) {
    if (text == nullptr || size <= 0) return 0;
    text[0] = '\0';
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr) return 0;
    return static_cast<UINT>(SendMessageA(control, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(text)));
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
    HWND control = GetDlgItem(dialog, id);
    return control ? SetWindowTextA(control, text) : FALSE;
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    char text[16];
    if (isSigned) std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    else std::snprintf(text, sizeof text, "%u", value);
    return SetDlgItemTextA(dialog, id, text);
}

// Leading and trailing spaces are allowed around the number; anything else,
// or a number out of range, is not translated.
UINT GetDlgItemInt(HWND dialog, int id, BOOL *translated, BOOL isSigned) {
    if (translated) *translated = FALSE;
    char text[64];
    if (GetDlgItemTextA(dialog, id, text, sizeof text) == 0) return 0;
    const char *p = text;
    while (*p == ' ') ++p;
    bool negative = isSigned && *p == '-';
    if (negative || *p == '+') ++p;
    if (*p < '0' || *p > '9') return 0;
    unsigned long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + static_cast<unsigned>(*p - '0');
        if (value > 0xFFFFFFFFull) return 0;
    }
    while (*p == ' ') ++p;
    if (*p != '\0') return 0;
    if (isSigned && value > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return 0;
    if (translated) *translated = TRUE;
    return negative ? static_cast<UINT>(0u - static_cast<UINT>(value)) : static_cast<UINT>(value);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND button = GetDlgItem(dialog, id);
    if (button == nullptr) return FALSE;
    SendMessageA(button, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0));
}

// Checks the one button and clears the others whose ids lie in the range.
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    Window *d = pFindWindow(dialog);
    if (d == nullptr || d->kind != CONTROL_DIALOG) return FALSE;
    std::vector<HWND> kids = d->children;
    for (HWND child : kids) {
        Window *c = pFindWindow(child);
        if (c && c->id >= firstId && c->id <= lastId)
            SendMessageA(child, BM_SETCHECK, c->id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}

}  // extern "C"
