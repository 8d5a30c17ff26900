// The native player of dialog scenarios: `dialog_scenarios <file>` plays
// the file (scenario_session.h) over the library it is linked with, with
// the scripted desktop at the screen and the fonts in a folder of the
// scenario's own.  After each scenario it also checks that no window,
// device context or memory block was left behind.
#include <cstdio>

#include "platform/portable/portable.h"
#include "scenario_session.h"
#include "support/bitmap_font_writer.h"
#include "support/truetype_writer.h"
#include "test_dialogs.h"

namespace {

long blocksAtStart = 0;
long gdiAtStart = 0;
Desktop desktop{};

bool addFont(const std::string &path, const std::string &family, bool raster) {
    return raster ? WriteBdfFont(path + ".bdf", BitmapFontSpec{family}) : WriteTrueTypeFont(path + ".ttf", TrueTypeFontSpec{family});
}

HDC openDC(const std::string &fontsFolder) { return PortableCreateFolderDC(fontsFolder.c_str()); }

void closeDC(HDC dc) { PortableDeleteDC(dc); }

void startDialogs(DialogScript &script) {
    desktop = ScriptedDesktop(script);
    PortableSetDesktop(&desktop);
}

void stopDialogs(void) { PortableSetDesktop(nullptr); }

void finish(Failures &failures) {
    PortableSetDesktop(nullptr);
    long windows = PortableLiveWindows(), gdi = PortableLiveGdiObjects() - gdiAtStart;
    long blocks = PortableLiveBlocks() - blocksAtStart;
    if (windows != 0) failures.add(std::to_string(windows) + " windows left behind");
    if (gdi != 0) failures.add("device contexts or fonts left behind: " + std::to_string(gdi));
    if (blocks != 0) failures.add("memory blocks left behind: " + std::to_string(blocks));
}

ScenarioLibrary linkedLibrary() {
    ScenarioLibrary library;
#define SCENARIO_BIND_EXPORT(function, name) library.function = &::function;
#define SCENARIO_BIND_HOST(function) library.function = &::function;
    SCENARIO_EXPORTS(SCENARIO_BIND_EXPORT)
    SCENARIO_HOST_CALLS(SCENARIO_BIND_HOST)
#undef SCENARIO_BIND_EXPORT
#undef SCENARIO_BIND_HOST
    return library;
}

}  // namespace

INT_PTR ShowTestTemplate(const std::vector<BYTE> &bytes, HWND owner, DLGPROC proc, LPARAM data) {
    return PortableDialogBoxIndirectParam(nullptr, bytes.data(), bytes.size(), owner, proc, data);
}

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dialog_scenarios <file.scenario>\n");
        return 2;
    }
    blocksAtStart = PortableLiveBlocks();
    gdiAtStart = PortableLiveGdiObjects();
    static const ScenarioLibrary library = linkedLibrary();
    static const ScenarioPlatform platform{addFont, openDC, closeDC, startDialogs, stopDialogs, finish};
    return PlayScenario(argv[1], library, platform);
}
