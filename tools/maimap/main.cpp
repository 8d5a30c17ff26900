// maimap: maps the fonts a document names onto the fonts installed here,
// and reads and sets the library's preferences and tables.  This file
// parses the command line and runs the command; each command lives in its
// own file.
#include <cstdio>
#include <new>

#include "cli.h"
#include "command_line.h"
#include "commands.h"

namespace {

int RunCommand(const CommandLine &line, const std::string &settingsPath) {
    switch (line.command) {
    case Command::Map: return RunMap(line.map, settingsPath);
    case Command::Panose: return RunPanose(line.panose, settingsPath);
    case Command::Spell: return RunSpell(line.spell, settingsPath);
    case Command::Prefs: return RunPrefs(line.prefs, settingsPath);
    case Command::Exceptions: return RunExceptions(line.exceptions, settingsPath);
    case Command::Spellings: return RunSpellings(line.spellings, settingsPath);
    case Command::Db: return RunDb(line.db);
    case Command::Fontconfig: return RunFontconfig(line.fontconfig, settingsPath);
    case Command::None: break;
    }
    return EXIT_USAGE;
}

int Main(int argc, char **argv) {
    CommandLine line;
    int parsed = ParseCommandLine(argc, argv, &line);
    if (parsed >= 0) return parsed;
    if (line.command == Command::Db) return RunDb(line.db);
    std::string error;
    std::string settingsPath = SettingsPath(line.settings, &error);
    if (settingsPath.empty()) return Fail(error);
    return RunCommand(line, settingsPath);
}

}  // namespace

// The parser and the JSON writer allocate with new: running out of memory
// is a failure like any other, not an abort.
int main(int argc, char **argv) {
    try {
        return Main(argc, argv);
    } catch (const std::bad_alloc &) {
        return Fail("out of memory");
    }
}
