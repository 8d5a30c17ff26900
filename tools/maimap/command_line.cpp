// The commands and options of maimap, their help, and what a parse error
// becomes: a one-line usage error and exit code 2.
#include "command_line.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <map>

#include "cli.h"
#include "display_text.h"

namespace {

// The usage lines of each command, shown first in its help; CLI11 makes
// one usage line of its own, a command with several forms needs more.
std::map<const CLI::App *, std::string> &Usages() {
    // Built on first use and keyed by the address of the command, which serves as a key only and
    // is not followed through this map. HelpText looks up with operator[], so an app without an
    // entry would get an empty usage added here, not an error.
    static std::map<const CLI::App *, std::string> usages;
    return usages;
}

// Joins short names, then long names, with commas: names h and help give "-h, --help". The type
// name follows only when the option expects at least one value, so --from becomes "--from FILE"
// while a flag such as --json stays bare.
std::string OptionName(const CLI::Option *option) {
    std::string name;
    for (const std::string &s : option->get_snames()) name += (name.empty() ? "-" : ", -") + s;
    for (const std::string &l : option->get_lnames()) name += (name.empty() ? "--" : ", --") + l;
    if (option->get_expected_min() > 0) name += " " + option->get_type_name();
    return name;
}

// Lines of "  NAME  description", descriptions lined up; a long name puts
// its description on the next line.
void AddRows(std::string *out, const std::vector<std::pair<std::string, std::string>> &rows) {
    // Descriptions start at column 24, with at least two spaces after the name. A name of 20
    // characters makes a line of 22 and is padded with two spaces; one of 21 makes 23, and 23 + 2
    // exceeds 24, so its description moves to the next line.
    constexpr size_t column = 24;
    for (const auto &[name, text] : rows) {
        std::string line = "  " + name;
        if (line.size() + 2 > column) line += "\n" + std::string(column, ' ');
        else line += std::string(column - line.size(), ' ');
        std::string indented = text;
        // Descriptions carry their own line breaks, and each break gets 24 spaces after it so that
        // the following line stays in the column. The search goes on just after the break; the
        // inserted spaces hold no break, so the loop ends.
        for (size_t at = indented.find('\n'); at != std::string::npos; at = indented.find('\n', at + 1))
            indented.insert(at + 1, std::string(column, ' '));
        *out += line + indented + "\n";
    }
}

std::vector<std::pair<std::string, std::string>> OptionRows(const CLI::App *app) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const CLI::Option *option : app->get_options()) {
        // A purely positional argument such as NAME has no dash name to print and is explained by
        // the usage lines instead.
        if (option->get_positional() && option->get_lnames().empty() && option->get_snames().empty()) continue;
        // The help option is left out because HelpText adds one row for it at the end; otherwise
        // the rows folded in from verbs and from the program would repeat it.
        if (option == app->get_help_ptr()) continue;
        rows.emplace_back(OptionName(option), option->get_description());
    }
    return rows;
}

// The help of the program or of one command: usage, description, commands,
// options (the program's own too, for a command), then the notes.
std::string HelpText(const CLI::App *app) {
    // Usage strings end in a line break already, so the one added here makes the blank line before
    // the description.
    std::string out = Usages()[app] + "\n";
    if (!app->get_description().empty()) out += app->get_description() + "\n";
    std::vector<std::pair<std::string, std::string>> commands;
    // Passing an empty filter makes CLI11 return every defined subcommand; the call without
    // arguments, as in RequireVerb, returns only those found on the command line. The group does
    // double duty: AddCommand stores the one-line summary in it, and AddVerb leaves it empty,
    // which keeps verbs out of this list.
    for (const CLI::App *sub : app->get_subcommands({}))
        if (!sub->get_group().empty()) commands.emplace_back(sub->get_name(), sub->get_group());
    // For a command whose subcommands are all verbs, or that has none, the list is empty and the
    // heading is dropped.
    if (!commands.empty()) {
        out += "\ncommands:\n";
        AddRows(&out, commands);
    }
    // The app's own options come first, then those of its verbs, each marked with the verb it
    // belongs to: --force of exceptions is listed with " ('add')" after its description.
    std::vector<std::pair<std::string, std::string>> options = OptionRows(app);
    for (const CLI::App *verb : app->get_subcommands({}))
        if (verb->get_group().empty())
            for (const auto &[name, text] : OptionRows(verb)) options.emplace_back(name, text + " ('" + verb->get_name() + "')");
    // Of the options further up, only --settings is repeated in a command's help; --version stays
    // in the program's. The match is on the start of the row, which also holds the type name:
    // "--settings FILE".
    for (const CLI::App *parent = app->get_parent(); parent != nullptr; parent = parent->get_parent())
        for (const auto &row : OptionRows(parent))
            if (row.first.rfind("--settings", 0) == 0) options.push_back(row);
    options.emplace_back("-h, --help", "show this help and exit");
    out += "\noptions:\n";
    AddRows(&out, options);
    // CLI11 copies the parent's footer into a subcommand when it is created, so a command that
    // sets none of its own ends with the program's footer.
    if (!app->get_footer().empty()) out += "\n" + app->get_footer() + "\n";
    return out;
}

