// The timer-driven script of the Windows player (see window_script.h).
#include "window_script.h"

#include <cstdio>
#include <cstring>

#include "real_dialogs.h"

namespace {

// A thread timer drives everything here: tick finds the newest open window and hands it to
// answerMessageBox or playDialogSteps, and both move the shared script forward through its next
// index and collect mismatches in its failures. The replacement MessageBoxA and WinHelpA join in
// from the side, the first noting the box type for a later tick, the second checking its step at
// once. The state is file-wide, so one script plays at a time, between vStartScript and
// vStopScript.
DialogScript *playing = nullptr;
std::string picture;
UINT_PTR timer = 0;
// A step may dispatch messages and so bring the timer in again; the nested tick then returns
// before it can consume a step.
bool inTick = false;
DWORD startedAt = 0;
constexpr DWORD GIVE_UP_MS = 20000;

// What a picture shows in a failure message: the dialog's controls as text.
std::string describe(HWND dialog) {
    DialogView view;
    if (!bInspectRealDialog(dialog, &view)) return "    (no dialog)\n";
    std::string out = "    dialog \"" + view.title + "\"\n";
    for (const ControlView &c : view.controls) {
        out += "    " + std::to_string(c.id) + " " + c.className + " \"" + c.text + "\"";
        if (!c.enabled) out += " disabled";
        if (c.focused) out += " focused";
        if (c.check) out += " checked";
        if (c.selection >= 0) out += " selected " + std::to_string(c.selection);
        out += "\n";
    }
    return out;
}

// 0 is no button's id, so it marks a name that is not known.
int answerOf(const std::string &name) {
    if (name == "OK") return IDOK;
    if (name == "Cancel") return IDCANCEL;
    if (name == "Yes") return IDYES;
    if (name == "No") return IDNO;
    return 0;
}

// A yes-no box has no Cancel button and an ok box has only OK, so these two need answers of their
// own.
int dismissAnswer(const MessageBoxView &box) {
    if (box.buttons == "ok") return IDOK;
    if (box.buttons == "yes-no") return IDNO;
    return IDCANCEL;
}

// The icon is the second hex digit of the type: MB_ICONWARNING is 0x30, which shifts to 3,
// "warning".
const char *iconName(UINT type) {
    static const char *icons[] = {"none", "error", "question", "warning", "information"};
    UINT icon = (type & MB_ICONMASK) >> 4;
    return icon < 5 ? icons[icon] : "other";
}

// A message box is open: the next step announces it, and says the answer.
void answerMessageBox(DialogScript &p, HWND box, UINT type) {
    MessageBoxView view = MessageBoxOf(box);
    const Step *s = p.current();
    // An unexpected box does not use up the current step, which still waits for the window it was
    // written for.
    if (s == nullptr || !s->is("message")) {
        std::string at = s ? "line " + std::to_string(s->line) + ": " : "";
        p.failures.add(at + "an unexpected message box \"" + view.caption + "\" \"" + view.text + "\"");
        bPressButton(box, dismissAnswer(view));
        return;
    }
    ++p.next;
    if (s->word(1) != view.caption || s->word(2) != view.text) {
        p.failures.add(*s, "but the message box shows \"" + view.caption + "\" \"" + view.text + "\"");
        bPressButton(box, dismissAnswer(view));
        return;
    }
    int answer = 0;
    // From word 3 on come pairs of option and value, such as buttons yes-no answer No in words 3
    // to 6; a last word without a value is not looked at.
    for (std::size_t at = 3; at + 1 < s->words.size(); at += 2) {
        const std::string &value = s->word(at + 1);
        if (s->is("buttons", at) && value != view.buttons) p.failures.add(*s, "but its buttons are " + view.buttons);
        else if (s->is("icon", at) && value != iconName(type)) p.failures.add(*s, std::string("but its icon is ") + iconName(type));
        else if (s->is("answer", at)) answer = answerOf(value);
    }
    // The box must close even after a failure, since its modal loop holds up the dialog beneath
    // it.
    if (answer == 0 || !bPressButton(box, answer)) {
        p.failures.add(*s, "the message box has no such answer");
        bPressButton(box, dismissAnswer(view));
    }
}

// Steps up to the next action on the active dialog; the action is carried
// out and the tick ends, so that its effects run before the next look.
void playDialogSteps(DialogScript &p, HWND dialog) {
    while (const Step *s = p.current()) {
        DialogView view;
        bInspectRealDialog(dialog, &view);
        // Comparing the count after the step tells whether it failed; the dialog's description
        // then goes onto the last message only.
        std::size_t before = p.failures.messages.size();
        // Moved on before the action runs, so that a help call or message box it causes is met by
        // the step after it.
        ++p.next;
        if (s->is("show")) {
            std::printf("line %d: the active dialog\n%s", s->line, describe(dialog).c_str());
            if (!picture.empty()) {
                if (!bSaveWindowPicture(dialog, picture)) p.failures.add(*s, "cannot write the picture " + picture);
                picture.clear();
            }
        } else if (s->is("expect")) {
            vCheckExpectation(*s, view, p.failures);
        } else if (s->is("message") || s->is("help")) {
            p.failures.add(*s, "but the dialog waits for the user; nothing was asked");
        } else if (bIsAction(*s)) {
            DesktopAction action;
            if (bActionOf(*s, view, action, p.failures)) {
                std::string why;
                p.lastAction = s;
                // Only an action that worked ends the tick; after a failed one the next step is
                // tried at once.
                if (bPerformAction(action, why)) return;
                p.failures.add(*s, "but the user cannot: " + why);
            }
        } else {
            p.failures.add(*s, "unknown step");
        }
        if (p.failures.messages.size() > before) p.failures.messages.back() += "\n" + describe(dialog);
    }
    // Later ticks come here again until the dialogs are gone: the failure is reported once, but
    // Cancel is posted each time, which also reaches an outer dialog when an inner one has closed.
    if (!p.ranOut) {
        p.ranOut = true;
        p.failures.add(p.end, "but a dialog is still open; it is closed with Cancel\n" + describe(dialog));
    }
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
    if (inTick || playing == nullptr) return;
    inTick = true;
    vReleaseHeldKeys();
    bool isMessageBox = false;
    UINT type = 0;
    HWND top = hTopWindow(&isMessageBox, &type);
    // The limit counts from vStartScript, not from each dialog. The unsigned difference stays
    // right when the tick count wraps to 0.
    if (top != nullptr && GetTickCount() - startedAt > GIVE_UP_MS && !playing->ranOut) {
        playing->ranOut = true;
        playing->failures.add("the dialogs did not close in time");
    }
    // A window is followed from its creation, so it may not be on the screen yet; its steps wait
    // for a later tick.
    if (top != nullptr && IsWindowVisible(top)) {
        if (isMessageBox) answerMessageBox(*playing, top, type);
        else playDialogSteps(*playing, top);
    }
    inTick = false;
}

// The real one, by address: the player's own import of it is replaced too.
int WINAPI playerMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    using MessageBoxFunction = int(WINAPI *)(HWND, LPCSTR, LPCSTR, UINT);
    static const auto real = reinterpret_cast<MessageBoxFunction>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleA("user32.dll"), "MessageBoxA")));
    // Must come first: the real call returns only when the box is closed, and the ticks that
    // answer it run inside its loop.
    vExpectMessageBox(type);
    return real ? real(owner, text, caption, type) : 0;
}

