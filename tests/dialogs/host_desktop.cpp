// The scripted desktop behind the C entry of tests/support/scripted_desktop.h.
#include <cstdio>
#include <memory>
#include <sstream>

#include "scenario.h"
#include "support/scripted_desktop.h"

namespace {

// Holds the one script installed in the process. The desktop plays it by reference, so it has to
// stay here until the desktop is taken away.
std::unique_ptr<DialogScript> &installed() {
    static std::unique_ptr<DialogScript> script;
    return script;
}

}  // namespace

extern "C" {

// The text is parsed into a fresh script first, so a reading error returns -1 and leaves an
// earlier installation in place. A null script reads as an empty one.
int iInstallScriptedDesktop(const char *script) {
    auto played = std::make_unique<DialogScript>();
    std::istringstream in(script ? script : "");
    std::string error;
    if (!bReadSteps(in, played->steps, error)) {
        std::fprintf(stderr, "scripted desktop: %s\n", error.c_str());
        return -1;
    }
    played->end = Step{0, "(the end of the script)", {}, {}};
    installed() = std::move(played);
    Desktop desktop = ScriptedDesktop(*installed());
    PortableSetDesktop(&desktop);
    return 0;
}

int iRemoveScriptedDesktop(void) {
    PortableSetDesktop(nullptr);
    if (!installed()) return 0;
    // Adds a failure for each unplayed step, so it must come before the count.
    vFinishScript(*installed());
    const std::vector<std::string> &messages = installed()->failures.messages;
    for (const std::string &m : messages) std::fprintf(stderr, "scripted desktop: %s\n", m.c_str());
    int failures = static_cast<int>(messages.size());
    installed().reset();
    return failures;
}

}  // extern "C"
