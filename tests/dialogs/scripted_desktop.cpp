// The scripted desktop: plays the dialog steps of a scenario whenever the
// dialogs wait for the user, and answers message boxes and help calls from
// the steps that announce them.
#include <cstdio>

#include "scenario.h"

namespace {

// Takes the last dialog in the portable list as the active one. At least one dialog must be open,
// since a count of 0 leaves no valid index.
DialogView activeView() {
    DialogView view;
    PortableInspectDialog(PortableDialogAt(PortableDialogCount() - 1), &view);
    return view;
}

std::string pictureNow() { return PortableDialogPicture(activeView().window); }

// Plays steps until one gives the user something to do. Checks run on the spot, so one call may
// pass several expect steps before it fills *action and returns true; false means that the steps
// have run out.
bool nextAction(void *context, HWND dialog, DesktopAction *action) {
    DialogScript &p = *static_cast<DialogScript *>(context);
    while (const Step *s = p.current()) {
        DialogView view = activeView();
        // Compared after the step, so that the dialog's picture is attached only when this step
        // added a failure.
        std::size_t before = p.failures.messages.size();
        // Moving on before the step is handled means a failing step is reported once and the loop
        // ends.
        ++p.next;
        if (s->is("show")) {
            std::printf("line %d: the active dialog\n%s", s->line, PortableDialogPicture(dialog).c_str());
        } else if (s->is("expect")) {
            vCheckExpectation(*s, view, p.failures);
        } else if (s->is("message") || s->is("help")) {
            // messageBox and help use up these steps when the call comes; meeting one here means
            // that the call did not come.
            p.failures.add(*s, "but the dialog waits for the user; nothing was asked");
        } else if (bIsAction(*s)) {
            if (bActionOf(*s, view, *action, p.failures)) {
                // Kept so that refused can put its failure on the step that asked for the action.
                p.lastAction = s;
                return true;
            }
        } else {
            p.failures.add(*s, "unknown step");
        }
        if (p.failures.messages.size() > before) p.failures.messages.back() += "\n" + PortableDialogPicture(dialog);
    }
    // ranOut limits this failure to one report, however often the desktop asks again.
    if (!p.ranOut) {
        p.ranOut = true;
        p.failures.add(p.end, "but a dialog is still open; it is closed with Cancel\n" + PortableDialogPicture(dialog));
    }
    return false;
}

void refused(void *context, const DesktopAction &, const char *why) {
    DialogScript &p = *static_cast<DialogScript *>(context);
    if (p.lastAction) p.failures.add(*p.lastAction, std::string("but the user cannot: ") + why + "\n" + pictureNow());
}

// Returns 0 for an unknown name; none of the four ids is 0, so checkMessage can read 0 as no
// usable answer.
int answerOf(const std::string &name) {
    if (name == "OK") return IDOK;
    if (name == "Cancel") return IDCANCEL;
    if (name == "Yes") return IDYES;
    if (name == "No") return IDNO;
    return 0;
}

// What a user who is not told what to answer does: closes the box.
int dismissAnswer(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    default: return IDCANCEL;
    }
}

// The caption and text of a message step, its optional "buttons" and
// "icon", and its answer.
int checkMessage(DialogScript &p, const Step &s, const char *text, const char *caption, UINT type) {
    // With the wrong box on screen the remaining words do not apply, so the box is dismissed
    // unread.
    if (s.word(1) != caption || s.word(2) != text) {
        p.failures.add(s, std::string("but the message box shows \"") + caption + "\" \"" + text + "\"");
        return dismissAnswer(type);
    }
    static const char *buttons[] = {"ok", "ok-cancel", "abort-retry-ignore", "yes-no-cancel", "yes-no", "retry-cancel"};
    static const char *icons[] = {"none", "error", "question", "warning", "information"};
    UINT buttonSet = type & MB_TYPEMASK;
    // The icon bits lie in the second hex digit: MB_ICONWARNING is 0x30, which shifts to 3,
    // "warning".
    UINT icon = (type & MB_ICONMASK) >> 4;
    int answer = 0;
    // Options are pairs from word 3 on; a last key without a value is left out. In message "A" "B"
    // answer OK, the pair is words 3 and 4.
    for (std::size_t at = 3; at + 1 < s.words.size(); at += 2) {
        const std::string &value = s.word(at + 1);
        if (s.is("buttons", at) && buttonSet < 6 && value != buttons[buttonSet])
            p.failures.add(s, std::string("but its buttons are ") + buttons[buttonSet]);
        else if (s.is("icon", at) && icon < 5 && value != icons[icon])
            p.failures.add(s, std::string("but its icon is ") + icons[icon]);
        else if (s.is("answer", at))
            answer = answerOf(value);
    }
    if (answer == 0) {
        p.failures.add(s, "a message step ends with answer OK, Yes, No or Cancel");
        return dismissAnswer(type);
    }
    return answer;
}

int messageBox(void *context, HWND, const char *text, const char *caption, UINT type) {
    DialogScript &p = *static_cast<DialogScript *>(context);
    const Step *s = p.current();
    // The step is not used up here, so it still waits for its own turn.
    if (s == nullptr || !s->is("message")) {
        std::string at = s ? "line " + std::to_string(s->line) + ": " : "";
        p.failures.add(at + "an unexpected message box \"" + caption + "\" \"" + text + "\"\n" + pictureNow());
        return dismissAnswer(type);
    }
    ++p.next;
    return checkMessage(p, *s, text, caption, type);
}

BOOL help(void *context, HWND, const char *file, UINT command, ULONG_PTR data) {
    vCheckHelpCall(*static_cast<DialogScript *>(context), file, command, data);
    return TRUE;
}

}  // namespace

// Keeps the address of the script, which must outlive the returned Desktop.
Desktop ScriptedDesktop(DialogScript &script) { return Desktop{&script, nextAction, refused, messageBox, help, 0, 0}; }

