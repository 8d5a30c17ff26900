// The library as the scenarios see it: one record of the 28 exports and
// of the host calls of scenario_host.h.  The native player fills it with
// the functions it is linked with; the Windows player with what
// GetProcAddress finds in the DLL it loaded.  Everything the shared player
// and the test dialogs do to a session goes through it.
#ifndef MAIHQ7_TESTS_DIALOGS_SCENARIO_LIBRARY_H
#define MAIHQ7_TESTS_DIALOGS_SCENARIO_LIBRARY_H

#include "maihq7.h"
#include "scenario_host.h"

// Each export as X(function, name in the export table).
#define SCENARIO_EXPORTS(X)                                                        \
    X(rcMAIOpenMappingSession, "rcMAIOpenMappingSession")                          \
    X(rcMAICloseMappingSession, "rcMAICloseMappingSession")                        \
    X(bMAIMappingEnabled, "bMAIMappingEnabled")                                    \
    X(rcMAIEditPreferences, "rcMAIEditPreferences")                                \
    X(rcMAIPackList, "rcMAIPackList")                                              \
    X(wMAIUnpackList, "wMAIUnpackList")                                            \
    X(rcMAIFreeList, "rcMAIFreeList")                                              \
    X(hMAIMapRequest, "hMAIMapRequest")                                            \
    X(wMAISpellRequest, "wMAISpellRequest")                                        \
    X(pMAIGetVersion, "pMAIGetVersion")                                            \
    X(bEditDialogProc, "bEditDialogProc")                                          \
    X(bSpellingDialogProc, "bSpellingDialogProc")                                  \
    X(bSpellingAddDialogProc, "bSpellingAddDialogProc")                            \
    X(bSpellingChangeDialogProc, "bSpellingChangeDialogProc")                      \
    X(bExceptionDialogProc, "bExceptionDialogProc")                                \
    X(bExceptionAddDialogProc, "bExceptionAddDialogProc")                          \
    X(bExceptionChangeDialogProc, "bExceptionChangeDialogProc")                    \
    X(bResultsDialogProc, "bResultsDialogProc")                                    \
    X(wMAIGetPANOSENumber, "wMAIGetPANOSENumber")                                  \
    X(rcMAIGetPreferences, "rcMAIGetPreferences")                                  \
    X(rcMAISetPreferences, "rcMAISetPreferences")                                  \
    X(bCheckWindowTask, "_bCheckWindowTask@8")                                     \
    X(iAvailProc, "_iAvailProc@16")                                                \
    X(iStuffComboBox, "_iStuffComboBox@16")                                        \
    X(wMAIExGetPANOSENumber, "wMAIExGetPANOSENumber")                              \
    X(wMAIWindowsPnFFromPANOSE, "wMAIWindowsPnFFromPANOSE")                        \
    X(bMAIVerifyPANOSENumber, "bMAIVerifyPANOSENumber")                            \
    X(rcMAISetHelpFile, "rcMAISetHelpFile")

// Each host call as X(function).
#define SCENARIO_HOST_CALLS(X)                                                     \
    X(ScenarioForceDefaultFont) X(ScenarioAddException) X(ScenarioAppendSpelling)  \
    X(ScenarioEmptyTables) X(ScenarioMarkUnchanged) X(ScenarioSettingsChanged)     \
    X(ScenarioExceptionCount) X(ScenarioGetException) X(ScenarioSpellingCount)     \
    X(ScenarioGetSpelling) X(ScenarioRecordChanged) X(ScenarioRunBound)            \
    X(ScenarioShowDialog) X(ScenarioRunSubDialog) X(ScenarioCenterDialog)          \
    X(ScenarioSetCloseChainFlag) X(ScenarioTestCloseChain)                         \
    X(ScenarioSetPendingMessage) X(ScenarioShowPendingMessage) X(ScenarioPendingMessage)

#define SCENARIO_EXPORT_FIELD(function, name) decltype(&::function) function = nullptr;
#define SCENARIO_HOST_FIELD(function) decltype(&::function) function = nullptr;

struct ScenarioLibrary {
    SCENARIO_EXPORTS(SCENARIO_EXPORT_FIELD)
    SCENARIO_HOST_CALLS(SCENARIO_HOST_FIELD)
};

#undef SCENARIO_EXPORT_FIELD
#undef SCENARIO_HOST_FIELD

/* The record the player bound, for the test dialogs. */
const ScenarioLibrary &Library();
void vUseLibrary(const ScenarioLibrary &library);

#endif
