/*
 * Builds the name maps in one pass over the installed faces and answers lookups from them. A face
 * is its position in that list, so an index fits only the list it was made from. FacesOfFamily
 * folds the name it is given; FirstFaceUnder searches for the key exactly as passed.
 */
#include "face_index.h"

#include <utility>

#include "font_names.h"

namespace {

void Add(std::unordered_map<std::string, std::vector<int>> *map, const std::string &key, int face) {
    std::vector<int> &list = (*map)[key];
    if (list.empty() || list.back() != face) list.push_back(face);
}

// Faces are added in order: the first one stays.
void AddFirst(std::unordered_map<std::string, int> *map, std::string key, int face) {
    map->emplace(std::move(key), face);
}

}  // namespace

FaceIndex IndexFaces(const std::vector<InstalledFace> &faces) {
    FaceIndex index;
    index.families.reserve(faces.size());
    index.anyFamily.reserve(faces.size());
    index.faceNames.reserve(faces.size());
    index.postscript.reserve(faces.size());
    std::string key;  // the family's, kept while its faces come together
    for (size_t i = 0; i < faces.size(); ++i) {
        const InstalledFace &f = faces[i];
        int face = static_cast<int>(i);
        // Faces in mixed order still get the right key, only folded more often.
        if (i == 0 || f.family != faces[i - 1].family) key = FamilyKey(f.family);
        Add(&index.families, key, face);
        AddFirst(&index.anyFamily, key, face);
        // If face 0 lists "B" here and face 1 is of family "B", anyFamily gives 0 for it but
        // families gives {1}.
        for (const std::string &other : f.otherFamilies) AddFirst(&index.anyFamily, FamilyKey(other), face);
        AddFirst(&index.faceNames, FamilyKey(f.family + " " + f.style), face);
        if (!f.postscriptName.empty()) AddFirst(&index.postscript, f.postscriptName, face);
    }
    return index;
}

int FirstFaceUnder(const std::unordered_map<std::string, int> &map, const std::string &key) {
    auto at = map.find(key);
    return at == map.end() ? -1 : at->second;
}

const std::vector<int> &FacesOfFamily(const FaceIndex &index, const std::string &family) {
    // Static, so the reference returned for an unknown family outlives the call.
    static const std::vector<int> none;
    auto at = index.families.find(FamilyKey(family));
    return at == index.families.end() ? none : at->second;
}