// Makes a first-level command and files its three texts where HelpText finds them: the summary as
// the group, the usage lines in Usages, the description in the app. The returned pointer belongs
// to the parent app and lives as long as it does.
CLI::App *AddCommand(CLI::App &app, const char *name, const char *summary, const std::string &usage,
                     const char *description) {
    CLI::App *sub = app.add_subcommand(name, description);
    sub->group(summary);
    Usages()[sub] = usage;
    return sub;
}

// A verb of exceptions or spellings: parsed as a command of its own, but
// shown only in the help of its table.
CLI::App *AddVerb(CLI::App *table, const char *name) {
    // No usage is stored for a verb. Its help is that of its table, because CurrentCommand stops
    // at the first level and HelpText folds the verb's options in.
    CLI::App *verb = table->add_subcommand(name, "");
    verb->group("");
    return verb;
}

// A command made of verbs runs only with one of them.
void RequireVerb(CLI::App *command, CommandLine *line, Command which, const char *verbs) {
    // The minimum is 0 so that a missing verb reaches the callback below and gets a message of its
    // own. The maximum of 1 makes a second verb name a plain argument: 'exceptions remove list'
    // removes the exception for a font named list.
    command->require_subcommand(0, 1);
    command->callback([command, line, which, verbs] {
        // Thrown while app.parse runs, so ParseCommandLine catches it as a parse error: 'maimap
        // exceptions' alone prints "maimap: give list, add or remove (try 'maimap exceptions
        // --help')" and returns 2.
        if (command->get_subcommands().empty()) throw CLI::ValidationError(std::string("give ") + verbs);
        line->command = which;
    });
}

// Splits at commas, trims spaces and tabs from both ends of each piece and drops pieces with
// nothing left: "Arial, ,Times New Roman " gives "Arial" and "Times New Roman". Spaces inside a
// name stay. An empty text gives an empty list.
std::vector<std::string> SplitList(const std::string &text) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The bound includes text.size() so that a trailing comma is handled like the others: for "A,"
    // the second pass starts at 2, finds an empty piece, skips it and leaves at the break.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t a = part.find_first_not_of(" \t"), b = part.find_last_not_of(" \t");
        if (a != std::string::npos) parts.push_back(part.substr(a, b - a + 1));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return parts;
}

// What the parser gathers before it becomes the options of a command.
struct Raw {
    // Kept as text so that an empty string can mean "not given": NOT_EMPTY refuses an empty
    // --available, and TOLERANCE checks --tolerance before the callback of map converts it.
    std::string available, tolerance;
    // Shared by map and spell. One run parses a single command, so the flags of the two don't mix.
    bool toWindows = false, toMac = false;
};

// A CLI11 validator returns an empty string to accept a value and a message to refuse it. Without
// this check, an explicit empty value such as --from "" could not be told from an option left out.
const CLI::Validator NOT_EMPTY(
    [](std::string &value) { return value.empty() ? std::string("needs a value") : std::string(); }, "", "not empty");

const CLI::Validator TOLERANCE(
    [](std::string &value) {
        // The number is thrown away here; the check only settles whether the text parses and lies
        // in range. The callback of map parses the same text again with the same bounds, so the
        // two ranges have to be changed together.
        long number = 0;
        return ParseNumber(value, 0, 100, &number) ? std::string()
                                                   : "must be a whole number from 0 to 100: " + Shown(value);
    },
    "", "0..100");

// Every --json document follows the one schema installed beside maimap's
// data.
std::string JsonHelp(const char *what) {
    // The line break relies on AddRows to indent what follows it, as do the other option
    // descriptions that hold one.
    return std::string("print ") + what + " as JSON, following\nshare/maimap/maimap-json.schema.json";
}

const char *const NO_CACHE_HELP =
    "read every installed face's number from its file,\nwithout the cache in $XDG_CACHE_HOME/maimap";

