/*
 * The substitution library: what stands in, on this machine, for each font
 * a document names.  A host opens a mapping session (maihq7.h), opens a
 * substituter over it and either the system's fonts or a folder of fonts,
 * sets its options, substitutes a list of names and reads each result.
 * The session's two tables (matching exceptions, alternate spellings) and
 * the review of a run in the results dialog are reached here too, so a
 * host never needs the inside of a session.
 *
 * Failures: every function that can fail returns a result code (MAI_SUB_OK
 * or one of MAI_SUB_ERR_...); MaiLastMessage() then gives one line saying
 * what failed, in the words of the library.
 *
 * Threads: a session and everything opened over it (substituters, runs,
 * fonts folders) belong to one thread at a time; different sessions may be
 * used by different threads at once, except that the results dialog needs
 * the one installed desktop (maihq7_desktop.h).  MaiLastMessage() is the
 * calling thread's own.  Strings a run or a measurement returns live as
 * long as it does.
 *
 * Plain C (C89 and C++); names are UTF-8 or any bytes, at most
 * MAI_NAME_SIZE - 1 of them (a longer name is cut).
 */
#ifndef MAIHQ7_SUBSTITUTE_H
#define MAIHQ7_SUBSTITUTE_H

#include <stddef.h>

#include "maihq7.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A font name field holds MAI_NAME_SIZE - 1 bytes and a terminating NUL. */
#define MAI_NAME_SIZE 42
/* A settings or database path holds at most MAI_PATH_SIZE - 1 bytes. */
#define MAI_PATH_SIZE 144

/* Result codes. */
#define MAI_SUB_OK 0
#define MAI_SUB_ERR_ARGUMENT 1   /* a null handle or pointer, an empty name, an index out of range */
#define MAI_SUB_ERR_MEMORY 2
#define MAI_SUB_ERR_NO_FONTS 3   /* nothing to map onto */
#define MAI_SUB_ERR_FOLDER 4     /* a fonts folder that cannot be read */
#define MAI_SUB_ERR_DATABASE 5   /* a number database or table that cannot be read or written */
#define MAI_SUB_ERR_LIBRARY 6    /* a map or spelling request of the library failed */
#define MAI_SUB_ERR_NOT_FOUND 7  /* no such table entry */
#define MAI_SUB_ERR_REFUSED 8    /* the table refuses the entry (the message says why) */
#define MAI_SUB_ERR_DIALOG 9     /* the dialog cannot be shown (no desktop installed) */
#define MAI_SUB_ERR_SETTINGS 10  /* a settings file that cannot be read */
/* An output file in the way: a symbolic link, a folder, or a file of that
 * name the library did not write; or a file that cannot be read or
 * written.  The message names the file and says which. */
#define MAI_SUB_ERR_FILE 11
#define MAI_SUB_ERR_FONT 12      /* a file that is no font with outlines to measure */
/* A document that cannot be read: not a regular file, too large, of no
 * known type, encrypted, damaged or refused (the message says which). */
#define MAI_SUB_ERR_DOCUMENT 13

/* The calling thread's message of its last failure; "" when none. */
MAI_API const char *MaiLastMessage(void);

/* ---- Fonts folders ---- */

typedef struct MaiFontsFolder MaiFontsFolder;

/* The fonts of one folder, to map onto instead of the system's.  Its
 * device context (MaiFontsFolderDC) is what rcMAIOpenMappingSession takes
 * as its dc, so that the session sees the same fonts. */
MAI_API int MaiOpenFontsFolder(const char *path, MaiFontsFolder **folder);
MAI_API HDC MaiFontsFolderDC(const MaiFontsFolder *folder);
MAI_API void MaiCloseFontsFolder(MaiFontsFolder *folder);

/* Whether the library reads the settings file at path (MAI_SUB_OK), or
 * MAI_SUB_ERR_SETTINGS (damaged, of another version, not a file). */
MAI_API int MaiCheckSettingsFile(const char *path);

/* Whether two font names are the same to the library (letter case aside). */
MAI_API int MaiSameName(const char *a, const char *b);

/* A name as a document carries it, made plain: without a subset's tag
 * ("ABCDEF+"), a CMap or an encoding after it ("-Identity-H", "-8r") or a
 * style sheet's quotes.  Writes at most size bytes, always terminated, and
 * returns the plain name's length (which may be size or more: then it was
 * cut). */
