// maimap db build: writes an external font database file from a readable
// table.  The library's writer leaves either the whole file or none at all.
#include <cstdio>

#include "cli.h"
#include "commands.h"
#include "display_text.h"

int RunDb(const DbOptions &options) {
    size_t written = 0;
    if (MaiBuildNumberDatabase(options.table.c_str(), options.out.c_str(), &written) != MAI_SUB_OK) return LibraryFail();
    std::printf("wrote %zu font%s to %s\n", written, written == 1 ? "" : "s", Shown(options.out).c_str());
    return 0;
}
