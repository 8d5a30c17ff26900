/*
 * What the command line asks of each maimap command, as plain records: the
 * parser (command_line.cpp) fills them, the commands only read them.
 */
#ifndef MAIMAP_OPTIONS_H
#define MAIMAP_OPTIONS_H

#include <string>
#include <vector>

#include "maihq7.h"

/* No spelling conversion before mapping. */
constexpr UINT SPELL_NONE = 2;

struct MapOptions {
    std::vector<std::string> names;
    std::string from;  // a name file, "-" standard input; empty: not given
    std::vector<std::string> documents;  // --document: read the names from these
    bool all = false;  // map the fonts documents supply too
    std::vector<std::string> available;
    bool availableGiven = false;
    std::string fontsDir;
    std::string db;  // --db: the user's font database; empty: the data folder's
    UINT spelling = SPELL_NONE;
    long tolerance = -1;  // -1: the preference's
    bool explain = false;
    bool json = false;
    bool noCache = false;  // neither use nor update the face cache
    bool review = false;  // show the results dialog in the terminal
    bool suggest = false;  // name the font packages that would answer better
    std::string sheet;    // --sheet: a specimen sheet to write; empty: none
};

struct PanoseOptions {
    std::vector<std::string> names;
    std::string fontsDir;
    bool noCache = false;
    std::string db;
    bool measure = false;  // each name an installed face or a font file, measured from its glyphs
    bool json = false;
};

struct SpellOptions {
    std::vector<std::string> names;
    UINT direction = SPELL_NONE;
    bool json = false;
};

struct PrefsOptions {
    std::vector<std::string> changes;  // KEY=VALUE; none: show
    bool edit = false;                 // the preferences dialog in the terminal
    std::string fontsDir;              // for edit
    bool json = false;                 // for show
};

enum class TableVerb { List, Add, Remove };

struct ExceptionOptions {
    TableVerb verb = TableVerb::List;
    std::string missing;
    std::string substitute;
    bool toDefault = false;
    bool toSystemDefault = false;
    bool force = false;    // add: even when the substitute is not installed
    std::string fontsDir;  // add, list: only the fonts in it count as installed
    bool json = false;  // for list
};

struct SpellingOptions {
    TableVerb verb = TableVerb::List;
    std::string mac;
    std::string windows;
    bool json = false;  // for list
};

enum class FontconfigVerb { Write, Show, Check, Remove };

struct FontconfigOptions {
    FontconfigVerb verb = FontconfigVerb::Show;
    std::vector<std::string> names;  // write: a run's names
    std::string from;                // write: a name file
    std::vector<std::string> documents;  // write: the documents whose fonts are mapped
};

struct DbOptions {
    std::string table;
    std::string out;
};

#endif
