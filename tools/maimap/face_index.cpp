/*
 * Turns a list of faces into maps from names to positions in that list, so the positions hold only
 * while the list keeps its order. Family and full names are keyed through FamilyKey and PostScript
 * names as they stand, and a lookup must form its key the same way.
 */
#include "face_index.h"

#include "font_names.h"

namespace {

void Add(std::unordered_map<std::string, std::vector<int>> *map, const std::string &key, int face) {
    std::vector<int> &list = (*map)[key];
    // Faces arrive in rising order, so checking the last entry is enough to stop a face with two
    // names of equal key from being listed twice.
    if (list.empty() || list.back() != face) list.push_back(face);
}

}  // namespace

FaceIndex IndexFaces(const std::vector<InstalledFace> &faces) {
    FaceIndex index;
    for (size_t i = 0; i < faces.size(); ++i) {
        const InstalledFace &f = faces[i];
        int face = static_cast<int>(i);
        std::string key = FamilyKey(f.family);
        Add(&index.families, key, face);
        Add(&index.anyFamily, key, face);
        for (const std::string &other : f.otherFamilies) Add(&index.anyFamily, FamilyKey(other), face);
        Add(&index.faceNames, FamilyKey(f.family + " " + f.style), face);
        if (!f.postscriptName.empty()) Add(&index.postscript, f.postscriptName, face);
    }
    return index;
}

const std::vector<int> &FacesUnder(const std::unordered_map<std::string, std::vector<int>> &map,
                                   const std::string &key) {
    // Static, so that a miss can return a reference that outlives the call.
    static const std::vector<int> none;
    auto at = map.find(key);
    return at == map.end() ? none : at->second;
}

const std::vector<int> &FacesOfFamily(const FaceIndex &index, const std::string &family) {
    return FacesUnder(index.families, FamilyKey(family));
}
