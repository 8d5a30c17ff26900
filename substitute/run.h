/*
 * The records behind the public handles: a substituter (a session, its
 * fonts and the options of its runs) and a run (the results of one
 * substitution, with the texts a host reads, made once per result so that
 * every pointer handed out lives as long as the run).
 */
#ifndef SUBSTITUTE_RUN_H
#define SUBSTITUTE_RUN_H

#include <string>
#include <vector>

#include "document_run.h"
#include "explain.h"
#include "substitutes.h"
#include "width_compare.h"

struct MaiFontsFolder {
    HDC dc;
    std::string path;
};

struct MaiSubstituter {
    HGLOBAL session = nullptr;
    HDC folderDc = nullptr;  // null: the system's fonts
    std::string fontsDir;
    std::vector<std::string> available;
    bool availableGiven = false;
    int tolerance = -1;  // -1: the preference's
    UINT spelling = MAI_SPELL_NONE;
    bool useCache = true;
    std::string database;  // empty: the default one
    bool explain = false;
    bool suggest = false;
};

struct ResultTexts {
    std::string askedStyle;
    std::string method;  // the method with its detail, for a person
    std::string explanation;
    std::string digits;
    std::vector<DigitPenalty> penalties;
    std::vector<std::string> penaltyNames;
    bool installed = false;
    WidthComparison widths;  // against widthsFrom's widths
    std::string widthsFrom;  // "document", "shipped" or empty: none known
};

struct MaiRun {
    MapRun run;
    bool explain = false;
    std::vector<ResultTexts> texts;  // one per result
    std::vector<RunDocument> documents;  // of a document run
};

/* Makes the texts of every result anew (after the results changed). */
void MakeResultTexts(MaiRun *run);

/* The widths a document's simple font stores, by character code; none for
 * a CID font, whose codes are no characters. */
DocumentWidths StoredWidths(const DocumentFont &f);

/* Each result's width comparison (ResultTexts::widths), after the texts
 * are made: the widths its document stores for the font, else the shipped
 * widths of the design's metric clone. */
void CompareResultWidths(MaiRun *run);

/* A name as the library's fields keep it: made plain when that makes a
 * long name fit, else cut. */
std::string FieldName(const char *name);
/* A run with the substituter's options, and the names mapped into it
 * (with each name's widths as its document stores them, when given);
 * MAI_SUB_OK or the failure's code. */
int NewRun(MaiSubstituter *sub, MaiRun **out);
int MapNamesOf(MaiSubstituter *sub, std::vector<std::string> names, MaiRun *run,
               std::vector<DocumentWidths> widths = {});

#endif
