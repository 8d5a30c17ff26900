// A fontconfig configuration of nothing but the given folders: no system
// rules, so no aliases and no bitmap filter stand between a test and its fonts.
#include "support/screen_fonts.h"

#include <cstdlib>
#include <fstream>

namespace {

std::string xmlEscaped(const std::string &text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

}  // namespace

bool UseScreenFontFolders(const std::vector<std::string> &folders, const std::string &configFolder, bool userRules) {
    const std::string path = configFolder + "/fonts.conf";
    std::ofstream out(path, std::ios::trunc);
    out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n";
    for (const std::string &folder : folders) out << "  <dir>" << xmlEscaped(folder) << "</dir>\n";
    if (userRules) out << "  <include ignore_missing=\"yes\" prefix=\"xdg\">fontconfig/conf.d</include>\n";
    out << "  <cachedir>" << xmlEscaped(configFolder) << "/cache</cachedir>\n</fontconfig>\n";
    out.close();
    if (!out) return false;
    return setenv("FONTCONFIG_FILE", path.c_str(), 1) == 0;
}
