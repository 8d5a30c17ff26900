/*
 * The shipped average widths of well-known designs that documents name
 * without describing them: each design's metric-clone faces, measured by
 * scripts/clone-widths-table over the printable ASCII characters, so that
 * a substitute can be compared with the design's widths when no document
 * gives them.
 */
#ifndef SUBSTITUTE_CLONE_WIDTHS_H
#define SUBSTITUTE_CLONE_WIDTHS_H

#include "font_names.h"
#include "width_compare.h"

struct CloneWidth {
    const char *design;  // as FontName spells it out: "New Century Schoolbook"
    int face;            // 0 regular, 1 bold, 2 italic, 3 bold italic
    double average;      // 1/1000 em
    const char *file;    // the clone's font file measured
};

/* The design's face nearest the one the name asks for (its slant, then its
 * side of bold); null when no widths are shipped for the family. */
const CloneWidth *ShippedWidth(const FontName &name);

/* The average as a document's widths: every printable ASCII code at it,
 * so that a face is compared over the same characters. */
DocumentWidths AverageWidths(double average);

#endif