// Most options write straight into line->map as they are parsed. Those that need converting or
// combining (--available, --tolerance and the two spelling flags) go to Raw first and are moved
// over by the callback at the end.
void DefineMap(CLI::App &app, CommandLine *line, Raw *raw) {
    MapOptions &o = line->map;
    CLI::App *map = AddCommand(
        app, "map", "map font names onto the installed fonts",
        "usage: maimap map [options] NAME...\n"
        "       maimap map [options] --from FILE\n"
        "       maimap map [options] < FILE\n"
        "       maimap map [options] [--all] --document FILE...\n",
        "Maps the fonts a document names onto the fonts installed here, with the\n"
        "preferences, matching exceptions and alternate spellings of the settings file.\n"
        "Each name stands for itself when it is installed; otherwise a matching\n"
        "exception, a metric-compatible clone the system's font configuration names\n"
        "(said to be the nearest face of the clone's family when it lacks the face\n"
        "asked for), the installed face with the nearest PANOSE number within the\n"
        "tolerance, the nearest face of the same class (serif, sans serif,\n"
        "monospaced, script, symbol), the default font or the system default font\n"
        "stands in for it.  A default font outside --fonts-dir or --available stands\n"
        "in only when none of those fonts is of the name's class.\n"
        "Names with styles (Times-BoldItalic, Arial Bold, TimesNewRoman,Bold) are\n"
        "matched face for face; only faces with Latin letters stand in for Latin\n"
        "text.  A font whose PANOSE number does not verify (see 'maimap panose') is\n"
        "matched by name only.\n"
        "Where a name's widths are known (those its document stores, or the shipped\n"
        "widths of a well-known design's metric clone), the Width column says how\n"
        "much wider the substitute sets the text, with a warning beyond 5 % either\n"
        "way (\"text will reflow\"); among faces within 3 PANOSE points of the\n"
        "nearest, the one nearest those widths stands in.");
    map->footer(
        "A name file holds one name per line; spaces around a name are dropped, blank\n"
        "lines and lines beginning with '#' are skipped.  With no names and no --from,\n"
        "the names are read from standard input.  A name longer than 41 bytes is cut\n"
        "to the 41 the library keeps, with a warning.  Any number of names may be\n"
        "given; they are shown in one table.\n"
        "A substitute outside the fonts given with --available (the system default\n"
        "font) is marked as such.");
    map->add_option("NAME", o.names, "a font name the document asks for");
    CLI::Option *from = map->add_option("--from", o.from, "read the names from FILE, one per line; - is\nstandard input")
                            ->type_name("FILE")
                            ->check(NOT_EMPTY);
    // get_option finds only what has been added already, so NAME has to be defined before this
    // line. An exclusion in CLI11 works in both directions, so it is declared once for each pair.
    from->excludes(map->get_option("NAME"));
    // Takes a list, so the words after it are further files until the next option: '--document
    // a.pdf b.pdf --all' gives two documents. They can't be meant as names, since NAME is
    // excluded.
    CLI::Option *document =
        map->add_option("--document", o.documents,
                        "map the fonts these documents ask for (PDF, PostScript,\nSVG, HTML, CSS, OpenDocument, Office Open XML),\n"
                        "each once per document")
            ->type_name("FILE...")
            ->check(NOT_EMPTY);
    // With this, names, --from and --document shut each other out pairwise. Giving none of them is
    // still accepted by the parser, since that form reads standard input.
    document->excludes(map->get_option("NAME"))->excludes(from);
    // --all without --document is refused as a usage error and not silently ignored.
    map->add_flag("--all", o.all, "with --document: map the fonts a document embeds\ntoo")->needs(document);
    map->add_option("--available", raw->available, "map onto these fonts instead of the installed\nfamilies")
        ->type_name("A,B,...")
        ->check(NOT_EMPTY);
    map->add_option("--fonts-dir", o.fontsDir, "only the fonts in DIR count as installed")->type_name("DIR")->check(NOT_EMPTY);
    map->add_flag("--no-cache", o.noCache, NO_CACHE_HELP);
    CLI::Option *toWindows = map->add_flag("--to-windows", raw->toWindows, "convert Macintosh spellings to Windows ones first");
    CLI::Option *toMac = map->add_flag("--to-mac", raw->toMac, "convert Windows spellings to Macintosh ones first");
    // The callback tests the two flags one after the other, and the later one would win; this
    // exclusion means that at most one is set there.
    toWindows->excludes(toMac);
    map->add_option("--tolerance", raw->tolerance, "substitution tolerance 0..100 for this run only")
        ->type_name("N")
        ->check(TOLERANCE);
    map->add_flag("--suggest", o.suggest, "for a name answered by class, script, number or a\ndefault, name the distribution's free font packages\nthat carry its design, a metric clone or a close\nrelative, with the family each installs");
    map->add_flag("--explain", o.explain, "say why: both numbers digit by digit with their\nsources, the tolerance, the three nearest faces\nand the weighted penalty of each compared digit");
    map->add_option("--db", o.db, "look numbers up in this font database first\n(default: fonts.dat in $XDG_DATA_HOME/maimap\nwhen it exists)")
        ->type_name("FILE")
        ->check(NOT_EMPTY);
    map->add_flag("--json", o.json, JsonHelp("the results"));
    map->add_option("--sheet", o.sheet, "also draw a specimen sheet of the results into\nFILE (.png, .svg or .pdf)")
        ->type_name("FILE")
        ->check(CLI::Validator(
            [](std::string &value) {
                // The file ending is checked while parsing, so a bad one is reported before any
                // font is mapped.
                return MaiSheetFormatKnown(value.c_str()) ? std::string()
                                                          : "must end in .png, .svg or .pdf: " + Shown(value);
            },
            "", "sheet file"));
    map->add_flag("--review", o.review,
                  "look over the substitutions in the results dialog\n(in the terminal) first; changes kept there as\n"
                  "matching exceptions are saved");
    // Runs after the whole command line has been parsed and the exclusions and needs checked, so
    // Raw is complete. It holds pointers to line and raw, which have to outlive app.parse.
    map->callback([line, raw] {
        line->command = Command::Map;
        if (raw->toWindows) line->map.spelling = MAI_SPELL_TO_WINDOWS;
        if (raw->toMac) line->map.spelling = MAI_SPELL_TO_MACINTOSH;
        // Set apart from the list because the list alone can't tell: --available "," splits into
        // no names at all, yet the option was given, so availableGiven is true while available is
        // empty.
        line->map.availableGiven = !raw->available.empty();
        line->map.available = SplitList(raw->available);
        // The result needs no check, since TOLERANCE has accepted the same text with the same
        // bounds. When the option was not given, tolerance keeps the value it was initialised
        // with.
        if (!raw->tolerance.empty()) ParseNumber(raw->tolerance, 0, 100, &line->map.tolerance);
    });
}

