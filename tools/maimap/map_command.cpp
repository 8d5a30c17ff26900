// maimap map: what stands in for each font a document names.  The names go
// to the library as the requested list, in the document's order (each one
// carries its position as its host value, since the library keeps lists in
// name order), the installed families as the available list; the results
// come back in the document's order.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <unistd.h>

#include "cli.h"
#include "commands.h"
#include "font_numbers.h"
#include "frame/names.h"
#include "installed_fonts.h"
#include "map_output.h"
#include "map_results.h"
#include "name_file.h"
#include "display_text.h"
#include "frame/session.h"
#include "lists/handle_list.h"
#include "settings/settings.h"
#include "terminal_desktop.h"

namespace {

// A packed list keeps at most 620 fonts, and only 619 when they come in
// name order (it then grows two slots at a time from one); 619 always fit.
constexpr size_t MAX_NAMES = 619;
constexpr DWORD NO_HOST_VALUE = 0xFFFFFFFFu;

// The names of the command line, of --from or of standard input, each
// fitted to what the library keeps.
int CollectNames(const MapOptions &o, std::vector<std::string> *names) {
    *names = o.names;
    if (!o.from.empty()) {
        if (int rc = ReadNameFile(o.from, names)) return rc;
    } else if (names->empty()) {
        if (isatty(0)) return UsageError("map", "no font names given");
        if (int rc = ReadNameFile("-", names)) return rc;
    }
    if (names->empty()) return UsageError("map", "no font names given");
    std::string error;
    for (std::string &name : *names)
        if (!FitFontName(&name, &error)) return Fail(error);
    return 0;
}

int AvailableFonts(const MapOptions &o, const Session &session, std::vector<std::string> *fonts) {
    if (o.availableGiven) {
        *fonts = o.available;
        std::string error;
        for (std::string &name : *fonts)
            if (!FitFontName(&name, &error)) return Fail("--available: " + error);
        if (fonts->empty()) return UsageError("map", "--available names no fonts");
    } else {
        *fonts = InstalledFamilies(session.folderDc);
        if (fonts->empty())
            return Fail(o.fontsDir.empty() ? "no fonts are installed on this machine"
                                           : "the fonts folder holds no fonts: " + Shown(o.fontsDir));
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

// Maps one request's worth of names (at most MAX_NAMES) onto the
// available list; false when the library fails.
bool MapRequest(const MapOptions &o, const Session &session, HGLOBAL availableList,
                const std::vector<std::string> &names, std::vector<Outcome> *outcomes) {
    HGLOBAL requestedList = PackNames(session, names);
    HGLOBAL result = requestedList ? hMAIMapRequest(session.handle, availableList, requestedList, o.spelling,
                                                                    o.review ? MAI_RESULTS_SHOW : 2, 1)
                                   : nullptr;
    bool ok = result != nullptr && ReadOutcomes(session.handle, requestedList, result, names, outcomes);
    for (HGLOBAL list : {result, requestedList})
        if (list) rcMAIFreeList(session.handle, list);
    return ok;
}

int MapWithSession(const MapOptions &o, const std::vector<std::string> &names, Session &session) {
    std::vector<std::string> available;
    if (int rc = AvailableFonts(o, session, &available)) return rc;
    if (o.tolerance >= 0) {
        WORD tolerance = static_cast<WORD>(o.tolerance);
        rcMAISetPreferences(session.handle, MAI_PREF_TOLERANCE, &tolerance, MAI_TAG_END);
    }
    WORD tolerance = 0;
    rcMAIGetPreferences(session.handle, MAI_PREF_TOLERANCE, &tolerance, MAI_TAG_END);
    HGLOBAL availableList = PackNames(session, available);
    std::vector<Outcome> outcomes;
    bool ok = availableList != nullptr;
    // With --review each request shows its results dialog in the terminal;
    // the table comes after the terminal is given back.
    std::optional<TerminalDesktopScope> desktop;
    if (o.review && ok && !desktop.emplace().started()) ok = false;
    // A document may name more fonts than one request holds: each request
    // maps a part, and the answers are the same as for the names one by one.
    for (size_t start = 0; ok && start < names.size(); start += MAX_NAMES) {
        std::vector<std::string> part(names.begin() + static_cast<long>(start),
                                      names.begin() + static_cast<long>(std::min(names.size(), start + MAX_NAMES)));
        std::vector<Outcome> answers;
        ok = MapRequest(o, session, availableList, part, &answers);
        outcomes.insert(outcomes.end(), answers.begin(), answers.end());
    }
    desktop.reset();
    if (availableList) rcMAIFreeList(session.handle, availableList);
    if (!ok) return Fail("the map request failed");
    for (Outcome &outcome : outcomes) outcome.inAvailable = bFamilyInstalled(available, outcome.substitute);
    if (o.json) PrintMapJson(outcomes, o.explain, tolerance);
    else PrintMapTable(outcomes, o.explain, o.availableGiven   ? "not in --available"
                                            : !o.fontsDir.empty() ? "not in --fonts-dir"
                                                                  : "not installed");
    return 0;
}

}  // namespace

// How the substitute was chosen, as a short key.
std::string Method(const Outcome &o) {
    if (o.matchKind == MATCH_BY_PANOSE) return "panose";
    if (o.matchKind == MATCH_DEFAULT_FONT) return "default-font";
    if (o.substituteValue == NO_HOST_VALUE) return "system-default";
    return iCompareNames(o.substitute.c_str(), o.converted.c_str()) == 0 ? "available" : "exception";
}

// After a review: the exceptions the user kept in the results dialog are
// saved as the library writes them, with the stored tolerance (not one
// given for this run); without any, the file is not touched.
int CloseReviewedSession(Session *session, WORD storedTolerance) {
    bool kept = false;
    {
        SessionAccess access(session->handle);
        if (access.settings()) kept = bListModified(&access.settings()->exceptions) != 0;
    }
    if (!kept) {
        CloseSession(session);
        return 0;
    }
    rcMAISetPreferences(session->handle, MAI_PREF_TOLERANCE, &storedTolerance, MAI_TAG_END);
    return SaveAndCloseSession(session);
}

int RunMap(const MapOptions &o, const std::string &settingsPath) {
    if (o.review)
        if (int rc = RequireTerminal("map --review")) return rc;
    std::vector<std::string> names;
    if (int rc = CollectNames(o, &names)) return rc;
    Session session;
    // A review may keep exceptions: the settings lock is held from the read
    // to the save, as for any change.
    if (int rc = OpenSession(settingsPath, o.fontsDir, &session, o.review)) return rc;
    WORD storedTolerance = 0;
    rcMAIGetPreferences(session.handle, MAI_PREF_TOLERANCE, &storedTolerance, MAI_TAG_END);
    int rc = MapWithSession(o, names, session);
    if (rc == 0 && o.review) return CloseReviewedSession(&session, storedTolerance);
    CloseSession(&session);
    return rc;
}
