// maimap map: what stands in for each font a document names.  The names go
// to the library as the requested list, in the document's order (each one
// carries its position as its host value, since the library keeps lists in
// name order), the installed families as the available list; the results
// come back in the document's order.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <unistd.h>

#include "cli.h"
#include "commands.h"
#include "explain.h"
#include "font_numbers.h"
#include "frame/names.h"
#include "installed_fonts.h"
#include "json.h"

const char *const MAP_HELP =
    "usage: maimap map [options] NAME...\n"
    "       maimap map [options] --from FILE\n"
    "       maimap map [options] < FILE\n"
    "\n"
    "Maps the fonts a document names onto the fonts installed here, with the\n"
    "preferences, matching exceptions and alternate spellings of the settings file.\n"
    "Each name stands for itself when it is installed; otherwise a matching\n"
    "exception, the nearest PANOSE number within the tolerance, the default font\n"
    "or the system default font stands in for it.  A font whose PANOSE number\n"
    "does not verify (see 'maimap panose') is matched by name only.\n"
    "\n"
    "options:\n"
    "  --from FILE          read the names from FILE, one per line (blank lines skipped)\n"
    "  --available A,B,...  map onto these fonts instead of the installed families\n"
    "  --fonts-dir DIR      only the fonts in DIR count as installed\n"
    "  --to-windows         convert Macintosh spellings to Windows ones first\n"
    "  --to-mac             convert Windows spellings to Macintosh ones first\n"
    "  --tolerance N        substitution tolerance 0..100 for this run only\n"
    "  --explain            for every PANOSE match, show both numbers and the\n"
    "                       weighted penalty of each compared digit\n"
    "  --json               print the results as JSON\n"
    "  --settings FILE      use this settings file\n"
    "With no names and no --from, the names are read from standard input.\n";