// Each option here writes directly into line->panose, so the callback has only the command to
// choose.
void DefinePanose(CLI::App &app, CommandLine *line) {
    CLI::App *panose = AddCommand(
        app, "panose", "show PANOSE numbers and where they come from",
        "usage: maimap panose [--fonts-dir DIR] [--db FILE] [--no-cache] [--json] NAME...\n"
        "       maimap panose --measure [--json] [--fonts-dir DIR] [--db FILE] NAME|FILE...\n",
        "Shows, for each name, the PANOSE number that 'maimap map' uses for it (that\n"
        "of the face the name asks for: Times-Bold is the bold face of Times) digit by\n"
        "digit, and where it came from: the user's font database, the one shipped\n"
        "with maimap (with the row's own source: classified by hand from the\n"
        "typeface's published description, or read from a font file), the built-in\n"
        "database, the installed font file itself, or none (ten 1s: no number could\n"
        "be found); its class; whether the font is installed, as 'maimap map' sees\n"
        "it; whether the number verifies; and the Windows pitch-and-family value\n"
        "derived from it.  A face whose file carries no number has one measured from\n"
        "its glyphs (source: measured).  With --measure, each NAME is an installed face\n"
        "or a font file, and its glyphs are measured: the measurements, and each\n"
        "measured digit with its confidence beside the number stored for the face.");
    // Required, so 'maimap panose' without a name ends as a usage error before the callback runs.
    // With --measure the same list holds font files as well as names.
    panose->add_option("NAME", line->panose.names, "a font name")->required();
    panose->add_flag("--measure", line->panose.measure, "measure each face (a name or a font file) from its glyphs");
    panose->add_option("--fonts-dir", line->panose.fontsDir, "only the fonts in DIR count as installed")
        ->type_name("DIR")
        ->check(NOT_EMPTY);
    panose->add_option("--db", line->panose.db, "look numbers up in this font database first")
        ->type_name("FILE")
        ->check(NOT_EMPTY);
    panose->add_flag("--no-cache", line->panose.noCache, NO_CACHE_HELP);
    panose->add_flag("--json", line->panose.json, JsonHelp("the numbers"));
    panose->callback([line] { line->command = Command::Panose; });
}

void DefineSpell(CLI::App &app, CommandLine *line, Raw *raw) {
    CLI::App *spell = AddCommand(
        app, "spell", "convert between Macintosh and Windows spellings",
        "usage: maimap spell --to-windows [--json] NAME...\n"
        "       maimap spell --to-mac [--json] NAME...\n",
        "Converts each name through the alternate spellings table: --to-windows turns\n"
        "Macintosh spellings into Windows ones, --to-mac the other way.  Names without\n"
        "a rule are shown unchanged.");
    spell->add_option("NAME", line->spell.names, "a font name")->required();
    CLI::Option *toWindows = spell->add_flag("--to-windows", raw->toWindows, "Macintosh spellings to Windows ones");
    CLI::Option *toMac = spell->add_flag("--to-mac", raw->toMac, "Windows spellings to Macintosh ones");
    toWindows->excludes(toMac);
    spell->add_flag("--json", line->spell.json, JsonHelp("the names and their conversions"));
    spell->callback([line, raw] {
        line->command = Command::Spell;
        if (raw->toWindows) line->spell.direction = MAI_SPELL_TO_WINDOWS;
        if (raw->toMac) line->spell.direction = MAI_SPELL_TO_MACINTOSH;
        // Both flags together are refused by the exclusion above. A direction that is still
        // SPELL_NONE after the two tests means that neither was given, and a conversion has no
        // default direction.
        if (line->spell.direction == SPELL_NONE) throw CLI::ValidationError("give --to-windows or --to-mac");
    });
}

