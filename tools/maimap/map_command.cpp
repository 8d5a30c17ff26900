// maimap map: what stands in for each font a document names.  This file
// reads the options and the names and prints the results; the pipeline
// that decides is in substitutes.cpp.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <unistd.h>

#include "cli.h"
#include "commands.h"
#include "explain.h"
#include "json.h"
#include "substitutes.h"

const char *const MAP_HELP =
    "usage: maimap map [options] NAME...\n"
    "       maimap map [options] --from FILE\n"
    "       maimap map [options] < FILE\n"
    "\n"
    "Maps the fonts a document names onto the fonts installed here, with the\n"
    "preferences, matching exceptions and alternate spellings of the settings file.\n"
    "Each name stands for itself when it is installed; otherwise a matching\n"
    "exception, a metric-compatible clone the system's font configuration names,\n"
    "the nearest installed face by PANOSE number within the tolerance, a face of\n"
    "the same class (serif, sans serif, monospaced, script, symbol), the default\n"
    "font or the system default font stands in for it.  Names with styles\n"
    "(Times-BoldItalic, Arial Bold) are matched face for face.  A font whose\n"
    "PANOSE number does not verify (see 'maimap panose') is matched by name only.\n"
    "\n"
    "options:\n"
    "  --from FILE          read the names from FILE, one per line (blank lines skipped)\n"
    "  --available A,B,...  map onto these fonts instead of the installed families\n"
    "  --fonts-dir DIR      only the fonts in DIR count as installed\n"
    "  --to-windows         convert Macintosh spellings to Windows ones first\n"
    "  --to-mac             convert Windows spellings to Macintosh ones first\n"
    "  --tolerance N        substitution tolerance 0..100 for this run only\n"
    "  --explain            say why: both numbers digit by digit with their sources,\n"
    "                       the tolerance, the three nearest faces, the penalties\n"
    "  --db FILE            look numbers up in this font database first (default:\n"
    "                       fonts.dat in $XDG_DATA_HOME/maimap, when it exists)\n"
    "  --json               print the results as JSON\n"
    "  --settings FILE      use this settings file\n"
    "With no names and no --from, the names are read from standard input.\n";

namespace {

constexpr size_t MAX_NAMES = 619;

struct MapOptions {
    std::vector<std::string> names;
    std::string from;
    std::string available;
    bool availableGiven = false;
    std::string fontsDir;
    std::string db;
    UINT spelling = 2;
    long tolerance = -1;
    bool explain = false;
    bool json = false;
};

// Takes the value of an option, from "--opt=value" or the next argument.
bool OptionValue(const Args &args, size_t *i, const std::string &option, std::string *value) {
    const std::string &a = args[*i];
    if (a.rfind(option + "=", 0) == 0) {
        *value = a.substr(option.size() + 1);
        return true;
    }
    if (a != option) return false;
    if (*i + 1 >= args.size()) return false;
    *value = args[++*i];
    return true;
}

int ParseMapOptions(const Args &args, MapOptions *o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        std::string value;
        if (a == "--to-windows") {
            o->spelling = MAI_SPELL_TO_WINDOWS;
        } else if (a == "--to-mac") {
            o->spelling = MAI_SPELL_TO_MACINTOSH;
        } else if (a == "--explain") {
            o->explain = true;
        } else if (a == "--json") {
            o->json = true;
        } else if (a.rfind("--from", 0) == 0 && OptionValue(args, &i, "--from", &value)) {
            o->from = value;
        } else if (a.rfind("--available", 0) == 0 && OptionValue(args, &i, "--available", &value)) {
            o->available = value;
            o->availableGiven = true;
        } else if (a.rfind("--fonts-dir", 0) == 0 && OptionValue(args, &i, "--fonts-dir", &value)) {
            o->fontsDir = value;
        } else if (a.rfind("--db", 0) == 0 && OptionValue(args, &i, "--db", &value)) {
            o->db = value;
        } else if (a.rfind("--tolerance", 0) == 0 && OptionValue(args, &i, "--tolerance", &value)) {
            if (!ParseNumber(value, 0, 100, &o->tolerance))
                return UsageError("map", "tolerance must be a whole number from 0 to 100: " + value);
        } else if (a == "--") {
            o->names.insert(o->names.end(), args.begin() + static_cast<long>(i) + 1, args.end());
            break;
        } else if (a.size() > 1 && a[0] == '-') {
            return UsageError("map", "unknown option or missing value: " + a);
        } else {
            o->names.push_back(a);
        }
    }
    if (!o->from.empty() && !o->names.empty()) return UsageError("map", "give names or --from FILE, not both");
    return 0;
}