MAI_API size_t MaiPlainFontName(const char *name, char *out, size_t size);

/* ---- Substituting ---- */

typedef struct MaiSubstituter MaiSubstituter;
typedef struct MaiRun MaiRun;

/* A substituter over an open session; folder null: the system's fonts. */
MAI_API int MaiOpenSubstituter(HGLOBAL session, const MaiFontsFolder *folder, MaiSubstituter **substituter);
MAI_API void MaiCloseSubstituter(MaiSubstituter *substituter);

/* Options, each kept until changed. */
/* The fonts to map onto, instead of the installed faces; count 0: the
 * installed faces again. */
MAI_API int MaiSetAvailable(MaiSubstituter *substituter, const char *const *names, size_t count);
/* For this substituter's runs, instead of the preference; -1: the
 * preference's.  The session's preference is left as it was. */
MAI_API int MaiSetTolerance(MaiSubstituter *substituter, int tolerance);
/* MAI_SPELL_TO_MACINTOSH, MAI_SPELL_TO_WINDOWS, or MAI_SPELL_NONE (the default). */
#define MAI_SPELL_NONE 2
MAI_API int MaiSetSpelling(MaiSubstituter *substituter, unsigned direction);
/* Whether the system's faces take their numbers from the face cache (and
 * bring it up to date); on by default. */
MAI_API int MaiSetCacheUse(MaiSubstituter *substituter, int use);
/* Process-wide: whether the system's fonts and fontconfig's answers about
 * them are kept in the user's cache folder between processes, so that a
 * run that asks nothing new loads no font configuration; a change to any
 * configuration file, font folder or font file is noticed and the answers
 * are asked again.  Off by default; takes effect only when called before
 * the first session or substituter of the process looks at the fonts. */
MAI_API int MaiKeepSystemFonts(int keep);
/* The user's number database file; null or "": the default one. */
MAI_API int MaiSetNumberDatabase(MaiSubstituter *substituter, const char *path);
/* Whether each result keeps its nearest faces and explanation (slower). */
MAI_API int MaiSetExplain(MaiSubstituter *substituter, int explain);
/* Whether each result answered from afar names the font packages that
 * would answer it better (MaiResultSuggestion). */
MAI_API int MaiSetSuggest(MaiSubstituter *substituter, int suggest);

/* What stands in for each of the names, in their order. */
MAI_API int MaiSubstitute(MaiSubstituter *substituter, const char *const *names, size_t count, MaiRun **run);
/* Each name's number and its source, without mapping it (the results have
 * no substitute; MAI_NUMBER_INSTALLED says whether the family is installed). */
MAI_API int MaiDescribe(MaiSubstituter *substituter, const char *const *names, size_t count, MaiRun **run);
MAI_API void MaiFreeRun(MaiRun *run);

/* How a substitute was chosen. */
#define MAI_METHOD_NONE 0            /* nothing: font matching is off */
#define MAI_METHOD_AVAILABLE 1       /* the font itself */
#define MAI_METHOD_EXCEPTION 2       /* the user's matching exception */
#define MAI_METHOD_METRIC_CLONE 3    /* a metric-compatible clone */
#define MAI_METHOD_PANOSE 4          /* the nearest face by PANOSE, within the tolerance */
#define MAI_METHOD_CLASS 5           /* a face of the request's class */
#define MAI_METHOD_DEFAULT_FONT 6    /* the preferences' default font */
#define MAI_METHOD_SYSTEM_DEFAULT 7  /* the system font */
#define MAI_METHOD_REVIEW 8          /* chosen in the results dialog */
#define MAI_METHOD_RELATIVE 9        /* a later cut or close relative of the design */
#define MAI_METHOD_SCRIPT 10         /* a face of the non-Latin script the name is made for */
#define MAI_METHOD_CLONE_FAMILY 11   /* the nearest face of a clone's family, which lacks the face asked for */
/* The method's name: MAI_NAME_TOKEN gives the stable token ("metric-clone"),
 * MAI_NAME_WORDS the words for a person ("metric-compatible clone"); null
 * for no method. */