void DefinePrefs(CLI::App &app, CommandLine *line) {
    CLI::App *prefs = AddCommand(
        app, "prefs", "show or set the preferences",
        "usage: maimap prefs [--json]\n"
        "       maimap prefs show [--json]\n"
        "       maimap prefs set KEY=VALUE...\n"
        "       maimap prefs edit [--fonts-dir DIR]\n",
        "Shows the font matching preferences of the settings file, or sets them.\n"
        "Every setting is checked before any is applied; the settings file is\n"
        "created by the first change.  'edit' shows the preferences dialog in the\n"
        "terminal, with the exceptions and spellings dialogs behind its buttons;\n"
        "the settings file is saved when something changed and OK was chosen.");
    prefs->footer(
        "keys:\n"
        "  tolerance=N          substitution tolerance, 0 (exact) to 100 (loose)\n"
        "  default-font=NAME    the font used when nothing is within the tolerance;\n"
        "                       it must be installed\n"
        "  mapping=BOOLEAN      whether font matching is allowed\n"
        "  show-results=BOOLEAN whether hosts show the results dialog by preference\n"
        "A BOOLEAN is on/off, yes/no, true/false or 1/0, in any letter case.");
    // No callback is needed: show is the case in which edit is false and changes is empty, which
    // is the same state that a bare 'maimap prefs' leaves.
    AddVerb(prefs, "show");
    // The settings are gathered as unsplit KEY=VALUE words; the parser checks only that there is
    // at least one.
    AddVerb(prefs, "set")->add_option("SETTING", line->prefs.changes, "KEY=VALUE: a preference and its new value")->required();
    CLI::App *edit = AddVerb(prefs, "edit");
    edit->add_option("--fonts-dir", line->prefs.fontsDir, "only the fonts in DIR count as installed")
        ->type_name("DIR")
        ->check(NOT_EMPTY);
    edit->callback([line] { line->prefs.edit = true; });
    // On prefs itself, so that both 'prefs --json' and 'prefs show --json'
    // reach it; setting and editing print nothing to give as JSON.
    prefs->add_flag("--json", line->prefs.json, JsonHelp("the preferences") + " ('show')");
    // RequireVerb is not used here, because prefs without a verb is valid and shows the
    // preferences.
    prefs->require_subcommand(0, 1);
    prefs->callback([line] {
        line->command = Command::Prefs;
        // CLI11 runs the callback of a verb before that of its parent, so edit is already set
        // here. 'prefs set tolerance=20 --json' passes --json up to prefs, finds one entry in
        // changes and is refused; 'prefs --json' and 'prefs show --json' go through.
        if (line->prefs.json && (line->prefs.edit || !line->prefs.changes.empty()))
            throw CLI::ValidationError("--json goes with show");
    });
}

void DefineExceptions(CLI::App &app, CommandLine *line) {
    ExceptionOptions &o = line->exceptions;
    CLI::App *table = AddCommand(
        app, "exceptions", "list, add or remove matching exceptions",
        "usage: maimap exceptions list [--json]\n"
        "       maimap exceptions add [--force] MISSING SUBSTITUTE\n"
        "       maimap exceptions add MISSING --default|--system-default\n"
        "       maimap exceptions remove MISSING\n",
        "A matching exception makes a missing font always map to a chosen font\n"
        "(when that font is available), before any PANOSE matching: a named font,\n"
        "the default font of the preferences (--default), or the system default\n"
        "font (--system-default).  Names are compared ignoring case.  A named\n"
        "substitute must be installed (unless --force); 'list' marks one that is not.");
    CLI::App *list = AddVerb(table, "list");
    // o is a reference into *line, so capturing it by reference stays valid after this function
    // returns. Other locals have to be captured by value, as the option pointers in the callback
    // of add are.
    list->callback([&o] { o.verb = TableVerb::List; });
    list->add_flag("--json", o.json, JsonHelp("the exceptions"));
    CLI::App *add = AddVerb(table, "add");
    add->add_flag("--force", o.force, "add it even when SUBSTITUTE is not installed");
    // Both verbs write to the same field, which is fine because a run parses one of them. remove
    // does not take the option.
    for (CLI::App *verb : {list, add})
        verb->add_option("--fonts-dir", o.fontsDir, "only the fonts in DIR count as installed")
            ->type_name("DIR")
            ->check(NOT_EMPTY);
    // Positional arguments are filled in the order they are defined, so MISSING has to come before
    // SUBSTITUTE: 'add Foo Bar' makes Bar stand in for Foo.
    add->add_option("MISSING", o.missing, "the font a document names")->required();
    // Not marked as required, because either of the two flags below can take its place.
    CLI::Option *substitute = add->add_option("SUBSTITUTE", o.substitute, "the font that stands in for it");
    CLI::Option *toDefault = add->add_flag("--default", o.toDefault, "the default font of the preferences");
    CLI::Option *toSystem = add->add_flag("--system-default", o.toSystemDefault, "the system default font");
    substitute->excludes(toDefault, toSystem);
    toDefault->excludes(toSystem);
    add->callback([&o, substitute, toDefault, toSystem] {
        o.verb = TableVerb::Add;
        // The exclusions above allow at most one of the three and this test asks for at least one,
        // so exactly one gets through. 'add Foo' counts 0 and is refused; 'add Foo --default'
        // counts 1.
        if (substitute->count() + toDefault->count() + toSystem->count() == 0)
            throw CLI::ValidationError("'add' takes MISSING and SUBSTITUTE, --default or --system-default");
    });
    // callback returns the verb itself, so the option that follows in the chain belongs to remove
    // and not to the table. It fills the same field as MISSING of add.
    AddVerb(table, "remove")->callback([&o] { o.verb = TableVerb::Remove; })
        ->add_option("MISSING", o.missing, "the font whose exception goes")
        ->required();
    RequireVerb(table, line, Command::Exceptions, "list, add or remove");
}

