/*
 * A host of the substitution library alone (maihq7.h, maihq7_substitute.h
 * and libmaihq7.so): maps the names given after the settings file and the
 * fonts folder, and prints one line per name,
 *   requested TAB family TAB style TAB method TAB distance (or -)
 * for the tests to compare with maimap and the Python module.
 * Usage: map_names SETTINGS FONTS_DIR NAME...
 */
#include <stdio.h>
#include <stdlib.h>

#include <maihq7.h>
#include <maihq7_substitute.h>

static int Failed(const char *what) {
    fprintf(stderr, "map_names: %s: %s\n", what, MaiLastMessage());
    return 1;
}

int main(int argc, char **argv) {
    HGLOBAL session = NULL;
    MaiFontsFolder *folder = NULL;
    MaiSubstituter *substituter = NULL;
    MaiRun *run = NULL;
    size_t i;
    int status = 0;
    if (argc < 4) {
        fprintf(stderr, "usage: map_names SETTINGS FONTS_DIR NAME...\n");
        return 2;
    }
    if (MaiOpenFontsFolder(argv[2], &folder) != MAI_SUB_OK) return Failed("fonts folder");
    if (rcMAIOpenMappingSession(&session, argv[1], MaiFontsFolderDC(folder), NULL, NULL, 0) != MAI_OK) {
        MaiCloseFontsFolder(folder);
        fprintf(stderr, "map_names: cannot open a mapping session\n");
        return 1;
    }
    if (MaiOpenSubstituter(session, folder, &substituter) != MAI_SUB_OK)
        status = Failed("substituter");
    else if (MaiSubstitute(substituter, (const char *const *)(argv + 3), (size_t)(argc - 3), &run) != MAI_SUB_OK)
        status = Failed("substitute");
    for (i = 0; status == 0 && i < MaiRunCount(run); ++i) {
        long distance = MaiResultNumber(run, i, MAI_NUMBER_DISTANCE);
        printf("%s\t%s\t%s\t%s\t", MaiResultText(run, i, MAI_TEXT_REQUESTED), MaiResultText(run, i, MAI_TEXT_FAMILY),
               MaiResultText(run, i, MAI_TEXT_STYLE),
               MaiMethodName((int)MaiResultNumber(run, i, MAI_NUMBER_METHOD), MAI_NAME_TOKEN));
        if (distance < 0) printf("-\n");
        else printf("%ld\n", distance);
    }
    MaiFreeRun(run);
    MaiCloseSubstituter(substituter);
    rcMAICloseMappingSession(session, MAI_CLOSE_DISCARD);
    MaiCloseFontsFolder(folder);
    return status;
}
