/*
 * Maps names to dialog openers in a function-local static, built on first use so that initialisers
 * in other files may register in any order; a repeated name keeps its first opener and returns
 * false.
 */
#include "test_dialogs.h"

#include <map>

namespace {

std::map<std::string, TestDialogOpener> &registry() {
    static std::map<std::string, TestDialogOpener> dialogs;
    return dialogs;
}

}  // namespace

bool bRegisterTestDialog(const char *name, TestDialogOpener open) { return registry().emplace(name, open).second; }

TestDialogOpener pFindTestDialog(const std::string &name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}
