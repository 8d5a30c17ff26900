/* One process that asks fontconfig for every name of a file, one name a
 * line: the same FcFontMatch a one-name fc-match makes, in a loop, with the
 * configuration loaded once.  Prints the family chosen for each name.
 * What maimap map --from is measured against. */
#include <fontconfig/fontconfig.h>

#include <stdio.h>
#include <string.h>

static void strip(char *line)
{
    size_t n = strlen(line);
    while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r'))
        line[--n] = '\0';
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: fc_match_loop NAMES-FILE\n");
        return 2;
    }
    FILE *names = fopen(argv[1], "r");
    if (names == NULL) {
        perror(argv[1]);
        return 1;
    }
    FcConfig *config = FcInitLoadConfigAndFonts();
    if (config == NULL) {
        fclose(names);
        return 1;
    }
    char line[512];
    while (fgets(line, sizeof line, names) != NULL) {
        strip(line);
        if (line[0] == '\0')
            continue;
        FcPattern *p = FcPatternCreate();
        FcPatternAddString(p, FC_FAMILY, (const FcChar8 *)line);
        FcConfigSubstitute(config, p, FcMatchPattern);
        FcDefaultSubstitute(p);
        FcResult result = FcResultNoMatch;
        FcPattern *match = FcFontMatch(config, p, &result);
        FcChar8 *family = NULL;
        if (match != NULL && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
            printf("%s\t%s\n", line, (const char *)family);
        if (match != NULL)
            FcPatternDestroy(match);
        FcPatternDestroy(p);
    }
    fclose(names);
    FcConfigDestroy(config);
    return 0;
}
