/*
 * A program of someone else's that uses the substitution library of an
 * installed MAIHQ7, found through pkg-config or find_package: it asks what
 * stands in for a font that is installed (itself) and for one that is not.
 */
#include <stdio.h>
#include <string.h>

#include <maihq7.h>
#include <maihq7_substitute.h>

int main(void) {
    static const char *const names[] = {"DejaVu Sans", "No Such Font Anywhere"};
    HGLOBAL session = NULL;
    MaiSubstituter *substituter = NULL;
    MaiRun *run = NULL;
    int ok;
    if (rcMAIOpenMappingSession(&session, NULL, NULL, NULL, NULL, 0) != MAI_OK) return 2;
    if (MaiOpenSubstituter(session, NULL, &substituter) != MAI_SUB_OK ||
        MaiSubstitute(substituter, names, 2, &run) != MAI_SUB_OK) {
        fprintf(stderr, "%s\n", MaiLastMessage());
        return 3;
    }
    printf("%s -> %s (%s)\n", names[0], MaiResultText(run, 0, MAI_TEXT_FAMILY),
           MaiMethodName((int)MaiResultNumber(run, 0, MAI_NUMBER_METHOD), MAI_NAME_TOKEN));
    ok = MaiResultNumber(run, 0, MAI_NUMBER_METHOD) == MAI_METHOD_AVAILABLE &&
         MaiResultNumber(run, 1, MAI_NUMBER_METHOD) != MAI_METHOD_AVAILABLE &&
         strcmp(MaiResultText(run, 1, MAI_TEXT_REQUESTED), names[1]) == 0;
    MaiFreeRun(run);
    MaiCloseSubstituter(substituter);
    rcMAICloseMappingSession(session, MAI_CLOSE_DISCARD);
    return ok ? 0 : 4;
}