void DefineSpellings(CLI::App &app, CommandLine *line) {
    SpellingOptions &o = line->spellings;
    CLI::App *table = AddCommand(
        app, "spellings", "list, add or remove alternate spellings",
        "usage: maimap spellings list [--json]\n"
        "       maimap spellings add MACINTOSH WINDOWS\n"
        "       maimap spellings remove MACINTOSH\n",
        "An alternate spelling rule pairs the Macintosh name of a typeface with its\n"
        "Windows name; 'maimap map --to-windows', '--to-mac' and 'maimap spell' use\n"
        "them.  Rules are given, listed and removed Macintosh name first.  Names are\n"
        "compared ignoring case.");
    AddVerb(table, "list")->callback([&o] { o.verb = TableVerb::List; })
        ->add_flag("--json", o.json, JsonHelp("the rules"));
    CLI::App *add = AddVerb(table, "add");
    // The order of these two definitions is the order of the arguments, Macintosh name first as in
    // the usage line. Swapping them would store each rule the wrong way round.
    add->add_option("MACINTOSH", o.mac, "the Macintosh name")->required();
    add->add_option("WINDOWS", o.windows, "the Windows name")->required();
    add->callback([&o] { o.verb = TableVerb::Add; });
    // A rule is removed by its Macintosh name alone, so windows is not filled for this verb.
    AddVerb(table, "remove")->callback([&o] { o.verb = TableVerb::Remove; })
        ->add_option("MACINTOSH", o.mac, "the Macintosh name of the rule that goes")
        ->required();
    RequireVerb(table, line, Command::Spellings, "list, add or remove");
}

void DefineDb(CLI::App &app, CommandLine *line) {
    CLI::App *db = AddCommand(
        app, "db", "write an external font database file",
        "usage: maimap db build TABLE OUT\n",
        "Writes an external font database file OUT from the readable TABLE: one font\n"
        "per line, tab-separated:\n"
        "  NAME <TAB> ten PANOSE digits separated by spaces [<TAB> more columns]\n"
        "Further columns may hold weight=N (a PANOSE weight digit, 0 = any) and\n"
        "style=N (bit 0: italic); anything else in them is a note.  Blank lines and\n"
        "lines beginning with '#' are skipped.  Names are at most 41 bytes.  Digits\n"
        "must lie in the ranges the PANOSE tables score for the family kind (2 to\n"
        "127); OUT may not be TABLE itself.  Put the file at\n"
        "$XDG_DATA_HOME/maimap/fonts.dat (~/.local/share/maimap/fonts.dat), or name\n"
        "it with 'maimap map --db', and its rows come before the shipped ones.");
    // The only verb of db, so no field records which verb was given: Command::Db by itself means
    // build. RequireVerb still refuses a bare 'maimap db'.
    CLI::App *build = AddVerb(db, "build");
    build->add_option("TABLE", line->db.table, "the readable table")->required();
    build->add_option("OUT", line->db.out, "the database file to write")->required();
    RequireVerb(db, line, Command::Db, "'db build TABLE OUT'");
}

void DefineFontconfig(CLI::App &app, CommandLine *line) {
    FontconfigOptions &o = line->fontconfig;
    CLI::App *command = AddCommand(
        app, "fontconfig", "make the substitutes take effect in every program",
        "usage: maimap fontconfig write [NAME... | --from FILE | --document FILE...]\n"
        "       maimap fontconfig show\n"
        "       maimap fontconfig check\n"
        "       maimap fontconfig remove\n",
        "Writes the matching exceptions, and the substitutes 'maimap map' finds for\n"
        "the names given or the fonts the documents ask for, as fontconfig rules in one file of the user's fontconfig\n"
        "folder ($XDG_CONFIG_HOME/fontconfig/conf.d/00-maimap-substitutes.conf), so\n"
        "that every program asking fontconfig gets them; bold and italic ask for the\n"
        "substitute's bold and italic.  Each substitute comes right after the family\n"
        "asked for: an installed family still wins, and so do the user's own rules.\n"
        "The file is checked with fontconfig's own parser before it replaces the\n"
        "previous one; a file of that name that maimap did not write, or a link, is\n"
        "never replaced.  'show' prints the file; 'check' shows what fontconfig\n"
        "answers now for each rule, face by face (exit status 1 when some face is\n"
        "another family's); 'remove' deletes the file, and the folders its first\n"
        "write made when they are empty.");
    CLI::App *write = AddVerb(command, "write");
    // Optional, and no callback asks for a source: 'fontconfig write' with no names, no --from and
    // no --document is a valid command line.
    write->add_option("NAME", o.names, "a font name a document asks for");
    write->add_option("--from", o.from, "read the names from FILE, one per line; - is\nstandard input")
        ->type_name("FILE")
        ->check(NOT_EMPTY)
        ->excludes(write->get_option("NAME"));
    // Excludes the other two sources just as map does. Both are looked up by name, so this option
    // has to be added after them.
    write->add_option("--document", o.documents, "the substitutes of the fonts these documents ask\nfor and do not embed (as 'maimap map --document')")
        ->type_name("FILE...")
        ->check(NOT_EMPTY)
        ->excludes(write->get_option("NAME"))
        ->excludes(write->get_option("--from"));
    write->callback([&o] { o.verb = FontconfigVerb::Write; });
    AddVerb(command, "show")->callback([&o] { o.verb = FontconfigVerb::Show; });
    AddVerb(command, "check")->callback([&o] { o.verb = FontconfigVerb::Check; });
    AddVerb(command, "remove")->callback([&o] { o.verb = FontconfigVerb::Remove; });
    RequireVerb(command, line, Command::Fontconfig, "write, show, check or remove");
}

