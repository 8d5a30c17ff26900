// maimap: maps the fonts a document names onto the fonts installed here,
// and reads and sets the library's preferences and tables.  This file picks
// the command and the settings file; each command lives in its own file.
#include <cstdio>
#include <cstring>

#include "cli.h"
#include "commands.h"

namespace {

const char *const MAIN_HELP =
    "usage: maimap [--settings FILE] COMMAND [ARGS...]\n"
    "\n"
    "Tells what stands in for each font a document names that is not installed.\n"
    "\n"
    "commands:\n"
    "  map NAME...                 map font names onto the installed fonts\n"
    "  panose NAME...              show PANOSE numbers and where they come from\n"
    "  spell --to-windows|--to-mac NAME...\n"
    "                              convert between Macintosh and Windows spellings\n"
    "  prefs [set KEY=VALUE...]    show or set the preferences\n"
    "  exceptions list|add|remove  the matching exceptions table\n"
    "  spellings list|add|remove   the alternate spellings table\n"
    "  db build TABLE OUT          write an external font database file\n"
    "\n"
    "options:\n"
    "  --settings FILE   the settings file (default $XDG_CONFIG_HOME/maimap/vomr10.bin,\n"
    "                    or ~/.config/maimap/vomr10.bin); created by the first change\n"
    "  -h, --help        this text; 'maimap COMMAND --help' explains a command\n";

struct Command {
    const char *name;
    int (*run)(const Args &, const std::string &);
    const char *const *help;
};

const Command commands[] = {
    {"map", RunMap, &MAP_HELP},
    {"panose", RunPanose, &PANOSE_HELP},
    {"spell", RunSpell, &SPELL_HELP},
    {"prefs", RunPrefs, &PREFS_HELP},
    {"exceptions", RunExceptions, &EXCEPTIONS_HELP},
    {"spellings", RunSpellings, &SPELLINGS_HELP},
    {"db", RunDb, &DB_HELP},
};

// Takes --settings FILE (or --settings=FILE) out of the arguments; false
// when it is given without a value or twice.
bool TakeSettingsOption(Args *args, std::string *path, std::string *error) {
    bool seen = false;
    for (size_t i = 0; i < args->size();) {
        std::string &a = (*args)[i];
        std::string value;
        size_t take = 0;
        if (a == "--settings") {
            if (i + 1 >= args->size()) {
                *error = "--settings needs a FILE";
                return false;
            }
            value = (*args)[i + 1];
            take = 2;
        } else if (a.rfind("--settings=", 0) == 0) {
            value = a.substr(11);
            take = 1;
        } else {
            ++i;
            continue;
        }
        if (seen) {
            *error = "--settings given twice";
            return false;
        }
        if (value.empty()) {
            *error = "--settings needs a FILE";
            return false;
        }
        seen = true;
        *path = value;
        args->erase(args->begin() + static_cast<long>(i), args->begin() + static_cast<long>(i + take));
    }
    return true;
}

}  // namespace

int main(int argc, char **argv) {
    Args args(argv + 1, argv + argc);
    std::string given, error;
    if (!TakeSettingsOption(&args, &given, &error)) return UsageError("", error);
    if (args.empty()) {
        std::fputs(MAIN_HELP, stderr);
        return EXIT_USAGE;
    }
    if (args[0] == "-h" || args[0] == "--help" || args[0] == "help") {
        std::fputs(MAIN_HELP, stdout);
        return 0;
    }
    for (const Command &command : commands) {
        if (args[0] != command.name) continue;
        Args rest(args.begin() + 1, args.end());
        if (WantsHelp(rest)) {
            std::fputs(*command.help, stdout);
            return 0;
        }
        std::string settingsPath = SettingsPath(given, &error);
        if (settingsPath.empty()) return Fail(error);
        return command.run(rest, settingsPath);
    }
    return UsageError("", "unknown command: " + args[0]);
}
