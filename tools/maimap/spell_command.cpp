// maimap spell: converts names between Macintosh and Windows spellings
// through the session's alternate spellings table.
#include <algorithm>
#include <cstdio>

#include "cli.h"
#include "commands.h"
#include "frame/names.h"

const char *const SPELL_HELP =
    "usage: maimap spell --to-windows|--to-mac NAME...\n"
    "\n"
    "Converts each name through the alternate spellings table: --to-windows turns\n"
    "Macintosh spellings into Windows ones, --to-mac the other way.  Names without\n"
    "a rule are shown unchanged.\n"
    "\n"
    "options:\n"
    "  --settings FILE   use this settings file\n";

int RunSpell(const Args &args, const std::string &settingsPath) {
    int direction = -1;
    Args names;
    for (const std::string &a : args) {
        if (a == "--to-windows") direction = MAI_SPELL_TO_WINDOWS;
        else if (a == "--to-mac") direction = MAI_SPELL_TO_MACINTOSH;
        else if (a.size() > 1 && a[0] == '-') return UsageError("spell", "unknown option: " + a);
        else names.push_back(a);
    }
    if (direction < 0) return UsageError("spell", "give --to-windows or --to-mac");
    if (names.empty()) return UsageError("spell", "no font names given");
    if (names.size() > 619) return Fail("too many font names (at most 619)");
    std::string error;
    for (const std::string &name : names)
        if (!CheckFontName(name, &error)) return Fail(error);

    Session session;
    if (int rc = OpenSession(settingsPath, "", &session)) return rc;
    HGLOBAL list = nullptr;
    bool ok = true;
    for (size_t i = 0; i < names.size() && ok; ++i) {
        DWORD position = static_cast<DWORD>(i);
        ok = rcMAIPackList(session.handle, &list, MAI_TAG_NAME, names[i].c_str(), MAI_TAG_HOSTVALUE, &position,
                           MAI_TAG_END) == MAI_OK;
    }
    std::vector<std::string> converted(names);
    if (ok) {
        wMAISpellRequest(session.handle, list, static_cast<UINT>(direction));
        for (WORD index = 0; index != 0xFFFF;) {
            char name[FONT_NAME_SIZE] = {};
            DWORD position = 0;
            index = wMAIUnpackList(session.handle, list, index, MAI_TAG_NAME, name, MAI_TAG_HOSTVALUE, &position,
                                   MAI_TAG_END);
            if (index == MAI_ERR_FAILED || position >= names.size()) {
                ok = false;
                break;
            }
            converted[position] = name;
        }
    }
    if (list) rcMAIFreeList(session.handle, list);
    CloseSession(&session);
    if (!ok) return Fail("the spelling request failed");
    size_t width = 0;
    for (const std::string &name : names) width = std::max(width, name.size());
    for (size_t i = 0; i < names.size(); ++i)
        std::printf("%-*s  ->  %s%s\n", static_cast<int>(width), names[i].c_str(), converted[i].c_str(),
                    converted[i] == names[i] ? "  (unchanged)" : "");
    return 0;
}