// One name per line; carriage returns and blank lines are dropped.
bool ReadNames(std::istream &in, std::vector<std::string> *names) {
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        size_t end = line.find_last_not_of(" \t");
        names->push_back(line.substr(start, end - start + 1));
    }
    return !in.bad();
}

int CollectNames(MapOptions *o) {
    if (!o->from.empty()) {
        std::ifstream in(o->from);
        if (!in || !ReadNames(in, &o->names)) return Fail("cannot read names from: " + o->from);
    } else if (o->names.empty()) {
        if (isatty(0)) return UsageError("map", "no font names given");
        if (!ReadNames(std::cin, &o->names)) return Fail("cannot read names from standard input");
    }
    if (o->names.empty()) return Fail("no font names given");
    if (o->names.size() > MAX_NAMES) return Fail("too many font names (at most " + std::to_string(MAX_NAMES) + ")");
    std::string error;
    for (const std::string &name : o->names)
        if (!CheckFontName(name, &error)) return Fail(error);
    return 0;
}

std::vector<std::string> SplitList(const std::string &text) {
    std::vector<std::string> parts;
    size_t start = 0;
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

std::string SubstituteText(const Substitution &s) {
    if (s.family.empty()) return "-";
    return s.style.empty() ? s.family : s.family + " " + s.style;
}

std::string MethodText(const Substitution &s) {
    if (s.method == "panose") return "PANOSE, distance " + std::to_string(s.distance);
    if (s.method == "metric-clone") return "metric-compatible clone";
    if (s.method == "class") return std::string("nearest ") + ClassText(s.requestedClass) + " face";
    if (s.method == "default-font") return "default font";
    if (s.method == "system-default") return "system default";
    if (s.method == "none") return "not mapped: font matching is off";
    return s.method;
}

std::string RequestedText(const Substitution &s) {
    if (bSameFamily(s.asked, s.name.family)) return s.requested;
    return s.requested + " (as " + s.asked + ")";
}

void PrintTable(const MapRun &run, bool explain) {
    size_t w1 = std::string("Requested").size(), w2 = std::string("Substitute").size();
    for (const Substitution &s : run.results) {
        w1 = std::max(w1, RequestedText(s).size());
        w2 = std::max(w2, SubstituteText(s).size());
    }
    std::printf("%-*s  %-*s  %s\n", static_cast<int>(w1), "Requested", static_cast<int>(w2), "Substitute",
                "Chosen by");
    for (const Substitution &s : run.results) {
        std::printf("%-*s  %-*s  %s\n", static_cast<int>(w1), RequestedText(s).c_str(), static_cast<int>(w2),
                    SubstituteText(s).c_str(), MethodText(s).c_str());
        if (explain)
            for (const std::string &line : ExplainSubstitution(run, s)) std::printf("    %s\n", line.c_str());
    }
}

std::string JsonPenalties(const Substitution &s) {
    std::string out = "[";
    bool first = true;
    for (const DigitPenalty &d : ExplainDistance(s.requestedPanose, s.substitutePanose)) {
        out += std::string(first ? "" : ", ") + "{\"digit\": " + std::to_string(d.requestedDigit) +
               ", \"name\": " + JsonString(DigitName(s.requestedPanose[0], d.requestedDigit)) +
               ", \"requested\": " + std::to_string(d.requested) + ", \"substitute\": " +
               std::to_string(d.substitute) + ", \"weight\": " + std::to_string(d.weight) + ", \"penalty\": " +
               (d.penalty < 0 ? "null" : std::to_string(d.penalty)) + "}";
        first = false;
    }
    return out + "]";
}

std::string JsonNearest(const MapRun &run, const Substitution &s) {
    std::string out = "[";
    for (size_t i = 0; i < s.nearest.size(); ++i) {
        const InstalledFace &f = run.faces[static_cast<size_t>(s.nearest[i].face)];
        out += std::string(i ? ", " : "") + "{\"family\": " + JsonString(f.family) + ", \"style\": " +
               JsonString(f.style) + ", \"distance\": " + std::to_string(s.nearest[i].distance) + "}";
    }
    return out + "]";
}

std::string JsonText(const std::string &text) { return text.empty() ? "null" : JsonString(text); }

void PrintJson(const MapRun &run, bool explain) {
    std::printf("{\n  \"tolerance\": %u,\n  \"matching\": %s,\n  \"results\": [", run.tolerance,
                run.matchingOn ? "true" : "false");
    for (size_t i = 0; i < run.results.size(); ++i) {
        const Substitution &s = run.results[i];
        std::string weight = "null", italic = "null";
        if (s.face >= 0) {
            const InstalledFace &f = run.faces[static_cast<size_t>(s.face)];
            weight = std::to_string(f.weight);
            italic = f.italic ? "true" : "false";
        }
        std::printf("%s\n    {\"requested\": %s, \"convertedName\": %s, \"substitute\": %s, \"style\": %s, "
                    "\"weight\": %s, \"italic\": %s, \"method\": %s, \"distance\": %s, \"class\": %s, \"requestedPanose\": %s, "
                    "\"requestedSource\": %s, \"substitutePanose\": %s, \"substituteSource\": %s",
                    i ? "," : "", JsonString(s.requested).c_str(), JsonString(s.asked).c_str(),
                    JsonText(s.family).c_str(), JsonText(s.style).c_str(), weight.c_str(), italic.c_str(),
                    JsonString(s.method).c_str(),
                    s.distance == NO_DISTANCE ? "null" : std::to_string(s.distance).c_str(),
                    JsonString(ClassText(s.requestedClass)).c_str(), JsonPanose(s.requestedPanose).c_str(),
                    JsonString(s.requestedSource).c_str(), JsonPanose(s.substitutePanose).c_str(),
                    JsonText(s.substituteSource).c_str());
        if (explain)
            std::printf(", \"why\": %s, \"nearest\": %s, \"penalties\": %s", JsonText(s.why).c_str(),
                        JsonNearest(run, s).c_str(), JsonPenalties(s).c_str());
        std::printf("}");
    }
    std::printf("\n  ]\n}\n");
}

int MapWithSession(const MapOptions &o, Session &session) {
    MapInput in;
    in.session = session.handle;
    in.names = o.names;
    in.fontsDir = o.fontsDir;
    in.spelling = o.spelling;
    if (o.availableGiven) {
        in.available = SplitList(o.available);
        in.availableGiven = true;
        std::string error;
        for (const std::string &name : in.available)
            if (!CheckFontName(name, &error)) return Fail("--available: " + error);
        if (in.available.empty()) return Fail("--available names no fonts");
    }
    if (int rc = FindNumberSources(o.db, &in.sources)) return rc;
    if (o.tolerance >= 0) {
        WORD tolerance = static_cast<WORD>(o.tolerance);
        rcMAISetPreferences(session.handle, MAI_PREF_TOLERANCE, &tolerance, MAI_TAG_END);
    }
    MapRun run;
    if (int rc = MapNames(in, &run)) return rc;
    if (!run.matchingOn)
        std::fprintf(stderr, "maimap: note: font matching is off in the preferences (prefs set mapping=on): "
                             "fonts are mapped only to themselves and by the matching exceptions\n");
    if (o.json) PrintJson(run, o.explain);
    else PrintTable(run, o.explain);
    return 0;
}
}  // namespace

int RunMap(const Args &args, const std::string &settingsPath) {
    MapOptions o;
    if (int rc = ParseMapOptions(args, &o)) return rc;
    if (int rc = CollectNames(&o)) return rc;
    Session session;
    if (int rc = OpenSession(settingsPath, o.fontsDir, &session)) return rc;
    int rc = MapWithSession(o, session);
    CloseSession(&session);
    return rc;
}