void DefineHelp(CLI::App &app) {
    // Has no callback and no arguments of its own. It is defined so that help appears in the list
    // of commands and can be looked up itself; RunHelpCommand carries the command out before the
    // parser sees it.
    AddCommand(app, "help", "show the help of a command", "usage: maimap help [COMMAND]\n",
               "Shows the help of COMMAND, or of maimap.");
}

// Where the command's name stands: past the program's own --settings.
int CommandWordAt(int argc, char **argv) {
    // '--settings a.bin map' moves from 1 to 3, '--settings=a.bin map' from 1 to 2. A final
    // --settings without its value moves past argc (argc 2 gives 3), so callers have to compare
    // the result with argc before they read argv.
    int i = 1;
    while (i < argc && std::string(argv[i]).rfind("--settings", 0) == 0) i += std::string(argv[i]) == "--settings" ? 2 : 1;
    return i;
}

// name has to equal the name that define passes to AddCommand, because DefineCommands compares the
// word on the command line with it.
struct CommandDefinition {
    const char *name;
    void (*define)(CLI::App &app, CommandLine *line, Raw *raw);
};

// The lambdas bring the different parameter lists to one signature; as they capture nothing, they
// convert to plain function pointers. The order here is the order of the commands in the program's
// help.
constexpr CommandDefinition COMMANDS[] = {
    {"map", [](CLI::App &app, CommandLine *line, Raw *raw) { DefineMap(app, line, raw); }},
    {"panose", [](CLI::App &app, CommandLine *line, Raw *) { DefinePanose(app, line); }},
    {"spell", [](CLI::App &app, CommandLine *line, Raw *raw) { DefineSpell(app, line, raw); }},
    {"prefs", [](CLI::App &app, CommandLine *line, Raw *) { DefinePrefs(app, line); }},
    {"exceptions", [](CLI::App &app, CommandLine *line, Raw *) { DefineExceptions(app, line); }},
    {"spellings", [](CLI::App &app, CommandLine *line, Raw *) { DefineSpellings(app, line); }},
    {"db", [](CLI::App &app, CommandLine *line, Raw *) { DefineDb(app, line); }},
    {"fontconfig", [](CLI::App &app, CommandLine *line, Raw *) { DefineFontconfig(app, line); }},
    {"help", [](CLI::App &app, CommandLine *, Raw *) { DefineHelp(app); }},
};

// Only the command a command line names is defined (the others' options
// cost more to set up than a one-name map takes); every command when it
// names none, or asks for help, whose text lists them all.
void DefineCommands(CLI::App &app, int argc, char **argv, CommandLine *line, Raw *raw) {
    const int at = CommandWordAt(argc, argv);
    const std::string word = at < argc ? argv[at] : "";
    // help is kept out of the shortcut because it has to find and list the other commands. Words
    // that match nothing, such as --help, --version or a misspelt command, also fall through to
    // the full set.
    for (const CommandDefinition &command : COMMANDS)
        if (word == command.name && word != "help") return command.define(app, line, raw);
    for (const CommandDefinition &command : COMMANDS) command.define(app, line, raw);
}

// 'maimap [--settings FILE] help [COMMAND]': the words after 'help' are not
// parsed, since a command's name there would be taken as that command.
// -1 when the command line is not a help command.
int RunHelpCommand(const CLI::App &app, int argc, char **argv) {
    // Uses the same position as DefineCommands, so whenever this finds the word help, every
    // command has been defined and the search below is complete.
    const int i = CommandWordAt(argc, argv);
    if (i >= argc || std::string(argv[i]) != "help") return -1;
    // The count includes the word help itself: 'maimap help map' gives 2, and anything above that
    // has more than one COMMAND.
    if (argc - i > 2) return UsageError("help", "give one COMMAND");
    const CLI::App *shown = &app;
    if (argc - i == 2) {
        // Null marks "not found" during the search, so that an unknown word gives an error and not
        // the program's help.
        shown = nullptr;
        for (const CLI::App *sub : app.get_subcommands({}))
            if (sub->get_name() == argv[i + 1]) shown = sub;
        if (shown == nullptr) return UsageError("", "unknown command: " + Shown(argv[i + 1]));
    }
    std::fputs(HelpText(shown).c_str(), stdout);
    return 0;
}

