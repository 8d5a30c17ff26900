/*
 * Width as the last word among near numbers: where the widths of a request
 * are known (its document stores them, or the library ships those of the
 * design's metric clone), the candidate faces within NEAR_POINTS of the
 * nearest PANOSE distance are told apart by how closely their advances
 * follow those widths, since a face of nearly the same number that sets
 * the text on the same lines serves a document better.  Without known
 * widths nothing changes.
 */
#ifndef SUBSTITUTE_NEAREST_WIDTH_H
#define SUBSTITUTE_NEAREST_WIDTH_H

#include <vector>

#include "font_names.h"
#include "substitutes.h"
#include "width_compare.h"

/* PANOSE distance points within which faces count as equally near. */
inline constexpr WORD NEAR_POINTS = 3;

/* The request's widths: given (a document's; empty when it stores none),
 * else the shipped average of the design's clone face; false when neither
 * is known. */
bool bRequestWidths(const DocumentWidths &given, const FontName &name, DocumentWidths *out);

/* Among faces (the one chosen without widths first), the one whose
 * advances come nearest the widths; the first unless another is nearer by
 * more than what measuring tells apart.  The first when none is measured. */
int NearestWidthFace(const MapRun &run, const std::vector<int> &faces, const DocumentWidths &widths);

#endif