// The help engine is not started: the call is checked against the step
// that announces it and reported as done.
BOOL WINAPI playerWinHelp(HWND, LPCSTR file, UINT command, ULONG_PTR data) {
    if (playing) vCheckHelpCall(*playing, file ? file : "", command, data);
    return TRUE;
}

// The import address table entry of a function the module imports by name.
bool replaceImport(HMODULE module, const char *dll, const char *name, void *replacement) {
    auto *base = reinterpret_cast<BYTE *>(module);
    auto *dos = reinterpret_cast<IMAGE_DOS_HEADER *>(base);
    auto *nt = reinterpret_cast<IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY &dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (dir.VirtualAddress == 0) return false;
    for (auto *d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR *>(base + dir.VirtualAddress); d->Name; ++d) {
        // Without the name table there is nothing to search by, because the loader has overwritten
        // the slots with addresses.
        if (_stricmp(reinterpret_cast<const char *>(base + d->Name), dll) != 0 || d->OriginalFirstThunk == 0) continue;
        auto *names = reinterpret_cast<IMAGE_THUNK_DATA *>(base + d->OriginalFirstThunk);
        auto *slots = reinterpret_cast<IMAGE_THUNK_DATA *>(base + d->FirstThunk);
        // The two arrays run in parallel: entry n of names tells which function's address slot n
        // holds.
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            auto *byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME *>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char *>(byName->Name), name) != 0) continue;
            DWORD old = 0;
            // The table may lie in read-only memory, so it is opened for this one write and its
            // protection put back.
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &old);
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, old, &old);
            return true;
        }
    }
    return false;
}

}  // namespace

bool bHookDialogImports(HMODULE module) {
    // Two separate calls, so that WinHelpA is replaced even when MessageBoxA is not found.
    bool box = replaceImport(module, "user32.dll", "MessageBoxA", reinterpret_cast<void *>(playerMessageBox));
    bool help = replaceImport(module, "user32.dll", "WinHelpA", reinterpret_cast<void *>(playerWinHelp));
    return box && help;
}

void vStartScript(DialogScript &script, const std::string &pictureFile) {
    playing = &script;
    picture = pictureFile;
    startedAt = GetTickCount();
    vFollowDialogs();
    // With no window the timer belongs to this thread, and any message loop on it, a dialog's
    // modal loop included, calls tick. The script and start time are set before it.
    timer = SetTimer(nullptr, 0, 10, tick);
}

void vStopScript(void) {
    if (timer) KillTimer(nullptr, timer);
    timer = 0;
    vStopFollowingDialogs();
    vReleaseHeldKeys();
    // A timer message already queued survives KillTimer; with no script, tick ignores it.
    playing = nullptr;
}