#define MAI_NAME_TOKEN 0
#define MAI_NAME_WORDS 1
MAI_API const char *MaiMethodName(int method, int form);

MAI_API size_t MaiRunCount(const MaiRun *run);
/* The tolerance the run used, and whether font matching was on. */
MAI_API unsigned MaiRunTolerance(const MaiRun *run);
MAI_API int MaiRunMatching(const MaiRun *run);
/* Notes of the run for a person (a database skipped, candidates left
 * out), one a line; "" when none. */
MAI_API const char *MaiRunNotes(const MaiRun *run);

/* Texts of result index; "" when the result has none. */
#define MAI_TEXT_REQUESTED 0          /* as given */
#define MAI_TEXT_CONVERTED 1          /* as handed to the library, after any spelling conversion */
#define MAI_TEXT_ASKED_FAMILY 2       /* the family the name asks for */
#define MAI_TEXT_ASKED_STYLE 3        /* "Bold Italic", "any style" */
#define MAI_TEXT_FAMILY 4             /* the substitute's family; "" when nothing stands in */
#define MAI_TEXT_STYLE 5              /* the substitute's style */
#define MAI_TEXT_FILE 6               /* the substitute's font file, when an installed face */
#define MAI_TEXT_CLASS 7              /* the request's class: "serif", "sans", ... */
#define MAI_TEXT_REQUESTED_SOURCE 8   /* where the requested number came from */
#define MAI_TEXT_SUBSTITUTE_SOURCE 9  /* where the substitute's number came from */
#define MAI_TEXT_WHY 10               /* why, for the fallbacks */
#define MAI_TEXT_EXPLANATION 11       /* the explanation, one line a line (with MaiSetExplain) */
#define MAI_TEXT_REQUESTED_DIGITS 12  /* the requested number digit by digit, with names */
#define MAI_TEXT_METHOD 13            /* the method in words, with its detail: "PANOSE, distance 12" */
#define MAI_TEXT_WIDTHS_FROM 14       /* what MaiResultWidths compared with: "document", "shipped" */
MAI_API const char *MaiResultText(const MaiRun *run, size_t index, int field);

/* Numbers of result index; -1 when the result has none. */
#define MAI_NUMBER_METHOD 0       /* MAI_METHOD_... */
#define MAI_NUMBER_DISTANCE 1     /* PANOSE distance, for panose and class results */
#define MAI_NUMBER_WEIGHT 2       /* the substitute face's, 1..1000 */
#define MAI_NUMBER_ITALIC 3       /* 1 or 0 */
#define MAI_NUMBER_CONDENSED 4    /* 1 or 0: narrower than normal */
#define MAI_NUMBER_FACE_INDEX 5   /* the face's index in its file */
#define MAI_NUMBER_IN_AVAILABLE 6 /* 1 when the substitute is among the fonts mapped onto */
#define MAI_NUMBER_NEAREST 7      /* how many nearest faces are kept (with MaiSetExplain) */
#define MAI_NUMBER_PENALTIES 8    /* how many digit penalties the distance adds up */
#define MAI_NUMBER_INSTALLED 9    /* for MaiDescribe: 1 when the family is installed */
#define MAI_NUMBER_RESPELLED 10   /* 1 when the spelling conversion changed the family asked for */
MAI_API long MaiResultNumber(const MaiRun *run, size_t index, int field);

/* The requested number (MAI_PANOSE_REQUESTED) or the substitute's. */
#define MAI_PANOSE_REQUESTED 0
#define MAI_PANOSE_SUBSTITUTE 1
MAI_API int MaiResultPanose(const MaiRun *run, size_t index, int which, BYTE panose[10]);

/* The k-th nearest face of a result, nearest first. */
MAI_API int MaiResultNearest(const MaiRun *run, size_t index, size_t k, const char **family, const char **style,
                             unsigned *distance, const char **source);

/* One compared digit of the requested and the substitute's numbers. */
typedef struct MaiPenalty {
    int digit;       /* 0..9 of the requested number */
    int requested;   /* the digits compared */
    int substitute;
    int weight;
    int penalty;     /* weighted; -1 when the comparison fails */
    const char *name; /* what the digit classifies: "weight", ... */
} MaiPenalty;
MAI_API int MaiResultPenalty(const MaiRun *run, size_t index, size_t k, MaiPenalty *penalty);

