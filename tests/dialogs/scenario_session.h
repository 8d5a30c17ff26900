// One player of scenario files for both builds: the session a scenario
// names is built, the exported call made while the build's desktop plays
// the dialog steps, then the call's result and what it left behind are
// checked, all through the library record (scenario_library.h).  What
// differs between the builds is only how fonts are installed and how the
// dialogs are driven.
#ifndef MAIHQ7_TESTS_DIALOGS_SCENARIO_SESSION_H
#define MAIHQ7_TESTS_DIALOGS_SCENARIO_SESSION_H

#include <string>

#include "scenario.h"
#include "scenario_library.h"

struct ScenarioPlatform {
    /* Writes a font of the family at path (no extension) and installs it
     * for the session; raster: a bitmap font. */
    bool (*addFont)(const std::string &path, const std::string &family, bool raster);
    /* The device context the session is opened with, over the folder of
     * the fonts installed (a folder without fonts when there are none). */
    HDC (*openDC)(const std::string &fontsFolder);
    void (*closeDC)(HDC dc);
    /* The dialog steps are played while the exported call runs. */
    void (*startDialogs)(DialogScript &script);
    void (*stopDialogs)(void);
    /* After everything is closed: what the build checks or undoes. */
    void (*finish)(Failures &failures);
};

/* Plays the file; 0 when every step passed, 1 on a failure (printed), 2
 * when the file cannot be read. */
int PlayScenario(const std::string &path, const ScenarioLibrary &library, const ScenarioPlatform &platform);

#endif
