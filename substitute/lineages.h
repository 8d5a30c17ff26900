/*
 * Families that carry on a design under another name: its successors and
 * free cuts (Computer Modern: Latin Modern; Bitstream Vera: DejaVu; the
 * URW Type 1 fonts: their OpenType editions), and the nearest free
 * relative of a design with none (Verdana: DejaVu Sans, Vera's heir).
 * Unlike a metric clone, a relative keeps the look, not always the widths.
 */
#ifndef MAIMAP_LINEAGES_H
#define MAIMAP_LINEAGES_H

#include <string>
#include <vector>

/* Nearest first; empty when the table knows no relative. */
std::vector<std::string> Relatives(const std::string &family);

#endif