// The first-level command being parsed, whose help a --help or an error
// points to; null for the program itself.
const CLI::App *CurrentCommand(const CLI::App &app) {
    // Still usable after the parser has thrown, since a command is marked as parsed when its name
    // is reached, before its arguments are read. For a verb this gives the table it belongs to.
    for (const CLI::App *sub : app.get_subcommands({}))
        if (sub->parsed()) return sub;
    return nullptr;
}

}  // namespace

// Returns -1 when line holds a command to run; any other value is the exit code of a run that is
// already finished, with its output or error printed.
int ParseCommandLine(int argc, char **argv, CommandLine *line) {
    CLI::App app("Tells what stands in for each font a document names that is not installed.", "maimap");
    Usages()[&app] = "usage: maimap [--settings FILE] COMMAND [ARGS...]\n";
    app.footer("'maimap help COMMAND' or 'maimap COMMAND --help' explains a command.\n"
               "Exit status: 0 success, 1 failure, 2 usage error.");
    // CLI11 copies the help flag, formatter, footer and fallthrough setting into a subcommand when
    // it is created, so these calls have to stay before DefineCommands.
    app.set_help_flag("-h,--help", "show this help and exit");
    app.formatter_fn([](const CLI::App *shown, std::string, CLI::AppFormatMode) { return HelpText(shown); });
    // An option that a command doesn't know is tried on its parent. This is what lets --settings
    // stand after the command, and lets 'prefs show --json' reach the flag on prefs.
    app.fallthrough();
    // One command a run: after it, a command's name is a plain argument
    // (maimap map help maps a font named help).
    app.require_subcommand(0, 1);
    // The name is also written out in CommandWordAt, which steps over this option, and in
    // HelpText, which picks its row; a change of name has to be made in all three places.
    app.add_option("--settings", line->settings,
                   "the settings file (default\n$XDG_CONFIG_HOME/maimap/vomr10.bin or\n"
                   "~/.config/maimap/vomr10.bin); created by the first\nchange")
        ->type_name("FILE")
        ->check(NOT_EMPTY);
    bool version = false;
    app.add_flag("--version", version, "show the package's version and the library's\nversion text, and exit");
    // The callbacks hold a pointer to this and read it during app.parse, so it has to live until
    // the parse is over.
    Raw raw;
    // Comes before RunHelpCommand, which searches the defined commands, and that in turn comes
    // before the parse, which would take the word after help as a command.
    DefineCommands(app, argc, argv, line, &raw);
    if (int rc = RunHelpCommand(app, argc, argv); rc >= 0) return rc;
    try {
        // The callbacks run inside this call, so what they throw is caught below too. CallForHelp
        // and ExtrasError derive from ParseError, so their handlers have to stand before the
        // general one.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp &) {
        const CLI::App *shown = CurrentCommand(app);
        std::fputs(HelpText(shown ? shown : &app).c_str(), stdout);
        return 0;
    } catch (const CLI::ExtrasError &) {
        const CLI::App *current = CurrentCommand(app);
        // The argument makes CLI11 gather the leftovers of the subcommands as well as the
        // program's own. Only the first is reported, to keep the error to one line.
        std::vector<std::string> extras = app.remaining(true);
        std::string first = extras.empty() ? "" : extras.front();
        // A leftover word without a dash, when no command was recognised, is taken as a mistyped
        // command: 'maimap mpa' gives "unknown command: mpa".
        if (current == nullptr && !first.empty() && first[0] != '-')
            return UsageError("", "unknown command: " + Shown(first));
        // A lone "-" counts as an argument and not as an option, hence the test for more than one
        // character. 'maimap map --frm x' reports "unknown option: --frm".
        bool option = first.size() > 1 && first[0] == '-';
        return UsageError(current ? current->get_name() : "",
                          (option ? "unknown option: " : "unexpected argument: ") + Shown(first));
    } catch (const CLI::ParseError &e) {
        const CLI::App *current = CurrentCommand(app);
        // The remaining failures end here: missing required arguments, excluded pairs, refused
        // values and the errors thrown by the callbacks.
        return UsageError(current ? current->get_name() : "", AsMessage(e.what()));
    }
    // Tested only after a successful parse, so an error or --help comes first: 'maimap map
    // --version' prints the version, while 'maimap panose --version' fails for want of a NAME.
    if (version) {
        // The package's version, then the text the library itself reports
        // to its hosts, which stays as the hosts know it.
        std::printf("maimap (MAIHQ7) %s\nlibrary version text %s\n", MAIHQ7_PACKAGE_VERSION, pMAIGetVersion());
        return 0;
    }
    // No callback chose a command, as with 'maimap' alone or with only --settings. The help goes
    // to standard error with exit code 2, because this counts as a usage error and not as a
    // request for help.
    if (line->command == Command::None) {
        std::fputs(HelpText(&app).c_str(), stderr);
        return EXIT_USAGE;
    }
    return -1;
}
