/*
 * The command line of maimap, parsed with CLI11: the commands, their
 * options and the help of each, written once here; the man page is made
 * from this help.
 */
#ifndef MAIMAP_COMMAND_LINE_H
#define MAIMAP_COMMAND_LINE_H

#include <string>

#include "options.h"

enum class Command { None, Map, Panose, Spell, Prefs, Exceptions, Spellings, Db, Fontconfig };

struct CommandLine {
    std::string settings;  // --settings; empty: the configuration folder's
    Command command = Command::None;
    MapOptions map;
    PanoseOptions panose;
    SpellOptions spell;
    PrefsOptions prefs;
    ExceptionOptions exceptions;
    SpellingOptions spellings;
    DbOptions db;
    FontconfigOptions fontconfig;
};

/* Parses the arguments into *line.  Help, the version and usage errors are
 * printed here; the result is then the exit code, or -1 when the command
 * of *line is to run. */
int ParseCommandLine(int argc, char **argv, CommandLine *line);

#endif
