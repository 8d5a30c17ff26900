// The Windows player of dialog scenarios:
//   scenario_player <MAIHQ7.dll> <file.scenario> [--picture <file.bmp>]
// loads the DLL, binds the library record by GetProcAddress (the exports
// and the host calls the scenario DLL exports beside them), and plays the
// file (scenario_session.h) on the real dialogs: the scenario's fonts are
// written as files and added to this process only, the dialog steps are
// played by the window script.  Exit status 0 when every step passed.
#include <cstdio>
#include <cstring>
#include <vector>

#include "scenario_session.h"
#include "support/fon_writer.h"
#include "support/truetype_writer.h"
#include "test_dialogs.h"
#include "window_script.h"

namespace {

std::vector<std::string> fontFiles;
bool trueTypeAdded = false;
std::string picture;

int CALLBACK foundFamily(const LOGFONTA *, const TEXTMETRICA *, DWORD, LPARAM found) {
    *reinterpret_cast<bool *>(found) = true;
    return 0;
}

bool familyInstalled(const char *family) {
    LOGFONTA wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    std::snprintf(wanted.lfFaceName, sizeof wanted.lfFaceName, "%s", family);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExA(screen, &wanted, foundFamily, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

// The templates' "Helv" stands for "MS Sans Serif" in Wine's table of font
// substitutes.  A prefix that sees none of the machine's fonts has no such
// face: with TrueType fonts installed Wine lays the dialogs out in one of
// them, with none a dialog has no font at all and every control is empty.
// Then a raster face of that name stands in, written into the folder and
// added for the process only; the font lists leave raster faces out.
bool addDialogFont(const std::string &folder) {
    if (familyInstalled("MS Sans Serif")) return true;
    std::string file = folder + "/dialog-font.fon";
    if (!WriteFonFont(file, BitmapFontSpec{"MS Sans Serif", 13}) || AddFontResourceExA(file.c_str(), FR_PRIVATE, nullptr) == 0)
        return false;
    fontFiles.push_back(file);
    return true;
}

bool addFont(const std::string &path, const std::string &family, bool raster) {
    std::string file = path + (raster ? ".fon" : ".ttf");
    bool written = raster ? WriteFonFont(file, BitmapFontSpec{family}) : WriteTrueTypeFont(file, TrueTypeFontSpec{family});
    if (!written || AddFontResourceExA(file.c_str(), FR_PRIVATE, nullptr) == 0) return false;
    fontFiles.push_back(file);
    trueTypeAdded = trueTypeAdded || !raster;
    return true;
}

HDC openDC(const std::string &folder) {
    if (!trueTypeAdded && !addDialogFont(folder)) std::fprintf(stderr, "cannot add a dialog font\n");
    return CreateCompatibleDC(nullptr);
}

void closeDC(HDC dc) { DeleteDC(dc); }

void startDialogs(DialogScript &script) { vStartScript(script, picture); }

void finish(Failures &) {
    for (const std::string &file : fontFiles) RemoveFontResourceExA(file.c_str(), FR_PRIVATE, nullptr);
    fontFiles.clear();
}

template <typename F> bool bind(HMODULE dll, const char *name, F &f) {
    f = reinterpret_cast<F>(reinterpret_cast<void *>(GetProcAddress(dll, name)));
    return f != nullptr;
}

bool bindLibrary(HMODULE dll, ScenarioLibrary &library) {
    bool all = true;
#define SCENARIO_BIND_EXPORT(function, name) all = bind(dll, name, library.function) && all;
#define SCENARIO_BIND_HOST(function) all = bind(dll, #function, library.function) && all;
    SCENARIO_EXPORTS(SCENARIO_BIND_EXPORT)
    SCENARIO_HOST_CALLS(SCENARIO_BIND_HOST)
#undef SCENARIO_BIND_EXPORT
#undef SCENARIO_BIND_HOST
    return all;
}

}  // namespace

INT_PTR ShowTestTemplate(const std::vector<BYTE> &bytes, HWND owner, DLGPROC proc, LPARAM data) {
    return DialogBoxIndirectParamA(GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()), owner,
                                   proc, data);
}

int main(int argc, char **argv) {
    if (argc == 5 && std::strcmp(argv[3], "--picture") == 0) picture = argv[4];
    else if (argc != 3) {
        std::fprintf(stderr, "usage: scenario_player <MAIHQ7.dll> <file.scenario> [--picture <file.bmp>]\n");
        return 2;
    }
    HMODULE dll = LoadLibraryA(argv[1]);
    if (dll == nullptr) {
        std::fprintf(stderr, "cannot load %s\n", argv[1]);
        return 2;
    }
    static ScenarioLibrary library;
    // The test dialogs' message boxes and help calls are the player's own.
    if (!bindLibrary(dll, library) || !bHookDialogImports(dll) || !bHookDialogImports(GetModuleHandleA(nullptr))) {
        std::fprintf(stderr, "%s lacks the exports or the imports the player needs\n", argv[1]);
        FreeLibrary(dll);
        return 2;
    }
    static const ScenarioPlatform platform{addFont, openDC, closeDC, startDialogs, vStopScript, finish};
    int status = PlayScenario(argv[2], library, platform);
    FreeLibrary(dll);
    return status;
}
