// maimap spell: converts names between Macintosh and Windows spellings
// through the session's alternate spellings table.
#include <algorithm>
#include <cstdio>

#include "cli.h"
#include "commands.h"
#include "display_text.h"
#include "json_document.h"
#include "maihq7_substitute.h"

namespace {

// A packed list holds at most 619 names in any order; more are converted
// a list at a time.
constexpr size_t MAX_NAMES = 619;

// Converts names[start, end) in place; false when the library fails.
bool SpellPart(HGLOBAL session, UINT direction, std::vector<std::string> *names, size_t start, size_t end) {
    // The list starts null and goes by address into each rcMAIPackList call, which builds it up
    // name by name; the null also tells the end of the function whether there is anything to free.
    HGLOBAL list = nullptr;
    bool ok = true;
    for (size_t i = start; i < end && ok; ++i) {
        // Each name carries its offset within this part, so its result finds its way home whatever
        // the list's order. With start 619, name 620 carries 1 and comes back to 619 + 1.
        DWORD position = static_cast<DWORD>(i - start);
        ok = rcMAIPackList(session, &list, MAI_TAG_NAME, (*names)[i].c_str(), MAI_TAG_HOSTVALUE, &position,
                           MAI_TAG_END) == MAI_OK;
    }
    if (ok) wMAISpellRequest(session, list, direction);
    for (WORD index = 0; ok && index != 0xFFFF;) {
        char name[MAI_NAME_SIZE] = {};
        DWORD position = 0;
        // The call returns the index to go on from, or 0xFFFF with the last entry, which is still
        // stored below before the loop ends.
        index = wMAIUnpackList(session, list, index, MAI_TAG_NAME, name, MAI_TAG_HOSTVALUE, &position, MAI_TAG_END);
        // The bound keeps a returned position from writing outside this part's share of names.
        ok = index != MAI_ERR_FAILED && position < end - start;
        if (ok) (*names)[start + position] = name;
    }
    if (list) rcMAIFreeList(session, list);
    return ok;
}

void PrintConversionsJson(UINT direction, const std::vector<std::string> &names,
                          const std::vector<std::string> &converted) {
    nlohmann::json rows = nlohmann::json::array();
    for (size_t i = 0; i < names.size(); ++i)
        rows.push_back({{"requested", names[i]}, {"converted", converted[i]}, {"changed", converted[i] != names[i]}});
    PrintJsonDocument("spell", {{"direction", direction == MAI_SPELL_TO_WINDOWS ? "to-windows" : "to-mac"},
                                {"names", rows}});
}

}  // namespace

int RunSpell(const SpellOptions &options, const std::string &settingsPath) {
    std::vector<std::string> names = options.names;
    std::string error;
    for (std::string &name : names)
        if (!FitFontName(&name, &error)) return Fail(error);
    Session session;
    if (int rc = OpenSession(settingsPath, "", &session)) return rc;
    // names keeps the fitted originals, so the output can set each beside its conversion and tell
    // which changed.
    std::vector<std::string> converted(names);
    bool ok = true;
    // 1300 names go as [0, 619), [619, 1238) and [1238, 1300). With no names SpellPart is not
    // called, and a failed part stops the rest.
    for (size_t start = 0; ok && start < names.size(); start += MAX_NAMES)
        ok = SpellPart(session.handle, options.direction, &converted, start, std::min(names.size(), start + MAX_NAMES));
    CloseSession(&session);
    if (!ok) return Fail("the spelling request failed");
    if (options.json) {
        PrintConversionsJson(options.direction, names, converted);
        return 0;
    }
    std::vector<std::vector<std::string>> rows;
    for (size_t i = 0; i < names.size(); ++i)
        rows.push_back({names[i], "->", converted[i] + (converted[i] == names[i] ? "  (unchanged)" : "")});
    PrintColumns(rows);
    return 0;
}