/* With MaiSetSuggest: the k-th free font package of the distribution that
 * would answer result index better (its design, a metric clone or a close
 * relative), for a result answered only by a farther relative, a number,
 * a class, a script or a default.  MAI_SUB_ERR_NOT_FOUND past the last.
 * relation is "same-design", "metric-clone" or "relative". */
MAI_API int MaiResultSuggestion(const MaiRun *run, size_t index, size_t k, const char **package,
                                const char **version, const char **family, const char **relation);

/* ---- Numbers measured from the glyphs ---- */

typedef struct MaiMeasurement MaiMeasurement;

/* The PANOSE number of a face measured from its glyph outlines, beside the
 * number stored for it (the number databases' or its own table's, never a
 * measured one).  nameOrFile is a font file (its first face) or the name of
 * one of the substituter's faces: of that family, the face nearest in
 * slant, then in weight (the regular one when the name gives no weight).
 * MAI_SUB_ERR_NOT_FOUND when there is no such face or file, MAI_SUB_ERR_FONT
 * when the file is no font with outlines to measure. */
MAI_API int MaiMeasure(MaiSubstituter *substituter, const char *nameOrFile, MaiMeasurement **measurement);
MAI_API void MaiFreeMeasurement(MaiMeasurement *measurement);

/* Texts of a measurement; "" when it has none. */
#define MAI_MEASURE_TEXT_NAME 0           /* as given */
#define MAI_MEASURE_TEXT_FILE 1           /* the font file measured */
#define MAI_MEASURE_TEXT_FACE 2           /* "Family Style" of the installed face; "" for a file given */
#define MAI_MEASURE_TEXT_STORED_SOURCE 3  /* where the stored number came from */
MAI_API const char *MaiMeasurementText(const MaiMeasurement *measurement, int field);

/* Numbers of a measurement; -1 for a null measurement or no such field. */
#define MAI_MEASURE_NUMBER_FACE_INDEX 0  /* the face's index in its file */
#define MAI_MEASURE_NUMBER_LATIN 1       /* 1 when it has the Latin letters measured (H, O, n and o) */
#define MAI_MEASURE_NUMBER_STORED 2      /* 1 when a number is stored for the face */
#define MAI_MEASURE_NUMBER_MEASURES 3    /* how many named measures MaiMeasurementMeasure gives */
MAI_API long MaiMeasurementNumber(const MaiMeasurement *measurement, int field);

/* The measured digits, each digit's confidence (0, a guess, to 100, well
 * inside its range) or the stored number (ten 0s when none is stored). */
#define MAI_DIGITS_MEASURED 0
#define MAI_DIGITS_CONFIDENCE 1
#define MAI_DIGITS_STORED 2
MAI_API int MaiMeasurementDigits(const MaiMeasurement *measurement, int which, BYTE digits[10]);

/* The k-th named measure the digits were read off: its name ("weight"),
 * its value (a ratio, or degrees; 0 when the letters it needs are missing)
 * and what it measures ("cap height / H stem").  MAI_SUB_ERR_NOT_FOUND
 * past the last. */
MAI_API int MaiMeasurementMeasure(const MaiMeasurement *measurement, size_t k, const char **name, double *value,
                                  const char **meaning);

/* What digit (0..9) of a PANOSE number of this family kind classifies:
 * "family kind", "serif style", "weight", ...; null for no such digit. */
MAI_API const char *MaiDigitName(int familyKind, int digit);

/* ---- The review ---- */

/* Shows the results dialog over the run on the installed desktop; what the
 * user changes there comes back into the run (method MAI_METHOD_REVIEW),
 * and exceptions kept there go into the session's table (*kept, when not
 * null, says whether any did). */
MAI_API int MaiReview(MaiSubstituter *substituter, MaiRun *run, int *kept);

/* ---- The matching exceptions table ---- */

#define MAI_SUBSTITUTE_DEFAULT_FONT 0    /* the preferences' default font */
#define MAI_SUBSTITUTE_SYSTEM_DEFAULT 1  /* the system font */
#define MAI_SUBSTITUTE_NAMED 2           /* the font named */

