/*
 * Font sets: the fonts a device context can see, read once from fontconfig
 * and kept.  The screen's set is the system's, read once per process; a
 * folder's set sees the font files of that folder and nothing else.  Faces
 * are chosen for a logical font by fontconfig's own matching, table bytes
 * come from the font file and metrics from FreeType.  Nothing here knows
 * about handles.
 */
#ifndef MAIHQ7_PORTABLE_GDI_FONTSET_H
#define MAIHQ7_PORTABLE_GDI_FONTSET_H

#include "platform/portable/win32.h"

#include <string>
#include <utility>
#include <vector>

/* cff: CFF outlines, which count as TrueType inside an sfnt (OpenType) file
 * and as vector otherwise; which of the two is looked up in the file only
 * when it is asked for (FaceKindOf), so reading a set opens no font file. */
enum class FaceKind { raster, vector, truetype, cff };

struct FaceInfo {
    std::vector<std::string> families;  // every family name fontconfig gives the face
    std::string file;
    int index = 0;       // face (and named instance) within the file
    int weight = 400;    // on the 1 to 1000 scale of LOGFONT
    bool italic = false;
    bool fixedPitch = false;
    FaceKind kind = FaceKind::vector;
    int pixelSize = 0;   // the strike of a raster face; 0 for outlines
    // What else fontconfig tells of the face, for clients that need more
    // than the Win32 calls give.
    std::string style;           // "Bold Italic"
    std::string postscriptName;  // or empty
    bool condensed = false;      // narrower than normal
    bool symbol = false;         // fontconfig's symbol-font flag
    bool variable = false;       // a variable font itself, not one of its instances
    bool coversLatin = false;    // has every letter A-Z and a-z
    int latinCoverage = 0;       // characters it has in U+0020..U+024F
    int signs = 0;               // arrows, operators, technical signs and shapes (U+2190..U+25FF)
    int pictographs = 0;         // dingbats, pictographs and emoji (U+2600..U+27BF, U+1F300..U+1FAFF)
    std::string languages;       // the languages it covers, each between '|': "|de|en|"
};

struct FontSet;

/* The system's fonts; null when fontconfig cannot be initialised. */
FontSet *pScreenFontSet(void);
/* The fonts of one folder; null when the folder cannot be read. */
FontSet *pCreateFolderFontSet(const char *folder);
void vDestroyFontSet(FontSet *set);

const std::vector<FaceInfo> &FontSetFaces(const FontSet *set);
/* The set's fontconfig configuration (an FcConfig *), loaded now for a
 * screen set taken from its image; null when it cannot be loaded. */
void *pFontSetConfig(FontSet *set);

/* From now on the screen's set is kept in file between processes (see
 * gdi_screen_image.h); empty: not kept.  Takes effect only before the
 * screen's set is first made. */
void vKeepScreenFontSet(const char *file);

/* The family values fontconfig's rules give a pattern naming family, with
 * their bindings (0 weak, 1 strong, 2 same), in order. */
std::vector<std::pair<std::string, int>> SubstitutedFamilies(FontSet *set, const std::string &family);

/* The face fontconfig chooses for a logical font; false when the set has none.
 * For a name the set carries the choice is made among that name's faces. */
bool bMatchFace(FontSet *set, const LOGFONTA &font, FaceInfo &face);
/* The same choice made by fontconfig over every face of the set, as tests
 * compare it with the one above. */
bool bMatchFaceInWholeSet(FontSet *set, const LOGFONTA &font, FaceInfo &face);

/* Metrics of the face at the logical font's height; false when the face
 * cannot be opened. */
bool bFaceMetrics(FontSet *set, const FaceInfo &face, LONG height, TEXTMETRICA &metrics);

/* Bytes of an sfnt table (tag in big-endian order, 0 for the whole file)
 * from offset on; GDI_ERROR for a missing table, a non-sfnt face or an
 * offset past the end.  Without a buffer, the number of bytes available. */
DWORD dwFaceTableData(FontSet *set, const FaceInfo &face, DWORD tag, DWORD offset, void *buffer,
                      DWORD size);

/* The same for face index of a font file, apart from any set. */
DWORD dwFileTableData(const char *file, int index, DWORD tag, DWORD offset, void *buffer, DWORD size);

/* The kind of a face of the set, cff resolved (each file looked at once). */
FaceKind FaceKindOf(FontSet *set, const FaceInfo &face);

/* The tmPitchAndFamily flags of a face of the set (family bits left 0). */
BYTE TextMetricPitch(FontSet *set, const FaceInfo &face);

/* ASCII letters folded, nothing else: how face names are compared. */
bool bSameFaceName(const char *a, const char *b);

#endif