namespace {

// A packed list keeps at most 620 fonts, and only 619 when they come in
// name order (it then grows two slots at a time from one); 619 always fit.
constexpr size_t MAX_NAMES = 619;
constexpr DWORD NO_HOST_VALUE = 0xFFFFFFFFu;

struct MapOptions {
    std::vector<std::string> names;
    std::string from;
    std::string available;
    bool availableGiven = false;
    std::string fontsDir;
    UINT spelling = 2;
    long tolerance = -1;
    bool explain = false;
    bool json = false;
};

struct Outcome {
    std::string requested;  // as the document names it
    std::string converted;  // after the spelling conversion
    BYTE requestedPanose[10] = {};
    std::string substitute;
    BYTE substitutePanose[10] = {};
    BYTE matchKind = 0;
    WORD distance = 0;
    DWORD substituteValue = 0;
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

int AvailableFonts(const MapOptions &o, const Session &session, std::vector<std::string> *fonts) {
    if (o.availableGiven) {
        *fonts = SplitList(o.available);
        std::string error;
        for (const std::string &name : *fonts)
            if (!CheckFontName(name, &error)) return Fail("--available: " + error);
        if (fonts->empty()) return Fail("--available names no fonts");
    } else {
        *fonts = InstalledFamilies(session.folderDc);
        if (fonts->empty())
            return Fail(o.fontsDir.empty() ? "no fonts are installed on this machine"
                                           : "the fonts folder holds no fonts: " + o.fontsDir);
    }
    if (fonts->size() > MAX_NAMES) {
        std::fprintf(stderr, "maimap: note: only %zu of the %zu available fonts are considered\n", MAX_NAMES,
                     fonts->size());
        fonts->resize(MAX_NAMES);
    }
    return 0;
}

// Packs names with their positions as host values; null on failure.
HGLOBAL PackNames(const Session &session, const std::vector<std::string> &names) {
    HGLOBAL list = nullptr;
    for (size_t i = 0; i < names.size(); ++i) {
        DWORD value = static_cast<DWORD>(i);
        BYTE panose[10];
        FontNumber(session.handle, session.folderDc, names[i].c_str(), panose);
        // A number that does not verify (mostly "any" digits, as some fonts
        // carry) would match nearly everything: such a font is matched by
        // name only, like one without a number.
        if (!bMAIVerifyPANOSENumber(panose)) std::fill(panose, panose + 10, BYTE{1});
        if (rcMAIPackList(session.handle, &list, MAI_TAG_NAME, names[i].c_str(), MAI_TAG_PANOSE, panose,
                          MAI_TAG_HOSTVALUE, &value, MAI_TAG_END) != MAI_OK) {
            if (list) rcMAIFreeList(session.handle, list);
            return nullptr;
        }
    }
    return list;
}

// Reads the results (and the requested list as the spelling step left it)
// back into the document's order.
bool ReadOutcomes(HGLOBAL session, HGLOBAL requested, HGLOBAL result, const std::vector<std::string> &names,
                  std::vector<Outcome> *outcomes) {
    outcomes->assign(names.size(), Outcome{});
    for (size_t i = 0; i < names.size(); ++i) (*outcomes)[i].requested = names[i];
    for (WORD index = 0; index != 0xFFFF;) {
        char name[FONT_NAME_SIZE] = {};
        BYTE panose[10] = {};
        DWORD value = 0;
        WORD next = wMAIUnpackList(session, requested, index, MAI_TAG_NAME, name, MAI_TAG_PANOSE, panose,
                                   MAI_TAG_HOSTVALUE, &value, MAI_TAG_END);
        if (next == MAI_ERR_FAILED || value >= names.size()) return false;
        (*outcomes)[value].converted = name;
        std::copy(panose, panose + 10, (*outcomes)[value].requestedPanose);
        index = next;
    }
    size_t filled = 0;
    for (WORD index = 0; index != 0xFFFF;) {
        Outcome row;
        char name[FONT_NAME_SIZE] = {};
        DWORD value = 0;
        WORD next = wMAIUnpackList(session, result, index, MAI_TAG_NAME, name, MAI_TAG_PANOSE, row.substitutePanose,
                                   MAI_TAG_HOSTVALUE, &value, MAI_TAG_MATCHKIND, &row.matchKind, MAI_TAG_DISTANCE,
                                   &row.distance, MAI_TAG_SUBSTVALUE, &row.substituteValue, MAI_TAG_END);
        if (next == MAI_ERR_FAILED || value >= names.size()) return false;
        Outcome &o = (*outcomes)[value];
        o.substitute = name;
        std::copy(row.substitutePanose, row.substitutePanose + 10, o.substitutePanose);
        o.matchKind = row.matchKind;
        o.distance = row.distance;
        o.substituteValue = row.substituteValue;
        ++filled;
        index = next;
    }
    return filled == names.size();
}

// How the substitute was chosen, as a short key.
std::string Method(const Outcome &o) {
    if (o.matchKind == MATCH_BY_PANOSE) return "panose";
    if (o.matchKind == MATCH_DEFAULT_FONT) return "default-font";
    if (o.substituteValue == NO_HOST_VALUE) return "system-default";
    return iCompareNames(o.substitute.c_str(), o.converted.c_str()) == 0 ? "available" : "exception";
}

std::string MethodText(const Outcome &o) {
    std::string method = Method(o);
    if (method == "panose") return "PANOSE, distance " + std::to_string(o.distance);
    if (method == "default-font") return "default font";
    if (method == "system-default") return "system default";
    return method;
}

std::string RequestedText(const Outcome &o) {
    if (o.converted == o.requested) return o.requested;
    return o.requested + " (as " + o.converted + ")";
}

void PrintExplanation(const Outcome &o) {
    std::printf("    requested  %s\n    substitute %s\n", PanoseText(o.requestedPanose).c_str(),
                PanoseText(o.substitutePanose).c_str());
    int total = 0;
    for (const DigitPenalty &d : ExplainDistance(o.requestedPanose, o.substitutePanose)) {
        if (d.penalty < 0) {
            std::printf("    digit %d: %3u vs %3u  weight %2u  fails\n", d.requestedDigit, d.requested,
                        d.substitute, d.weight);
            continue;
        }
        total += d.penalty;
        std::printf("    digit %d: %3u vs %3u  weight %2u  penalty %3d\n", d.requestedDigit, d.requested,
                    d.substitute, d.weight, d.penalty);
    }
    std::printf("    total %d\n", total);
}

void PrintTable(const std::vector<Outcome> &outcomes, bool explain) {
    size_t w1 = std::string("Requested").size(), w2 = std::string("Substitute").size();
    for (const Outcome &o : outcomes) {
        w1 = std::max(w1, RequestedText(o).size());
        w2 = std::max(w2, o.substitute.size());
    }
    std::printf("%-*s  %-*s  %s\n", static_cast<int>(w1), "Requested", static_cast<int>(w2), "Substitute",
                "Chosen by");
    for (const Outcome &o : outcomes) {
        std::printf("%-*s  %-*s  %s\n", static_cast<int>(w1), RequestedText(o).c_str(), static_cast<int>(w2),
                    o.substitute.c_str(), MethodText(o).c_str());
        if (explain && o.matchKind == MATCH_BY_PANOSE) PrintExplanation(o);
    }
}

void PrintJson(const std::vector<Outcome> &outcomes, bool explain, WORD tolerance) {
    std::printf("{\n  \"tolerance\": %u,\n  \"results\": [", tolerance);
    for (size_t i = 0; i < outcomes.size(); ++i) {
        const Outcome &o = outcomes[i];
        std::printf("%s\n    {\"requested\": %s, \"convertedName\": %s, \"substitute\": %s, \"method\": %s, ",
                    i ? "," : "", JsonString(o.requested).c_str(), JsonString(o.converted).c_str(),
                    JsonString(o.substitute).c_str(), JsonString(Method(o)).c_str());
        if (o.matchKind == MATCH_BY_PANOSE) std::printf("\"distance\": %u, ", o.distance);
        else std::printf("\"distance\": null, ");
        std::printf("\"requestedPanose\": %s, \"substitutePanose\": %s", JsonPanose(o.requestedPanose).c_str(),
                    JsonPanose(o.substitutePanose).c_str());
        if (explain && o.matchKind == MATCH_BY_PANOSE) {
            std::printf(", \"penalties\": [");
            bool first = true;
            for (const DigitPenalty &d : ExplainDistance(o.requestedPanose, o.substitutePanose)) {
                std::printf("%s{\"digit\": %d, \"requested\": %u, \"substitute\": %u, \"weight\": %u, \"penalty\": ",
                            first ? "" : ", ", d.requestedDigit, d.requested, d.substitute, d.weight);
                if (d.penalty < 0) std::printf("null}");
                else std::printf("%d}", d.penalty);
                first = false;
            }
            std::printf("]");
        }
        std::printf("}");
    }
    std::printf("\n  ]\n}\n");
}

int MapWithSession(const MapOptions &o, Session &session) {
    std::vector<std::string> available;
    if (int rc = AvailableFonts(o, session, &available)) return rc;
    if (o.tolerance >= 0) {
        WORD tolerance = static_cast<WORD>(o.tolerance);
        rcMAISetPreferences(session.handle, MAI_PREF_TOLERANCE, &tolerance, MAI_TAG_END);
    }
    WORD tolerance = 0;
    rcMAIGetPreferences(session.handle, MAI_PREF_TOLERANCE, &tolerance, MAI_TAG_END);
    HGLOBAL availableList = PackNames(session, available);
    HGLOBAL requestedList = availableList ? PackNames(session, o.names) : nullptr;
    HGLOBAL result = requestedList ? hMAIMapRequest(session.handle, availableList, requestedList, o.spelling, 2, 1)
                                   : nullptr;
    std::vector<Outcome> outcomes;
    bool ok = result != nullptr && ReadOutcomes(session.handle, requestedList, result, o.names, &outcomes);
    for (HGLOBAL list : {result, requestedList, availableList})
        if (list) rcMAIFreeList(session.handle, list);
    if (!ok) return Fail("the map request failed");
    if (o.json) PrintJson(outcomes, o.explain, tolerance);
    else PrintTable(outcomes, o.explain);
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