typedef struct MaiException {
    char missing[MAI_NAME_SIZE];
    char substitute[MAI_NAME_SIZE];  /* for a default: the label the dialog shows */
    int kind;                        /* MAI_SUBSTITUTE_... */
} MaiException;

/* Entries are listed in name order; an index is a position in it. */
MAI_API int MaiExceptionCount(HGLOBAL session, size_t *count);
MAI_API int MaiGetException(HGLOBAL session, size_t index, MaiException *entry);
/* MAI_SUB_ERR_NOT_FOUND when no entry has that missing name. */
MAI_API int MaiFindException(HGLOBAL session, const char *missing, size_t *index);
/* substitute is the name for MAI_SUBSTITUTE_NAMED, ignored otherwise. */
MAI_API int MaiAddException(HGLOBAL session, const char *missing, int kind, const char *substitute);
MAI_API int MaiChangeException(HGLOBAL session, size_t index, int kind, const char *substitute);
MAI_API int MaiRemoveException(HGLOBAL session, size_t index);

/* ---- The alternate spellings table ---- */

typedef struct MaiSpelling {
    char macintosh[MAI_NAME_SIZE];
    char windows[MAI_NAME_SIZE];
} MaiSpelling;

MAI_API int MaiSpellingCount(HGLOBAL session, size_t *count);
MAI_API int MaiGetSpelling(HGLOBAL session, size_t index, MaiSpelling *entry);
MAI_API int MaiFindSpelling(HGLOBAL session, const char *macintosh, size_t *index);
MAI_API int MaiAddSpelling(HGLOBAL session, const char *macintosh, const char *windows);
MAI_API int MaiChangeSpelling(HGLOBAL session, size_t index, const char *macintosh, const char *windows);
MAI_API int MaiRemoveSpelling(HGLOBAL session, size_t index);

/* ---- Outputs: fontconfig rules, specimen sheets, width comparisons ---- */

/* Whether the session's fonts (the system's, or the folder's it was opened
 * over) have the family: *installed 1 or 0. */
MAI_API int MaiFontInstalled(HGLOBAL session, const char *family, int *installed);

/* The fontconfig rules: one configuration file in the user's conf.d
 * (CONFIG/fontconfig/conf.d/00-maimap-substitutes.conf, where CONFIG is
 * config_home, or when that is null or "" $XDG_CONFIG_HOME when absolute,
 * else $HOME/.config).  Each rule puts a substitute's family right after a
 * requested family, for every face, so that every program asking
 * fontconfig follows it while an installed family and the user's own
 * rules still come first.  The file is written under an exclusive
 * temporary name, loaded by fontconfig's own parser and only then renamed
 * over the previous one; a link, a folder or a file the library did not
 * write is never followed, replaced or removed (MAI_SUB_ERR_FILE). */
typedef struct MaiFontconfigRules MaiFontconfigRules;

/* The file's path, as MaiPlainFontName writes it; 0 when there is no
 * configuration folder (neither variable set). */
MAI_API size_t MaiFontconfigRulesPath(const char *config_home, char *out, size_t size);
/* The rules of the session's matching exceptions and then, when run is not
 * null, of the run's substitutes for families that are not installed; one
 * rule per requested family (compared as fontconfig does: case and spaces
 * aside).  A default font stands for the preferences' default font, the
 * system font for fontconfig's "sans-serif". */
MAI_API int MaiMakeFontconfigRules(HGLOBAL session, const MaiRun *run, MaiFontconfigRules **rules);
/* The library's file at the path: MAI_SUB_ERR_NOT_FOUND when there is none,
 * MAI_SUB_ERR_FILE for anything else there.  A file changed by hand is
 * read (its text), with no rules and *changed 1 (when not null). */
MAI_API int MaiReadFontconfigRules(const char *config_home, MaiFontconfigRules **rules, int *changed);
MAI_API void MaiFreeFontconfigRules(MaiFontconfigRules *rules);

MAI_API size_t MaiFontconfigRuleCount(const MaiFontconfigRules *rules);
/* Rule index; *writable (when not null) 0 for names that are no text
 * fontconfig reads (control characters, broken UTF-8): such a rule is left
 * out of the file. */
MAI_API int MaiGetFontconfigRule(const MaiFontconfigRules *rules, size_t index, const char **requested,
                                 const char **substitute, int *writable);
