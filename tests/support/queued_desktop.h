// A desktop for tests written with GoogleTest: a queue of steps the user
// takes, one each time a modal loop waits.
#ifndef MAIHQ7_TESTS_SUPPORT_QUEUED_DESKTOP_H
#define MAIHQ7_TESTS_SUPPORT_QUEUED_DESKTOP_H

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "maihq7_desktop.h"
#include "platform/winapi.h"

// A desktop whose user does what the test queues, one step each time a
// modal loop waits; no step left means no more user.  A look at the dialog
// is a step too: the user then presses a key no control uses, so that
// whatever the look posted is handled before the next step.
struct QueuedDesktop {
    std::deque<std::function<bool(HWND, DesktopAction &)>> steps;
    std::vector<std::string> refusals;
    std::vector<std::string> boxes;
    int answer = IDOK;
    int idleCalls = 0;

    QueuedDesktop() {
        Desktop d{this, next, refused, box, nullptr, 0, 0};
        PortableSetDesktop(&d);
    }
    ~QueuedDesktop() { PortableSetDesktop(nullptr); }

    static bool next(void *c, HWND dialog, DesktopAction *a) {
        auto &self = *static_cast<QueuedDesktop *>(c);
        ++self.idleCalls;
        while (!self.steps.empty()) {
            auto step = self.steps.front();
            self.steps.pop_front();
            if (step(dialog, *a)) return true;
        }
        return false;
    }
    static void refused(void *c, const DesktopAction &, const char *why) { static_cast<QueuedDesktop *>(c)->refusals.push_back(why); }
    static int box(void *c, HWND, const char *text, const char *caption, UINT) {
        auto &self = *static_cast<QueuedDesktop *>(c);
        self.boxes.push_back(std::string(caption) + "|" + text);
        return self.answer;
    }

    // A look at the dialog that needs no action.
    void look(std::function<void(HWND)> f) {
        steps.push_back([f](HWND d, DesktopAction &a) {
            f(d);
            a = DesktopAction{};
            a.kind = ACTION_KEY;
            a.key = 0;
            return true;
        });
    }
    void act(DesktopActionKind kind, int id, bool menu = false) {
        steps.push_back([=](HWND d, DesktopAction &a) {
            a = DesktopAction{};
            a.kind = kind;
            a.window = id ? GetDlgItem(d, id) : d;
            a.menu = menu;
            return true;
        });
    }
    void key(UINT vk) {
        steps.push_back([=](HWND, DesktopAction &a) {
            a = DesktopAction{};
            a.kind = ACTION_KEY;
            a.key = vk;
            return true;
        });
    }
};

#endif
