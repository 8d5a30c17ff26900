/*
 * What stands in for each requested name: the mapping pipeline.  Each
 * request is taken apart and given its number and class; the library's map
 * request is asked over what the pipeline hands it (each installed face a
 * candidate with its own number, only the faces that can show Latin text,
 * all of them for a symbol font, and the request as its family with the
 * number of the face it asks for); then the stages (stages.h) decide.
 */
#ifndef SUBSTITUTE_SUBSTITUTES_H
#define SUBSTITUTE_SUBSTITUTES_H

#include <string>
#include <vector>

#include "face_index.h"
#include "font_class.h"
#include "font_names.h"
#include "font_numbers.h"
#include "font_packages.h"
#include "installed_faces.h"
#include "maihq7.h"
#include "method.h"
#include "width_compare.h"

constexpr WORD NO_DISTANCE = 0xFFFF;

struct Nearest {
    int face;
    WORD distance;
};

struct Substitution {
    std::string requested;  // as the document names it
    std::string asked;      // the family handed to the library, after any spelling conversion
    FontName name;
    BYTE requestedPanose[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::string requestedSource;
    FontClass requestedClass = FontClass::unknown;
    int face = -1;          // the substitute among MapRun::faces; -1 when not an installed face
    std::string family;     // the substitute; empty when nothing stands in
    std::string style;
    BYTE substitutePanose[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::string substituteSource;
    Method method = Method::none;
    WORD distance = NO_DISTANCE;
    std::vector<Nearest> nearest;  // up to three, nearest first
    std::string why;        // for the class and default-font results
    std::vector<FontPackage> packages;  // with MapInput::suggest: what to install for a better answer
    bool documentFamily = false;  // moved to the family of its document's other faces of the design
};

struct MapRun {
    std::vector<InstalledFace> faces;  // with the numbers maimap uses
    std::vector<FontClass> classes;    // of each face
    FaceIndex index;                   // of the faces
    std::vector<int> familyCoverage;   // of each face: the most of Latin a face of its family covers
    WORD tolerance = 0;
    bool matchingOn = true;
    std::vector<Substitution> results;  // in the requested order
    std::string notes;                  // for a person, one a line
};

struct MapInput {
    HGLOBAL session = nullptr;
    std::vector<std::string> names;
    std::vector<DocumentWidths> widths;   // each name's as its document stores them; empty: none given
    std::string fontsDir;
    HDC folderDc = nullptr;               // the fonts folder's, when one is given
    bool useCache = true;                 // the face cache of the system's fonts
    bool nearest = true;                  // every request's nearest faces, to explain it
    std::vector<std::string> available;  // instead of the installed faces, when given
    bool availableGiven = false;
    UINT spelling = 2;
    bool suggest = false;                 // the font packages that would answer better
    NumberSources sources;
};

/* MAI_SUB_OK, or the result code of the failure (MaiLastMessage says it). */
int MapNames(const MapInput &input, MapRun *run);

/* How far a face is from the style a name asks for. */
int StyleDistance(const InstalledFace &f, const FontName &wanted);
/* How far the design size a face's style begins with ("08 Regular") is
 * from the sizes the name asks (running text's unless it names a caption
 * or a display size); 0 for a face that names none. */
int SizeFromAsked(const InstalledFace &f, const FontName &wanted);
/* "Family Style" */
std::string FaceName(const InstalledFace &f);

/* The faces with the numbers maimap gives them (databases first, then the
 * face's own table) and their classes. */
void NumberFaces(const NumberSources &sources, std::vector<InstalledFace> *faces, std::vector<FontClass> *classes);

/* A requested name taken apart; an installed family's name, or an
 * installed face's PostScript name, is taken whole. */
FontName NameOfRequest(const std::vector<InstalledFace> &faces, const std::string &requested);
FontName NameOfRequest(const std::vector<InstalledFace> &faces, const FaceIndex &index, const std::string &requested);

/* The number maimap uses for a requested name, and its source: the
 * databases, else the installed face of that family and style. */
void NumberOfRequest(const NumberSources &sources, const std::vector<InstalledFace> &faces,
                     const std::string &requested, const FontName &name, BYTE *panose, std::string *source);
void NumberOfRequest(const NumberSources &sources, const std::vector<InstalledFace> &faces, const FaceIndex &index,
                     const std::string &requested, const FontName &name, BYTE *panose, std::string *source);

/* Among faces, the one a tie or a class fallback goes to, by the request
 * alone (never by a preference): a family of the optical size the name
 * asks for (the text size unless it names one: no "Display" for a plain
 * name), then the family that covers more of Latin, then the face nearest
 * the requested style, then the design size nearest the one asked, then the name. */
int MostGeneralFace(const MapRun &run, const std::vector<int> &faces, const FontName &wanted);

#endif