/* The file's text: as read, or as it would be written. */
MAI_API const char *MaiFontconfigRulesText(const MaiFontconfigRules *rules);

/* Installs the rules; *written (when not null) is the number of rules in
 * the file.  MAI_SUB_ERR_REFUSED when fontconfig's parser refuses the
 * file, MAI_SUB_ERR_FOLDER when the folders cannot be made; the folder is
 * then left as it was. */
MAI_API int MaiWriteFontconfigRules(const MaiFontconfigRules *rules, const char *config_home, size_t *written);
/* Deletes the library's file, and the folders its first write made when
 * they are empty; MAI_SUB_ERR_NOT_FOUND when there is none. */
MAI_API int MaiRemoveFontconfigRules(const char *config_home);

/* What fontconfig answers now for each rule's requested family, face by
 * face, with the configuration as it is on disk (as fc-match would). */
#define MAI_FACE_REGULAR 0
#define MAI_FACE_BOLD 1
#define MAI_FACE_ITALIC 2
#define MAI_FACE_BOLD_ITALIC 3
#define MAI_FACES_ASKED 4
/* Asks fontconfig for every rule; MAI_SUB_ERR_LIBRARY when fontconfig
 * cannot load its configuration. */
MAI_API int MaiAskFontconfig(MaiFontconfigRules *rules);
/* After MaiAskFontconfig: the family and style fontconfig matched ("" for
 * none) and whether the font is the rule's substitute (*of_substitute). */
MAI_API int MaiFontconfigAnswer(const MaiFontconfigRules *rules, size_t index, int face, const char **family,
                                const char **style, int *of_substitute);

/* A specimen sheet of the run at path, in the format of its extension
 * (.png, .svg, .pdf, any letter case): one row per result, the requested
 * name, the substitute's name and method, and a sample line drawn in the
 * substitute's own face.  outside, when not null, marks a substitute
 * outside the fonts mapped onto ("not installed").  Written as the rules
 * file is, over a regular file only (MAI_SUB_ERR_FILE otherwise);
 * MAI_SUB_ERR_ARGUMENT for another extension. */
MAI_API int MaiWriteSheet(const MaiRun *run, const char *path, const char *outside);
/* Whether the path names a sheet format (1) or not (0). */
MAI_API int MaiSheetFormatKnown(const char *path);

/* How much wider or narrower result index's face sets a document's text:
 * the widths the document stores for the requested font (first_char, then
 * one width per code, in thousandths of an em; 0 for an unused code; codes
 * read as WinAnsi) against the face's advances, over the characters both
 * have.  MAI_SUB_ERR_NOT_FOUND when the result has no face, the face
 * cannot be read or no character is shared. */
typedef struct MaiWidthComparison {
    double ratio;    /* the substitute's advances over the document's, summed */
    int characters;  /* compared */
    int reflows;     /* 1 beyond MAI_REFLOW_PERCENT either way: "text will reflow" */
} MaiWidthComparison;
#define MAI_REFLOW_PERCENT 5
MAI_API int MaiCompareWidths(const MaiRun *run, size_t index, unsigned first_char, const double *widths,
                             size_t count, MaiWidthComparison *comparison);
/* The comparison the run made for result index: in a document run, with
 * the widths its document stores for the font (a simple font's); else,
 * for a well-known design (Helvetica, Times New Roman, Calibri, ...), with
 * the average widths of its metric-clone faces shipped with the library,
 * over the printable ASCII characters (MAI_TEXT_WIDTHS_FROM says which).
 * MAI_SUB_ERR_NOT_FOUND when neither is known, or the result has no face
 * that can be measured. */
MAI_API int MaiResultWidths(const MaiRun *run, size_t index, MaiWidthComparison *comparison);

/* ---- Number databases ---- */

/* Writes a number database file from a readable table (one font a line:
 * NAME, a tab, ten PANOSE digits, further columns); the file is whole or
 * not there.  *written, when not null, is the number of fonts. */
MAI_API int MaiBuildNumberDatabase(const char *table, const char *database, size_t *written);

/* ---- Documents ---- */

typedef struct MaiDocument MaiDocument;

