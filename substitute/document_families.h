/*
 * One family per document: after the stages have decided each request,
 * the faces one document asks for of one design (its regular, bold,
 * italic and bold italic; TeX's CMR10, CMBX10 and CMTI10 are one design)
 * are given the numbers of one source and put in one installed family,
 * unless that family lacks a face.  No stage is run again: a result only
 * moves to another face of a family one of its design's results chose.
 */
#ifndef SUBSTITUTE_DOCUMENT_FAMILIES_H
#define SUBSTITUTE_DOCUMENT_FAMILIES_H

#include <vector>

#include "substitutes.h"

/* results: the indices of one document's results in run. */
void KeepOneFamilyPerDesign(MapRun *run, const std::vector<size_t> &results);

#endif
