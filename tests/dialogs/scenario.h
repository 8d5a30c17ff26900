// A scenario file read into steps (the language is in README.md beside
// this file), and the parts of the runner that play them.
#ifndef MAIHQ7_TESTS_DIALOGS_SCENARIO_H
#define MAIHQ7_TESTS_DIALOGS_SCENARIO_H

#include <istream>
#include <string>
#include <vector>

#include "maihq7_desktop.h"
#include "platform/winapi.h"

struct Token {
    std::string text;
    bool quoted = false;
};

struct Step {
    int line = 0;
    std::string source;
    std::vector<Token> words;
    std::vector<std::vector<Token>> rows;  // the "| ..." lines that follow it

    bool is(const char *word, std::size_t at = 0) const { return at < words.size() && !words[at].quoted && words[at].text == word; }
    const std::string &word(std::size_t at) const;
};

struct Scenario {
    std::vector<Step> session;  // before the open line
    Step open;
    std::vector<Step> dialog;   // between the open and the result lines
    Step result;
    std::vector<Step> after;    // after the result line
};

/* Reads steps, one a line with their "|" lines; on failure, the reason in
 * error. */
bool bReadSteps(std::istream &in, std::vector<Step> &steps, std::string &error);
/* Reads the file; on failure, the reason in error. */
bool bReadScenario(const std::string &path, Scenario &out, std::string &error);
std::vector<Token> Tokenize(const std::string &line, std::string &error);

/* Failures found while playing, each with its line. */
struct Failures {
    std::vector<std::string> messages;
    void add(const Step &step, const std::string &what);
    void add(const std::string &what) { messages.push_back(what); }
};

/* The control a step names in the active dialog ("<id>" or
 * "<id> \"visible text\""), or null with a failure; `next` is the word
 * after it. */
const ControlView *pNamedControl(const DialogView &view, const Step &step, std::size_t at, bool labelAllowed,
                                 std::size_t &next, Failures &failures);

/* Plays a dialog step that is an action: fills the action, or fails. */
bool bActionOf(const Step &step, const DialogView &view, DesktopAction &action, Failures &failures);
/* Checks a dialog step that is an expectation. */
void vCheckExpectation(const Step &step, const DialogView &view, Failures &failures);
bool bIsAction(const Step &step);

/* The dialog steps played by a scripted desktop: each time a modal loop
 * waits for the user, the expectations up to the next action are checked
 * and the action is given; message boxes and help calls take the message
 * and help steps.  `end` is the step the dialogs must have closed by (the
 * result line of a scenario). */
struct DialogScript {
    std::vector<Step> steps;
    Step end;
    std::size_t next = 0;
    bool ranOut = false;
    const Step *lastAction = nullptr;
    Failures failures;

    const Step *current() const { return next < steps.size() ? &steps[next] : nullptr; }
};

/* A help call checked against the step that announces it (taken when it
 * is a help step); a failure when it is not announced or differs. */
void vCheckHelpCall(DialogScript &script, const char *file, UINT command, ULONG_PTR data);

/* A desktop playing the script (the script must outlive it). */
Desktop ScriptedDesktop(DialogScript &script);
/* After the dialogs have closed: a failure for each step left over. */
void vFinishScript(DialogScript &script);

#endif
