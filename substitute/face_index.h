/*
 * The installed faces looked up by name: each name folded to its family
 * key once per run, so that a request costs the faces of its own family
 * rather than a comparison with every face.
 */
#ifndef MAIMAP_FACE_INDEX_H
#define MAIMAP_FACE_INDEX_H

#include <string>
#include <unordered_map>
#include <vector>

#include "installed_faces.h"

struct FaceIndex {
    // Each list holds face numbers in ascending order, each once.
    std::unordered_map<std::string, std::vector<int>> families;  // by the key of the family
    // The first face under a name:
    std::unordered_map<std::string, int> anyFamily;   // by the key of any family name fontconfig gives
    std::unordered_map<std::string, int> faceNames;   // by the key of "family style"
    std::unordered_map<std::string, int> postscript;  // by the PostScript name as it is
};

FaceIndex IndexFaces(const std::vector<InstalledFace> &faces);

/* The faces of a family (compared as bSameFamily compares), in order. */
const std::vector<int> &FacesOfFamily(const FaceIndex &index, const std::string &family);

/* The first face under a name in one of the index's maps; -1 when none. */
int FirstFaceUnder(const std::unordered_map<std::string, int> &map, const std::string &key);

#endif