/* The fonts a PDF, PostScript or EPS, SVG, HTML, CSS, OpenDocument or
 * Office Open XML file asks for, each once, in the order it first names
 * them; the type is told by the content. */
MAI_API int MaiReadDocument(const char *path, MaiDocument **document);
MAI_API void MaiFreeDocument(MaiDocument *document);
/* "pdf", "postscript", "svg", "html", "css", "odf" or "ooxml". */
MAI_API const char *MaiDocumentFormat(const MaiDocument *document);
MAI_API size_t MaiDocumentFontCount(const MaiDocument *document);

/* Texts of font index; "" when the document says none. */
#define MAI_FONT_NAME 0      /* as the document writes it: "ABCDEF+CMR10" */
#define MAI_FONT_TYPE 1      /* "Type 1", "TrueType", "CID Type 0C", ... */
#define MAI_FONT_ENCODING 2
#define MAI_FONT_FACE 3      /* the style the document names: "Bold Italic" */
MAI_API const char *MaiDocumentFontText(const MaiDocument *document, size_t index, int field);

/* Whether the document carries the font: a PDF says whole or subset,
 * other formats only that they supply it (whole). */
#define MAI_EMBEDDED_NONE 0
#define MAI_EMBEDDED_WHOLE 1
#define MAI_EMBEDDED_SUBSET 2
/* Numbers of font index; -1 when the document has none. */
#define MAI_FONT_EMBEDDED 0     /* MAI_EMBEDDED_... */
#define MAI_FONT_GENERIC 1      /* 1 for a style sheet's generic family (serif, monospace): no font */
#define MAI_FONT_FIRST_CHAR 2   /* of a PDF simple font's widths */
#define MAI_FONT_FLAGS 3        /* of a PDF font descriptor */
#define MAI_FONT_WIDTH_COUNT 4  /* of a simple font, from the first char on */
#define MAI_FONT_CID_RUNS 5     /* runs of a CID font's widths */
MAI_API long MaiDocumentFontNumber(const MaiDocument *document, size_t index, int field);

/* A PDF font descriptor's measures; MAI_SUB_ERR_NOT_FOUND when it has none. */
#define MAI_FONT_ITALIC_ANGLE 0
#define MAI_FONT_STEM_V 1
#define MAI_FONT_AVG_WIDTH 2
MAI_API int MaiDocumentFontMeasure(const MaiDocument *document, size_t index, int field, double *value);

/* A simple font's widths, from the first char on (*count of them; null
 * when none).  They live as long as the document. */
MAI_API const double *MaiDocumentFontWidths(const MaiDocument *document, size_t index, size_t *count);
/* The k-th run of a CID font's widths: codes first..last, and either one
 * width for them all (*count 1 and first < last) or one a code. */
MAI_API int MaiDocumentFontCidWidths(const MaiDocument *document, size_t index, size_t k, unsigned long *first,
                                     unsigned long *last, const double **widths, size_t *count);

/* What stands in for the fonts the documents ask for, in one run: each
 * font once per document, not the generic families, and those a document
 * supplies only when all is not 0.  The faces one document asks for of
 * one design map to one installed family unless that family lacks a face.
 * A document that cannot be read does not fail the run: it is in the run
 * with its message (MaiRunDocumentError).  Each result's MAI_TEXT_REQUESTED
 * is the name as its document writes it. */
MAI_API int MaiSubstituteDocuments(MaiSubstituter *substituter, const char *const *paths, size_t count, int all,
                                   MaiRun **run);
/* The documents of a run (0 for a run of names), in the order given. */
MAI_API size_t MaiRunDocumentCount(const MaiRun *run);
MAI_API const char *MaiRunDocumentPath(const MaiRun *run, size_t document);
/* "" when the document was read; else the one-line message. */
MAI_API const char *MaiRunDocumentError(const MaiRun *run, size_t document);
/* The fonts read (none for a document that failed); it lives as long as
 * the run. */
MAI_API const MaiDocument *MaiRunDocument(const MaiRun *run, size_t document);
/* The result of font font of the document; MAI_SUB_ERR_NOT_FOUND when it
 * is not mapped (supplied, generic, or no name). */
MAI_API int MaiRunDocumentResult(const MaiRun *run, size_t document, size_t font, size_t *index);

#ifdef __cplusplus
}
#endif

#endif
