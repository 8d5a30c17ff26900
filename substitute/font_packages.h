/*
 * The free font packages of the distribution that carry a design documents
 * name: its own cut, a metric clone or a close relative.  The table is
 * made by scripts/font-packages-table from the packages themselves, each
 * row with the package's version and the family its fonts install.
 */
#ifndef MAIMAP_FONT_PACKAGES_H
#define MAIMAP_FONT_PACKAGES_H

#include <string>
#include <vector>

struct FontPackage {
    std::string package;
    std::string version;
    std::string family;    // what the package installs
    std::string relation;  // same-design, metric-clone, relative
};

/* The packages for any of the spellings of a family, the first spelling's
 * first, each package and family once. */
std::vector<FontPackage> PackagesFor(const std::vector<std::string> &spellings);

#endif
