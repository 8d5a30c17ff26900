/*
 * What the system's font configuration says of a family.  Its
 * metric-compatible stand-ins: the families fontconfig binds strongly to
 * the requested one (Calibri: Carlito; Arial: Liberation Sans), in the
 * configuration's order.  Weakly bound families (the generic fallbacks)
 * are no clones.
 */
#ifndef MAIMAP_METRIC_CLONES_H
#define MAIMAP_METRIC_CLONES_H

#include <string>
#include <vector>

#include "font_class.h"

std::vector<std::string> MetricClones(const std::string &family);

/* The generic family the configuration files the family under (serif,
 * monospace, cursive, fantasy); unknown when it says none, or only
 * sans-serif, which it gives every family it does not know. */
FontClass ConfiguredClass(const std::string &family);

#endif
