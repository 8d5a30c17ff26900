// maimap spell: converts names between Macintosh and Windows spellings
// through the session's alternate spellings table.
#include <algorithm>
#include <cstdio>

#include "cli.h"
#include "display_text.h"
#include "commands.h"
#include "frame/names.h"

int RunSpell(const SpellOptions &options, const std::string &settingsPath) {
    std::vector<std::string> names = options.names;
    if (names.size() > 619) return Fail("too many font names (at most 619)");
    std::string error;
    for (std::string &name : names)
        if (!FitFontName(&name, &error)) return Fail(error);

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
        wMAISpellRequest(session.handle, list, options.direction);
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
    std::vector<std::vector<std::string>> rows;
    for (size_t i = 0; i < names.size(); ++i)
        rows.push_back({names[i], "->", converted[i] + (converted[i] == names[i] ? "  (unchanged)" : "")});
    PrintColumns(rows);
    return 0;
}
